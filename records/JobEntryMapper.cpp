/*
 * Carries a record's slots from saved lists to target lists: Translate asks Map for each list, Map
 * remembers the answers, and MapJobEntry searches the target by name before it adds.
 */
#include "records/JobEntryMapper.h"

#include "records/CJobLists.h"
#include "records/CTimeRec.h"

int JobEntryMapper::MapJobEntry(CJobLists& target, int index, const CObArray& savedList, int list)
{
    if (index < 0 || index >= savedList.GetSize() || list < 0 || list >= JOB_LIST_COUNT)
        return -1;
    const auto* entry = static_cast<const CProjectCost*>(savedList.GetAt(index));
    if (!entry)
        return -1;
    const int found = target.FindJobByName(entry->m_name, list);
    if (found >= 0)
        return found;
    return target.AddJobEntry(list, *entry);
}

int JobEntryMapper::Map(int index, int list)
{
    if (list < 0 || list >= JOB_LIST_COUNT)
        return -1;
    const CObArray& savedList = m_saved[static_cast<size_t>(list)];
    if (index < 0 || index >= savedList.GetSize())
        return -1;
    std::vector<int>& known = m_known[static_cast<size_t>(list)];
    // Sized once, on first use, so the saved list must not grow while the mapper lives. The filler
    // is -2 because -1 is itself an answer: a slot that failed is not tried again.
    if (known.empty())
        known.assign(static_cast<size_t>(savedList.GetSize()), kUnknown);
    int& slot = known[static_cast<size_t>(index)];
    if (slot == kUnknown)
        slot = MapJobEntry(m_target, index, savedList, list);
    return slot;
}

bool JobEntryMapper::Translate(CTimeRec& record)
{
    for (int list = 0; list < JOB_LIST_COUNT; ++list) {
        const int slot = Map(record.m_jobIndex[static_cast<size_t>(list)], list);
        // Stopping at list 3 leaves lists 0 to 2 already translated.
        if (slot < 0)
            return false;
        record.SetJobIndex(list, slot);
    }
    return true;
}
