// The page arithmetic of a printed Time Table: metrics from the device, pagination of the rows'
// line counts and the rows each page draws. No device is needed.
#include <vector>

#include <gtest/gtest.h>

#include "app/TimeTablePrintLayout.h"

namespace {

using qm::app::CenteredTextX;
using qm::app::ComputePrintMetrics;
using qm::app::LinesPerPage;
using qm::app::PaginateRows;
using qm::app::RowsOfPage;

// Turns the page starts into plain pairs of row and first line, which a vector comparison can
// check and GoogleTest can print.
std::vector<std::pair<int, int>> Starts(const std::vector<CPageStart>& pages)
{
    std::vector<std::pair<int, int>> out;
    for (const CPageStart& p : pages)
        out.emplace_back(p.m_row, p.m_firstLine);
    return out;
}

TEST(PrintLayout, MetricsOfALetterPageAt600Dpi)
{
    // 8.5 x 11 inches at 600 dpi, a 100-unit line and 50-unit characters.
    const auto m = ComputePrintMetrics(5100, 6600, 600, 600, 100, 50, true, true);
    // The margins are half an inch: 300 units at 600 dpi.
    EXPECT_EQ(m.leftMargin, 300);
    EXPECT_EQ(m.topMargin, 300);
    EXPECT_EQ(m.charsPerLine, (5100 - 600) / 50);
    EXPECT_EQ(m.body.left, 300);
    EXPECT_EQ(m.body.right, 4800);
    // Below the margin come two lines for the header and two for the column titles, 300 + 200 +
    // 200 = 700. The body ends two lines above the bottom margin, at 6100, which leaves 5400 units
    // or 54 lines.
    EXPECT_EQ(m.body.top, 300 + 200 + 200);
    EXPECT_EQ(m.body.bottom, 6600 - 300 - 200);
    EXPECT_EQ(m.notesLine.top, 0);
    EXPECT_EQ(m.notesLine.bottom, 100);
    EXPECT_EQ(LinesPerPage(m), (6300 - 200 - 700) / 100);

    // With both flags off the body takes the whole height between the margins.
    const auto bare = ComputePrintMetrics(5100, 6600, 600, 600, 100, 50, false, false);
    EXPECT_EQ(bare.body.top, 300);
    EXPECT_EQ(bare.body.bottom, 6300);
}

TEST(PrintLayout, HeaderOfThirteenCharactersOnEightyCharacterLine)
{
    const auto m = ComputePrintMetrics(80 * 10 + 2 * 50, 1000, 100, 100, 12, 10, true, true);
    ASSERT_EQ(m.charsPerLine, 80);
    // The 80 - 13 = 67 free characters do not halve evenly. The left side gets the larger half,
    // 34, so the text starts at 50 + 340 = 390.
    EXPECT_EQ(CenteredTextX(m, 13), 50 + 34 * 10);
}

// The line is taller than the whole page here. A result of 0 would leave the pagination no way to
// move on.
TEST(PrintLayout, LinesPerPageIsNeverBelowOne)
{
    const auto m = ComputePrintMetrics(1000, 300, 100, 100, 500, 10, true, true);
    EXPECT_EQ(LinesPerPage(m), 1);
}

// counts holds the lines each row needs, 0 for a row that is not printed. blank adds an empty line
// per record, and starts lists the row and the line within it where each page begins.
struct PaginationCase {
    const char* name;
    std::vector<int> counts;
    int perPage;
    bool blank;
    bool totals;
    std::vector<std::pair<int, int>> starts;
};

TEST(PrintLayout, Pagination)
{
    // The totals need two lines: eight rows and the totals fill ten lines, nine rows push them to
    // a page of their own. Such a page starts at {0, 0}, like the first one. With blank lines a
    // one-line record takes two, so five fit and the sixth starts at row 5.
    const std::vector<PaginationCase> cases = {
        {"no rows", {}, 10, false, true, {{0, 0}}},
        {"five rows and totals fit", {1, 1, 1, 1, 1}, 10, false, true, {{0, 0}}},
        {"twelve rows on ten lines", std::vector<int>(12, 1), 10, false, true, {{0, 0}, {10, 0}}},
        {"ten rows fill the page: totals alone", std::vector<int>(10, 1), 10, false, true, {{0, 0}, {0, 0}}},
        {"nine rows: one line short of the totals", std::vector<int>(9, 1), 10, false, true, {{0, 0}, {0, 0}}},
        {"eight rows and totals", std::vector<int>(8, 1), 10, false, true, {{0, 0}}},
        {"ten rows without totals", std::vector<int>(10, 1), 10, false, false, {{0, 0}}},
        {"blank lines halve a page", std::vector<int>(6, 1), 10, true, false, {{0, 0}, {5, 0}}},
        {"unprinted rows take no lines", {1, 0, 0, 1, 0, 1}, 3, false, false, {{0, 0}}},
        {"a record with notes moves to the next page", {4, 4, 4}, 10, false, false, {{0, 0}, {2, 0}}},
        // A record taller than a page goes on over the next pages; none is lost.
        {"tall first record", {25, 1}, 10, false, false, {{0, 0}, {0, 10}, {0, 20}}},
        {"tall record after others", {1, 1, 15, 1}, 10, false, true, {{0, 0}, {2, 0}, {2, 10}}},
    };
    for (const PaginationCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<bool> splittable(c.counts.size(), true);
        EXPECT_EQ(Starts(PaginateRows(c.counts, splittable, c.perPage, c.blank, c.totals)), c.starts);
    }
}

// Without drawn notes there is nothing to continue on a further page, so the 25 lines count as one
// full page and row 1 starts the second.
TEST(PrintLayout, RecordWhoseNotesAreNotDrawnTakesOnePage)
{
    const std::vector<int> counts = {25, 1};
    const std::vector<bool> splittable(2, false);
    EXPECT_EQ(Starts(PaginateRows(counts, splittable, 10, false, false)),
              (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}}));
}

TEST(PrintLayout, RowsOfEachPage)
{
    // Rows 0..1 on page 1, row 2 over pages 2 and 3, row 3 after it on page 3, totals alone on 4.
    const std::vector<CPageStart> pages = {CPageStart(0), CPageStart(2), CPageStart(2, 10), CPageStart(0)};
    // Pages are counted from 1, and the last argument is the number of rows in the table.
    const auto p1 = RowsOfPage(pages, 1, 4);
    EXPECT_TRUE(p1.hasRows);
    EXPECT_EQ(p1.firstRow, 0);
    EXPECT_EQ(p1.lastRow, 1);
    // -1 means that the last row is drawn to its end.
    EXPECT_EQ(p1.lastRowLines, -1);
    const auto p2 = RowsOfPage(pages, 2, 4);
    EXPECT_EQ(p2.firstRow, 2);
    EXPECT_EQ(p2.lastRow, 2);
    EXPECT_EQ(p2.firstLine, 0);
    EXPECT_EQ(p2.lastRowLines, 10);
    const auto p3 = RowsOfPage(pages, 3, 4);
    EXPECT_EQ(p3.firstRow, 2);
    EXPECT_EQ(p3.firstLine, 10);
    // The next page holds the totals alone: this one runs to the last row.
    EXPECT_EQ(p3.lastRow, 3);
    EXPECT_FALSE(p3.lastPage);
    const auto p4 = RowsOfPage(pages, 4, 4);
    EXPECT_FALSE(p4.hasRows);
    EXPECT_TRUE(p4.lastPage);

    const std::vector<CPageStart> one = {CPageStart(0)};
    EXPECT_TRUE(RowsOfPage(one, 1, 3).lastPage);
    // With no following page to end it, the page runs to the last of the three rows.
    EXPECT_EQ(RowsOfPage(one, 1, 3).lastRow, 2);
    EXPECT_FALSE(RowsOfPage(one, 1, 0).hasRows);
}

} // namespace
