// The budget display's texts: spent or remaining amounts, percentages and over-budget flags.
#include "DocumentFixture.h"
#include "records/BudgetStatus.h"

namespace qm::test {
namespace {

using BudgetStatusTest = DocumentTest;

struct BudgetCase {
    std::int64_t spentSeconds;
    BOOL remaining;
    const char* time;
    const char* percent;
    BOOL over;
};

TEST_F(BudgetStatusTest, TimeBudgetOfTenHours)
{
    // The budget is 36000 seconds. 16200 spent is 45% and leaves 19800, or 05:30 and 55%. 43200
    // spent is 120% and leaves -7200, or -02:00 and -20%. The over flag depends on the spent time,
    // so it is the same for both ways of display.
    const BudgetCase cases[] = {
        {4 * 3600 + 1800, FALSE, "04:30", "45%", FALSE},
        {4 * 3600 + 1800, TRUE, "05:30", "55%", FALSE},
        {12 * 3600, FALSE, "12:00", "120%", TRUE},
        {12 * 3600, TRUE, "-02:00", "-20%", TRUE},
    };
    for (const BudgetCase& c : cases) {
        SCOPED_TRACE(c.percent);
        // Records of the case before would add to the spent time and raise the count above 1.
        doc.DeleteContents();
        AddRecord(c.spentSeconds);
        doc.m_timeBudget = COleDateTimeSpan(0, 10, 0, 0);
        doc.m_budgetRemaining = c.remaining;
        BudgetStatusTexts texts;
        EXPECT_EQ(FormatBudgetStatus(&doc, texts), 0);
        EXPECT_EQ(texts.count, CString("1"));
        EXPECT_EQ(texts.time, CString(c.time));
        EXPECT_EQ(texts.timePercent, CString(c.percent));
        EXPECT_EQ(texts.timeOver, c.over);
    }
}

TEST_F(BudgetStatusTest, ChargeCountsExpensesWhenAskedAndAZeroBudgetIsNeverExceeded)
{
    AddRecord(3600, 40.0f, 0, 20.0f);
    // One hour at 40 is 40 of 50, or 80%. Counting the expense of 20 as well makes it 60 of 50, or
    // 120%.
    doc.m_chargeBudget = COleCurrency(50, 0);
    BudgetStatusTexts texts;
    FormatBudgetStatus(&doc, texts);
    EXPECT_EQ(texts.chargePercent, CString("80%"));
    EXPECT_FALSE(texts.chargeOver);
    doc.m_budgetExpenses = TRUE;
    FormatBudgetStatus(&doc, texts);
    EXPECT_EQ(texts.chargePercent, CString("120%"));
    EXPECT_TRUE(texts.chargeOver);
    // No time budget: 0%, not over.
    EXPECT_EQ(texts.timePercent, CString("0%"));
    EXPECT_FALSE(texts.timeOver);

    // chargeOver is still set from the call above, so a null document has to clear the old texts
    // and flags, not leave them alone.
    FormatBudgetStatus(nullptr, texts);
    EXPECT_TRUE(texts.count.IsEmpty());
    EXPECT_FALSE(texts.chargeOver);
}

} // namespace
} // namespace qm::test
