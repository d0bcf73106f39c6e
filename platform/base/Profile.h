// The user's profile (per-user settings by section and entry), as a seam: the user-interface layer
// installs the store that keeps them on disk; without one they live in memory, which is what
// toolkit-free tests use.
#pragma once

#include <memory>

#include "platform/base/CString.h"
#include "platform/base/Win32Types.h"

namespace qm {

class ProfileStore {
public:
    virtual ~ProfileStore() = default;
    // The stored text of section/entry; false when there is none.
    virtual bool Read(const CString& section, const CString& entry, CString& value) const = 0;
    virtual bool Write(const CString& section, const CString& entry, const CString& value) = 0;
};

// A store in memory.
std::shared_ptr<ProfileStore> MakeMemoryProfileStore();

// Installs the store every profile call uses; answers the previous one. nullptr installs a fresh
// memory store.
std::shared_ptr<ProfileStore> SetProfileStore(std::shared_ptr<ProfileStore> store);
ProfileStore& CurrentProfileStore();

// An integer value; a missing value or one that is not a whole decimal number gives def.
int GetProfileInt(LPCTSTR section, LPCTSTR entry, int def);
// A text value; a missing value gives def.
CString GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR def = "");
BOOL WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value);
BOOL WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value);

// Flags are stored as the texts "TRUE" and "FALSE".
LPCTSTR ProfileFlagText(BOOL on);
// On only when the stored text (or def when missing) is exactly "TRUE".
BOOL GetProfileFlagOnIfTrue(LPCTSTR section, LPCTSTR entry, LPCTSTR def);
// Off only when the stored text (or def when missing) is exactly "FALSE".
BOOL GetProfileFlagOffIfFalse(LPCTSTR section, LPCTSTR entry, LPCTSTR def);
BOOL WriteProfileFlag(LPCTSTR section, LPCTSTR entry, BOOL on);

} // namespace qm
