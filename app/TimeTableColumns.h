// The Time Table's columns: for each document column its grid type, maximum length and whether
// it is editable, as the set-up gives them (names and titles: records/DocumentColumnNames.h).
#pragma once

#include "platform/base/Win32Types.h"
#include "records/DocumentColumns.h"

namespace qm::app {

enum class Editable { Always, Never, WhileIntegrationOff };

struct TimeTableColumn {
    int column;       // document column (DocColumn)
    int type;         // DT_TYPE_*
    int maxLength;    // 0: none
    Editable editable;
};

// The 22 document columns in document-column order.
const TimeTableColumn& TimeTableColumnOf(int column);

// Their default grid order (positions 1 to 22): the set-up defines them and the row writer
// fills a row in this order.
extern const int kDefaultGridOrder[DOC_COLUMN_COUNT];
// The job-list columns, by list number 0..9.
extern const int kJobColumns[10];

} // namespace qm::app
