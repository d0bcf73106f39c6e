/*
 * Holds the containers a reply is built into. The Make functions create their part on the first
 * call and return the same one afterwards, so a part never made stays null for readers. List items
 * are held by pointer, so a reference from Append stays valid while the list grows.
 */
#include "platform/qbsdk/MsgSetResponse.h"

namespace qbsdk {
namespace {
[[noreturn]] void ThrowIndex(const char* list)
{
    CString text;
    text.Format("%s: index out of range.", list);
    qm::ThrowComError(E_INVALIDARG, text, "QBFC");
}
} // namespace

const ListRet* ListRetList::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        ThrowIndex("ListRetList");
    return m_items[static_cast<size_t>(index)].get();
}

ListRet& ListRetList::Append()
{
    m_items.push_back(std::make_unique<ListRet>());
    return *m_items.back();
}

const QBResponse* QBResponseList::GetAt(int index) const
{
    // Negative values must be caught before the cast, which would turn -1 into a huge index.
    if (index < 0 || index >= GetCount())
        ThrowIndex("ResponseList");
    return m_items[static_cast<size_t>(index)].get();
}

QBResponse& QBResponseList::Append()
{
    m_items.push_back(std::make_unique<QBResponse>());
    return *m_items.back();
}

MsgSetResponseAttributes& MsgSetResponse::MakeAttributes()
{
    if (!m_attributes)
        m_attributes = std::make_unique<MsgSetResponseAttributes>();
    return *m_attributes;
}

QBResponseList& MsgSetResponse::MakeResponseList()
{
    if (!m_list)
        m_list = std::make_unique<QBResponseList>();
    return *m_list;
}

} // namespace qbsdk
