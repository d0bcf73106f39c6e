/*
 * Stores list nodes in the slots of a deque and links them by slot number instead of by pointer. A
 * POSITION packs a slot number with that slot's generation; SlotOf checks both before a handle is
 * used, and PositionOf builds them. Adding takes a slot from Allocate and then links it, while
 * removing calls Unlink and then Free, which puts the slot on a free list threaded through next.
 * Slots are never erased from the deque, since their generations are what expose stale handles.
 */
#include "platform/base/CObList.h"

#include <stdexcept>

#include "platform/base/CException.h"

IMPLEMENT_DYNAMIC(CObList, CObject)

POSITION CObList::PositionOf(std::uint32_t index) const
{
    if (index == kNone)
        return nullptr;
    // Slot 5 in generation 3 gives 3 * 4194304 + 5 = 12582917. Generations start at 1, so even
    // slot 0 has a non-zero key.
    return POSITION::FromKey((m_nodes[index].generation << kIndexBits) | index);
}

std::uint32_t CObList::SlotOf(POSITION pos) const
{
    const DWORD key = pos.ToKey();
    const std::uint32_t index = key & kIndexMask;
    // The bound is tested before the node is touched. Key 12582917 asks for slot 5 in generation
    // 3; once that slot has been freed and reused it is in generation 4, and the old key throws.
    if (key == 0 || index >= m_nodes.size() || !m_nodes[index].used || m_nodes[index].generation != (key >> kIndexBits))
        throw std::invalid_argument("CObList: position does not name an element of this list");
    return index;
}

BOOL CObList::IsValidPosition(POSITION pos) const
{
    const DWORD key = pos.ToKey();
    const std::uint32_t index = key & kIndexMask;
    // The same test as in SlotOf, answered instead of thrown; the two must stay in step.
    return key != 0 && index < m_nodes.size() && m_nodes[index].used &&
           m_nodes[index].generation == (key >> kIndexBits);
}

std::uint32_t CObList::Allocate(CObject* element)
{
    std::uint32_t index;
    if (m_free != kNone) {
        index = m_free;
        m_free = m_nodes[index].next;
    } else {
        // Slot numbers must fit in 22 bits, so 4194304 slots are the limit. The throw comes before
        // the list has changed.
        if (m_nodes.size() > kIndexMask)
            throw CMemoryException();
        index = static_cast<std::uint32_t>(m_nodes.size());
        m_nodes.emplace_back();
    }
    Node& n = m_nodes[index];
    n.data = element;
    // The node comes back unlinked; the caller must set its links and those of its neighbours, or
    // the head and tail.
    n.prev = n.next = kNone;
    n.used = true;
    ++m_count;
    ++m_changes;
    return index;
}

void CObList::Free(std::uint32_t index)
{
    Node& n = m_nodes[index];
    // A retired slot keeps generation 1023, so this flag alone makes its last handle stale.
    n.used = false;
    n.data = nullptr;
    n.prev = kNone;
    --m_count;
    ++m_changes;
    // A new generation makes every handle to the old element stale. A slot whose generations are
    // used up is retired rather than reused, so that a stale handle can never match again.
    if (n.generation == kMaxGeneration)
        return;
    ++n.generation;
    n.next = m_free;
    m_free = index;
}

void CObList::Unlink(std::uint32_t index)
{
    Node& n = m_nodes[index];
    // A missing neighbour means the node was the head or the tail, so that end moves instead.
    // Removing the only element sets both to kNone.
    if (n.prev != kNone)
        m_nodes[n.prev].next = n.next;
    else
        m_head = n.next;
    if (n.next != kNone)
        m_nodes[n.next].prev = n.prev;
    else
        m_tail = n.prev;
}

namespace {
[[noreturn]] void ThrowEmpty() { throw std::invalid_argument("CObList: the list is empty"); }
} // namespace

CObject*& CObList::GetHead()
{
    if (m_head == kNone)
        ThrowEmpty();
    return m_nodes[m_head].data;
}

CObject* CObList::GetHead() const
{
    if (m_head == kNone)
        ThrowEmpty();
    return m_nodes[m_head].data;
}

CObject*& CObList::GetTail()
{
    if (m_tail == kNone)
        ThrowEmpty();
    return m_nodes[m_tail].data;
}

CObject* CObList::GetTail() const
{
    if (m_tail == kNone)
        ThrowEmpty();
    return m_nodes[m_tail].data;
}

CObject* CObList::RemoveHead()
{
    if (m_head == kNone)
        ThrowEmpty();
    // Read before the removal, because Free clears the slot's data.
    CObject* element = m_nodes[m_head].data;
    RemoveAt(PositionOf(m_head));
    return element;
}

CObject* CObList::RemoveTail()
{
    if (m_tail == kNone)
        ThrowEmpty();
    CObject* element = m_nodes[m_tail].data;
    RemoveAt(PositionOf(m_tail));
    return element;
}

POSITION CObList::AddHead(CObject* element)
{
    const std::uint32_t index = Allocate(element);
    m_nodes[index].next = m_head;
    // An empty list has no old head to link back, and the new node becomes its tail as well.
    if (m_head != kNone)
        m_nodes[m_head].prev = index;
    else
        m_tail = index;
    m_head = index;
    return PositionOf(index);
}

POSITION CObList::AddTail(CObject* element)
{
    const std::uint32_t index = Allocate(element);
    m_nodes[index].prev = m_tail;
    if (m_tail != kNone)
        m_nodes[m_tail].next = index;
    else
        m_head = index;
    m_tail = index;
    return PositionOf(index);
}

void CObList::AddHead(const CObList* other)
{
    if (!other)
        return;
    // From the other's tail backwards, so that its order is kept (also when other == this).
    POSITION pos = other->GetTailPosition();
    // The count is taken before adding. When a list A, B is added to itself, the walk would
    // otherwise run on into the new nodes; two steps give A, B, A, B.
    const int count = other->GetCount();
    for (int i = 0; i < count && pos; ++i)
        AddHead(other->GetPrev(pos));
}

void CObList::AddTail(const CObList* other)
{
    if (!other)
        return;
    POSITION pos = other->GetHeadPosition();
    // Fixed beforehand for the same reason: appending a list to itself would otherwise keep
    // finding new elements to append.
    const int count = other->GetCount();
    for (int i = 0; i < count && pos; ++i)
        AddTail(other->GetNext(pos));
}

void CObList::RemoveAll()
{
    while (m_head != kNone) {
        const std::uint32_t index = m_head;
        // The next slot is read before Free, which reuses that field for the free list. The nodes
        // are freed one by one rather than clearing the deque, as new nodes would start again at
        // generation 1 and could match old handles.
        m_head = m_nodes[index].next;
        Free(index);
    }
    m_tail = kNone;
}

std::uint32_t CObList::Step(POSITION& pos, bool forward) const
{
    const std::uint32_t index = SlotOf(pos);
    // pos moves on before the element is handed out, so a caller may remove that element and
    // continue the walk with pos.
    pos = PositionOf(forward ? m_nodes[index].next : m_nodes[index].prev);
    return index;
}

CObject*& CObList::GetNext(POSITION& pos) { return m_nodes[Step(pos, true)].data; }

CObject* CObList::GetNext(POSITION& pos) const { return m_nodes[Step(pos, true)].data; }

CObject*& CObList::GetPrev(POSITION& pos) { return m_nodes[Step(pos, false)].data; }

CObject* CObList::GetPrev(POSITION& pos) const { return m_nodes[Step(pos, false)].data; }

CObject*& CObList::GetAt(POSITION pos) { return m_nodes[SlotOf(pos)].data; }

CObject* CObList::GetAt(POSITION pos) const { return m_nodes[SlotOf(pos)].data; }

void CObList::SetAt(POSITION pos, CObject* element)
{
    m_nodes[SlotOf(pos)].data = element;
    // Counts as a change even when the same pointer is stored again.
    ++m_changes;
}

void CObList::RemoveAt(POSITION pos)
{
    const std::uint32_t index = SlotOf(pos);
    // Unlink needs the node's links, which Free overwrites, so it runs first. A stale handle has
    // already thrown with the list untouched.
    Unlink(index);
    Free(index);
}

POSITION CObList::InsertBefore(POSITION pos, CObject* element)
{
    if (!pos)
        return AddHead(element);
    // Resolved before Allocate, so that a stale pos throws without taking a slot.
    const std::uint32_t at = SlotOf(pos);
    const std::uint32_t index = Allocate(element);
    Node& n = m_nodes[index];
    n.next = at;
    // Copied before the link from the neighbour is redirected to the new node below; reversed, the
    // node would point to itself.
    n.prev = m_nodes[at].prev;
    if (n.prev != kNone)
        m_nodes[n.prev].next = index;
    else
        m_head = index;
    m_nodes[at].prev = index;
    return PositionOf(index);
}

POSITION CObList::InsertAfter(POSITION pos, CObject* element)
{
    if (!pos)
        return AddTail(element);
    const std::uint32_t at = SlotOf(pos);
    // The reference for the slot at pos is an index, so it still holds after Allocate adds a node.
    const std::uint32_t index = Allocate(element);
    Node& n = m_nodes[index];
    n.prev = at;
    n.next = m_nodes[at].next;
    if (n.next != kNone)
        m_nodes[n.next].prev = index;
    else
        m_tail = index;
    m_nodes[at].next = index;
    return PositionOf(index);
}

POSITION CObList::Find(CObject* element, POSITION startAfter) const
{
    // The search begins behind startAfter, so passing the last result back in finds the next
    // duplicate. Pointers are compared, not the objects' contents.
    std::uint32_t index = startAfter ? m_nodes[SlotOf(startAfter)].next : m_head;
    for (; index != kNone; index = m_nodes[index].next)
        if (m_nodes[index].data == element)
            return PositionOf(index);
    return nullptr;
}

POSITION CObList::FindIndex(int index) const
{
    if (index < 0 || index >= m_count)
        return nullptr;
    std::uint32_t at = m_head;
    // Walks from the head, so the cost grows with the index; GetNext suits a pass over the whole
    // list better.
    while (index-- > 0)
        at = m_nodes[at].next;
    return PositionOf(at);
}
