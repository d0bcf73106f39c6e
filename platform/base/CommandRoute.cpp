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

bool CommandRoute::Execute(UINT id) const
{
    for (CCmdTarget* target : m_targets) {
        if (target->OnCmdMsg(id, nullptr))
            return true;
    }
    return false;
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
