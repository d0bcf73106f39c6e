/*
 * Holds record copies in one block whose count is reset together with it, so the index checks stay
 * right after a failed Alloc.
 */
#include "records/SavedRecords.h"

#include <new>

#include "records/CJobLists.h"

BOOL SavedRecords::Alloc(UINT count)
{
    m_records.reset();
    m_count = 0;
    CTimeRec* block = new (std::nothrow) CTimeRec[count];
    if (!block)
        return FALSE;
    m_records.reset(block);
    m_count = count;
    return TRUE;
}

BOOL SavedRecords::SetRecord(UINT index, const CTimeRec& record)
{
    if (!m_records || index >= m_count)
        return FALSE;
    m_records[index] = record;
    return TRUE;
}

// The pointer goes into the held block, so it is valid only until the next Alloc or Clear.
const CTimeRec* SavedRecords::GetRecord(UINT index) const
{
    if (!m_records || index >= m_count)
        return nullptr;
    return &m_records[index];
}

void SavedRecords::SetLists(const CJobLists& source)
{
    for (int list = 0; list < JOB_LIST_COUNT; ++list) {
        CObArray& copy = m_lists[static_cast<size_t>(list)];
        // Entries from an earlier SetLists are removed before the new copies go in.
        CJobLists::ClearJobList(copy);
        CJobLists::CopyJobList(copy, source.m_jobLists[list]);
    }
}

void SavedRecords::Clear()
{
    m_records.reset();
    m_count = 0;
    for (CObArray& list : m_lists)
        CJobLists::ClearJobList(list);
}
