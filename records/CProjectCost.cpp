/*
 * Builds, copies and archives a job-list entry. Construction and copying go through the setters,
 * so the name limit and the entity-type range hold however an entry is made; only reading from an
 * archive bypasses them.
 */
#include "records/CProjectCost.h"

#include "platform/base/CArchive.h"

IMPLEMENT_SERIAL(CProjectCost, CObject, 1)

CProjectCost::CProjectCost(const CString& name, float rate, BOOL active, const CString& listID, BOOL inAccounting,
                           int entityType, int number)
    : m_number(number)
{
    SetName(name);
    SetRate(rate);
    SetActive(active);
    SetListID(listID);
    SetInAccounting(inAccounting);
    SetEntityType(entityType);
}

CProjectCost::CProjectCost(const CProjectCost& src) : CObject() { CopyFrom(src); }

CProjectCost& CProjectCost::operator=(const CProjectCost& src)
{
    if (this != &src)
        CopyFrom(src);
    return *this;
}

// A field added to the class must be added here too, since both the copy constructor and the
// assignment rely on it.
void CProjectCost::CopyFrom(const CProjectCost& src)
{
    SetName(src.m_name);
    SetRate(src.m_rate);
    SetActive(src.m_active);
    SetListID(src.m_listID);
    SetInAccounting(src.m_inAccounting);
    SetEntityType(src.m_entityType);
    m_number = src.m_number;
}

void CProjectCost::SetName(const CString& name)
{
    m_name = name;
    m_name.Truncate(kMaxNameLength);
}

void CProjectCost::SetEntityType(int entityType)
{
    // For example, 4 is kept, while 5 or -1 becomes ENTITY_NONE.
    m_entityType = (entityType >= ENTITY_NONE && entityType <= ENTITY_OTHER_NAME) ? entityType : ENTITY_NONE;
}

void CProjectCost::Serialize(CArchive& ar)
{
    // The name is taken as stored, without the setter's limit.
    if (ar.IsStoring()) {
        // Name first, then rate: the loading branch must read in the same order.
        ar << m_name;
        ar << m_rate;
    } else {
        ar >> m_name;
        ar >> m_rate;
    }
}
