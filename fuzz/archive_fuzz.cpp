// The framework's archive forms from any bytes, as the legacy document readers meet them: texts
// (8- and 16-bit), counts and object collections. Reading must end in a value or an archive
// exception, never a crash, an overrun, a leak or an allocation the file cannot back.
#include <cstddef>
#include <cstdint>

#include "platform/base/ArchiveCollections.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/CFile.h"

namespace {

class CFuzzEntry : public CObject {
    DECLARE_SERIAL(CFuzzEntry)

public:
    void Serialize(CArchive& ar) override { ar >> name >> rate; }
    CString name;
    float rate = 0;
};
IMPLEMENT_SERIAL(CFuzzEntry, CObject, 1)

void DeleteAll(CObList& list)
{
    while (!list.IsEmpty())
        delete list.RemoveHead();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CMemFile file(data, static_cast<UINT>(size));
    CArchive ar(&file, CArchive::load);
    CObList list;
    CObArray array;
    try {
        // Two texts, as a legacy file starts, then a collection of each kind.
        CString product, version;
        ar >> product >> version;
        qm::ReadObjectArray(ar, array, RUNTIME_CLASS(CFuzzEntry));
        qm::ReadObjectList(ar, list, RUNTIME_CLASS(CFuzzEntry));
    } catch (const CArchiveException&) {
    } catch (const CMemoryException&) {
    }
    DeleteAll(list);
    for (int i = 0; i < array.GetSize(); ++i)
        delete array.GetAt(i);
    return 0;
}
