// The ID texts of a document's records, so that a record placed into it from the record
// clipboard or the undelete buffer never repeats one: an ID is what the export and the
// accounting program tell records apart by, so two records with one ID would be taken for one.
#pragma once

#include <string>
#include <unordered_set>

class CObList;
class CTimeRec;

class RecordIdSet {
public:
    explicit RecordIdSet(const CObList& records);

    // Gives the record a fresh ID when its ID is already held (keeps it when no fresh one can be
    // made), and holds the record's ID from then on.
    void MakeUnique(CTimeRec& record);

private:
    std::unordered_set<std::string> m_ids;
};
