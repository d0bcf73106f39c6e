// CDataTable: the thin wrapper through which every grid message is sent. Its only state is the
// table's window; without one every message answers -2 and nothing is sent.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/datatable/DataTableProtocol.h"
#include "platform/datatable/DataTableWindow.h"

class CDataTable {
public:
    CDataTable() = default;
    explicit CDataTable(IDataTableWindow* window) : m_hWnd(window) {}

    void Attach(IDataTableWindow* window) { m_hWnd = window; }
    IDataTableWindow* Detach()
    {
        IDataTableWindow* window = m_hWnd;
        m_hWnd = nullptr;
        return window;
    }
    IDataTableWindow* GetSafeHwnd() const { return m_hWnd; }

    LONG SendTableMessage(UINT message, WPARAM wParam, LPARAM lParam) const;

private:
    IDataTableWindow* m_hWnd = nullptr;
};
