/*
 * Checks how the document adds up time, charge and expense over its records, and how menu commands
 * reach it. The fixture sets up three records whose rates, marks and job entries differ, so each
 * choice of rate source, budget filter or rounding gives its own sums. Each record's time is
 * rounded first and its charge follows from the rounded time and the effective rate. The last part
 * sends command ids through OnCmdMsg and records what arrives at the installed accounting
 * operations, which are held in a shared pointer and must be put back after use.
 */
#include "DocumentFixture.h"
#include "records/CQBSettings.h"
#include "records/QBOperations.h"
#include "support/PinnedLocales.h"

namespace qm::test {
namespace {

// Records with own rates and with list rates (rate -1), marks, expenses and job entries.
class DocumentTotalsTest : public DocumentTest {
protected:
    // The entries must exist before the records refer to them by index. Only the first record gets
    // a client; the other two keep the default entry, whose rate is 0.
    DocumentTotalsTest()
    {
        design = AddEntry(JOB_PROJECT, "Design", 60.0f);
        review = AddEntry(JOB_PROJECT, "Review", 30.0f);
        acme = AddEntry(JOB_CLIENT, "Acme", 90.0f);
        // 1:00 at the Design list rate, marked, Acme.
        a = AddRecord(3600, -1.0f, 1, 5.0f);
        doc.GetRecordAt(a)->SetProjectIndex(design);
        doc.GetRecordAt(a)->SetClientIndex(acme);
        // 0:30 at its own rate of 40.
        b = AddRecord(1800, 40.0f, 0, 1.25f);
        doc.GetRecordAt(b)->SetProjectIndex(review);
        // 0:10:30 at the Review list rate, marked: rounds up to 11 minutes.
        c = AddRecord(630, -1.0f, 1, 0.0f);
        doc.GetRecordAt(c)->SetProjectIndex(review);
    }

    int design = 0, review = 0, acme = 0;
    POSITION a, b, c;
};

TEST_F(DocumentTotalsTest, EffectiveRateFollowsTheRateSourceList)
{
    EXPECT_EQ(doc.GetEffectiveRate(*doc.GetRecordAt(a)), 60.0f);
    // The record's own rate of 40 wins over the 30 of its Review entry; only a rate of -1 sends
    // the lookup to the list.
    EXPECT_EQ(doc.GetEffectiveRate(*doc.GetRecordAt(b)), 40.0f);
    doc.m_rateSourceList = JOB_CLIENT;
    EXPECT_EQ(doc.GetEffectiveRate(*doc.GetRecordAt(a)), 90.0f);
    EXPECT_EQ(doc.GetEffectiveRate(*doc.GetRecordAt(c)), 0.0f); // the default entry has rate 0
    // The lists are numbered 0..9, so 10 names none and the rate has to be 0 without a lookup
    // outside the lists.
    doc.m_rateSourceList = 10;
    EXPECT_EQ(doc.GetEffectiveRate(*doc.GetRecordAt(a)), 0.0f);
    // A deleted rate-source entry gives rate 0, and so charge 0.
    doc.m_rateSourceList = JOB_PROJECT;
    // The record still holds the index of this slot, so the rate lookup meets a null entry and
    // must cope with it.
    delete doc.m_jobLists[JOB_PROJECT].GetAt(design);
    doc.m_jobLists[JOB_PROJECT].SetAt(design, nullptr);
    EXPECT_EQ(doc.GetEffectiveRate(*doc.GetRecordAt(a)), 0.0f);
    EXPECT_EQ(doc.CalcCharge(doc.GetRecordAt(a)->m_elapsed, doc.GetEffectiveRate(*doc.GetRecordAt(a))), 0.0f);
}

TEST_F(DocumentTotalsTest, TotalsOfAllAndMarkedRecords)
{
    EXPECT_EQ(doc.CalcTotalElapsed().GetTotalSeconds(), 3600 + 1800 + 660);
    EXPECT_EQ(doc.GetTotalElapsed().GetTotalSeconds(), 6060);
    EXPECT_EQ(doc.CalcMarkedElapsed().GetTotalSeconds(), 3600 + 660);
    EXPECT_EQ(doc.GetMarkedElapsed().GetTotalSeconds(), 4260);
    // The third record is charged for its rounded time: 11 minutes at 30 make 5.50. With rounding
    // off, as below, its 10.5 minutes make 5.25.
    EXPECT_NEAR(doc.CalcTotalCharge(), 60.0 + 20.0 + 5.5, 1e-3);
    EXPECT_NEAR(doc.CalcMarkedCharge(), 60.0 + 5.5, 1e-3);
    EXPECT_FLOAT_EQ(doc.CalcTotalExpense(), 6.25f);
    EXPECT_FLOAT_EQ(doc.CalcMarkedExpense(), 5.0f);

    // Without rounding the seconds count.
    doc.m_roundingMode = 0;
    EXPECT_EQ(doc.CalcTotalElapsed().GetTotalSeconds(), 6030);
    EXPECT_NEAR(doc.CalcTotalCharge(), 60.0 + 20.0 + 5.25, 1e-3);
}

// Every budget filter code: 0 all, 1 marked, 2..11 one entry of job list 0..9, others nothing.
TEST_F(DocumentTotalsTest, BudgetTotalsForEveryFilterCode)
{
    // Filter code f selects list f - 2, and m_budgetEntry holds the wanted index for each list.
    // Code 2 thus looks for Review, which the second and third records hold: 1800 + 660 = 2460
    // seconds and 20.00 + 5.50 = 25.50.
    doc.m_budgetEntry[JOB_PROJECT] = review;
    doc.m_budgetEntry[JOB_CLIENT] = acme;
    struct Case {
        int filter;
        int count;
        std::int64_t seconds;
        double charge;
        double expense;
    };
    // clang-format off
    const Case cases[] = {
        {0, 3, 6060, 85.5, 6.25},
        {1, 2, 4260, 65.5, 5.0},
        {2, 2, 2460, 25.5, 1.25},      // Project = Review
        {3, 3, 6060, 85.5, 6.25},      // Category: all hold the default 0, as does the filter entry
        {4, 1, 3600, 60.0, 5.0},       // Client = Acme
        {5, 3, 6060, 85.5, 6.25},      // Exported ... Wage: default entries everywhere
        {11, 3, 6060, 85.5, 6.25},
        {12, 0, 0, 0.0, 0.0},
        {-1, 0, 0, 0.0, 0.0},
    };
    // clang-format on
    for (const Case& c : cases) {
        doc.m_budgetFilter = c.filter;
        // The outputs start with values that no case expects, so a filter that matches nothing
        // must still write its zeros.
        int count = -1;
        CTimeSpan elapsed(99);
        float charge = -1, expense = -1;
        doc.CalcBudgetTotals(count, elapsed, charge, expense);
        EXPECT_EQ(count, c.count) << c.filter;
        EXPECT_EQ(elapsed.GetTotalSeconds(), c.seconds) << c.filter;
        EXPECT_NEAR(charge, c.charge, 1e-3) << c.filter;
        EXPECT_NEAR(expense, c.expense, 1e-6) << c.filter;
    }
    // A filter on an entry no record holds matches nothing.
    doc.m_budgetFilter = 4;
    // The client list has only indexes 0 and 1, so no record can hold 5.
    doc.m_budgetEntry[JOB_CLIENT] = 5;
    int count = -1;
    CTimeSpan elapsed;
    float charge = 0, expense = 0;
    doc.CalcBudgetTotals(count, elapsed, charge, expense);
    EXPECT_EQ(count, 0);
}

TEST_F(DocumentTotalsTest, ChargesFollowTheRoundingStep)
{
    doc.m_roundingMode = 3; // quarter hours: 0:10:30 counts as 0:15
    EXPECT_EQ(doc.CalcTotalElapsed().GetTotalSeconds(), 3600 + 1800 + 900);
    // Only the third record changes: 15 minutes at 30 make 7.50. The other two are already whole
    // quarter hours.
    EXPECT_NEAR(doc.CalcTotalCharge(), 60.0 + 20.0 + 7.5, 1e-3);
}

// Money totals of many records keep their cents: summed in float they drift within a thousand.
TEST_F(DocumentTest, MoneyTotalsOfManyRecordsKeepTheirCents)
{
    ScopedLocale locale("en_US");
    const struct {
        int records;
        float expense;
        // The last cent in the larger case comes from the single charges: 10,000 times 3.3333335
        // is about 33,333.335, and the nearest float to that is about 33,333.336, shown as .34.
        const char* charge; // each record 0:10 at 20.00, unrounded charge 3.3333335
        const char* expenses;
    } cases[] = {
        {1000, 0.10f, "$3,333.33", "$100.00"},
        {10000, 1.10f, "$33,333.34", "$11,000.00"},
    };
    // Code 1 takes the marked records, and each record added below is marked, so the total, marked
    // and budget sums must all agree.
    doc.m_budgetFilter = 1;
    for (const auto& c : cases) {
        // Without emptying the document the second round would add its 10,000 records to the 1,000
        // of the first.
        doc.DeleteContents();
        for (int i = 0; i < c.records; ++i)
            AddRecord(600, 20.0f, 1, c.expense);
        int count = 0;
        CTimeSpan elapsed;
        float budgetCharge = 0, budgetExpense = 0;
        doc.CalcBudgetTotals(count, elapsed, budgetCharge, budgetExpense);
        for (float charge : {doc.CalcTotalCharge(), doc.CalcMarkedCharge(), budgetCharge})
            EXPECT_EQ(CTimeMoneyText::FormatCurrency(charge), c.charge) << c.records;
        for (float expense : {doc.CalcTotalExpense(), doc.CalcMarkedExpense(), budgetExpense})
            EXPECT_EQ(CTimeMoneyText::FormatCurrency(expense), c.expenses) << c.records;
    }
}

// The flag follows from the text: a non-empty header sets it and an empty one clears it again,
// with no separate call.
TEST_F(DocumentTotalsTest, PrintHeaderTextSetsTheCustomFlag)
{
    doc.SetPrintHeaderText("Invoice March");
    EXPECT_TRUE(doc.m_customHeader);
    EXPECT_EQ(doc.GetPrintHeaderText(), "Invoice March");
    doc.SetPrintHeaderText("");
    EXPECT_FALSE(doc.m_customHeader);
}

} // namespace
} // namespace qm::test

namespace qm::test {
namespace {

// Logs the calls in order so that a test can compare the whole sequence. GetOpenCompanyFile
// answers a fixed name and leaves no entry in the log.
class RecordingQBOperations : public IQBOperations {
public:
    void ExportToQB(CQBSettings&, CLedgerlyDoc* doc) override { calls.push_back(doc ? "export" : "export null"); }
    void CheckPendingExport(CQBSettings&, CLedgerlyDoc*) override { calls.push_back("check"); }
    void QueryQBLists(CQBSettings&, CLedgerlyDoc*, long bits) override
    {
        calls.push_back("query " + std::to_string(bits));
    }
    CString GetOpenCompanyFile(CQBSettings&, CLedgerlyDoc*) override { return "company.qbw"; }
    void EditQBPreferences(CQBSettings&, CLedgerlyDoc*) override { calls.push_back("preferences"); }
    void UpdateQBColumns(CQBSettings&, CLedgerlyDoc*) override { calls.push_back("columns"); }
    std::vector<std::string> calls;
};

using DocumentCommandTest = DocumentTest;

TEST_F(DocumentCommandTest, TotalsModeCommandsCheckTheirItem)
{
    // A null second argument carries the command out; with a CCmdUI the same id only updates the
    // menu item's check and enabled state.
    EXPECT_TRUE(doc.OnCmdMsg(32815, nullptr)); // Total All Time Records
    EXPECT_EQ(doc.m_totalsMode, 1);
    // Changing the totals mode by command does not count as an edit of the document.
    EXPECT_FALSE(doc.IsModified());
    CCmdUI all(32815), marked(32814), active(32816);
    doc.OnCmdMsg(32815, &all);
    doc.OnCmdMsg(32814, &marked);
    doc.OnCmdMsg(32816, &active);
    EXPECT_EQ(all.m_check, 1);
    EXPECT_EQ(marked.m_check, 0);
    EXPECT_EQ(active.m_check, 0);
    EXPECT_EQ(all.m_enabled, true);
    doc.SetTotalsMode(7);
    EXPECT_EQ(doc.m_totalsMode, 0);
}

TEST_F(DocumentCommandTest, AccountingCommandsReachTheInstalledOperations)
{
    EXPECT_TRUE(doc.OnCmdMsg(32820, nullptr)); // nothing installed: nothing happens
    RecordingQBOperations ops;
    // The installed pointer refers to a local object, so the previous one is kept and put back
    // before that object goes out of scope.
    IQBOperations* previous = SetQBOperations(&ops);
    doc.OnCmdMsg(32820, nullptr);
    doc.OnCmdMsg(32821, nullptr);
    doc.OnCmdMsg(32822, nullptr);
    doc.GetQBSettings()->QueryQBLists(&doc, 52);
    // The null document is passed on as it is, which the log shows as "export null".
    doc.GetQBSettings()->ExportToQB(nullptr);
    EXPECT_EQ(doc.GetQBSettings()->GetOpenCompanyFile(&doc), "company.qbw");
    EXPECT_EQ(ops.calls, (std::vector<std::string>{"export", "preferences", "columns", "query 52", "export null"}));
    SetQBOperations(previous);
}

} // namespace
} // namespace qm::test
