// The two sides of a grid window as the program sees them: the window that answers messages,
// and the owner (the parent) that receives the window's notifications.
#pragma once

#include "platform/base/Win32Types.h"

// A grid window; a pointer to one plays the part of the window handle.
class IDataTableWindow {
public:
    virtual ~IDataTableWindow() = default;
    // Carries out one DTBM message and answers it; may be called from any thread (the window runs
    // it on the user-interface thread and blocks the caller until it is done).
    virtual LONG SendMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

// The parent of a grid window. Notifications arrive synchronously, on the user-interface thread,
// with the control id of the table; the owner may send any message while it handles one.
class IDataTableOwner {
public:
    virtual ~IDataTableOwner() = default;
    virtual void OnTableNotify(UINT code, UINT controlId) = 0;
};
