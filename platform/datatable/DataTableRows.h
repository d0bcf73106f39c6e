// The grid's rows in their shown order, kept ordered by the sort keys in force.
//
// Sorting is lazy and incremental: changing the keys only records the wish, and the next reader
// of row numbers (EnsureOrdered) sorts once, so an owner that clears and restores its levels
// around a row update costs no sort at all. Rows whose key cells change while the keys are
// lifted are remembered, and when the same keys come back only those rows move.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/datatable/DataTableRow.h"

namespace qm::datatable {

struct SortKey {
    int slot = -1;
    int type = 0;
    bool ascending = true;
    bool noCase = false;
    friend bool operator==(const SortKey&, const SortKey&) = default;
};

class DataTableRows {
public:
    int Count() const { return static_cast<int>(m_rows.size()); }
    DataTableRow* At(int index) const
    {
        if (index < 0 || index >= Count())
            return nullptr;
        DataTableRow* row = m_rows[static_cast<size_t>(index)].get();
        row->index = index;
        row->generation = m_generation;
        return row;
    }
    // The row's number, or -1 when it is not in the table. Moving rows only bumps a generation,
    // so a move costs no renumbering; a row whose number is out of date is looked up once.
    int IndexOf(const DataTableRow* row) const;
    // Whether the row is still in the table; never reads the row, so a row that an owner deleted
    // while it handled a notification can be asked about.
    bool Contains(const DataTableRow* row) const;

    // Inserts before index (index == Count() appends) and answers the row.
    DataTableRow* Insert(int index, std::unique_ptr<DataTableRow> row);
    // Appends the rows in their order and answers the last one (none: nullptr). Under the wanted
    // keys they find their places at the next EnsureOrdered, after the equal rows already there.
    DataTableRow* Append(std::vector<std::unique_ptr<DataTableRow>> rows);
    void Erase(DataTableRow* row);
    void Clear();

    // The keys the rows should be ordered by.
    void SetWantedKeys(std::vector<SortKey> keys) { m_wanted = std::move(keys); }
    const std::vector<SortKey>& WantedKeys() const { return m_wanted; }
    bool OrderPending() const;
    // Brings the rows into the wanted order (nothing when no keys are wanted).
    void EnsureOrdered();
    // A cell of the row changed in the given slot; moves the row into place when the keys are in
    // force, or remembers it for later. Call with the order up to date.
    void CellChanged(DataTableRow* row, int slot);
    // Every cell of the row changed (a row buffer was written).
    void RowChanged(DataTableRow* row);
    // Moves the row to its place among the others (the others being in order).
    void Reposition(DataTableRow* row);
    // Forgets the order (column types changed): the next wanted keys sort fully.
    void InvalidateOrder()
    {
        m_sortedBy.clear();
        m_dirty.clear();
    }

    // For tests and benchmarks: how many full sorts ran.
    int FullSortCount() const { return m_fullSorts; }

private:
    int Compare(const DataTableRow& a, const DataTableRow& b, const std::vector<SortKey>& keys,
                size_t firstKey = 0) const;
    bool IsKeySlot(int slot, const std::vector<SortKey>& keys) const;
    // Rows changed places: every remembered number is out of date.
    void Moved() { ++m_generation; }
    void FullSort();

    std::vector<std::unique_ptr<DataTableRow>> m_rows;
    std::vector<SortKey> m_wanted;
    std::vector<SortKey> m_sortedBy; // the keys the rows not in m_dirty are ordered by
    std::unordered_set<DataTableRow*> m_dirty;
    int m_fullSorts = 0;
    std::uint64_t m_generation = 1;
};

} // namespace qm::datatable
