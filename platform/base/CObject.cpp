/*
 * Keeps one process-wide map from class names to CRuntimeClass records and walks the base-class
 * chain that those records form. Registration objects add to the map when they are constructed,
 * and FromName reads it under the same mutex. The map holds plain pointers, so a registered record
 * must outlive the lookups.
 */
#include "platform/base/CObject.h"

#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <unordered_map>

namespace {
// Built on first use so that registrations from other files' static objects find it ready.
struct Registry {
    std::mutex mutex;
    std::unordered_map<std::string, const CRuntimeClass*> byName;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}
} // namespace

qm::RuntimeClassRegistration::RuntimeClassRegistration(const CRuntimeClass* cls)
{
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    // emplace leaves an existing entry alone, so the first class registered under a name keeps it.
    r.byName.emplace(cls->m_lpszClassName, cls);
}

// The null base pointer ends the walk in IsDerivedFrom; the null creator makes CreateObject answer
// nullptr.
const CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, nullptr, nullptr};

namespace {
const qm::RuntimeClassRegistration registerCObject(&CObject::classCObject);
}

CObject* CRuntimeClass::CreateObject() const
{
    if (!m_pfnCreateObject)
        return nullptr;
    try {
        return m_pfnCreateObject();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    // Starts at this class itself, so a class counts as derived from itself.
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == base)
            return TRUE;
    return FALSE;
}

const CRuntimeClass* CRuntimeClass::FromName(const char* className)
{
    if (!className)
        return nullptr;
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    const auto it = r.byName.find(className);
    return it == r.byName.end() ? nullptr : it->second;
}

const CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

void CObject::Serialize(CArchive&) {}

BOOL CObject::IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }

BOOL CObject::IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF ? TRUE : FALSE; }
