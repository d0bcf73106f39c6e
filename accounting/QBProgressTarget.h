// What an accounting session reports to while it runs: the QuickBooks Progress dialog in the
// program, a recorder in tests. The session calls these from its worker thread; an implementation
// that shows them carries each call over to its own thread and returns once it is handled, as the
// dialog's SendMessage did.
#pragma once

#include <functional>

#include "platform/base/CString.h"
#include "platform/base/Win32Types.h"

// Progress steps shown by the dialog's labels.
enum QBProgressStep {
    QBSTEP_INITIALIZING = 0,
    QBSTEP_CONNECTING = 1,
    QBSTEP_BUILDING_REQUEST = 2,
    QBSTEP_SENDING_REQUEST = 3,
    QBSTEP_PROCESSING_RESPONSE = 4,
    QBSTEP_DISCONNECTING = 5,
    QBSTEP_DONE = 6,
};

// The dialog's private messages, kept for whoever maps these calls onto window messages.
constexpr UINT WM_APP_QB = 0x8000;
constexpr UINT WM_QB_PENDING_CHANGED = WM_APP_QB + 1;
constexpr UINT WM_QB_ERROR_LINE = WM_APP_QB + 2;
constexpr UINT WM_QB_LIST_COUNT = WM_APP_QB + 3;

class IQBProgressTarget {
public:
    virtual ~IQBProgressTarget() = default;

    // Enables the label of a step (0 to 6); other values only redraw.
    virtual void SetStep(int nStep) = 0;
    // TRUE once the user asked to stop the operation.
    virtual BOOL IsAbortRequested() = 0;
    // Shows the "Query" row of one list bit.
    virtual void ShowQueryRow(int nListBit) = 0;
    // An error line (WM_APP+2): the string-table text of nStringId when it is not 0, else text.
    virtual void SendErrorLine(UINT nStringId, const CString& text) = 0;
    // A list's entry count (WM_APP+3), added to that bit's counter.
    virtual void SendListCount(int nListBit, unsigned nCount) = 0;
    // Runs a change of the document (records, job lists, grid rows) where the document lives and
    // returns when it is done; the dialog runs it on the user-interface thread.
    virtual void RunOnDocumentThread(const std::function<void()>& change) { change(); }
};
