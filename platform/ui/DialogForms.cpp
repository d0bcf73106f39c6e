/*
 * Maps template numbers to the builders that create dialog controls; QM_DIALOG_FORM fills the map
 * during static initialisation, so map and mutex are function-local statics, ready at first use in
 * whatever order files initialise.
 */
#include "platform/ui/DialogForms.h"

#include <map>
#include <mutex>

#include "platform/ui/CWnd.h"

namespace qm::ui {
namespace {

std::map<UINT, FormBuilder>& Forms()
{
    static std::map<UINT, FormBuilder> forms;
    return forms;
}

std::mutex& FormsLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace

bool RegisterDialogForm(UINT templateId, FormBuilder builder)
{
    std::lock_guard guard(FormsLock());
    Forms().emplace(templateId, std::move(builder));
    return true;
}

bool BuildDialogForm(UINT templateId, QDialog& dialog)
{
    FormBuilder builder;
    {
        std::lock_guard guard(FormsLock());
        auto it = Forms().find(templateId);
        if (it == Forms().end())
            return false;
        builder = it->second;
    }
    // Called after the lock is released: the mutex is not recursive, so a builder that used this
    // registry would deadlock.
    builder(dialog);
    return true;
}

bool HasDialogForm(UINT templateId)
{
    std::lock_guard guard(FormsLock());
    return Forms().count(templateId) != 0;
}

QWidget* FindControl(const QWidget* root, UINT id)
{
    // A missing property reads as 0, so looking for 0 would match widgets that have no id.
    if (!root || id == 0)
        return nullptr;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (ControlIdOf(w) == id)
            return w;
    }
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (w->property("spinControlId").toUInt() == id)
            return w;
    }
    return nullptr;
}

} // namespace qm::ui
