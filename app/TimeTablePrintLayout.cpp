#include "app/TimeTablePrintLayout.h"

#include <algorithm>

namespace qm::app {

PrintMetrics ComputePrintMetrics(int pageWidth, int pageHeight, int dpiX, int dpiY, int lineHeight, int aveCharWidth,
                                 bool pageHeader, bool columnNames)
{
    PrintMetrics m;
    m.pageWidth = pageWidth;
    m.pageHeight = pageHeight;
    m.leftMargin = dpiX / 2;
    m.topMargin = dpiY / 2;
    m.lineHeight = lineHeight;
    m.aveCharWidth = aveCharWidth;
    m.charsPerLine = aveCharWidth > 0 ? (pageWidth - 2 * m.leftMargin) / aveCharWidth : 0;
    // With 600 units per inch, a height of 6600 and lines of 100, the body runs from 300 to 6300.
    // A page header makes that 500 to 6100, and column names then 700 to 6100, which is 54 lines.
    m.body = RECT{m.leftMargin, m.topMargin, pageWidth - m.leftMargin, pageHeight - m.topMargin};
    if (pageHeader) {
        m.body.top += 2 * lineHeight;
        m.body.bottom -= 2 * lineHeight;
    }
    if (columnNames)
        m.body.top += 2 * lineHeight;
    m.notesLine = RECT{m.leftMargin, 0, pageWidth - m.leftMargin, lineHeight};
    return m;
}

int LinesPerPage(const PrintMetrics& metrics)
{
    if (metrics.lineHeight <= 0)
        return 1;
    return std::max(1, static_cast<int>(RectHeight(metrics.body)) / metrics.lineHeight);
}

std::vector<CPageStart> PaginateRows(const std::vector<int>& lineCounts, const std::vector<bool>& splittable,
                                     int linesPerPage, bool blankLine, bool totals)
{
    const int perPage = std::max(linesPerPage, 1);
    std::vector<CPageStart> pages{CPageStart(0)};
    int used = 0;
    for (int row = 0; row < static_cast<int>(lineCounts.size()); ++row) {
        int count = lineCounts[static_cast<size_t>(row)];
        if (count <= 0)
            continue;
        const bool split = row < static_cast<int>(splittable.size()) && splittable[static_cast<size_t>(row)];
        // Capped to one page, such a row never enters the loop below, which would cut it.
        if (!split)
            count = std::min(count, perPage);
        if (used > 0 && used + count > perPage) {
            pages.emplace_back(row);
            used = 0;
        }
        // Taller than a page: the rest of the record goes on over the next pages.
        int taken = 0;
        while (count - taken > perPage - used) {
            taken += perPage - used;
            pages.emplace_back(row, taken);
            used = 0;
        }
        used += count - taken;
        // This may take used one past perPage; the next printed row then opens a new page.
        if (blankLine)
            ++used;
    }
    if (totals && used + 2 > perPage)
        pages.emplace_back(0);
    return pages;
}

PageRows RowsOfPage(const std::vector<CPageStart>& pages, int page, int rowCount)
{
    PageRows rows;
    const int count = static_cast<int>(pages.size());
    if (page < 1 || page > count || rowCount <= 0)
        return rows;
    const CPageStart& start = pages[static_cast<size_t>(page - 1)];
    // Set before the early return, so that a page of totals alone still counts as the last.
    rows.lastPage = page == count;
    const auto totalsOnly = [](const CPageStart& p, int index) {
        return index > 0 && p.m_row == 0 && p.m_firstLine == 0;
    };
    if (totalsOnly(start, page - 1))
        return rows;
    rows.hasRows = true;
    rows.firstRow = start.m_row;
    rows.firstLine = start.m_firstLine;
    rows.lastRow = rowCount - 1;
    if (page < count) {
        const CPageStart& next = pages[static_cast<size_t>(page)];
        if (!totalsOnly(next, page)) {
            if (next.m_firstLine > 0) {
                // The next page goes on with the same record.
                rows.lastRow = next.m_row;
                rows.lastRowLines = next.m_firstLine;
            } else {
                rows.lastRow = next.m_row - 1;
            }
        }
    }
    rows.lastRow = std::min(rows.lastRow, rowCount - 1);
    if (rows.lastRow < rows.firstRow)
        rows.hasRows = false;
    return rows;
}

int CenteredTextX(const PrintMetrics& metrics, int length)
{
    // Each half is rounded down by itself: 80 characters a line and a length of 11 give 40 - 5 =
    // 35 character widths from the margin.
    return metrics.leftMargin + (metrics.charsPerLine / 2 - length / 2) * metrics.aveCharWidth;
}

} // namespace qm::app
