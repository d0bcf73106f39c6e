/*
 * Keeps a list in order as it grows: each new text is placed by a binary search that compares
 * lower-cased wide characters in the locale's collation. The list is not sorted again later, so
 * the locale must stay the same between additions.
 */
#include "platform/base/CSortedListBox.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <string>

namespace {
// The text as wide characters of the locale, folded to lower case; false when it is not valid
// in the locale's character set.
bool ToFoldedWide(const CString& text, std::wstring& out)
{
    std::mbstate_t state{};
    const char* p = text.GetString();
    const char* end = p + text.GetLength();
    out.clear();
    while (p < end) {
        wchar_t wc = 0;
        const size_t n = std::mbrtowc(&wc, p, static_cast<size_t>(end - p), &state);
        // Both an invalid byte and a sequence cut off by the end of the text reject the whole
        // text, which sends the caller to its fallback.
        if (n == static_cast<size_t>(-1) || n == static_cast<size_t>(-2))
            return false;
        out.push_back(static_cast<wchar_t>(std::towlower(static_cast<wint_t>(wc))));
        // mbrtowc answers 0 for a zero byte, so step over it by hand or the loop would never end.
        p += n == 0 ? 1 : n;
    }
    return true;
}
} // namespace

namespace qm {
int CollateNoCase(const CString& a, const CString& b)
{
    std::wstring wa, wb;
    if (ToFoldedWide(a, wa) && ToFoldedWide(b, wb)) {
        const int c = std::wcscoll(wa.c_str(), wb.c_str());
        if (c != 0)
            return c;
        // Texts that collate as equal but differ after folding still get a fixed order; 0 is left
        // for identical folded texts.
        return wa.compare(wb);
    }
    return CompareNoCase(a.str(), b.str());
}
} // namespace qm

int CSortedListBox::AddString(const CString& text)
{
    const auto at = std::upper_bound(m_items.begin(), m_items.end(), text,
                                     [](const CString& x, const CString& y) { return qm::CollateNoCase(x, y) < 0; });
    const auto inserted = m_items.insert(at, text);
    return static_cast<int>(inserted - m_items.begin());
}

CString CSortedListBox::GetText(int index) const
{
    if (index < 0 || index >= GetCount())
        return CString();
    return m_items[static_cast<size_t>(index)];
}
