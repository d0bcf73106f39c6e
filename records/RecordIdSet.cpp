/*
 * Keeps record IDs unique by holding those of the list it was built from and of each record passed
 * to MakeUnique since.
 */
#include "records/RecordIdSet.h"

#include "platform/base/CObList.h"
#include "records/CTimeRec.h"

RecordIdSet::RecordIdSet(const CObList& records)
{
    m_ids.reserve(static_cast<size_t>(records.GetCount()) + 64);
    for (POSITION pos = records.GetHeadPosition(); pos;) {
        const auto* record = static_cast<const CTimeRec*>(records.GetNext(pos));
        if (record)
            m_ids.insert(record->m_id.str());
    }
}

void RecordIdSet::MakeUnique(CTimeRec& record)
{
    if (m_ids.count(record.m_id.str()) != 0) {
        const CString fresh = CTimeRec::CreateGuidString();
        if (!fresh.IsEmpty() && m_ids.count(fresh.str()) == 0)
            record.SetID(fresh);
    }
    // Must follow the replacement, so that the ID held is the one the record ends up with.
    m_ids.insert(record.m_id.str());
}
