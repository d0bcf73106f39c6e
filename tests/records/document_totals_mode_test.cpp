// What the totals add up by the totals mode: all records, the marked ones or the running record.
#include "DocumentFixture.h"
#include "support/PinnedLocales.h"

namespace qm::test {
namespace {

class TotalsModeTest : public DocumentTest {
protected:
    TotalsModeTest()
    {
        const int design = AddEntry(JOB_PROJECT, "Design", 60.0f);
        POSITION a = AddRecord(3600, -1.0f, 1, 5.0f); // 1:00 at 60, marked
        doc.GetRecordAt(a)->SetProjectIndex(design);
        AddRecord(1800, 40.0f, 0, 1.25f); // 0:30 at 40
    }
    ScopedLocale locale{"en_US"};
};

TEST_F(TotalsModeTest, ModeChoosesAllMarkedOrTheRunningRecord)
{
    doc.SetTotalsMode(1);
    EXPECT_EQ(doc.FormatModeTotalTime(), "01:30");
    EXPECT_EQ(doc.FormatModeTotalCharge(), "$80.00");
    EXPECT_EQ(doc.FormatModeTotalExpense(), "$6.25");

    doc.SetTotalsMode(2);
    EXPECT_EQ(doc.FormatModeTotalTime(), "01:00");
    EXPECT_EQ(doc.FormatModeTotalCharge(), "$60.00");
    EXPECT_EQ(doc.FormatModeTotalExpense(), "$5.00");
    EXPECT_EQ(doc.GetMarkedElapsed().GetTotalSeconds(), 3600);

    // The active record: nothing while no record runs.
    doc.SetTotalsMode(0);
    EXPECT_EQ(doc.FormatModeTotalTime(), " ");
    EXPECT_EQ(doc.FormatModeTotalCharge(), " ");
    EXPECT_EQ(doc.FormatModeTotalExpense(), " ");
    EXPECT_FALSE(doc.CalcModeTotals().shown);

    POSITION running;
    CTimeRec* r = doc.StartNewRecord(running);
    ASSERT_NE(r, nullptr);
    r->SetHourlyRate(30.0f);
    r->SetExpense(2.0f);
    clock.Advance(20 * 60 + 1);
    doc.UpdateActiveRecord();
    EXPECT_EQ(doc.FormatModeTotalTime(), "00:21"); // a started minute counts
    EXPECT_EQ(doc.FormatModeTotalCharge(), "$10.50");
    EXPECT_EQ(doc.FormatModeTotalExpense(), "$2.00");
    // Any other mode is stored as the active record's.
    doc.SetTotalsMode(1);
    doc.SetTotalsMode(3);
    EXPECT_EQ(doc.m_totalsMode, 0);
    doc.m_totalsMode = 7; // as a file may hold it
    EXPECT_EQ(doc.FormatModeTotalTime(), "00:21");
    doc.StopActiveRecord();
    EXPECT_EQ(doc.FormatModeTotalTime(), " ");
}

} // namespace
} // namespace qm::test
