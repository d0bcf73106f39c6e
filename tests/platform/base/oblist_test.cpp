/*
 * Exercises an object list, an object array and the creation of objects by class name, all with
 * one small item type that carries a number. The items in the container tests are locals and the
 * containers hold their addresses, so comparisons with &a or &b check identity, not equal values.
 * List tests keep the positions returned by insertions and use them after later changes, which
 * shows what a position survives. The last test relies on the registration made by the serial
 * macros.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/base/CObArray.h"
#include "platform/base/CObList.h"

namespace {

class Item : public CObject {
    DECLARE_SERIAL(Item)

public:
    // The default argument gives the class the default constructor that creation by name needs.
    explicit Item(int v = 0) : value(v) {}
    int value;
};
IMPLEMENT_SERIAL(Item, CObject, 3)

std::vector<int> Values(const CObList& list)
{
    std::vector<int> out;
    // GetNext returns the item at pos and moves pos on, so the loop ends when pos becomes null
    // after the tail.
    for (POSITION pos = list.GetHeadPosition(); pos;)
        out.push_back(static_cast<const Item*>(list.GetNext(pos))->value);
    return out;
}

std::vector<int> ValuesBackwards(const CObList& list)
{
    std::vector<int> out;
    for (POSITION pos = list.GetTailPosition(); pos;)
        out.push_back(static_cast<const Item*>(list.GetPrev(pos))->value);
    return out;
}

TEST(CObListTest, InsertAndRemoveKeepOrderAndOtherPositions)
{
    Item a(1), b(2), c(3), d(4), e(5);
    CObList list;
    EXPECT_TRUE(list.IsEmpty());
    const POSITION pb = list.AddTail(&b);
    const POSITION pd = list.AddTail(&d);
    const POSITION pa = list.AddHead(&a);
    const POSITION pc = list.InsertBefore(pd, &c);
    const POSITION pe = list.InsertAfter(pd, &e);
    EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(ValuesBackwards(list), (std::vector<int>{5, 4, 3, 2, 1}));
    EXPECT_EQ(list.GetCount(), 5);
    EXPECT_EQ(list.GetHead(), &a);
    EXPECT_EQ(list.GetTail(), &e);
    EXPECT_EQ(list.Find(&c), pc);
    // A search given a start position begins after it, so c is not found again from its own place.
    EXPECT_EQ(list.Find(&c, pc), POSITION());
    EXPECT_EQ(list.FindIndex(4), pe);
    EXPECT_EQ(list.FindIndex(5), POSITION());

    list.RemoveAt(pc);
    EXPECT_FALSE(list.IsValidPosition(pc));
    for (POSITION p : {pa, pb, pd, pe})
        EXPECT_TRUE(list.IsValidPosition(p));
    EXPECT_EQ(list.GetAt(pd), &d);
    EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 4, 5}));
    EXPECT_EQ(list.RemoveHead(), &a);
    EXPECT_EQ(list.RemoveTail(), &e);
    EXPECT_EQ(Values(list), (std::vector<int>{2, 4}));
    // SetAt replaces the item but keeps the node: pb now leads to c, and 2, 4 becomes 3, 4.
    list.SetAt(pb, &c);
    EXPECT_EQ(Values(list), (std::vector<int>{3, 4}));
}

TEST(CObListTest, StalePositionsAreDetectedEvenWhenTheirSlotIsReused)
{
    Item a(1), b(2);
    CObList list;
    const POSITION old = list.AddTail(&a);
    ASSERT_TRUE(old);
    ASSERT_NE(old.ToKey(), 0u);
    list.RemoveAt(old);
    const POSITION reused = list.AddTail(&b); // takes the freed slot
    EXPECT_NE(reused, old);
    EXPECT_FALSE(list.IsValidPosition(old));
    EXPECT_TRUE(list.IsValidPosition(reused));
    EXPECT_THROW(list.GetAt(old), std::invalid_argument);
    // GetNext changes the position it is given, so the test passes a copy of the const handle.
    POSITION moving = old;
    EXPECT_THROW(list.GetNext(moving), std::invalid_argument);
    EXPECT_THROW(list.RemoveAt(old), std::invalid_argument);
    EXPECT_THROW(list.GetAt(POSITION()), std::invalid_argument);
    EXPECT_THROW(list.GetAt(POSITION::FromKey(0xFFFFFFFFu)), std::invalid_argument);
    EXPECT_EQ(list.GetCount(), 1);

    // A position survives a round trip through a 4-byte cell.
    const DWORD cell = reused.ToKey();
    EXPECT_EQ(list.GetAt(POSITION::FromKey(cell)), &b);

    // Thousands of reuses of one slot never make the first handle valid again.
    for (int i = 0; i < 5000; ++i) {
        // The first pass removes b, so from then on both earlier handles are stale.
        list.RemoveAt(list.GetHeadPosition());
        list.AddTail(&a);
        ASSERT_FALSE(list.IsValidPosition(old)) << i;
        ASSERT_FALSE(list.IsValidPosition(reused)) << i;
    }
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    // An empty list gives a head position that is not valid, so callers must test it before using
    // it.
    EXPECT_FALSE(list.IsValidPosition(list.GetHeadPosition()));
    EXPECT_THROW(list.GetHead(), std::invalid_argument);
}

TEST(CObListTest, AppendingListsKeepsTheirOrder)
{
    Item a(1), b(2), c(3);
    CObList list, other;
    list.AddTail(&a);
    other.AddTail(&b);
    other.AddTail(&c);
    list.AddTail(&other);
    // The other list goes in front as a block in its own order: 2, 3 and then 1, not 3, 2, 1.
    list.AddHead(&other);
    EXPECT_EQ(Values(list), (std::vector<int>{2, 3, 1, 2, 3}));
    // Appending a list to itself must stop at the items it had at the start: 5 become 10, where
    // chasing the moving tail would never end.
    list.AddTail(&list);
    EXPECT_EQ(list.GetCount(), 10);
}

TEST(CObArrayTest, SlotsGrowInsertAndRemove)
{
    Item a(1), b(2), c(3);
    CObArray array;
    EXPECT_EQ(array.Add(&a), 0);
    // Writing to index 3 of a one-item array grows it to four slots, and the skipped slots 1 and 2
    // read as null.
    array.SetAtGrow(3, &c);
    EXPECT_EQ(array.GetSize(), 4);
    EXPECT_EQ(array.GetAt(1), nullptr);
    // Inserting moves later slots up by one, so c goes from index 3 to 4.
    array.InsertAt(1, &b);
    EXPECT_EQ(array.GetAt(1), &b);
    EXPECT_EQ(array.GetAt(4), &c);
    // Removes b and the null after it, leaving a, null, c.
    array.RemoveAt(1, 2);
    EXPECT_EQ(array.GetSize(), 3);
    EXPECT_EQ(array[2], &c);
    EXPECT_THROW(array.GetAt(3), std::out_of_range);
    EXPECT_THROW(array.GetAt(-1), std::out_of_range);
    // Index 2 exists, but two slots from there would reach past the size of 3, so the whole range
    // is checked.
    EXPECT_THROW(array.RemoveAt(2, 2), std::out_of_range);
    CObArray copy;
    copy.Copy(array);
    // Append answers the index of the first added slot, which is the old size, 3.
    EXPECT_EQ(copy.Append(array), 3);
    EXPECT_EQ(copy.GetSize(), 6);
    array.SetSize(0);
    EXPECT_TRUE(array.IsEmpty());
}

TEST(RuntimeClassTest, ClassesAreFoundAndCreatedByName)
{
    const CRuntimeClass* cls = CRuntimeClass::FromName("Item");
    ASSERT_EQ(cls, RUNTIME_CLASS(Item));
    // The schema number is the 3 given to IMPLEMENT_SERIAL above.
    EXPECT_EQ(cls->m_wSchema, 3u);
    CObject* made = cls->CreateObject();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(Item)));
    EXPECT_FALSE(made->IsKindOf(RUNTIME_CLASS(CObList)));
    // The caller owns an object made by CreateObject and must delete it.
    delete made;
    EXPECT_EQ(CRuntimeClass::FromName("NoSuchClass"), nullptr);
    // Lists are not creatable by name.
    EXPECT_EQ(RUNTIME_CLASS(CObList)->CreateObject(), nullptr);
    EXPECT_FALSE(CObList().IsSerializable());
}

} // namespace
