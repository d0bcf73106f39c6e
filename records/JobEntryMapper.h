// Translates the job indexes of records that come from another document (the record clipboard)
// or from an earlier state of this one (the undelete buffer) into the target document's lists.
// A record carries slot numbers into the lists it was saved with; each entry is found again by
// its exact name in the same list of the target, or added there as a copy. Entries found by name
// keep their rates, IDs and flags.
#pragma once

#include <array>
#include <vector>

#include "platform/base/CObArray.h"
#include "records/JobListNumbers.h"

class CJobLists;
class CTimeRec;

class JobEntryMapper {
public:
    using SavedLists = std::array<CObArray, JOB_LIST_COUNT>;

    JobEntryMapper(CJobLists& target, const SavedLists& saved) : m_target(target), m_saved(saved) {}

    // The target's slot for slot index of the saved list: -1 when the index lies outside the
    // saved list, when its slot is empty, or when the entry could not be added.
    static int MapJobEntry(CJobLists& target, int index, const CObArray& savedList, int list);

    // MapJobEntry of the saved list, each slot looked up once per mapper (a paste of many
    // records names the same few entries again and again).
    int Map(int index, int list);
    // Sets the record's ten indexes to the target's slots, in list order; FALSE at the first index
    // that maps to -1 (the record is then not to be placed; lists before it may have gained entries).
    bool Translate(CTimeRec& record);

private:
    static constexpr int kUnknown = -2;
    CJobLists& m_target;
    const SavedLists& m_saved;
    std::array<std::vector<int>, JOB_LIST_COUNT> m_known;
};
