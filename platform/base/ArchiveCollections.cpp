/*
 * Both loaders take their count from ReadCollectionCount and then append one ReadObject result per
 * step, so the order in the file becomes the order in the collection.
 */
#include "platform/base/ArchiveCollections.h"

#include <memory>

namespace qm {
DWORD ReadCollectionCount(CArchive& ar)
{
    // Every element takes at least its two-byte tag.
    const DWORD count = ar.ReadCount();
    // Widened to 64 bits so the doubling can't wrap: a 32-bit product for 0x80000000 would be 0
    // and pass.
    if (static_cast<ULONGLONG>(count) * 2 > ar.GetBytesRemaining())
        AfxThrowArchiveException(CArchiveException::endOfFile);
    return count;
}

void ReadObjectList(CArchive& ar, CObList& list, const CRuntimeClass* elementClass)
{
    const DWORD count = ReadCollectionCount(ar);
    for (DWORD i = 0; i < count; ++i) {
        std::unique_ptr<CObject> element(ar.ReadObject(elementClass));
        // The unique_ptr lets go only after the append has returned, so an element is freed if
        // AddTail throws.
        list.AddTail(element.get());
        element.release();
    }
}

void ReadObjectArray(CArchive& ar, CObArray& array, const CRuntimeClass* elementClass)
{
    const DWORD count = ReadCollectionCount(ar);
    for (DWORD i = 0; i < count; ++i) {
        std::unique_ptr<CObject> element(ar.ReadObject(elementClass));
        array.Add(element.get());
        element.release();
    }
}

} // namespace qm
