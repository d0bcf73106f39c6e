/*
 * Feeds hand-built archive bytes to the object list and array readers and checks the objects, the
 * empty slots and the cause of each failure. Small helpers produce the class tags and field bytes,
 * and a memory file with a loading archive turns them into input. The collections hold plain
 * pointers, so each test deletes what was read, including after a failed read.
 */
#include "platform/base/ArchiveCollections.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The element class the readers are asked for. Its fields are read in the order in which Entry()
// writes them: name, then value.
class CTestEntry : public CObject {
    DECLARE_SERIAL(CTestEntry)

public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsLoading())
            ar >> name >> value;
    }
    CString name;
    WORD value = 0;
};
IMPLEMENT_SERIAL(CTestEntry, CObject, 1)

class CTestOther : public CObject {
    DECLARE_SERIAL(CTestOther)
};
// A registered class that is not a CTestEntry, for the case where the name is known but the type
// does not fit the collection.
IMPLEMENT_SERIAL(CTestOther, CObject, 1)

std::string NewClass(const std::string& name, WORD schema)
{
    // 0xFFFF announces a class not met before. The schema and the name length follow, both two
    // bytes with the low byte first, then the name without a terminator; "CTestEntry" has length
    // 0A 00.
    std::string s("\xFF\xFF", 2);
    s += static_cast<char>(schema & 0xFF);
    s += static_cast<char>(schema >> 8);
    s += static_cast<char>(name.size());
    s += '\0';
    return s + name;
}

std::string Entry(const std::string& name, WORD value)
{
    // A single length byte is enough only for names shorter than 255 bytes.
    std::string s(1, static_cast<char>(name.size()));
    s += name;
    s += static_cast<char>(value & 0xFF);
    s += static_cast<char>(value >> 8);
    return s;
}

// The archive works on the address of the file, so file must stay declared before ar: it is then
// built first and destroyed last.
struct Read {
    explicit Read(const std::string& bytes)
        : file(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size())), ar(&file, CArchive::load)
    {}
    CMemFile file;
    CArchive ar;
};

// Empty slots are null, and deleting a null pointer does nothing, so they need no check.
void DeleteAll(CObList& list)
{
    while (!list.IsEmpty())
        delete list.RemoveHead();
}

} // namespace

TEST(ArchiveCollectionsTest, ListOfObjectsWithAnEmptySlotAndAClassReference)
{
    // Count 3, then a new class (number 1) with its first object (number 2), a zero tag for the
    // empty slot, and 0x8001, which means another object of class 1.
    const std::string bytes = std::string("\x03\x00", 2) + NewClass("CTestEntry", 1) + Entry("Design", 7) +
                              std::string("\x00\x00", 2) + std::string("\x01\x80", 2) + Entry("Review", 9);
    Read in(bytes);
    CObList list;
    qm::ReadObjectList(in.ar, list, RUNTIME_CLASS(CTestEntry));
    ASSERT_EQ(list.GetCount(), 3);
    POSITION pos = list.GetHeadPosition();
    auto* first = static_cast<CTestEntry*>(list.GetNext(pos));
    EXPECT_EQ(first->name, "Design");
    EXPECT_EQ(first->value, 7);
    EXPECT_EQ(list.GetNext(pos), nullptr);
    EXPECT_EQ(static_cast<CTestEntry*>(list.GetNext(pos))->name, "Review");
    // Nothing left over shows that each element took exactly its own bytes.
    EXPECT_EQ(in.ar.GetBytesRemaining(), 0u);
    DeleteAll(list);

    // The first archive is at its end and already has its classes numbered, so the array reader
    // needs a new one.
    Read again(bytes);
    CObArray array;
    qm::ReadObjectArray(again.ar, array, RUNTIME_CLASS(CTestEntry));
    ASSERT_EQ(array.GetSize(), 3);
    EXPECT_EQ(array.GetAt(1), nullptr);
    for (int i = 0; i < array.GetSize(); ++i)
        delete array.GetAt(i);
}

TEST(ArchiveCollectionsTest, WrongClassesSchemasAndCountsFailWithTheirCause)
{
    const struct {
        std::string bytes;
        int cause;
    } cases[] = {
        {std::string("\x01\x00", 2) + NewClass("CNoSuchClass", 1), CArchiveException::badClass},
        {std::string("\x01\x00", 2) + NewClass("CTestOther", 1), CArchiveException::badClass},
        {std::string("\x01\x00", 2) + NewClass("CObject", 0xFFFF), CArchiveException::badClass}, // not creatable
        {std::string("\x01\x00", 2) + NewClass("CTestEntry", 2) + Entry("x", 1), CArchiveException::badSchema},
        // A count far beyond the file fails before any element is read.
        {std::string("\xFF\xFF\xFF\xFF\xFF\x7F", 6) + NewClass("CTestEntry", 1) + Entry("x", 1),
         CArchiveException::endOfFile},
        // The second element's fields are cut short; the first stays in the list.
        {std::string("\x02\x00", 2) + NewClass("CTestEntry", 1) + Entry("a", 1) +
             std::string("\x01\x80\x05"
                         "ab",
                         5),
         CArchiveException::endOfFile},
    };
    for (const auto& c : cases) {
        // In the oversized case, FF FF introduces a four-byte count of 0x7FFFFFFF. In the last
        // case, the string claims 5 bytes and only "ab" follows.
        Read in(c.bytes);
        CObList list;
        try {
            qm::ReadObjectList(in.ar, list, RUNTIME_CLASS(CTestEntry));
            ADD_FAILURE() << "no exception";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause);
        }
        // An element read before the failure stays in the list and is still the caller's to
        // delete.
        EXPECT_LE(list.GetCount(), 1);
        DeleteAll(list);
    }
}
