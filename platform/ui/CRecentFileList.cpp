/*
 * Keeps a bounded list of distinct paths in memory and copies it to and from numbered profile
 * entries. Add and Remove change only the memory, so WriteList must follow for a change to last.
 */
#include "platform/ui/CRecentFileList.h"

#include <algorithm>
#include <cstdio>

#include "platform/base/Profile.h"

namespace {

CString EntryName(const CString& format, int number)
{
    char name[64];
    std::snprintf(name, sizeof name, format.GetString(), number);
    return CString(name);
}

} // namespace

CRecentFileList::CRecentFileList(LPCTSTR section, LPCTSTR entryFormat, int size)
    : m_section(section), m_entryFormat(entryFormat), m_size(std::max(size, 0))
{}

void CRecentFileList::Add(LPCTSTR path)
{
    if (!path || !*path || m_size == 0)
        return;
    // Copied before the list changes, since path may point into one of its entries. With size 3
    // and A, B, C, adding C gives C, A, B; adding D then gives D, C, A.
    const CString text(path);
    std::erase(m_entries, text);
    m_entries.insert(m_entries.begin(), text);
    if (static_cast<int>(m_entries.size()) > m_size)
        m_entries.resize(static_cast<std::size_t>(m_size));
}

void CRecentFileList::Remove(int index)
{
    if (index >= 0 && index < static_cast<int>(m_entries.size()))
        m_entries.erase(m_entries.begin() + index);
}

void CRecentFileList::ReadList()
{
    m_entries.clear();
    for (int n = 1; n <= m_size; ++n) {
        const CString path = qm::GetProfileString(m_section.GetString(), EntryName(m_entryFormat, n).GetString(), "");
        // Gaps close up and the first of two equal paths wins, so an entry's index can be lower
        // than its stored number suggests.
        if (!path.IsEmpty() && std::find(m_entries.begin(), m_entries.end(), path) == m_entries.end())
            m_entries.push_back(path);
    }
}

void CRecentFileList::WriteList() const
{
    // Every slot is written, the unused ones as empty text, so that removed paths do not return
    // with the next ReadList.
    for (int n = 1; n <= m_size; ++n) {
        const std::size_t i = static_cast<std::size_t>(n - 1);
        qm::WriteProfileString(m_section.GetString(), EntryName(m_entryFormat, n).GetString(),
                               i < m_entries.size() ? m_entries[i].GetString() : "");
    }
}

CString CRecentFileList::GetMenuText(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_entries.size()))
        return CString();
    std::string path = m_entries[static_cast<std::size_t>(index)].GetString();
    // Long paths keep their first folder and their file name.
    constexpr std::size_t kMax = 60;
    if (path.size() > kMax) {
        const std::size_t slash = path.find_last_of('/');
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        const std::size_t firstEnd = path.find('/', 1);
        const std::string head = firstEnd == std::string::npos ? std::string() : path.substr(0, firstEnd + 1);
        // A long path under /home/ ending in plan.txt becomes /home/.../plan.txt. The file name is
        // never cut, so the result can still exceed kMax.
        path = head + ".../" + name;
    }
    // '&' in a path would become a mnemonic.
    std::string escaped;
    for (char c : path) {
        if (c == '&')
            escaped += '&';
        escaped += c;
    }
    const std::string text = "&" + std::to_string(index + 1) + " " + escaped;
    return CString(text.c_str());
}
