/*
 * Both calls forward to the class's table, found through a virtual getter; a null table counts as
 * not handled.
 */
#include "platform/base/CCmdTarget.h"

BOOL CCmdTarget::OnCmdMsg(UINT id, CCmdUI* ui)
{
    const qm::CommandTableBase* table = GetCommandTable();
    if (!table)
        return FALSE;
    return ui ? table->Update(*this, *ui) : table->Execute(*this, id);
}

BOOL CCmdTarget::HandlesCommand(UINT id) const
{
    const qm::CommandTableBase* table = GetCommandTable();
    return table && table->Handles(id);
}
