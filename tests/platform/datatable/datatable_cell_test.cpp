// Cells keep what was written to them, whether the text fits inside the cell or not.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/datatable/DataTableCell.h"

namespace qm::datatable {
namespace {

TEST(DataTableCellTest, TextsOfEveryLengthRoundTripThroughWritesCopiesAndMoves)
{
    for (size_t length : {0u, 1u, 14u, 15u, 16u, 17u, 255u, 999u}) {
        std::string text;
        for (size_t i = 0; i < length; ++i)
            text += static_cast<char>('a' + i % 26);
        DataTableCell cell;
        cell.SetNumber(7);
        cell.SetText(text);
        EXPECT_EQ(cell.Text(), text) << length;
        EXPECT_EQ(cell.Number(), 0) << length; // read as the other kind: 0

        DataTableCell copy(cell);
        DataTableCell moved(std::move(cell));
        EXPECT_EQ(copy.Text(), text) << length;
        EXPECT_EQ(moved.Text(), text) << length;
        // Rewriting a cell with a part of its own text.
        moved.SetText(moved.Text().substr(length / 2));
        EXPECT_EQ(moved.Text(), text.substr(length / 2)) << length;
        moved = copy;
        EXPECT_EQ(moved.Text(), text) << length;
    }
}

TEST(DataTableCellTest, NumbersReplaceTextsAndReadAsEmptyText)
{
    std::vector<DataTableCell> cells(3);
    cells[0].SetText(std::string(40, 'x'));
    cells[0].SetNumber(-2);
    cells[1].SetNumber(0x2F91);
    EXPECT_EQ(cells[0].Number(), -2);
    EXPECT_TRUE(cells[0].Text().empty());
    EXPECT_EQ(cells[2].Number(), 0); // never written
    EXPECT_TRUE(cells[2].Text().empty());
    cells.resize(100); // moved into a larger block
    EXPECT_EQ(cells[1].Number(), 0x2F91);
}

} // namespace
} // namespace qm::datatable
