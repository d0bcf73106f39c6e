// CObList: a doubly linked list of CObject pointers, addressed by POSITION.
//
// A POSITION is an opaque non-zero 32-bit handle (it fits a 4-byte cell such as a grid row's
// key). It stays valid while other elements are added and removed, and it can be checked: once
// its element is removed the handle is stale, IsValidPosition answers FALSE for it, and every
// operation given it throws std::invalid_argument instead of touching memory. The list does not
// own the objects it points to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "platform/base/CObject.h"

class POSITION {
public:
    constexpr POSITION() = default;
    constexpr POSITION(std::nullptr_t) {}

    constexpr explicit operator bool() const { return m_key != 0; }
    constexpr bool operator==(const POSITION&) const = default;

    // The handle as a 32-bit value, and back (0 is no position).
    constexpr DWORD ToKey() const { return m_key; }
    static constexpr POSITION FromKey(DWORD key)
    {
        POSITION p;
        p.m_key = key;
        return p;
    }

private:
    DWORD m_key = 0;
};

class CObList : public CObject {
    DECLARE_DYNAMIC(CObList)

public:
    CObList() = default;
    CObList(const CObList&) = delete;
    CObList& operator=(const CObList&) = delete;
    ~CObList() override = default;

    int GetCount() const { return m_count; }
    int GetSize() const { return m_count; }
    BOOL IsEmpty() const { return m_count == 0; }

    // Head and tail; the list must not be empty (throws std::invalid_argument when it is).
    CObject*& GetHead();
    CObject* GetHead() const;
    CObject*& GetTail();
    CObject* GetTail() const;
    CObject* RemoveHead();
    CObject* RemoveTail();

    POSITION AddHead(CObject* element);
    POSITION AddTail(CObject* element);
    void AddHead(const CObList* other);
    void AddTail(const CObList* other);
    // Forgets every element (the objects are not deleted); every handle becomes stale.
    void RemoveAll();

    POSITION GetHeadPosition() const { return PositionOf(m_head); }
    POSITION GetTailPosition() const { return PositionOf(m_tail); }
    // The element at pos; pos moves to the next (previous) element, or to no position.
    CObject*& GetNext(POSITION& pos);
    CObject* GetNext(POSITION& pos) const;
    CObject*& GetPrev(POSITION& pos);
    CObject* GetPrev(POSITION& pos) const;

    CObject*& GetAt(POSITION pos);
    CObject* GetAt(POSITION pos) const;
    void SetAt(POSITION pos, CObject* element);
    void RemoveAt(POSITION pos);
    // A null pos inserts at the head (InsertBefore) or the tail (InsertAfter).
    POSITION InsertBefore(POSITION pos, CObject* element);
    POSITION InsertAfter(POSITION pos, CObject* element);

    // The first element equal to the pointer, after startAfter when given; no position if none.
    POSITION Find(CObject* element, POSITION startAfter = nullptr) const;
    // The element at a zero-based index, or no position.
    POSITION FindIndex(int index) const;

    // TRUE when pos names an element of this list now.
    BOOL IsValidPosition(POSITION pos) const;

    // Advances with every element added, removed or replaced, so that a sum kept over the
    // elements can tell that it is out of date.
    std::uint64_t GetChangeCount() const { return m_changes; }

    // Calls visit(element) from head to tail without the handle checks of GetNext: a walk over
    // every element at memory speed. visit must not add or remove elements.
    template <typename Visit>
    void ForEachElement(Visit visit) const
    {
        for (std::uint32_t index = m_head; index != kNone;) {
            const Node& node = m_nodes[index];
            visit(node.data);
            index = node.next;
        }
    }

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    static constexpr int kIndexBits = 22;
    static constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;
    static constexpr std::uint32_t kMaxGeneration = (1u << (32 - kIndexBits)) - 1;

    struct Node {
        CObject* data = nullptr;
        std::uint32_t prev = kNone;
        std::uint32_t next = kNone;   // also links the free slots
        std::uint32_t generation = 1; // 1..kMaxGeneration, so that no handle is 0
        bool used = false;
    };

    POSITION PositionOf(std::uint32_t index) const;
    // The slot a handle names; throws std::invalid_argument for a null or stale handle.
    std::uint32_t SlotOf(POSITION pos) const;
    // The slot pos names; pos moves to the next (or previous) element, or to no position.
    std::uint32_t Step(POSITION& pos, bool forward) const;
    std::uint32_t Allocate(CObject* element);
    void Free(std::uint32_t index);
    void Unlink(std::uint32_t index);

    // A deque keeps references to elements valid while slots are added.
    std::deque<Node> m_nodes;
    std::uint32_t m_free = kNone;
    std::uint32_t m_head = kNone;
    std::uint32_t m_tail = kNone;
    int m_count = 0;
    std::uint64_t m_changes = 0;
};
