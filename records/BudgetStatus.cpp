/*
 * Computes the budget display from a document's settings and its calculated totals. Time is
 * compared in whole seconds and charge as an amount, both through Percentage. The over flags are
 * set from the spent percentages first; only then are percentages and values turned into what
 * remains, if the document asks for that.
 */
#include "records/BudgetStatus.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "records/CLedgerlyDoc.h"

namespace {

// Spent as a whole percentage of the budget, truncated toward zero and taken as its absolute
// value; 0 for no budget (the quotient would be undefined).
int Percentage(double spent, double budget)
{
    if (budget == 0.0 || !std::isfinite(spent / budget))
        return 0;
    const double percent = std::trunc(spent / budget * 100.0);
    const double magnitude = std::fabs(percent);
    // Converting a double beyond the int range is undefined, so the value is capped first.
    return magnitude > 2147483647.0 ? 2147483647 : static_cast<int>(magnitude);
}

CString PercentText(int value)
{
    CString text;
    text.Format("%d%%", value);
    return text;
}

} // namespace

int FormatBudgetStatus(const CLedgerlyDoc* document, BudgetStatusTexts& out)
{
    out = BudgetStatusTexts{};
    if (!document)
        return 0;
    // The budget is held in days: 1.5 days become 129600 seconds. Rounding absorbs small
    // floating-point errors.
    const std::int64_t budgetSeconds = std::llround(document->m_timeBudget.GetTotalDays() * 86400.0);
    const double budgetCharge = document->m_chargeBudget.GetAmount();

    int count = 0;
    CTimeSpan elapsed;
    float charge = 0.0f;
    float expense = 0.0f;
    document->CalcBudgetTotals(count, elapsed, charge, expense);
    double spentCharge = charge;
    if (document->m_budgetExpenses)
        spentCharge += expense;
    const std::int64_t spentSeconds = elapsed.GetTotalSeconds();

    int timePercent = Percentage(static_cast<double>(spentSeconds), static_cast<double>(budgetSeconds));
    // Percentages are truncated, so 7250 of 7200 seconds counts as 100 and does not set the flag.
    out.timeOver = timePercent > 100 ? TRUE : FALSE;
    int chargePercent = Percentage(spentCharge, budgetCharge);
    out.chargeOver = chargePercent > 100 ? TRUE : FALSE;

    std::int64_t timeValue = spentSeconds;
    double chargeValue = spentCharge;
    if (document->m_budgetRemaining) {
        // Overspending turns negative: 9000 of 7200 seconds is 125% spent, shown as -25% and -1800
        // seconds.
        timePercent = 100 - timePercent;
        chargePercent = 100 - chargePercent;
        timeValue = budgetSeconds - spentSeconds;
        chargeValue = budgetCharge - spentCharge;
    }
    out.count.Format("%d", count);
    out.time = document->FormatElapsed(CTimeSpan(timeValue), document->m_elapsedDecimal, FALSE, TRUE);
    out.timePercent = PercentText(timePercent);
    out.charge = CLedgerlyDoc::FormatCurrency(static_cast<float>(chargeValue));
    out.chargePercent = PercentText(chargePercent);
    return 0;
}
