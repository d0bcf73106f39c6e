// Seam that carries a grid message sent from another thread over to the user-interface thread.
//
// A window belongs to the user-interface thread; a message sent to it from a worker runs there
// while the sender waits, as a sent window message does. The widget library installs a dispatcher
// built on the toolkit's event loop; without one (toolkit-free tests) messages run on the caller's
// thread.
#pragma once

#include <functional>

namespace qm::datatable {

class IUiDispatcher {
public:
    virtual ~IUiDispatcher() = default;
    // True when the caller is on the thread that owns the windows.
    virtual bool IsUiThread() const = 0;
    // Runs the job on the user-interface thread and returns when it is done.
    virtual void RunBlocking(const std::function<void()>& job) = 0;
};

// Installs the dispatcher (nullptr: run everything on the caller's thread). Not owned.
void SetUiDispatcher(IUiDispatcher* dispatcher);
IUiDispatcher* GetUiDispatcher();

// Runs the job where the windows live: at once on the user-interface thread (or with no
// dispatcher), else through the dispatcher, blocking until done.
void RunOnUiThread(const std::function<void()>& job);

} // namespace qm::datatable
