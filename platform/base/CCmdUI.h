// The state of one command's menu item, accelerator or tool-bar button, as its update handler sets
// it. The toolkit side reads the result and applies it to its own widgets.
#pragma once

#include <optional>

#include "platform/base/CString.h"
#include "platform/base/Win32Types.h"

class CCmdUI {
public:
    explicit CCmdUI(UINT id) : m_nID(id) {}
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL on = TRUE) { m_enabled = on != FALSE; }
    // 0 clear, 1 checked, 2 indeterminate.
    virtual void SetCheck(int check = 1) { m_check = check; }
    virtual void SetRadio(BOOL on = TRUE)
    {
        m_check = on ? 1 : 0;
        m_radio = true;
    }
    virtual void SetText(LPCTSTR text) { m_text = CString(text); }

    UINT m_nID;

    // What the handlers asked for; unset means "left as it was".
    std::optional<bool> m_enabled;
    std::optional<int> m_check;
    bool m_radio = false;
    std::optional<CString> m_text;
};
