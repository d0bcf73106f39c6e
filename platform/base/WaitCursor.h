// The wait cursor, as a seam: long operations of the toolkit-free layers show it through here; the
// user-interface layer installs the handler that changes the cursor, tests one that counts.
#pragma once

#include <functional>

namespace qm {

// Called with true when the wait cursor goes on and false when it goes off; answers the previous
// handler. Without a handler the calls do nothing.
using WaitCursorHandler = std::function<void(bool on)>;
WaitCursorHandler SetWaitCursorHandler(WaitCursorHandler handler);

void BeginWaitCursor();
void EndWaitCursor();

} // namespace qm

// Shows the wait cursor for its lifetime.
class CWaitCursor {
public:
    CWaitCursor() { qm::BeginWaitCursor(); }
    ~CWaitCursor() { qm::EndWaitCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};
