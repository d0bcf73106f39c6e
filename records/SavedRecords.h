// Copies of time records held together with copies of the ten job lists of the document they
// came from: the application's record clipboard and a Time Table's undelete buffer. The list
// copies keep their empty slots, so a held record's job indexes name the same entries as in its
// source; JobEntryMapper finds those entries by name in the document the records go to.
#pragma once

#include <array>
#include <memory>

#include "platform/base/CObArray.h"
#include "records/CTimeRec.h"
#include "records/JobListNumbers.h"

class CJobLists;

class SavedRecords {
public:
    using JobListCopies = std::array<CObArray, JOB_LIST_COUNT>;

    SavedRecords() = default;
    SavedRecords(const SavedRecords&) = delete;
    SavedRecords& operator=(const SavedRecords&) = delete;
    ~SavedRecords() { Clear(); }

    // Replaces the held records by count new ones (the slots are then set one by one); FALSE,
    // and nothing held, when the block cannot be had.
    BOOL Alloc(UINT count);
    UINT GetCount() const { return m_count; }
    // FALSE, changing nothing, for a slot it lacks.
    BOOL SetRecord(UINT index, const CTimeRec& record);
    // The held record of a slot; nullptr for a slot it lacks.
    const CTimeRec* GetRecord(UINT index) const;
    // The lists become deep copies of the document's ten lists (empty slots stay empty).
    void SetLists(const CJobLists& source);
    const JobListCopies& Lists() const { return m_lists; }
    CObArray& List(int list) { return m_lists[static_cast<size_t>(list)]; }
    // No records, and the ten lists emptied (their entries deleted).
    void Clear();

private:
    std::unique_ptr<CTimeRec[]> m_records;
    UINT m_count = 0;
    JobListCopies m_lists;
};
