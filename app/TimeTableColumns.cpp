#include "app/TimeTableColumns.h"

#include "platform/datatable/DataTableProtocol.h"

namespace qm::app {
namespace {

constexpr TimeTableColumn kColumns[DOC_COLUMN_COUNT] = {
    {START_DATE, DT_TYPE_DATE, 0, Editable::Always},
    {START_TIME, DT_TYPE_TIME, 0, Editable::Always},
    {STOP_DATE, DT_TYPE_DATE, 0, Editable::Always},
    {STOP_TIME, DT_TYPE_TIME, 0, Editable::Always},
    {ELAPSED_TIME, DT_TYPE_TEXT, 30, Editable::Always},
    {PAUSED_TIME, DT_TYPE_TEXT, 30, Editable::Always},
    {HOURLY_RATE, DT_TYPE_TEXT, 40, Editable::Always},
    {CHARGE, DT_TYPE_TEXT, 40, Editable::Never},
    {PROJECT, DT_TYPE_TEXT, 255, Editable::Always},
    {CATEGORY, DT_TYPE_TEXT, 255, Editable::Always},
    {CLIENT, DT_TYPE_TEXT, 255, Editable::Always},
    {EXPENSE, DT_TYPE_TEXT, 40, Editable::Always},
    {MARK, DT_TYPE_CHECK, 0, Editable::Always},
    {NOTES, DT_TYPE_TEXT, 1000, Editable::Always},
    {EXPORTED, DT_TYPE_TEXT, 255, Editable::WhileIntegrationOff},
    {BILLABLE, DT_TYPE_TEXT, 255, Editable::WhileIntegrationOff},
    {CLASS, DT_TYPE_TEXT, 255, Editable::WhileIntegrationOff},
    {ITEM, DT_TYPE_TEXT, 255, Editable::WhileIntegrationOff},
    {CUSTOMER, DT_TYPE_TEXT, 255, Editable::WhileIntegrationOff},
    {EMPLOYEE, DT_TYPE_TEXT, 255, Editable::WhileIntegrationOff},
    {WAGE, DT_TYPE_TEXT, 255, Editable::WhileIntegrationOff},
    {ID, DT_TYPE_TEXT, 40, Editable::Never},
};

} // namespace

const TimeTableColumn& TimeTableColumnOf(int column)
{
    return kColumns[column >= 0 && column < DOC_COLUMN_COUNT ? column : 0];
}

const int kDefaultGridOrder[DOC_COLUMN_COUNT] = {START_DATE, START_TIME, STOP_DATE, STOP_TIME, ELAPSED_TIME,
                                                PAUSED_TIME, HOURLY_RATE, CHARGE, PROJECT, CATEGORY, CLIENT,
                                                EXPORTED, BILLABLE, CLASS, ITEM, CUSTOMER, EMPLOYEE, WAGE,
                                                EXPENSE, MARK, ID, NOTES};

const int kJobColumns[10] = {PROJECT, CATEGORY, CLIENT, EXPORTED, BILLABLE, CLASS, ITEM, CUSTOMER, EMPLOYEE, WAGE};

} // namespace qm::app
