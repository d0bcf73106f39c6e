/*
 * Holds one process-wide dispatcher pointer and runs each job directly or through it.
 * RunOnUiThread loads the pointer once, so its test and its call use the same dispatcher.
 */
#include "platform/datatable/DataTableDispatcher.h"

#include <atomic>

namespace qm::datatable {

namespace {
std::atomic<IUiDispatcher*> g_dispatcher{nullptr};
}

void SetUiDispatcher(IUiDispatcher* dispatcher) { g_dispatcher.store(dispatcher); }

IUiDispatcher* GetUiDispatcher() { return g_dispatcher.load(); }

void RunOnUiThread(const std::function<void()>& job)
{
    IUiDispatcher* dispatcher = g_dispatcher.load();
    if (!dispatcher || dispatcher->IsUiThread())
        job();
    else
        dispatcher->RunBlocking(job);
}

} // namespace qm::datatable
