// CSortedListBox: the hidden sorted list box used to put choice lists in the system's sorted
// order: case-insensitive, in the user's locale collation. It holds texts only and draws nothing.
#pragma once

#include <vector>

#include "platform/base/CString.h"

class CSortedListBox {
public:
    void ResetContent() { m_items.clear(); }
    // Inserts the text at its sorted place (after equal texts); answers its index.
    int AddString(const CString& text);
    int GetCount() const { return static_cast<int>(m_items.size()); }
    // The text at index; an empty text outside the list.
    CString GetText(int index) const;

private:
    std::vector<CString> m_items;
};

namespace qm {
// Compares in the user's locale collation, ignoring case (negative, 0, positive).
int CollateNoCase(const CString& a, const CString& b);
} // namespace qm
