/*
 * Builds two tables, each on its first use, and hands out references that stay good until the
 * program ends. One joins the cell kinds given here with the name and title ids of the resource
 * arrays; the other holds the loaded name texts. Both are indexed by document column, so the kinds
 * and the id arrays must keep the same order.
 */
#include "app/TimeTableColumns.h"

#include <cstddef>

#include "platform/base/StringResource.h"
#include "platform/datatable/DataTableProtocol.h"
#include "resources/ids/columns.h"

namespace qm::app {

const std::array<TimeTableColumn, DOC_COLUMN_COUNT>& TimeTableColumns()
{
    using E = Editable;
    // The lambda runs once, even if two threads make the first call together: the language guards
    // the start of a local static.
    static const std::array<TimeTableColumn, DOC_COLUMN_COUNT> columns = [] {
        struct Kind {
            int type;
            E editable;
            int maxLength;
        };
        // Position alone ties an entry to its column. An entry too many does not compile, but one
        // too few does, and leaves the last column with type 0, Editable::Always and no maximum
        // length.
        const std::array<Kind, DOC_COLUMN_COUNT> kinds = {{
            {DT_TYPE_DATE, E::Always, 0},                // START_DATE
            {DT_TYPE_TIME, E::Always, 0},                // START_TIME
            {DT_TYPE_DATE, E::Always, 0},                // STOP_DATE
            {DT_TYPE_TIME, E::Always, 0},                // STOP_TIME
            {DT_TYPE_TEXT, E::Always, 30},               // ELAPSED_TIME
            {DT_TYPE_TEXT, E::Always, 30},               // PAUSED_TIME
            {DT_TYPE_TEXT, E::Always, 40},               // HOURLY_RATE
            {DT_TYPE_TEXT, E::Never, 40},                // CHARGE
            {DT_TYPE_TEXT, E::Always, 255},              // PROJECT
            {DT_TYPE_TEXT, E::Always, 255},              // CATEGORY
            {DT_TYPE_TEXT, E::Always, 255},              // CLIENT
            {DT_TYPE_TEXT, E::Always, 40},               // EXPENSE
            {DT_TYPE_CHECK, E::Always, 0},               // MARK
            {DT_TYPE_TEXT, E::Always, 1000},             // NOTES
            {DT_TYPE_TEXT, E::WhileIntegrationOff, 255}, // EXPORTED
            {DT_TYPE_TEXT, E::WhileIntegrationOff, 255}, // BILLABLE
            {DT_TYPE_TEXT, E::WhileIntegrationOff, 255}, // CLASS
            {DT_TYPE_TEXT, E::WhileIntegrationOff, 255}, // ITEM
            {DT_TYPE_TEXT, E::WhileIntegrationOff, 255}, // CUSTOMER
            {DT_TYPE_TEXT, E::WhileIntegrationOff, 255}, // EMPLOYEE
            {DT_TYPE_TEXT, E::WhileIntegrationOff, 255}, // WAGE
            {DT_TYPE_TEXT, E::Never, 40},                // ID
        }};
        std::array<TimeTableColumn, DOC_COLUMN_COUNT> out{};
        for (int k = 0; k < DOC_COLUMN_COUNT; ++k) {
            const auto i = static_cast<size_t>(k);
            out[i] = {k,
                      qm::ids::kColumnNames[i],
                      qm::ids::kColumnTitles[i],
                      kinds[i].type,
                      kinds[i].editable,
                      kinds[i].maxLength};
        }
        return out;
    }();
    return columns;
}

const CString& TimeTableColumnName(int column)
{
    static const std::array<CString, DOC_COLUMN_COUNT> names = [] {
        std::array<CString, DOC_COLUMN_COUNT> out;
        for (size_t k = 0; k < out.size(); ++k)
            out[k] = LoadStringResource(ids::kColumnNames[k]);
        return out;
    }();
    // column must be 0 to 21: the index is not checked, and the cast would turn -1 into a huge
    // one.
    return names[static_cast<size_t>(column)];
}

} // namespace qm::app
