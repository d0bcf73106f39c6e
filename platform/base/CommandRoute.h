// The route a command travels: the active view, its document, the child frame, the main frame and
// the application. The first target on the route that maps the command handles it; menus,
// accelerators and tool-bar buttons carry only the id.
#pragma once

#include <functional>
#include <vector>

#include "platform/base/CCmdTarget.h"

namespace qm {

class CommandRoute {
public:
    CommandRoute() = default;
    // Targets in route order; null entries (no view, no document, ...) are skipped.
    CommandRoute(std::initializer_list<CCmdTarget*> targets);
    void Append(CCmdTarget* target);

    // Runs the first handler of id on the route; false when no target maps it.
    bool Execute(UINT id) const;

    // Sets ui's state: the first update handler on the route decides; without one, the item is
    // enabled when some target maps a handler, and disabled when nobody does.
    void Update(CCmdUI& ui) const;

    // Enabled state of id after Update (true when an update handler left it unset).
    bool IsEnabled(UINT id) const;

    const std::vector<CCmdTarget*>& Targets() const { return m_targets; }
    // The first target that maps id, or nullptr.
    CCmdTarget* FindHandler(UINT id) const;

private:
    std::vector<CCmdTarget*> m_targets;
};

// Tests learn which target carried out each command; nullptr stops it. Answers the previous one.
using CommandTrace = std::function<void(UINT id, CCmdTarget& handler)>;
CommandTrace SetCommandTraceForTesting(CommandTrace trace);

} // namespace qm
