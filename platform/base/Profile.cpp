#include "platform/base/Profile.h"

#include <charconv>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace qm {
namespace {

class MemoryProfileStore final : public ProfileStore {
public:
    bool Read(const CString& section, const CString& entry, CString& value) const override
    {
        // Section and entry form one case-sensitive key.
        auto it = m_values.find({section.GetString(), entry.GetString()});
        if (it == m_values.end())
            return false;
        value = CString(it->second.c_str());
        return true;
    }
    bool Write(const CString& section, const CString& entry, const CString& value) override
    {
        m_values[{section.GetString(), entry.GetString()}] = value.GetString();
        return true;
    }

private:
    std::map<std::pair<std::string, std::string>, std::string> m_values;
};

std::mutex g_storeMutex;
std::shared_ptr<ProfileStore> g_store;

} // namespace

std::shared_ptr<ProfileStore> MakeMemoryProfileStore() { return std::make_shared<MemoryProfileStore>(); }

std::shared_ptr<ProfileStore> SetProfileStore(std::shared_ptr<ProfileStore> store)
{
    if (!store)
        store = MakeMemoryProfileStore();
    std::lock_guard lock(g_storeMutex);
    // The parameter now holds the previous store, which is null if none was installed or used
    // before.
    std::swap(g_store, store);
    return store;
}

ProfileStore& CurrentProfileStore()
{
    std::lock_guard lock(g_storeMutex);
    if (!g_store)
        g_store = MakeMemoryProfileStore();
    // The reference holds no share in the store; it stays valid only while g_store or another
    // owner keeps it.
    return *g_store;
}

int GetProfileInt(LPCTSTR section, LPCTSTR entry, int def)
{
    CString text;
    if (!CurrentProfileStore().Read(CString(section), CString(entry), text))
        return def;
    const std::string s = text.GetString();
    // Parsed wider than int so that large values survive until the final narrowing: "4294967295"
    // gives -1.
    long long value = 0;
    const char* first = s.data();
    const char* last = s.data() + s.size();
    // from_chars accepts '-' but not '+', so a leading plus is stepped over here.
    if (first != last && *first == '+')
        ++first;
    auto [end, error] = std::from_chars(first, last, value);
    // The whole text must be consumed: "12px" stops at 'p' and gives def, as do an empty text and
    // a number too large for long long.
    if (error != std::errc() || end != last || first == last)
        return def;
    // Stored as a 32-bit value: larger numbers wrap as the registry's DWORD would.
    return static_cast<int>(static_cast<std::uint32_t>(value));
}

CString GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR def)
{
    CString text;
    if (!CurrentProfileStore().Read(CString(section), CString(entry), text))
        return CString(def ? def : "");
    return text;
}

BOOL WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value)
{
    return CurrentProfileStore().Write(CString(section), CString(entry), CString(std::to_string(value).c_str()))
               ? TRUE
               : FALSE;
}

BOOL WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value)
{
    return CurrentProfileStore().Write(CString(section), CString(entry), CString(value ? value : "")) ? TRUE : FALSE;
}

LPCTSTR ProfileFlagText(BOOL on) { return on ? "TRUE" : "FALSE"; }

BOOL GetProfileFlagOnIfTrue(LPCTSTR section, LPCTSTR entry, LPCTSTR def)
{
    return GetProfileString(section, entry, def) == CString("TRUE") ? TRUE : FALSE;
}

BOOL GetProfileFlagOffIfFalse(LPCTSTR section, LPCTSTR entry, LPCTSTR def)
{
    // The bias is opposite to GetProfileFlagOnIfTrue: a stored "0" or empty text counts as on
    // here, but as off there.
    return GetProfileString(section, entry, def) == CString("FALSE") ? FALSE : TRUE;
}

BOOL WriteProfileFlag(LPCTSTR section, LPCTSTR entry, BOOL on)
{
    return WriteProfileString(section, entry, ProfileFlagText(on));
}

} // namespace qm
