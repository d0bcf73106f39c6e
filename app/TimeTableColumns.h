// The Time Table's columns: for each document column its internal name and default title (string
// ids), cell type, whether it is editable and its maximum text length; and the orders in which the
// set-up defines them and the row writer writes them.
#pragma once

#include <array>

#include "platform/base/CString.h"
#include "platform/base/Win32Types.h"
#include "records/DocumentColumns.h"

namespace qm::app {

enum class Editable { Always, Never, WhileIntegrationOff };

struct TimeTableColumn {
    int column;   // document column 0..21
    UINT nameId;  // internal name, the key by which the grid column is found
    UINT titleId; // default title
    int type;     // DT_TYPE_*
    Editable editable;
    int maxLength; // 0: the type has none
};

// Indexed by document column.
const std::array<TimeTableColumn, DOC_COLUMN_COUNT>& TimeTableColumns();

// A document column's internal name as the grid compares it, loaded once.
const CString& TimeTableColumnName(int column);

// The set-up's order (the default grid positions 1..22).
inline constexpr std::array<int, DOC_COLUMN_COUNT> kSetupOrder = {
    START_DATE, START_TIME, STOP_DATE, STOP_TIME, ELAPSED_TIME, PAUSED_TIME, HOURLY_RATE, CHARGE,
    PROJECT,    CATEGORY,   CLIENT,    EXPORTED,  BILLABLE,     CLASS,       ITEM,        CUSTOMER,
    EMPLOYEE,   WAGE,       EXPENSE,   MARK,      ID,           NOTES};

// The row writer's order, after the key column.
inline constexpr std::array<int, DOC_COLUMN_COUNT> kWriteOrder = kSetupOrder;

// The job-list column of each of the ten lists.
inline constexpr std::array<int, 10> kJobColumns = {PROJECT, CATEGORY, CLIENT,   EXPORTED, BILLABLE,
                                                    CLASS,   ITEM,     CUSTOMER, EMPLOYEE, WAGE};

} // namespace qm::app
