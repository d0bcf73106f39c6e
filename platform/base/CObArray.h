// CObArray: a growable array of CObject pointers (null slots allowed). It does not own the
// objects. An index outside the array throws std::out_of_range instead of touching memory.
#pragma once

#include <vector>

#include "platform/base/CObject.h"

class CObArray : public CObject {
    DECLARE_DYNAMIC(CObArray)

public:
    CObArray() = default;
    CObArray(const CObArray&) = delete;
    CObArray& operator=(const CObArray&) = delete;
    ~CObArray() override = default;

    int GetSize() const { return static_cast<int>(m_data.size()); }
    int GetCount() const { return GetSize(); }
    int GetUpperBound() const { return GetSize() - 1; }
    BOOL IsEmpty() const { return m_data.empty(); }
    // New slots are null. The growth hint is accepted for compatibility; growth is automatic.
    void SetSize(int newSize, int growBy = -1);
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { m_data.clear(); }

    CObject* GetAt(int index) const { return m_data.at(Checked(index)); }
    void SetAt(int index, CObject* element) { m_data.at(Checked(index)) = element; }
    CObject*& ElementAt(int index) { return m_data.at(Checked(index)); }
    CObject* operator[](int index) const { return GetAt(index); }
    CObject*& operator[](int index) { return ElementAt(index); }
    CObject** GetData() { return m_data.data(); }
    const CObject* const* GetData() const { return m_data.data(); }

    // Grows the array as needed so that the index exists.
    void SetAtGrow(int index, CObject* element);
    // The new element's index.
    int Add(CObject* element);
    // Appends the other array's elements; answers the index of the first one.
    int Append(const CObArray& other);
    void Copy(const CObArray& other);
    // Inserts count copies of the element before index (index == size appends).
    void InsertAt(int index, CObject* element, int count = 1);
    void RemoveAt(int index, int count = 1);

private:
    static std::size_t Checked(int index);

    std::vector<CObject*> m_data;
};
