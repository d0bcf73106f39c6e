// The string table: every text a user sees, by its resource id.
//
// The texts live in resources/strings/*.inc, one file per area, as lines of
//     QM_STRING(id, "text")
// Ids are unique across all files (a duplicate fails the build's test of the table).
#pragma once

#include <cstddef>

namespace qm {

struct StringTableEntry {
    unsigned id;
    const char* text;
};

// The text of a string id, or nullptr when the table has none.
const char* FindStringResource(unsigned id);

// All entries, for tests of the table itself.
const StringTableEntry* StringTableEntries(std::size_t& count);

} // namespace qm
