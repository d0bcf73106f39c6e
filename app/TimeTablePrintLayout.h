// The page arithmetic of a printed Time Table, free of any device: the page metrics from the
// device's size, resolution and font, the pagination of the rows' line counts into pages, and
// which rows (and lines of them) each page draws. All in device units, integer arithmetic.
#pragma once

#include <vector>

#include "app/CPageStart.h"
#include "platform/base/WinGeometry.h"

namespace qm::app {

struct PrintMetrics {
    int pageWidth = 0;
    int pageHeight = 0;
    int leftMargin = 0; // half an inch
    int topMargin = 0;  // half an inch, also the bottom margin
    int lineHeight = 0;
    int aveCharWidth = 0;
    int charsPerLine = 0;
    RECT body{};      // where the record lines and the totals go
    RECT notesLine{}; // one line across the printable width, at the top of the page
};

// pageWidth/Height: the printable area; dpiX/Y: device units per inch; lineHeight and
// aveCharWidth: the printer font's. pageHeader and columnNames take their lines off the body.
PrintMetrics ComputePrintMetrics(int pageWidth, int pageHeight, int dpiX, int dpiY, int lineHeight, int aveCharWidth,
                                 bool pageHeader, bool columnNames);

// Lines the body holds; at least 1, so that every record reaches some page.
int LinesPerPage(const PrintMetrics& metrics);

// The pages of rows whose line counts are given (0: not printed). A row is placed on the page
// where it fits, else it starts a new page; a row taller than a page whose lines are drawn
// (splittable) goes on over the following pages, one that is not takes one page. A blank line
// follows every printed row when blankLine is on. With totals on and fewer than two lines left
// on the last page, an extra page (row 0, no lines taken) holds the totals alone.
std::vector<CPageStart> PaginateRows(const std::vector<int>& lineCounts, const std::vector<bool>& splittable,
                                     int linesPerPage, bool blankLine, bool totals);

// What page (1-based) of pages draws.
struct PageRows {
    bool hasRows = false;
    int firstRow = 0;
    int lastRow = -1;      // inclusive
    int firstLine = 0;     // lines of firstRow that earlier pages took
    int lastRowLines = -1; // lines of lastRow drawn here counted from its top; -1 all of them
    bool lastPage = false;
};
PageRows RowsOfPage(const std::vector<CPageStart>& pages, int page, int rowCount);

// x of a text of length characters centred over the printable width.
int CenteredTextX(const PrintMetrics& metrics, int length);

} // namespace qm::app
