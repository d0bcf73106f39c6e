// One page of a printed Time Table: the grid row it starts with and, for a record too tall for
// one page that goes on from the page before, how many of that record's lines the earlier pages
// took. A page that starts at row 0 with no lines taken and is not the first page holds only the
// totals.
#pragma once

class CPageStart {
public:
    explicit CPageStart(int row, int firstLine = 0) : m_row(row), m_firstLine(firstLine) {}

    int m_row;
    int m_firstLine;
};
