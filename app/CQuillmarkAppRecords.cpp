// CQuillmarkApp: what concerns several documents: the record clipboard and the timer interaction.
#include <new>

#include "app/CFormDlg.h"
#include "app/CQuillmarkApp.h"
#include "platform/ui/CMultiDocTemplate.h"
#include "records/CLedgerlyDoc.h"

BOOL CQuillmarkApp::AllocClipboard(UINT count)
{
    // The old block goes first, so a failed allocation leaves an empty clipboard with count 0, not
    // the old records.
    m_clipboardRecords.reset();
    m_clipboardCount = 0;
    // A block of new records; the slots are overwritten one by one.
    CTimeRec* block = new (std::nothrow) CTimeRec[count];
    if (!block)
        return FALSE;
    m_clipboardRecords.reset(block);
    m_clipboardCount = count;
    return TRUE;
}

BOOL CQuillmarkApp::SetClipboardRecord(UINT index, const CTimeRec& record)
{
    // AllocClipboard must have made the slots: with a count of 3, indexes 0 to 2 are accepted and
    // 3 is refused.
    if (index >= m_clipboardCount || !m_clipboardRecords)
        return FALSE;
    m_clipboardRecords[index] = record;
    return TRUE;
}

std::unique_ptr<CTimeRec> CQuillmarkApp::GetClipboardRecord(UINT index) const
{
    // Throws a plain C string, so a handler has to catch const char*, not std::exception.
    if (!m_clipboardRecords || index >= m_clipboardCount)
        throw "invalid index in clipboard";
    return std::make_unique<CTimeRec>(m_clipboardRecords[index]);
}

BOOL CQuillmarkApp::SetClipboardLists(const CJobLists& source)
{
    for (int list = 0; list < JOB_LIST_COUNT; ++list) {
        CObArray& target = m_clipboardLists[static_cast<size_t>(list)];
        // Emptied before the copy so that entries of an earlier copy do not stay beside the new
        // ones.
        CJobLists::ClearJobList(target);
        CJobLists::CopyJobList(target, source.m_jobLists[static_cast<size_t>(list)]);
    }
    return TRUE;
}

void CQuillmarkApp::ClearRecordClipboard()
{
    m_clipboardRecords.reset();
    m_clipboardCount = 0;
    for (CObArray& list : m_clipboardLists)
        CJobLists::ClearJobList(list);
}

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
