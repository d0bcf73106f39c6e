#include "platform/base/CommandRoute.h"

namespace qm {

CommandRoute::CommandRoute(std::initializer_list<CCmdTarget*> targets)
{
    for (CCmdTarget* target : targets)
        Append(target);
}

void CommandRoute::Append(CCmdTarget* target)
{
    if (target)
        m_targets.push_back(target);
}

namespace {

CommandTrace& Trace()
{
    static CommandTrace trace;
    return trace;
}

} // namespace

CommandTrace SetCommandTraceForTesting(CommandTrace trace)
{
    CommandTrace previous = std::move(Trace());
    Trace() = std::move(trace);
    return previous;
}

bool CommandRoute::Execute(UINT id) const
{
    for (CCmdTarget* target : m_targets) {
        // Told before the handler runs: a handler may end its own target (Close).
        const bool mapped = target->HandlesCommand(id) != FALSE;
        if (mapped && Trace())
            Trace()(id, *target);
        if (target->OnCmdMsg(id, nullptr)) {
            if (!mapped && Trace())
                Trace()(id, *target);
            return true;
        }
    }
    return false;
}

CCmdTarget* CommandRoute::FindHandler(UINT id) const
{
    for (CCmdTarget* target : m_targets) {
        if (target->HandlesCommand(id))
            return target;
    }
    return nullptr;
}

void CommandRoute::Update(CCmdUI& ui) const
{
    // An update handler anywhere on the route wins over a mere command handler earlier on it: a
    // frame may decide the state of a command that the view carries out.
    for (CCmdTarget* target : m_targets) {
        if (target->OnCmdMsg(ui.m_nID, &ui))
            return;
    }
    for (CCmdTarget* target : m_targets) {
        if (target->HandlesCommand(ui.m_nID)) {
            ui.Enable(TRUE);
            return;
        }
    }
    ui.Enable(FALSE);
}

bool CommandRoute::IsEnabled(UINT id) const
{
    CCmdUI ui(id);
    Update(ui);
    return ui.m_enabled.value_or(true);
}

} // namespace qm
