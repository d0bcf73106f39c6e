// The operations of the integration settings that run dialogs and the progress dialog: each
// checks its preconditions, asks what is needed, runs its operation in the QuickBooks Progress
// dialog and acts on the result.
#include <vector>

#include "accounting/CQBExportDlg.h"
#include "accounting/CQBPrefsDlg.h"
#include "accounting/CQBProgressDlg.h"
#include "accounting/CUpdateQBColumnsDlg.h"
#include "accounting/QBOperationsInstall.h"
#include "platform/base/CObArray.h"
#include "platform/base/MessageBox.h"
#include "records/CLedgerlyDoc.h"
#include "records/CQBSettings.h"
#include "records/QBOperations.h"
#include "resources/ids/accounting.h"

namespace {

// Tests the integration switch first and the document second, and shows only the message of the
// first test that fails. Once it has answered true, callers can use pDoc without testing it again.
bool Preconditions(const CQBSettings& settings, const CLedgerlyDoc* pDoc)
{
    if (!settings.IsIntegrationEnabled()) {
        AfxMessageBox(qm::ids::kIntegrationOff, MB_OK);
        return false;
    }
    if (!pDoc) {
        AfxMessageBox(qm::ids::kDocumentMissing, MB_OK);
        return false;
    }
    return true;
}

// Holds no state of its own: what must outlast a call is kept in the settings or the document
// passed in, so one shared object can serve every document.
class SettingsOperations : public IQBOperations {
public:
    void ExportToQB(CQBSettings& settings, CLedgerlyDoc* pDoc) override;
    void CheckPendingExport(CQBSettings& settings, CLedgerlyDoc* pDoc) override;
    void QueryQBLists(CQBSettings& settings, CLedgerlyDoc* pDoc, long listBits) override;
    CString GetOpenCompanyFile(CQBSettings& settings, CLedgerlyDoc* pDoc) override;
    void EditQBPreferences(CQBSettings& settings, CLedgerlyDoc* pDoc) override;
    void UpdateQBColumns(CQBSettings& settings, CLedgerlyDoc* pDoc) override;

private:
    // Answers 0 on success, else the failure (also when the operation never ran).
    int CheckPending(CQBSettings& settings, CLedgerlyDoc* pDoc);
};

void SettingsOperations::ExportToQB(CQBSettings& settings, CLedgerlyDoc* pDoc)
{
    if (!Preconditions(settings, pDoc))
        return;
    // An older pending export is settled before a new one starts, because SetPendingExport below
    // records the new export in the same settings. Answering No to either question ends the
    // command without starting an export.
    if (settings.IsExportPending(pDoc)) {
        if (AfxMessageBox(qm::ids::kPendingExportFound, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        // The result is not needed here: the pending state is read again next and shows whether
        // the check settled the export.
        CheckPending(settings, pDoc);
        if (settings.IsExportPending(pDoc)) {
            if (AfxMessageBox(qm::ids::kCancelPendingExport, MB_YESNO | MB_ICONQUESTION) != IDYES)
                return;
            // The revert comes before the clear because it takes its record ids from the pending
            // export that is about to be cleared.
            settings.RevertToNotExported(settings.GetPendingRecordIDs(), pDoc);
            settings.ClearPendingExport(pDoc);
        } else {
            AfxMessageBox(qm::ids::kPendingExportCompleted, MB_OK);
        }
    }

    CQBExportDlg choice;
    if (choice.DoModal() != IDOK)
        return;

    CObArray records;
    std::vector<CString> ids;
    // GetNext moves pos on to the following record and the loop ends when pos becomes null, so the
    // continue statements below cannot stall it.
    for (POSITION pos = pDoc->GetFirstRecordPosition(); pos;) {
        auto* record = static_cast<CTimeRec*>(pDoc->GetRecords().GetNext(pos));
        if (!record || !IsNotExported(record->m_jobIndex[JOB_EXPORTED], pDoc))
            continue;
        // Choice 1 takes every record not yet exported; any other choice takes just those with a
        // nonzero mark. With marks 0, 2 and 0 on three unexported records, choice 1 gives three
        // records and another choice gives one.
        if (choice.m_nExportChoice != 1 && record->m_mark == 0)
            continue;
        // The array and the id list are filled side by side: the pointers serve this run of the
        // dialog, while the ids go into the settings, from which CheckPending can find the records
        // again.
        records.Add(record);
        ids.push_back(record->GetID());
    }
    // The message-set id joins these when the request is sent.
    settings.SetPendingExport(CString(), ids);

    CQBProgressDlg progress;
    progress.m_nOperation = QBOP_EXPORT_TIME_RECORDS;
    progress.m_pRecords = &records;
    progress.m_strCompanyFile = settings.GetCompanyFile();
    progress.m_pDoc = pDoc;
    progress.m_pSettings = &settings;
    progress.DoModal();
    if (progress.GetResult() == 0)
        settings.ClearPendingExport(pDoc);
    else
        settings.IsExportPending(pDoc); // keeps a complete pending export, clears a half-set one
}

// Rebuilds the record list from the stored ids, asks about the stored message-set id and settles
// the pending export by the answer. Callers must have made sure that pDoc is not null and that an
// export is pending.
int SettingsOperations::CheckPending(CQBSettings& settings, CLedgerlyDoc* pDoc)
{
    // A copy, taken before the dialog runs, so the revert below works on the same ids whatever the
    // operation does to the settings meanwhile.
    const std::vector<CString> ids = settings.GetPendingRecordIDs();
    CObArray records;
    for (const CString& id : ids)
        records.Add(pDoc->GetRecordAt(pDoc->FindRecordByID(id)));

    CQBProgressDlg progress;
    progress.m_nOperation = QBOP_CHECK_EXPORT;
    progress.m_pRecords = &records;
    progress.m_strPendingID = settings.GetPendingExportID();
    progress.m_strCompanyFile = settings.GetCompanyFile();
    progress.m_pDoc = pDoc;
    progress.m_pSettings = &settings;
    progress.DoModal();
    const int result = progress.GetResult();
    // Failures are reported as string-table ids, hence the comparison of the result with one. Just
    // this failure and success settle the export; after any other, it is left pending so that it
    // can be checked again.
    if (result == static_cast<int>(qm::ids::kNoStoredReply)) {
        // The export never arrived: its records can be sent again.
        settings.RevertToNotExported(ids, pDoc);
        settings.ClearPendingExport(pDoc);
    } else if (result == 0) {
        settings.ClearPendingExport(pDoc);
    }
    return result;
}

void SettingsOperations::CheckPendingExport(CQBSettings& settings, CLedgerlyDoc* pDoc)
{
    if (!Preconditions(settings, pDoc))
        return;
    if (!settings.IsExportPending(pDoc)) {
        AfxMessageBox(qm::ids::kNothingPending, MB_OK);
        return;
    }
    CheckPending(settings, pDoc);
}

void SettingsOperations::QueryQBLists(CQBSettings& settings, CLedgerlyDoc* pDoc, long listBits)
{
    if (!Preconditions(settings, pDoc))
        return;
    CQBProgressDlg progress;
    progress.m_nOperation = QBOP_QUERY_LISTS;
    progress.m_nListBits = listBits;
    progress.m_strCompanyFile = settings.GetCompanyFile();
    progress.m_pDoc = pDoc;
    progress.m_pSettings = &settings;
    progress.DoModal();
    // The lists are refreshed whatever the result was, so entries that arrived before a failure or
    // a stop can show too. A document may have no view.
    if (ILedgerlyView* view = pDoc->GetLedgerlyView())
        view->UpdateDropDownLists();
}

CString SettingsOperations::GetOpenCompanyFile(CQBSettings& settings, CLedgerlyDoc* pDoc)
{
    if (!Preconditions(settings, pDoc))
        return CString();
    // Must be read before the dialog runs, since the query writes the name it finds into the same
    // settings.
    const CString before = settings.GetCompanyFile();
    CQBProgressDlg progress;
    progress.m_nOperation = QBOP_GET_COMPANY_FILE;
    progress.m_pDoc = pDoc;
    progress.m_pSettings = &settings;
    progress.DoModal();
    if (progress.GetResult() != 0)
        return CString();
    // The query stored the name in the settings, which the document file keeps.
    const CString found = settings.GetCompanyFile();
    // Finding the same company file again does not mark the document as modified.
    if (found != before)
        pDoc->SetModifiedFlag(TRUE);
    return found;
}

void SettingsOperations::EditQBPreferences(CQBSettings& settings, CLedgerlyDoc* pDoc)
{
    // Preconditions is not called here, because this dialog is where the integration gets switched
    // on, and it works without a document. The six values are copied into the dialog and written
    // back on OK alone.
    CQBPrefsDlg dlg;
    dlg.m_bEnabled = settings.IsIntegrationEnabled();
    dlg.m_bEmployeeList = settings.m_bEmployeeList;
    dlg.m_bOtherNameList = settings.m_bOtherNameList;
    dlg.m_bVendorList = settings.m_bVendorList;
    dlg.m_strCompanyFile = settings.GetCompanyFile();
    dlg.m_strComputerName = settings.GetQBComputerName();
    dlg.m_pSettings = &settings;
    dlg.m_pDoc = pDoc;
    if (dlg.DoModal() != IDOK)
        return;
    settings.EnableIntegration(dlg.m_bEnabled, pDoc);
    settings.m_bEmployeeList = dlg.m_bEmployeeList;
    settings.m_bOtherNameList = dlg.m_bOtherNameList;
    settings.m_bVendorList = dlg.m_bVendorList;
    settings.SetCompanyFile(dlg.m_strCompanyFile);
    settings.SetQBComputerName(dlg.m_strComputerName);
    if (pDoc)
        pDoc->SetModifiedFlag(TRUE);
}

void SettingsOperations::UpdateQBColumns(CQBSettings& settings, CLedgerlyDoc* pDoc)
{
    // Runs without the precondition check and ignores how the dialog was closed; the dialog gets
    // the settings and the document to work on directly.
    CUpdateQBColumnsDlg dlg;
    dlg.m_pSettings = &settings;
    dlg.m_pDoc = pDoc;
    dlg.DoModal();
}

} // namespace

namespace qm::accounting {

void InstallQBOperations()
{
    // Built on the first call and kept until the program ends, so the installed pointer stays
    // valid. A second call finds this same address installed and changes nothing.
    static SettingsOperations operations;
    if (qm::GetQBOperations() != &operations)
        qm::SetQBOperations(&operations);
}

} // namespace qm::accounting
