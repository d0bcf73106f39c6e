/*
 * Owns the grid's rows and keeps them sorted with as little work as the changes allow. m_wanted
 * holds the sort keys asked for, m_sortedBy the keys the present order was built with, and m_dirty
 * the rows that may be out of place under them. EnsureOrdered weighs the three and picks a full
 * sort, one move or a few insertions. While no keys are wanted, changes are only noted, to be
 * settled when keys return. Rows remember their own numbers, so code that shifts rows calls Moved
 * to make those numbers stale.
 */
#include "platform/datatable/DataTableRows.h"

#include <algorithm>
#include <cstdint>

#include "platform/base/CString.h"
#include "platform/base/LocaleFormatValues.h"
#include "platform/datatable/DataTableProtocol.h"
#include "platform/datatable/TextCellOrder.h"

namespace qm::datatable {

namespace {

// The separator before the fraction of an amount or a length of time in the locale's texts.
char DecimalSeparator()
{
    // Only the first character of the locale's separator counts; '.' stands in when there is none.
    const CString& separator = qm::LocaleFormats().m_decimalSeparator;
    return separator.IsEmpty() ? '.' : separator.GetAt(0);
}

// Beyond this many remembered rows (or an eighth of a large table) a full sort is cheaper than
// moving each one.
constexpr size_t kMaxIncrementalRows = 256;
constexpr size_t kAlwaysIncrementalRows = 16;
} // namespace

DataTableRow* DataTableRows::Insert(int index, std::unique_ptr<DataTableRow> row)
{
    index = std::clamp(index, 0, Count());
    DataTableRow* raw = row.get();
    // Tested before the insertion, while Count() is still the old size: a row put at the end
    // shifts no other, so the remembered numbers stay good.
    if (index < Count())
        Moved();
    m_rows.insert(m_rows.begin() + index, std::move(row));
    At(index);
    // A row added while the keys are lifted must find its place when they return.
    if (m_wanted.empty() && !m_sortedBy.empty())
        m_dirty.insert(raw);
    return raw;
}

DataTableRow* DataTableRows::Append(std::vector<std::unique_ptr<DataTableRow>> rows)
{
    if (rows.empty())
        return nullptr;
    // One stable sort of all rows places the new ones as inserting each after its equals would.
    if (!m_wanted.empty() || !m_sortedBy.empty()) {
        // For example, 10 remembered rows and 6 new ones make 16 and are noted one by one; a
        // seventh new row would give up the order instead.
        if (m_wanted.empty() && m_dirty.size() + rows.size() <= kAlwaysIncrementalRows) {
            // The pointers must be noted before the loop below moves the rows out and leaves these
            // entries null.
            for (auto& row : rows)
                m_dirty.insert(row.get());
        } else {
            InvalidateOrder();
        }
    }
    m_rows.reserve(m_rows.size() + rows.size());
    for (auto& row : rows)
        m_rows.push_back(std::move(row));
    return At(Count() - 1);
}

void DataTableRows::Erase(DataTableRow* row)
{
    // IndexOf reads the row's fields, so the pointer must be to a living row; one that is not in
    // the table is ignored.
    const int index = IndexOf(row);
    if (index < 0)
        return;
    // A destroyed row must not stay here, since EnsureOrdered later follows these pointers.
    m_dirty.erase(row);
    m_rows.erase(m_rows.begin() + index);
    if (index < Count())
        Moved();
}

void DataTableRows::Clear()
{
    m_rows.clear();
    m_dirty.clear();
}

// With no keys wanted nothing is pending, even if m_dirty has rows; they wait for the keys to
// return.
bool DataTableRows::OrderPending() const { return !m_wanted.empty() && (m_wanted != m_sortedBy || !m_dirty.empty()); }

void DataTableRows::EnsureOrdered()
{
    if (!OrderPending())
        return;
    // Twenty changed rows in a table of 100 give 160 > 100 and a full sort; in a table of 1000
    // they are inserted singly. New keys need a full sort however few rows changed.
    if (m_wanted != m_sortedBy || m_dirty.size() > kMaxIncrementalRows ||
        (m_dirty.size() > kAlwaysIncrementalRows && m_dirty.size() * 8 > m_rows.size())) {
        FullSort();
        return;
    }
    if (m_dirty.size() == 1) {
        DataTableRow* row = *m_dirty.begin();
        m_dirty.clear();
        Reposition(row);
        return;
    }
    // Take the changed rows out (the rest stay in order), then insert each at its place.
    std::vector<std::unique_ptr<DataTableRow>> moved;
    std::vector<std::unique_ptr<DataTableRow>> kept;
    kept.reserve(m_rows.size());
    // All changed rows leave before the first returns, because the binary search below needs a
    // range that is fully in order.
    for (auto& row : m_rows)
        (m_dirty.count(row.get()) ? moved : kept).push_back(std::move(row));
    m_rows = std::move(kept);
    m_dirty.clear();
    for (auto& row : moved) {
        // upper_bound places a row after its equals, so moved rows with equal keys keep their
        // order among themselves.
        auto at = std::upper_bound(m_rows.begin(), m_rows.end(), row,
                                   [this](const auto& a, const auto& b) { return Compare(*a, *b, m_wanted) < 0; });
        m_rows.insert(at, std::move(row));
    }
    Moved();
}

void DataTableRows::CellChanged(DataTableRow* row, int slot)
{
    // Reposition moves one row and relies on the others being in order, so older pending changes
    // are settled first.
    EnsureOrdered();
    if (!m_wanted.empty()) {
        if (IsKeySlot(slot, m_wanted))
            Reposition(row);
    } else if (!m_sortedBy.empty() && IsKeySlot(slot, m_sortedBy)) {
        m_dirty.insert(row);
    }
}

void DataTableRows::RowChanged(DataTableRow* row)
{
    // No slot is given here, so any key may have changed and the row is checked against its
    // neighbours regardless.
    EnsureOrdered();
    if (!m_wanted.empty())
        Reposition(row);
    else if (!m_sortedBy.empty())
        m_dirty.insert(row);
}

void DataTableRows::Reposition(DataTableRow* row)
{
    const int index = IndexOf(row);
    if (m_wanted.empty() || index < 0)
        return;
    const int n = Count();
    auto less = [this](const DataTableRow& a, const DataTableRow& b) { return Compare(a, b, m_wanted) < 0; };
    // The comparison is strict, so a row that equals its neighbour stays where it is.
    if (index > 0 && less(*row, *m_rows[static_cast<size_t>(index - 1)])) {
        // Moves up: after the last earlier row that is not greater.
        auto at = std::upper_bound(m_rows.begin(), m_rows.begin() + index, row,
                                   [&](DataTableRow* r, const auto& b) { return less(*r, *b); });
        const int target = static_cast<int>(at - m_rows.begin());
        // With index 5 and target 2, the row lands at 2 and the rows at 2 to 4 shift to 3 to 5.
        std::rotate(at, m_rows.begin() + index, m_rows.begin() + index + 1);
        Moved();
        At(target);
    } else if (index + 1 < n && less(*m_rows[static_cast<size_t>(index + 1)], *row)) {
        // Moves down: after the last later row that is not greater.
        auto at = std::upper_bound(m_rows.begin() + index + 1, m_rows.end(), row,
                                   [&](DataTableRow* r, const auto& b) { return less(*r, *b); });
        // One less, since the row's own place closes up: from index 1 with `at` at 4 it lands at
        // 3, and rows 2 and 3 become 1 and 2.
        const int target = static_cast<int>(at - m_rows.begin()) - 1;
        std::rotate(m_rows.begin() + index, m_rows.begin() + index + 1, at);
        Moved();
        At(target);
    }
}

// Answers -1, 0 or 1 with each key's direction applied; 0 means all keys from firstKey on tie.
// FullSort passes firstKey to skip keys already found equal.
int DataTableRows::Compare(const DataTableRow& a, const DataTableRow& b, const std::vector<SortKey>& keys,
                           size_t firstKey) const
{
    static const DataTableCell kEmpty;
    const char decimal = DecimalSeparator();
    for (size_t k = firstKey; k < keys.size(); ++k) {
        const SortKey& key = keys[k];
        const size_t slot = static_cast<size_t>(key.slot);
        // A row with fewer cells than the key's slot sorts as if that cell were empty.
        const DataTableCell& ca = slot < a.cells.size() ? a.cells[slot] : kEmpty;
        const DataTableCell& cb = slot < b.cells.size() ? b.cells[slot] : kEmpty;
        int c;
        if (key.type == DT_TYPE_KEY || key.type == DT_TYPE_DATE || key.type == DT_TYPE_TIME ||
            key.type == DT_TYPE_CHECK)
            c = ca.Number() < cb.Number() ? -1 : (ca.Number() > cb.Number() ? 1 : 0);
        else
            c = CompareCellTexts(ca.Text(), cb.Text(), key.noCase, decimal);
        if (c != 0)
            return key.ascending ? (c < 0 ? -1 : 1) : (c < 0 ? 1 : -1);
    }
    return 0;
}

bool DataTableRows::IsKeySlot(int slot, const std::vector<SortKey>& keys) const
{
    return std::any_of(keys.begin(), keys.end(), [slot](const SortKey& k) { return k.slot == slot; });
}

bool DataTableRows::Contains(const DataTableRow* row) const
{
    // Compares addresses only and never reads through `row`, so unlike IndexOf it can take a
    // pointer to a row already destroyed.
    return row && std::any_of(m_rows.begin(), m_rows.end(), [row](const auto& r) { return r.get() == row; });
}

int DataTableRows::IndexOf(const DataTableRow* row) const
{
    if (!row)
        return -1;
    // A matching generation is not proof enough: a row that was never stored has 0 in both fields,
    // so the row at that number is checked as well.
    if (row->generation == m_generation && At(row->index) == row)
        return row->index;
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].get() == row) {
            // Called to remember the number found, which spares the next lookup this linear
            // search.
            At(static_cast<int>(i));
            return static_cast<int>(i);
        }
    return -1;
}

namespace {

// A row's sort keys packed for a cache-friendly full sort: each key as 16 bytes that order the
// same way as the key itself, so most comparisons never touch the rows.
struct PackedKey {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;
    bool usable = true; // the packed bytes decide whenever they differ
    bool exact = true;  // equal packed bytes mean equal keys
};

// Keys past this count are not packed; FullSort's comparison leaves them to Compare.
constexpr size_t kPackedKeys = 3;

PackedKey PackKey(const DataTableCell& cell, const SortKey& key, char decimal)
{
    PackedKey packed;
    if (key.type == DT_TYPE_KEY || key.type == DT_TYPE_DATE || key.type == DT_TYPE_TIME || key.type == DT_TYPE_CHECK) {
        // Flipping the top bit makes unsigned order match signed order: -1 becomes
        // 0x7FFFFFFFFFFFFFFF, just below 0 at 0x8000000000000000.
        packed.hi = static_cast<std::uint64_t>(cell.Number()) ^ (std::uint64_t{1} << 63);
        return packed;
    }
    unsigned char bytes[kSortKeyBytes];
    bool decides = false;
    if (!CellTextSortKey(cell.Text(), key.noCase, decimal, bytes, decides)) {
        // With both flags off, any comparison that reaches this key goes to the full Compare.
        packed.usable = false;
        packed.exact = false;
        return packed;
    }
    // The first byte ends up highest, so comparing hi and then lo orders like comparing the 16
    // bytes from the left. kSortKeyBytes must be at least 16.
    for (size_t i = 0; i < 8; ++i) {
        packed.hi = (packed.hi << 8) | bytes[i];
        packed.lo = (packed.lo << 8) | bytes[i + 8];
    }
    packed.exact = decides;
    return packed;
}

} // namespace

void DataTableRows::FullSort()
{
    struct Entry {
        DataTableRow* row;
        PackedKey keys[kPackedKeys];
    };
    const size_t packedCount = std::min(m_wanted.size(), kPackedKeys);
    const char decimal = DecimalSeparator();
    std::vector<Entry> entries(m_rows.size());
    for (size_t i = 0; i < m_rows.size(); ++i) {
        entries[i].row = m_rows[i].get();
        // The rows are put back in sorted order below; ownership stays with m_rows meanwhile.
        for (size_t k = 0; k < packedCount; ++k) {
            const size_t slot = static_cast<size_t>(m_wanted[k].slot);
            static const DataTableCell kEmpty;
            entries[i].keys[k] = PackKey(slot < entries[i].row->cells.size() ? entries[i].row->cells[slot] : kEmpty,
                                         m_wanted[k], decimal);
        }
    }
    auto less = [this, packedCount](const Entry& a, const Entry& b) {
        for (size_t k = 0; k < packedCount; ++k) {
            const PackedKey& ka = a.keys[k];
            const PackedKey& kb = b.keys[k];
            // Packed bytes that cannot settle the key hand over to Compare from key k on; the keys
            // before it were exactly equal.
            if (!ka.usable || !kb.usable || ((ka.hi == kb.hi && ka.lo == kb.lo) && !(ka.exact && kb.exact)))
                return Compare(*a.row, *b.row, m_wanted, k) < 0;
            if (ka.hi != kb.hi || ka.lo != kb.lo) {
                const bool below = ka.hi != kb.hi ? ka.hi < kb.hi : ka.lo < kb.lo;
                return m_wanted[k].ascending ? below : !below;
            }
        }
        return packedCount < m_wanted.size() && Compare(*a.row, *b.row, m_wanted, packedCount) < 0;
    };
    // Stability keeps rows with equal keys in the order they had before.
    std::stable_sort(entries.begin(), entries.end(), less);
    // Every pointer is released before any is reset, otherwise reset would delete a row that an
    // entry still names. Until the next loop ends only the entries hold the rows, so nothing in
    // between may throw or return.
    for (auto& row : m_rows)
        (void)row.release();
    for (size_t i = 0; i < entries.size(); ++i)
        m_rows[i].reset(entries[i].row);
    Moved();
    m_sortedBy = m_wanted;
    m_dirty.clear();
    ++m_fullSorts;
}

} // namespace qm::datatable
