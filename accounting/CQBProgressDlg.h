// The QuickBooks Progress dialog (template 402) and the worker thread of one accounting operation.
//
// The caller sets the operation code and its inputs, runs DoModal and reads the result. The
// dialog starts one worker thread, which builds a CQuillmarkQB session, runs the operation and
// stores its answer. Everything the worker shows or changes (step labels, error lines, list
// counts, records, job lists, the document and its grid) runs on the user-interface thread
// through a blocking queued call, served by the dialog's modal loop; the worker itself touches no
// window or document.
//
// A thread is never killed. Stopping asks the worker to abort and waits, serving its calls; when
// it has been quiet for the stop wait (30 seconds), the session's transport is closed so that the
// network call it waits in fails and the worker unwinds. The dialog never closes, and its object
// never goes, while the worker runs.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "accounting/QBProgressTarget.h"
#include "platform/base/CObArray.h"
#include "platform/base/CString.h"
#include "platform/ui/CDialog.h"

class CLedgerlyDoc;
class CQBSettings;
class CQuillmarkQB;
class QSocketNotifier;

// Operation codes.
enum QBOperationCode {
    QBOP_EXPORT_TIME_RECORDS = 1,
    QBOP_QUERY_LISTS = 2,
    QBOP_CHECK_EXPORT = 3,
    QBOP_GET_COMPANY_FILE = 4,
};

// The result of an operation that never ran, or never returned: a failure, so that no caller can
// read it as success.
constexpr int QB_RESULT_NOT_RUN = 1;

class CQBProgressDlg : public CDialog, public IQBProgressTarget {
    Q_OBJECT
public:
    explicit CQBProgressDlg(QWidget* parent = nullptr);
    // Waits for a worker that still runs (it never outlives the dialog).
    ~CQBProgressDlg() override;

    // Also stops a worker that still runs when the modal loop was ended from outside (the
    // program quitting), so the caller never reads the result of a running operation.
    INT_PTR DoModal() override;

    // Inputs, set by the caller before DoModal.
    int m_nOperation = 0;
    long m_nListBits = 0;
    CString m_strCompanyFile;
    CLedgerlyDoc* m_pDoc = nullptr;
    CQBSettings* m_pSettings = nullptr;
    // Operation 1: the records to export; operation 3: one entry per pending record ID (null
    // where no record has it). Not owned.
    CObArray* m_pRecords = nullptr;
    CString m_strPendingID;

    // What the operation answered; QB_RESULT_NOT_RUN until it has.
    int GetResult() const { return m_nResult.load(); }

    // The progress target, called on the worker thread.
    void SetStep(int nStep) override;
    BOOL IsAbortRequested() override;
    void ShowQueryRow(int nListBit) override;
    void SendErrorLine(UINT nStringId, const CString& text) override;
    void SendListCount(int nListBit, unsigned nCount) override;
    void RunOnDocumentThread(const std::function<void()>& change) override;

    bool IsWorkerRunning() const { return m_worker.joinable(); }

    // The operation the worker runs on its session; by default the one of the operation code.
    using OperationRunner = std::function<int(CQuillmarkQB& session, CQBProgressDlg& dialog)>;
    static OperationRunner SetOperationRunnerForTesting(OperationRunner runner);
    // How long a stop waits for a quiet worker before it closes the transport (30000 ms), and the
    // interval of the dialog's timer (1000 ms); 0 restores the default.
    static void SetStopWaitForTesting(int milliseconds);
    static void SetTimerIntervalForTesting(int milliseconds);
    // Makes the next thread creations fail, as when the system has no thread left.
    static void SetThreadStartFailureForTesting(bool fail);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Button 1, "Cancel" while the worker runs (asks, then aborts), "Close" once it has ended.
    void OnOK() override;
    // Esc and the close box: abort without asking, then close once the worker has ended.
    void OnCancel() override;
    void OnClose() override { OnCancel(); }
    void timerEvent(QTimerEvent* event) override;

    // WM_APP+2 and WM_APP+3, on the user-interface thread.
    LRESULT OnQBError(UINT nStringId, const CString& text);
    LRESULT OnQBListCount(int nListBit, unsigned nCount);

private:
    void StartWorker();
    void WorkerMain();
    int RunOperation(CQuillmarkQB& session);
    void StopWorker();
    void OnTimer();
    // Joins a worker that has ended; true when none is left.
    bool ReapWorker();
    void ShowEnded();
    // Runs the job on the user-interface thread and returns when it is done.
    void CallOnUiThread(const std::function<void()>& job);
    // Runs the worker's waiting calls (the wake-up descriptor became readable).
    void ServeWorkerCalls();
    void WakeUiThread();
    void CloseTransport();
    void Redraw();

    // The worker's calls waiting for the user-interface thread. A call is queued under the lock,
    // an eventfd wakes the dialog's notifier, and the worker waits on the condition until its call
    // has run; the toolkit's event queue carries nothing between the threads.
    struct WorkerCall {
        const std::function<void()>* job = nullptr;
        bool done = false;
        std::exception_ptr failure;
    };
    std::mutex m_callLock;
    std::condition_variable m_callDone;
    std::deque<WorkerCall*> m_calls;
    int m_wakeFd = -1;
    std::unique_ptr<QSocketNotifier> m_wakeNotifier;

    std::atomic<int> m_nResult{QB_RESULT_NOT_RUN};
    CString m_strTitle;
    CString m_strErrorText;
    UINT m_counters[7] = {};

    std::thread m_worker;
    std::atomic<bool> m_workerEnded{false};
    std::atomic<bool> m_abortRequested{false};
    // Counts the worker's calls served on the user-interface thread: a stop waits as long as
    // they keep coming.
    std::atomic<unsigned> m_workerCalls{0};
    // The worker's session while it exists, for closing its transport from this thread.
    std::mutex m_sessionLock;
    CQuillmarkQB* m_pSession = nullptr;
    bool m_transportClosed = false;

    int m_timerId = 0;
    // Guards of the user-interface thread: a stop or a timer tick in progress is not entered
    // again by the calls it serves, and a close asked for meanwhile waits for the stop's end.
    bool m_stopping = false;
    bool m_inTimer = false;
    bool m_closeWhenStopped = false;
    // Set once the operation showed "Done": the button then closes without asking.
    bool m_operationDone = false;
};
