#include "platform/base/WaitCursor.h"

#include <utility>

namespace qm {
namespace {

WaitCursorHandler& Handler()
{
    static WaitCursorHandler handler;
    return handler;
}

} // namespace

WaitCursorHandler SetWaitCursorHandler(WaitCursorHandler handler)
{
    return std::exchange(Handler(), std::move(handler));
}

void BeginWaitCursor()
{
    if (Handler())
        Handler()(true);
}

void EndWaitCursor()
{
    if (Handler())
        Handler()(false);
}

} // namespace qm
