// A message sent from another thread runs on the thread that owns the window, and the sender
// waits for its answer.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "platform/datatable/CDataTable.h"
#include "platform/datatable/DataTableCore.h"
#include "platform/datatable/DataTableDispatcher.h"

namespace qm::datatable {
namespace {

// The test's own "user-interface thread": the thread that made it runs the queued jobs.
class QueueDispatcher : public IUiDispatcher {
public:
    bool IsUiThread() const override { return std::this_thread::get_id() == m_ui; }
    // Queues the job and sleeps until the serving thread has run it. The queued function refers to
    // locals of this call, which stay alive because the call waits for done. On the serving thread
    // itself it would wait forever, as nobody would be left to run the queue.
    void RunBlocking(const std::function<void()>& job) override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        bool done = false;
        m_jobs.push_back([&] {
            job();
            // The flag is set under the mutex so that the sender can't miss the change between
            // testing it and going to sleep.
            std::lock_guard<std::mutex> inner(m_mutex);
            done = true;
            m_cv.notify_all();
        });
        m_cv.notify_all();
        m_cv.wait(lock, [&] { return done; });
    }
    // Serves jobs until the predicate holds.
    void Serve(const std::function<bool()>& finished)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!finished()) {
            // The time limit is needed because the predicate can become true without a
            // notification, as when the worker sets its flag after its last message.
            m_cv.wait_for(lock, std::chrono::milliseconds(10), [&] { return !m_jobs.empty(); });
            while (!m_jobs.empty()) {
                auto job = std::move(m_jobs.front());
                m_jobs.pop_front();
                // The job takes the same mutex to report that it is done, so holding it here would
                // deadlock.
                lock.unlock();
                job();
                lock.lock();
            }
        }
    }

private:
    // Taken at construction, so the dispatcher must be made on the thread that later calls Serve.
    std::thread::id m_ui = std::this_thread::get_id();
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<std::function<void()>> m_jobs;
};

class ThreadRecordingOwner : public IDataTableOwner {
public:
    void OnTableNotify(UINT, UINT) override { threads.push_back(std::this_thread::get_id()); }
    std::vector<std::thread::id> threads;
};

TEST(DispatcherTest, AMessageFromAWorkerRunsOnTheUiThreadAndBlocksTheSender)
{
    QueueDispatcher dispatcher;
    SetUiDispatcher(&dispatcher);
    ThreadRecordingOwner owner;
    CDataTableCore core(&owner, 197);
    CDataTable table(&core);
    table.SendTableMessage(DTBM_SETCOLCOUNT, 2, 0);
    table.SendTableMessage(DTBM_SETCURCELL, 0, -2);
    table.SendTableMessage(DTBM_ADDROW, 0, 0);

    std::atomic<bool> workerDone{false};
    LONG answer = 0;
    std::thread worker([&] {
        answer = table.SendTableMessage(DTBM_SELECTROW, 1, 0);
        workerDone = true;
    });
    // This thread has to serve the queue before joining; with join first, both threads would wait
    // for each other.
    dispatcher.Serve([&] { return workerDone.load(); });
    worker.join();
    SetUiDispatcher(nullptr);

    EXPECT_EQ(answer, 0);
    EXPECT_EQ(table.SendTableMessage(DTBM_GETSELCOUNT, 0, 0), 1);
    ASSERT_EQ(owner.threads.size(), 2u); // 48 and 51, both on this thread
    EXPECT_EQ(owner.threads[0], std::this_thread::get_id());
}

} // namespace
} // namespace qm::datatable
