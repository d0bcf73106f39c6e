// The recent-file list of the File menu: newest first, kept in the profile section
// "Recent File List" as "File1" ... "FileN".
#pragma once

#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Win32Types.h"

class CRecentFileList {
public:
    CRecentFileList(LPCTSTR section, LPCTSTR entryFormat, int size);

    int GetSize() const { return m_size; }
    // The entries in menu order, without empty ones.
    const std::vector<CString>& Entries() const { return m_entries; }

    // Puts path first, moving it when it is there already (paths compare exactly: on Linux they
    // differ by case); the oldest entry drops off a full list.
    void Add(LPCTSTR path);
    void Remove(int index);

    void ReadList();
    void WriteList() const;

    // The menu text of entry index: "&1 name", the full path when it is short, else shortened in
    // its middle.
    CString GetMenuText(int index) const;

private:
    CString m_section;
    CString m_entryFormat;
    int m_size;
    std::vector<CString> m_entries;
};
