// Dialog 172, Print Preferences: the controls by resource id.
#pragma once

#include "records/DocumentColumns.h"

namespace qm::idc::printprefs {

constexpr unsigned kTemplate = 172;

constexpr unsigned kPrintMarked = 242; // records choice 0, the group's first
constexpr unsigned kPrintAll = 241;    // records choice 1
constexpr unsigned kPageHeader = 301;
constexpr unsigned kColumnNames = 302;
constexpr unsigned kNotesNextLine = 193;
constexpr unsigned kBlankLine = 299;
constexpr unsigned kTotals = 300;
constexpr unsigned kFontFace = 303;
constexpr unsigned kFontDescription = 305;
constexpr unsigned kChangeFont = 304;
constexpr unsigned kFileNameHeader = 306; // header choice 0, the group's first
constexpr unsigned kCustomHeader = 307;   // header choice 1
constexpr unsigned kCustomHeaderText = 308;

// One row of the column list: the document column, its check box, width edit and spin button.
struct ColumnRow {
    int column;
    unsigned check;
    unsigned width;
    unsigned spin;
};

// Top to bottom.
// clang-format off
constexpr ColumnRow kColumnRows[DOC_COLUMN_COUNT] = {
    {START_DATE, 198, 356, 357},   {START_TIME, 200, 358, 359}, {STOP_DATE, 199, 360, 361},
    {STOP_TIME, 201, 362, 363},    {ELAPSED_TIME, 203, 364, 365}, {PAUSED_TIME, 202, 366, 367},
    {HOURLY_RATE, 222, 368, 369},  {CHARGE, 223, 370, 371},     {PROJECT, 204, 372, 373},
    {CATEGORY, 205, 374, 375},     {CLIENT, 206, 376, 377},     {EXPORTED, 284, 392, 393},
    {BILLABLE, 285, 390, 391},     {CLASS, 286, 388, 389},      {ITEM, 287, 386, 387},
    {CUSTOMER, 339, 384, 385},     {EMPLOYEE, 340, 394, 395},   {WAGE, 341, 396, 397},
    {EXPENSE, 309, 378, 379},      {MARK, 238, 380, 381},       {ID, 400, 398, 399},
    {NOTES, 145, 382, 383},
};
// clang-format on

// The row of a document column.
constexpr const ColumnRow& RowOf(int column)
{
    for (const ColumnRow& row : kColumnRows)
        if (row.column == column)
            return row;
    return kColumnRows[0];
}

} // namespace qm::idc::printprefs
