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
        QCoreApplication* app = QCoreApplication::instance();
        return !app || QThread::currentThread() == app->thread();
    }
    void RunBlocking(const std::function<void()>& job) override
    {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [&job] { job(); }, Qt::BlockingQueuedConnection);
    }
};

} // namespace

void InstallQtUiDispatcher()
{
    static QtUiDispatcher dispatcher;
    if (GetUiDispatcher() != &dispatcher)
        SetUiDispatcher(&dispatcher);
}

} // namespace qm::datatable
