/*
 * Runs one accounting operation on a worker thread while a modal dialog shows its progress. The
 * worker's display and document calls go into a queue, an eventfd wakes the dialog, and the worker
 * blocks until its call has run. Its end is signalled by m_workerEnded, after which a wake-up, a
 * timer tick, a button or a stop joins the thread. StopWorker sets the abort flag and keeps
 * serving events until the worker ends, because a worker blocked in a queued call could otherwise
 * never finish. m_sessionLock guards the session pointer, m_callLock the queue.
 */
#include "accounting/CQBProgressDlg.h"

#include <chrono>
#include <exception>
#include <system_error>

#include <sys/eventfd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QTimerEvent>

#include "accounting/CQuillmarkQB.h"
#include "platform/base/MessageBox.h"
#include "platform/base/StringResource.h"
#include "platform/ui/DialogForms.h"
#include "resources/ids/accounting.h"
#include "platform/ui/WorkerThreads.h"
#include "resources/ids/QBProgressDlg.h"
#include "ui_QBProgressDlg.h"

QM_DIALOG_FORM(qm::idc::qbprogress::kTemplate, Ui::QBProgressDlg);

namespace {

namespace ids = qm::idc::qbprogress;

constexpr int kDefaultStopWaitMs = 30000;
constexpr int kDefaultTimerMs = 1000;

std::atomic<int> g_stopWaitMs{kDefaultStopWaitMs};
std::atomic<int> g_timerMs{kDefaultTimerMs};
std::atomic<bool> g_failThreadStart{false};

// RunOperation reads this on the worker without a lock, so it may be replaced only while no worker
// runs.
CQBProgressDlg::OperationRunner& TestRunner()
{
    static CQBProgressDlg::OperationRunner runner;
    return runner;
}

// Turns a list bit into its row: the bit stored at kListBits[2] gives 2, which selects label 2 and
// counter 2. An unknown bit gives -1, and the callers then touch no row.
int ListBitIndex(int nListBit)
{
    for (int i = 0; i < 7; ++i)
        if (static_cast<int>(ids::kListBits[i]) == nListBit)
            return i;
    return -1;
}

} // namespace

CQBProgressDlg::OperationRunner CQBProgressDlg::SetOperationRunnerForTesting(OperationRunner runner)
{
    // The previous runner is handed back so that the caller can restore it.
    return std::exchange(TestRunner(), std::move(runner));
}

void CQBProgressDlg::SetStopWaitForTesting(int milliseconds)
{
    g_stopWaitMs = milliseconds > 0 ? milliseconds : kDefaultStopWaitMs;
}

void CQBProgressDlg::SetTimerIntervalForTesting(int milliseconds)
{
    g_timerMs = milliseconds > 0 ? milliseconds : kDefaultTimerMs;
}

void CQBProgressDlg::SetThreadStartFailureForTesting(bool fail) { g_failThreadStart = fail; }

CQBProgressDlg::CQBProgressDlg(QWidget* parent) : CDialog(ids::kTemplate, parent)
{
    // Non-blocking, so that a read with nothing waiting cannot freeze the user interface and a
    // write cannot hold up the worker.
    m_wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_wakeFd >= 0) {
        m_wakeNotifier = std::make_unique<QSocketNotifier>(m_wakeFd, QSocketNotifier::Read);
        connect(m_wakeNotifier.get(), &QSocketNotifier::activated, this, [this] { ServeWorkerCalls(); });
    }
}

CQBProgressDlg::~CQBProgressDlg()
{
    if (m_worker.joinable()) {
        // Both flags are cleared first: StopWorker returns at once while m_stopping is set, and a
        // pending close would call OnCancel on a dialog being destroyed. The thread must be joined
        // here, since destroying a joinable std::thread terminates the program.
        m_closeWhenStopped = false;
        m_stopping = false;
        StopWorker();
    }
    // The notifier goes before the descriptor it watches is closed.
    m_wakeNotifier.reset();
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
}

INT_PTR CQBProgressDlg::DoModal()
{
    const INT_PTR answer = CDialog::DoModal();
    if (m_worker.joinable()) {
        // The modal loop was ended from outside (the program is quitting): the worker still
        // uses the document, so it is stopped before anyone reads its result or frees its inputs.
        m_stopping = false;
        StopWorker();
    }
    return answer;
}

void CQBProgressDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, ids::kTitle, m_strTitle);
    DDX_Text(pDX, ids::kErrorText, m_strErrorText);
    for (int i = 0; i < 7; ++i)
        DDX_Text(pDX, ids::kListCounters[i], m_counters[i]);
}

BOOL CQBProgressDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (UINT id : ids::kStepLabels)
        EnableDlgItem(id, FALSE);
    switch (m_nOperation) {
    case QBOP_EXPORT_TIME_RECORDS: m_strTitle = qm::LoadStringResource(qm::ids::kExportTitle); break;
    case QBOP_QUERY_LISTS: m_strTitle = qm::LoadStringResource(qm::ids::kQueryListsTitle); break;
    case QBOP_CHECK_EXPORT: m_strTitle = qm::LoadStringResource(qm::ids::kCheckExportTitle); break;
    case QBOP_GET_COMPANY_FILE: m_strTitle = qm::LoadStringResource(qm::ids::kCompanyFileTitle); break;
    default: break;
    }
    // A new run starts without an abort request.
    m_abortRequested = false;
    m_operationDone = false;
    // Calls the new worker makes from here on wait in the queue until an event loop runs, so the
    // UpdateData(FALSE) below cannot wipe out a count or an error line.
    if (!m_worker.joinable())
        StartWorker();
    m_timerId = startTimer(g_timerMs.load());
    UpdateData(FALSE);
    return TRUE;
}

void CQBProgressDlg::StartWorker()
{
    // Reset before the thread exists; doing it afterwards could erase the end signal of a worker
    // that finished quickly.
    m_workerEnded = false;
    m_transportClosed = false;
    try {
        if (g_failThreadStart)
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        // Noted before the thread is created, so that the worker's own end note cannot come first.
        // If creation throws, the inner catch takes the note back.
        qm::ui::NoteWorkerThreadStarted();
        try {
            m_worker = std::thread([this] { WorkerMain(); });
        } catch (...) {
            qm::ui::NoteWorkerThreadEnded();
            throw;
        }
    } catch (const std::system_error& e) {
        CString text;
        text.Format(qm::LoadStringResource(qm::ids::kThreadNotStarted).GetString(),
                    static_cast<unsigned>(e.code().value()));
        AfxMessageBox(text.GetString(), MB_OK);
    }
}

void CQBProgressDlg::WorkerMain()
{
    SetStep(QBSTEP_INITIALIZING);
    CQuillmarkQB* session = nullptr;
    try {
        session = new CQuillmarkQB(m_strCompanyFile, m_pDoc, m_pSettings, this);
    } catch (...) {
        session = nullptr; // out of memory: nothing runs
    }
    if (session) {
        {
            // The pointer is published and the flag read under one lock, so a close request is not
            // lost: made earlier, it left the flag for this check; made later, it finds
            // m_pSession.
            std::lock_guard<std::mutex> hold(m_sessionLock);
            m_pSession = session;
            if (m_transportClosed)
                session->Disconnect(); // closed while the session was connecting
        }
        // An abort asked for while the session was being built skips the operation and leaves the
        // result unchanged.
        if (!IsAbortRequested()) {
            try {
                m_nResult = RunOperation(*session);
            } catch (...) {
                // Dropped: the result stays what it was.
            }
        }
        // Closing may wait on the network too, so the transport can still be closed meanwhile.
        try {
            session->CloseSession();
        } catch (...) {
        }
        {
            // Cleared under the lock before the delete: CloseTransport either finishes its
            // Disconnect on a live session or finds null.
            std::lock_guard<std::mutex> hold(m_sessionLock);
            m_pSession = nullptr;
        }
        delete session;
    }
    // Set only after the session is gone. The lines below still use the dialog, which holds
    // because whoever sees the flag joins the thread before going on.
    m_workerEnded = true;
    // Wakes the user-interface thread at once instead of at the next timer tick.
    WakeUiThread();
    qm::ui::NoteWorkerThreadEnded();
}

int CQBProgressDlg::RunOperation(CQuillmarkQB& session)
{
    if (const OperationRunner& runner = TestRunner())
        return runner(session, *this);
    switch (m_nOperation) {
    case QBOP_EXPORT_TIME_RECORDS: return session.ExportTimeRecords(m_pRecords);
    case QBOP_QUERY_LISTS: return session.QueryLists(m_nListBits);
    case QBOP_CHECK_EXPORT: return session.CheckExportStatus(m_pRecords, m_strPendingID);
    case QBOP_GET_COMPANY_FILE: return session.GetCompanyFileName();
    // An unknown code leaves the result as it was, which in a new dialog is QB_RESULT_NOT_RUN.
    default: return m_nResult.load();
    }
}

void CQBProgressDlg::WakeUiThread()
{
    const uint64_t one = 1;
    if (m_wakeFd >= 0 && ::write(m_wakeFd, &one, sizeof one) != sizeof one) {
        // The counter is full: the dialog has wake-ups enough waiting.
    }
}

void CQBProgressDlg::CallOnUiThread(const std::function<void()>& job)
{
    // On the user-interface thread the job runs directly: queueing it would make the thread wait
    // for itself.
    if (QThread::currentThread() == thread() || m_wakeFd < 0) {
        job();
        return;
    }
    // Served by whatever event loop the user-interface thread runs: the dialog's modal loop, a
    // message box over it, or the stop's own wait.
    WorkerCall call;
    // The queue holds only a pointer to this stack object, which stays valid because the worker
    // does not leave before done is set.
    call.job = &job;
    {
        std::lock_guard<std::mutex> hold(m_callLock);
        m_calls.push_back(&call);
    }
    WakeUiThread();
    std::unique_lock<std::mutex> wait(m_callLock);
    m_callDone.wait(wait, [&] { return call.done; });
    // A failure is carried back to the worker: it must not unwind through the event loop.
    if (call.failure)
        std::rethrow_exception(call.failure);
}

void CQBProgressDlg::ServeWorkerCalls()
{
    // The read resets the counter and must come before the queue is emptied. A call queued later
    // then raises a new wake-up; reading last could swallow it. Several wake-ups may merge into
    // one, so the loop below runs until the queue is empty.
    uint64_t count = 0;
    if (::read(m_wakeFd, &count, sizeof count) < 0) {
        // Nothing was waiting (another wake-up already served it).
    }
    for (;;) {
        WorkerCall* call = nullptr;
        {
            std::lock_guard<std::mutex> hold(m_callLock);
            if (m_calls.empty())
                break;
            call = m_calls.front();
            m_calls.pop_front();
        }
        // Counted even if the job throws, since StopWorker takes a changed count as a sign that
        // the worker is alive. The job runs outside the lock, so one that starts an event loop can
        // come back into this method without a deadlock.
        ++m_workerCalls;
        std::exception_ptr failure;
        try {
            (*call->job)();
        } catch (...) {
            failure = std::current_exception();
        }
        {
            // Once done is set and the lock released, the worker may return and its call object
            // vanish, so the call is not touched after this block.
            std::lock_guard<std::mutex> hold(m_callLock);
            call->failure = failure;
            call->done = true;
        }
        m_callDone.notify_all();
    }
    if (m_workerEnded.load() && !m_stopping)
        OnTimer();
}

void CQBProgressDlg::SetStep(int nStep)
{
    CallOnUiThread([this, nStep] {
        if (!GetSafeHwnd())
            return;
        // A step outside 0 to 6 has no label to enable but still reaches the checks below.
        if (nStep >= 0 && nStep <= 6)
            EnableDlgItem(ids::kStepLabels[nStep], TRUE);
        if (nStep == QBSTEP_BUILDING_REQUEST) {
            // A paged query passes the request steps once per page.
            EnableDlgItem(ids::kStepLabels[QBSTEP_SENDING_REQUEST], FALSE);
            EnableDlgItem(ids::kStepLabels[QBSTEP_PROCESSING_RESPONSE], FALSE);
        } else if (nStep == QBSTEP_DONE) {
            m_operationDone = true;
            SetDlgItemText(ids::kButton, qm::LoadStringResource(qm::ids::kCloseButton).GetString());
        }
        Redraw();
    });
}

// Reads the atomic directly instead of queueing a call, so the worker gets its answer even while
// the user-interface thread is busy.
BOOL CQBProgressDlg::IsAbortRequested() { return m_abortRequested.load() ? TRUE : FALSE; }

void CQBProgressDlg::ShowQueryRow(int nListBit)
{
    CallOnUiThread([this, nListBit] {
        if (!GetSafeHwnd())
            return;
        const int index = ListBitIndex(nListBit);
        if (index >= 0) {
            ShowDlgItem(ids::kQueryGroup, TRUE);
            ShowDlgItem(ids::kListLabels[index], TRUE);
            ShowDlgItem(ids::kListCounters[index], TRUE);
        }
        Redraw();
    });
}

void CQBProgressDlg::SendErrorLine(UINT nStringId, const CString& text)
{
    // Capturing by reference works because CallOnUiThread returns only after the job has run.
    CallOnUiThread([&] { OnQBError(nStringId, text); });
}

void CQBProgressDlg::SendListCount(int nListBit, unsigned nCount)
{
    CallOnUiThread([&] { OnQBListCount(nListBit, nCount); });
}

void CQBProgressDlg::RunOnDocumentThread(const std::function<void()>& change) { CallOnUiThread(change); }

LRESULT CQBProgressDlg::OnQBError(UINT nStringId, const CString& text)
{
    if (GetSafeHwnd())
        UpdateData(TRUE);
    // A nonzero id wins over the text: id 0 with "x" adds "x", any other id adds its string
    // resource and ignores the text.
    m_strErrorText += nStringId != 0 ? qm::LoadStringResource(nStringId) : text;
    m_strErrorText += "\r\n";
    if (GetSafeHwnd())
        UpdateData(FALSE);
    return 0;
}

LRESULT CQBProgressDlg::OnQBListCount(int nListBit, unsigned nCount)
{
    if (GetSafeHwnd())
        UpdateData(TRUE);
    const int index = ListBitIndex(nListBit);
    // Counts add up over calls: 40 and then 25 for the same list show 65.
    if (index >= 0)
        m_counters[index] += nCount;
    if (GetSafeHwnd()) {
        UpdateData(FALSE);
        Redraw();
    }
    return 0;
}

void CQBProgressDlg::Redraw()
{
    // Paints at once instead of leaving it to the event loop, so the change is visible before the
    // worker goes on.
    if (GetSafeHwnd())
        repaint();
}

void CQBProgressDlg::OnOK()
{
    // StopWorker processes events while it waits, so a click can arrive here in the middle of a
    // stop.
    if (m_stopping)
        return;
    if (ReapWorker()) {
        EndDialog(IDOK);
        return;
    }
    if (m_operationDone) {
        // The operation has told its end; the worker is only letting go of its session.
        StopWorker();
        EndDialog(IDOK);
        return;
    }
    const int answer = AfxMessageBox(qm::ids::kReallyAbort, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    // The question runs its own event loop, in which another stop may have begun. If the worker
    // ended meanwhile, StopWorker finds no thread to join and only updates the button.
    if (answer != IDYES || m_stopping)
        return;
    EnableDlgItem(ids::kButton, FALSE);
    StopWorker();
    // After an abort the dialog stays open so that its error lines can be read; the button now
    // says "Close", and the next click ends the dialog through ReapWorker.
    EnableDlgItem(ids::kButton, TRUE);
}

void CQBProgressDlg::OnCancel()
{
    if (m_stopping) {
        // Asked while a stop is waiting for the worker: the dialog closes once it has ended.
        m_closeWhenStopped = true;
        return;
    }
    StopWorker();
    CDialog::OnCancel();
}

void CQBProgressDlg::StopWorker()
{
    // Set ahead of the guard, so the request stands even when a stop is already in progress.
    m_abortRequested = true;
    if (m_stopping)
        return;
    m_stopping = true;
    if (m_worker.joinable()) {
        using Clock = std::chrono::steady_clock;
        // The wait measures silence, not total time: with 30000 ms, a call served 20 seconds into
        // the stop moves the deadline to 50 seconds.
        const auto quiet = std::chrono::milliseconds(g_stopWaitMs.load());
        auto deadline = Clock::now() + quiet;
        unsigned callsSeen = m_workerCalls.load();
        // Bounds each wait for events, so that the deadline is looked at even when none come.
        QTimer wake;
        wake.start(50);
        while (!m_workerEnded.load()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            if (const unsigned calls = m_workerCalls.load(); calls != callsSeen) {
                // The worker is still talking: it is given the whole wait again.
                callsSeen = calls;
                deadline = Clock::now() + quiet;
            } else if (Clock::now() >= deadline) {
                CloseTransport();
                // Keeps the transport from being closed again on every pass; a later call from the
                // worker sets an ordinary deadline again.
                deadline = Clock::time_point::max();
            }
        }
        m_worker.join();
    }
    ShowEnded();
    m_stopping = false;
    if (m_closeWhenStopped) {
        m_closeWhenStopped = false;
        CDialog::OnCancel();
    }
}

void CQBProgressDlg::CloseTransport()
{
    std::lock_guard<std::mutex> hold(m_sessionLock);
    m_transportClosed = true;
    if (m_pSession)
        m_pSession->Disconnect();
}

bool CQBProgressDlg::ReapWorker()
{
    // Joins only after the end signal, so the user-interface thread waits just for the worker's
    // last few lines.
    if (m_worker.joinable() && m_workerEnded.load())
        m_worker.join();
    return !m_worker.joinable();
}

void CQBProgressDlg::ShowEnded()
{
    if (GetSafeHwnd())
        SetDlgItemText(ids::kButton, qm::LoadStringResource(qm::ids::kCloseButton).GetString());
    // Zeroing the id lets this method run again after the timer is gone.
    if (m_timerId != 0) {
        killTimer(m_timerId);
        m_timerId = 0;
    }
}

void CQBProgressDlg::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_timerId)
        OnTimer();
    else
        CDialog::timerEvent(event);
}

void CQBProgressDlg::OnTimer()
{
    // A stop reaps the worker itself, and a tick never runs inside another.
    if (m_stopping || m_inTimer)
        return;
    m_inTimer = true;
    // Also true when the thread could not be started: the first tick then turns the button to
    // "Close" and stops the timer.
    if (ReapWorker())
        ShowEnded();
    m_inTimer = false;
}
