/*
 * Passes each message unchanged to the attached window and returns its answer.
 */
#include "platform/datatable/CDataTable.h"

LONG CDataTable::SendTableMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    if (!m_hWnd)
        return DT_NO_WINDOW;
    return m_hWnd->SendMessage(message, wParam, lParam);
}
