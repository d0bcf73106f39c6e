/*
 * Checks that no id occurs twice in the string table, by inserting each into a set and reporting
 * repeats.
 */
#include "resources/StringTable.h"

#include <set>

#include <gtest/gtest.h>

TEST(StringTableTest, IdsAreUnique)
{
    std::size_t count = 0;
    const qm::StringTableEntry* entries = qm::StringTableEntries(count);
    std::set<unsigned> seen;
    for (std::size_t i = 0; i < count; ++i)
        EXPECT_TRUE(seen.insert(entries[i].id).second) << "string id " << entries[i].id << " appears twice";
}
