// Rows made by a row maker and appended at once hold what the row writer's messages would write,
// and take the places such rows would take, with and without sort levels.
#include <algorithm>
#include <thread>

#include "TableFixture.h"

namespace qm::datatable::testing {
namespace {

// key, name (text, at most 7 bytes), billable (check), day (date)
struct RowValues {
    LONG key;
    const char* name;
    std::int32_t billable;
    std::uint16_t day;
};

const std::vector<ColumnDef> kColumns = {
    {"NAME", DT_TYPE_TEXT, DT_ATTR_EDITABLE, 8}, {"BILLABLE", DT_TYPE_CHECK, 0, 0}, {"DAY", DT_TYPE_DATE, 0, 0}};

const std::vector<RowValues> kExisting = {{1, "beta", 0, 300}, {2, "alpha", 1, 200}, {3, "beta", 0, 100}};
const std::vector<RowValues> kAppended = {
    {4, "beta", 7, 50},                 // equal to rows already there under the name level
    {5, "caf\xC3\xA9 au lait", 0, 400}, // cut at 7 bytes, between characters: "café a"
    {6, "", -1, 0},
    {7, "alpha", 0, 250},
    {8, "abcdef\xC3\xA9", 1, 10}, // the two-byte character does not fit
};

enum class Levels { None, InForce, LiftedWhileAdding };

class AppendRowsTest : public TableFixture, public ::testing::WithParamInterface<Levels> {
protected:
    void SetUp() override { Define(kColumns); }

    // The row writer's way: one row at a time, cell by cell.
    static void WriteByMessages(CDataTable& grid, const RowValues& v)
    {
        grid.SendTableMessage(DTBM_SETCURCELL, 0, DT_NO_WINDOW);
        const LONG row = grid.SendTableMessage(DTBM_ADDROW, 0, 0);
        grid.SendTableMessage(DTBM_SETCURCELL, 0, row);
        grid.SendTableMessage(DTBM_SETCELLVALUE, 0, reinterpret_cast<LPARAM>(&v.key));
        const void* values[] = {v.name, &v.billable, &v.day};
        for (WPARAM c = 1; c <= 3; ++c) {
            grid.SendTableMessage(DTBM_SETCURCELL, c, grid.SendTableMessage(DTBM_GETCURROW, 0, 0));
            grid.SendTableMessage(DTBM_SETCELLVALUE, 0, reinterpret_cast<LPARAM>(values[c - 1]));
        }
    }

    // Every cell of every row, as the owner reads them.
    static std::vector<std::string> Cells(CDataTable& grid)
    {
        std::vector<std::string> cells;
        for (LONG r = 0; r < grid.SendTableMessage(DTBM_GETROWCOUNT, 0, 0); ++r)
            for (WPARAM c = 0; c <= 3; ++c) {
                char buffer[64] = {};
                grid.SendTableMessage(DTBM_SETCURCELL, c, r);
                grid.SendTableMessage(DTBM_GETCELLVALUE, 0, reinterpret_cast<LPARAM>(buffer));
                cells.push_back(c == 1 ? std::string(buffer)
                                       : std::to_string(*reinterpret_cast<std::int32_t*>(buffer)));
            }
        return cells;
    }
};

TEST_P(AppendRowsTest, AppendedRowsMatchRowsWrittenCellByCell)
{
    // The same table filled the row writer's way.
    RecordingOwner otherOwner;
    CDataTableCore reference(&otherOwner, 197);
    CDataTable referenceTable(&reference);
    referenceTable.SendTableMessage(DTBM_SETCOLCOUNT, 4, 0);
    referenceTable.SendTableMessage(DTBM_SETCOLTYPE, 0, DT_TYPE_KEY);
    for (size_t i = 0; i < kColumns.size(); ++i) {
        referenceTable.SendTableMessage(DTBM_SETCOLTYPE, i + 1, kColumns[i].type);
        if (kColumns[i].maxLength)
            referenceTable.SendTableMessage(DTBM_SETCOLMAXLEN, i + 1, kColumns[i].maxLength);
    }

    const Levels levels = GetParam();
    for (CDataTable* grid : {&table, &referenceTable}) {
        if (levels != Levels::None)
            grid->SendTableMessage(DTBM_SETSORTKEY, 1, 1);
        for (const RowValues& v : kExisting)
            WriteByMessages(*grid, v);
        grid->SendTableMessage(DTBM_GETROWCOUNT, 0, 0); // the order is brought up to date
        if (levels == Levels::LiftedWhileAdding)
            grid->SendTableMessage(DTBM_SETSORTKEY, DT_NO_SORT_KEY, 1);
    }

    // The maker is used on another thread, as the program's workers use it.
    const DataTableRowMaker maker = core.RowMaker();
    std::vector<std::unique_ptr<DataTableRow>> rows;
    std::thread worker([&] {
        for (const RowValues& v : kAppended) {
            auto row = maker.NewRow();
            const void* values[] = {&v.key, v.name, &v.billable, &v.day};
            for (int c = 0; c <= 3; ++c)
                EXPECT_TRUE(maker.SetCell(*row, c, values[c]));
            EXPECT_FALSE(maker.SetCell(*row, 4, values[0])); // no such column
            rows.push_back(std::move(row));
        }
    });
    worker.join();
    core.AppendRows(std::move(rows));
    EXPECT_EQ(KeyAt(Send(DTBM_GETCURROW)), 8) << "the last row appended is the current row";

    if (levels == Levels::InForce) {
        // Rows added one by one under the level each go after their equals: a stable sort.
        std::vector<RowValues> all = kExisting;
        all.insert(all.end(), kAppended.begin(), kAppended.end());
        std::vector<std::pair<std::string, LONG>> expected;
        for (const RowValues& v : all)
            expected.push_back({std::string(v.name).substr(0, 7), v.key});
        expected[4].first = "caf\xC3\xA9 a";
        expected[7].first = "abcdef";
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<LONG> keys;
        for (const auto& e : expected)
            keys.push_back(e.second);
        EXPECT_EQ(Keys(), keys);
    } else {
        for (const RowValues& v : kAppended)
            WriteByMessages(referenceTable, v);
    }
    if (levels == Levels::LiftedWhileAdding) {
        for (CDataTable* grid : {&table, &referenceTable})
            grid->SendTableMessage(DTBM_SETSORTKEY, 1, 1);
    }
    if (levels != Levels::InForce) {
        EXPECT_EQ(Cells(table), Cells(referenceTable));
    }
    EXPECT_EQ(Send(DTBM_GETROWCOUNT), 8);
}

INSTANTIATE_TEST_SUITE_P(Levels, AppendRowsTest,
                         ::testing::Values(Levels::None, Levels::InForce, Levels::LiftedWhileAdding));

} // namespace
} // namespace qm::datatable::testing
