// CQuillmarkApp: what concerns several documents: the record clipboard and the timer interaction.
#include "app/CFormDlg.h"
#include "app/CQuillmarkApp.h"
#include "platform/ui/CMultiDocTemplate.h"
#include "records/CLedgerlyDoc.h"

BOOL CQuillmarkApp::AllocClipboard(UINT count) { return m_recordClipboard.Alloc(count); }

BOOL CQuillmarkApp::SetClipboardRecord(UINT index, const CTimeRec& record)
{
    return m_recordClipboard.SetRecord(index, record);
}

std::unique_ptr<CTimeRec> CQuillmarkApp::GetClipboardRecord(UINT index) const
{
    const CTimeRec* held = m_recordClipboard.GetRecord(index);
    if (!held)
        throw "invalid index in clipboard";
    return std::make_unique<CTimeRec>(*held);
}

BOOL CQuillmarkApp::SetClipboardLists(const CJobLists& source)
{
    m_recordClipboard.SetLists(source);
    return TRUE;
}

void CQuillmarkApp::ClearRecordClipboard() { m_recordClipboard.Clear(); }

void CQuillmarkApp::ApplyTimerInteraction(CLedgerlyDoc* document)
{
    if (m_timerInteractOption == 0 || !m_pDocTemplate)
        return;
    // A copy: stopping or pausing another document never opens or closes one, but stay safe.
    const std::vector<CDocument*> documents = m_pDocTemplate->GetDocuments();
    for (CDocument* other : documents) {
        auto* time = dynamic_cast<CLedgerlyDoc*>(other);
        // Paused timers are passed over as well as stopped ones, so option 2 leaves a paused
        // document paused.
        if (!time || time == document || time->IsTimerStopped() || time->IsTimerPaused())
            continue;
        // The timer is worked through the view, so a document without a CFormDlg view is left as
        // it is.
        auto* view = dynamic_cast<CFormDlg*>(time->GetLedgerlyView());
        if (!view)
            continue;
        if (m_timerInteractOption == 1)
            view->PauseResume();
        else if (m_timerInteractOption == 2)
            view->StartStop();
    }
}
