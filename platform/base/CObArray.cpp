/*
 * Keeps CObject pointers in a std::vector and turns int indexes into vector offsets through
 * Checked. Storing or inserting beyond the end fills the gap with null slots, whereas removing
 * beyond it throws.
 */
#include "platform/base/CObArray.h"

#include <stdexcept>

IMPLEMENT_DYNAMIC(CObArray, CObject)

std::size_t CObArray::Checked(int index)
{
    // Cast unchecked, -1 would become a huge size, and SetSize would try to grow to it.
    if (index < 0)
        throw std::out_of_range("CObArray: negative index");
    return static_cast<std::size_t>(index);
}

void CObArray::SetSize(int newSize, int) { m_data.resize(Checked(newSize), nullptr); }

void CObArray::SetAtGrow(int index, CObject* element)
{
    const std::size_t at = Checked(index);
    if (at >= m_data.size())
        m_data.resize(at + 1, nullptr);
    m_data[at] = element;
}

int CObArray::Add(CObject* element)
{
    m_data.push_back(element);
    return GetUpperBound();
}

int CObArray::Append(const CObArray& other)
{
    const int first = GetSize();
    // std::vector::insert must not be given a range from the same vector, so a self-append works
    // from a copy.
    if (&other == this) {
        const std::vector<CObject*> copy = m_data;
        m_data.insert(m_data.end(), copy.begin(), copy.end());
    } else {
        m_data.insert(m_data.end(), other.m_data.begin(), other.m_data.end());
    }
    return first;
}

void CObArray::Copy(const CObArray& other)
{
    if (&other != this)
        m_data = other.m_data;
}

void CObArray::InsertAt(int index, CObject* element, int count)
{
    const std::size_t at = Checked(index);
    if (count <= 0)
        return;
    // With 2 elements, inserting one at index 5 makes slots 2 to 4 null and the size 6.
    if (at > m_data.size())
        m_data.resize(at, nullptr);
    m_data.insert(m_data.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::size_t>(count), element);
}

void CObArray::RemoveAt(int index, int count)
{
    const std::size_t at = Checked(index);
    // A count of 0 at index == size passes and removes nothing.
    if (count < 0 || at + static_cast<std::size_t>(count) > m_data.size())
        throw std::out_of_range("CObArray: removal beyond the end");
    m_data.erase(m_data.begin() + static_cast<std::ptrdiff_t>(at),
                 m_data.begin() + static_cast<std::ptrdiff_t>(at + static_cast<std::size_t>(count)));
}
