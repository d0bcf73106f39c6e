/*
 * Gathers the string lines into one array and finds a text by binary search in a copy sorted by id
 * on first use.
 */
#include "resources/StringTable.h"

#include <algorithm>
#include <vector>

namespace qm {
namespace {

#define QM_STRING(id, text) {id, text},
// The closing null row keeps the array from being empty; both readers drop it with - 1.
const StringTableEntry kEntries[] = {
#include "qm_all_strings.inc"
    {0u, nullptr}};
#undef QM_STRING

const std::vector<StringTableEntry>& SortedEntries()
{
    static const std::vector<StringTableEntry> sorted = [] {
        std::vector<StringTableEntry> v(std::begin(kEntries), std::end(kEntries) - 1);
        // The search below needs ascending ids; a stable sort lets the first of equal ids win.
        std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
        return v;
    }();
    return sorted;
}

} // namespace

const char* FindStringResource(unsigned id)
{
    const auto& v = SortedEntries();
    auto it =
        std::lower_bound(v.begin(), v.end(), id, [](const StringTableEntry& e, unsigned key) { return e.id < key; });
    return it != v.end() && it->id == id ? it->text : nullptr;
}

const StringTableEntry* StringTableEntries(std::size_t& count)
{
    count = std::size(kEntries) - 1;
    return kEntries;
}

} // namespace qm
