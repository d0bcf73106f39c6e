/*
 * Tells whether the caller is on the thread of the Qt application object, and runs a job on that
 * thread while the caller waits.
 */
#include "platform/datatable/widget/QtUiDispatcher.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include "platform/datatable/DataTableDispatcher.h"

namespace qm::datatable {

namespace {

class QtUiDispatcher : public IUiDispatcher {
public:
    bool IsUiThread() const override
    {
        // Asked for every grid message: each thread remembers its answer for the application
        // it last asked about.
        thread_local const QCoreApplication* askedFor = nullptr;
        thread_local bool answer = false;
        QCoreApplication* app = QCoreApplication::instance();
        // With no application object there is no thread to hand over to, so every thread counts as
        // the right one.
        if (!app)
            return true;
        if (app != askedFor) {
            askedFor = app;
            answer = QThread::currentThread() == app->thread();
        }
        return answer;
    }
    void RunBlocking(const std::function<void()>& job) override
    {
        // Must not be called on the application's own thread, where Qt's blocking call would
        // deadlock; IsUiThread tells beforehand. Capturing job by reference is enough because the
        // caller waits until it has run.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&job] { job(); }, Qt::BlockingQueuedConnection);
    }
};

} // namespace

void InstallQtUiDispatcher()
{
    // Static, so the registered pointer stays valid after this function returns.
    static QtUiDispatcher dispatcher;
    if (GetUiDispatcher() != &dispatcher)
        SetUiDispatcher(&dispatcher);
}

} // namespace qm::datatable
