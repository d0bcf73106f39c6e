// Reading the framework's serialised object collections (the legacy document formats hold their
// job lists as object arrays and their records as an object list).
//
// A collection is a count (ReadCount) and that many elements (CArchive::ReadObject). The count is
// checked against the bytes that remain (every element takes at least its two-byte tag) before
// anything is looped over, so a corrupt count fails at once with endOfFile. Elements read before a
// failure stay in the collection, whose owner deletes them.
#pragma once

#include "platform/base/CArchive.h"
#include "platform/base/CObArray.h"
#include "platform/base/CObList.h"
#include "platform/base/CObject.h"

namespace qm {

// The element count of a collection, checked against the bytes that remain (endOfFile).
DWORD ReadCollectionCount(CArchive& ar);
// Appends the elements (empty slots as null pointers) to list.
void ReadObjectList(CArchive& ar, CObList& list, const CRuntimeClass* elementClass);
// Appends the elements (empty slots stay empty) to array.
void ReadObjectArray(CArchive& ar, CObArray& array, const CRuntimeClass* elementClass);

} // namespace qm
