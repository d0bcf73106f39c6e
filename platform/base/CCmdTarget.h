// Objects that take part in command routing. Each class names the commands it handles, and the
// update handlers that set their menu and button states, in one table (CommandTable below); a
// derived class's table falls back to its base class's.
#pragma once

#include <functional>
#include <vector>

#include "platform/base/CCmdUI.h"
#include "platform/base/Win32Types.h"

class CCmdTarget;

namespace qm {

// The type-independent face of a class's table.
class CommandTableBase {
public:
    virtual ~CommandTableBase() = default;
    // Runs the command's handler on target; false when this table (and its bases) has none.
    virtual bool Execute(CCmdTarget& target, UINT id) const = 0;
    // Runs the command's update handler on target; false when there is none.
    virtual bool Update(CCmdTarget& target, CCmdUI& ui) const = 0;
    // Whether a handler exists for id (without running it).
    virtual bool Handles(UINT id) const = 0;
};

// The table of class T: commands and id ranges with their handlers and update handlers.
template <class T>
class CommandTable final : public CommandTableBase {
public:
    explicit CommandTable(const CommandTableBase* base = nullptr) : m_base(base) {}

    CommandTable& On(UINT id, void (T::*handler)())
    {
        m_commands.push_back({id, id, [handler](T& t, UINT) { (t.*handler)(); }});
        return *this;
    }
    CommandTable& OnRange(UINT first, UINT last, void (T::*handler)(UINT))
    {
        m_commands.push_back({first, last, [handler](T& t, UINT id) { (t.*handler)(id); }});
        return *this;
    }
    CommandTable& OnUpdate(UINT id, void (T::*handler)(CCmdUI*))
    {
        m_updates.push_back({id, id, [handler](T& t, CCmdUI& ui) { (t.*handler)(&ui); }});
        return *this;
    }
    CommandTable& OnUpdateRange(UINT first, UINT last, void (T::*handler)(CCmdUI*))
    {
        return OnUpdate(first, last, [handler](T& t, CCmdUI& ui) { (t.*handler)(&ui); });
    }

    bool Execute(CCmdTarget& target, UINT id) const override
    {
        for (const auto& entry : m_commands) {
            if (id >= entry.first && id <= entry.last) {
                entry.run(static_cast<T&>(target), id);
                return true;
            }
        }
        return m_base && m_base->Execute(target, id);
    }
    bool Update(CCmdTarget& target, CCmdUI& ui) const override
    {
        for (const auto& entry : m_updates) {
            if (ui.m_nID >= entry.first && ui.m_nID <= entry.last) {
                entry.run(static_cast<T&>(target), ui);
                return true;
            }
        }
        return m_base && m_base->Update(target, ui);
    }
    bool Handles(UINT id) const override
    {
        for (const auto& entry : m_commands) {
            if (id >= entry.first && id <= entry.last)
                return true;
        }
        return m_base && m_base->Handles(id);
    }

private:
    CommandTable& OnUpdate(UINT first, UINT last, std::function<void(T&, CCmdUI&)> run)
    {
        m_updates.push_back({first, last, std::move(run)});
        return *this;
    }

    struct Command {
        UINT first, last;
        std::function<void(T&, UINT)> run;
    };
    struct UpdateEntry {
        UINT first, last;
        std::function<void(T&, CCmdUI&)> run;
    };
    const CommandTableBase* m_base;
    std::vector<Command> m_commands;
    std::vector<UpdateEntry> m_updates;
};

} // namespace qm

class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;

    // This object's own part of the route: runs the handler (ui null) or the update handler of id
    // from its class's table; true when the table names it.
    virtual BOOL OnCmdMsg(UINT id, CCmdUI* ui);
    // Whether this object's table maps a handler for id.
    virtual BOOL HandlesCommand(UINT id) const;

protected:
    // The class's table; nullptr for a class that maps nothing.
    virtual const qm::CommandTableBase* GetCommandTable() const { return nullptr; }
};
