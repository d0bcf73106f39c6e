// Loading a document's rows at once, on worker threads, shows every cell of every row as writing
// the rows one by one does, in the same order, sorted or not, with the running record in bold.
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CFormDlg.h"
#include "app/TimeTableRowBuilder.h"
#include "platform/datatable/DataTableProtocol.h"
#include "platform/docview/OpenProgress.h"
#include "platform/datatable/widget/CDataTableWidget.h"
#include "records/CLedgerlyDoc.h"
#include "support/PinnedLocales.h"
#include "support/ScopedClock.h"

namespace {

struct LoadCase {
    const char* name;
    bool sorted;
    bool ratesInMenu;
    LONG rounding;
    BOOL decimal;
    const char* locale;
};

class TimeTableBulkLoadTest : public ::testing::TestWithParam<LoadCase> {
protected:
    void SetUp() override
    {
        // Threads take part from a few dozen records on.
        qm::app::TimeTableRowBuilder::SetWorkSizesForTesting(40, 7);
        document.m_bAutoDelete = FALSE;
        ASSERT_TRUE(document.OnNewDocument());
        document.AddView(&view);
    }
    void TearDown() override
    {
        document.RemoveView(&view);
        qm::app::TimeTableRowBuilder::SetWorkSizesForTesting(0, 0);
    }

    // Records as users make them, with the odd ones a file may hold: indexes of deleted or
    // missing entries, negative times, texts around a cell's inline size and past a column's
    // maximum length, non-ASCII notes.
    void Fill(int count)
    {
        for (int list = 0; list < JOB_LIST_COUNT; ++list)
            for (int i = 1; i <= 6; ++i)
                document.AddJobEntry(list, CProjectCost(CString("Entry \xC3\xA9") + CString(std::to_string(i)),
                                                        2.5f * static_cast<float>(i), TRUE, CString(), FALSE, 0, 0));
        document.ClearJobList(document.m_jobLists[JOB_CLIENT]); // every client index names nothing
        std::mt19937 random(3);
        const std::vector<std::string> notes = {"",
                                                "short",
                                                "exactly 15 byte",
                                                "sixteen bytes ok",
                                                "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC",
                                                std::string(300, 'n'),
                                                std::string(2000, 'x') + "\xC3\xA9"};
        const CTime first(2024, 3, 9, 22, 30, 0); // the clocks change the next night
        for (int i = 0; i < count; ++i) {
            POSITION pos;
            CTimeRec* r = document.AddNewRecord(pos);
            JobIndexes jobs{};
            for (int list = 0; list < JOB_LIST_COUNT; ++list)
                jobs[static_cast<size_t>(list)] = static_cast<int>(random() % 9); // 7, 8: no entry
            const CTime start = first + CTimeSpan(static_cast<std::int64_t>(random() % 200000));
            const CTimeSpan elapsed(static_cast<std::int64_t>(random() % 40000) - 2000);
            r->SetAll(start, start + elapsed, elapsed, CTimeSpan(static_cast<std::int64_t>(random() % 900)),
                      CString(notes[random() % notes.size()]), jobs, static_cast<int>(random() % 3),
                      i % 4 == 0 ? 0.01f * static_cast<float>(random() % 100000) : -1.0f, start, CTimeSpan(0),
                      CTimeRec::ADJUST_STOP, i % 5 == 0 ? 0.0f : 0.37f * static_cast<float>(random() % 50), FALSE);
            positions.push_back(pos);
        }
    }

    LONG Send(UINT message, WPARAM w = 0, LPARAM l = 0) { return view.GetDataTable()->SendTableMessage(message, w, l); }

    // Every cell of every row as GETCELLVALUE gives it, and which rows are bold.
    std::vector<std::string> Shown()
    {
        std::vector<std::string> shown;
        const LONG rows = Send(DTBM_GETROWCOUNT);
        const LONG columns = Send(DTBM_GETCOLCOUNT);
        for (LONG r = 0; r < rows; ++r) {
            std::string line;
            for (LONG c = 0; c < columns; ++c) {
                char buffer[4096] = {};
                Send(DTBM_SETCURCELL, static_cast<WPARAM>(c), r);
                Send(DTBM_GETCELLVALUE, 0, reinterpret_cast<LPARAM>(buffer));
                const auto& column = view.GridWidget()->Core().Column(c);
                line += column.IsText() ? std::string(buffer)
                                        : std::to_string(*reinterpret_cast<std::uint32_t*>(buffer));
                line += '|';
            }
            line += view.GridWidget()->Core().RowFont(r) ? "bold" : "";
            shown.push_back(line);
        }
        return shown;
    }

    qm::test::ScopedClock clock{1710100000};
    CLedgerlyDoc document;
    CFormDlg view;
    std::vector<POSITION> positions;
};

TEST_P(TimeTableBulkLoadTest, RowsMadeAtOnceShowWhatRowsWrittenOneByOneShow)
{
    const LoadCase& c = GetParam();
    qm::test::ScopedLocale locale(c.locale);
    Fill(700);
    document.m_rateSourceList = JOB_CATEGORY;
    document.m_ratesInMenu = c.ratesInMenu;
    document.m_roundingMode = c.rounding;
    document.m_elapsedDecimal = c.decimal;
    if (c.sorted) {
        SortLevels levels;
        levels.used = {TRUE, TRUE, FALSE};
        levels.key = {CLedgerlyDoc::DefaultColumnPosition(PROJECT), CLedgerlyDoc::DefaultColumnPosition(START_DATE), 0};
        levels.ascending = {TRUE, FALSE, TRUE};
        levels.noCase = {TRUE, FALSE, FALSE};
        ASSERT_TRUE(document.SetSortSettings(levels));
    }
    ASSERT_NE(document.RestartRecord(positions[123]), nullptr);
    ASSERT_GT(qm::app::TimeTableRowBuilder::ThreadsFor(positions.size()), 1u);

    view.SetupTimeTable();
    if (c.sorted)
        document.ApplySortToGrid(view.GetDataTable());
    // Progress comes on this thread while the workers run (none may come for a short load).
    struct Progress : qm::IOpenProgress {
        size_t total = 0;
        void Advanced(qm::OpenStage stage, std::uint64_t done, std::uint64_t all) override
        {
            EXPECT_EQ(stage, qm::OpenStage::MakingRows);
            EXPECT_LE(done, all);
            EXPECT_EQ(all, total);
        }
    } progress;
    progress.total = positions.size();
    qm::IOpenProgress* previous = qm::SetOpenProgress(&progress);
    ASSERT_TRUE(view.LoadTimeTable());
    qm::SetOpenProgress(previous);
    const std::vector<std::string> atOnce = Shown();

    // The same rows written one by one through the grid's messages, sorted once at the end.
    view.ClearTable();
    document.SuspendSorting(TRUE);
    for (POSITION pos : positions)
        ASSERT_TRUE(view.UpdateTableRow(document.GetRecordAt(pos), FALSE, pos, -2, FALSE));
    document.SuspendSorting(FALSE);
    view.HighlightActiveRow();
    const std::vector<std::string> oneByOne = Shown();

    ASSERT_EQ(atOnce.size(), positions.size());
    for (size_t r = 0; r < atOnce.size(); ++r)
        ASSERT_EQ(atOnce[r], oneByOne[r]) << "row " << r;
    EXPECT_TRUE(atOnce[static_cast<size_t>(view.FindRecordRow(positions[123]))].ends_with("bold"));
}

TEST_P(TimeTableBulkLoadTest, ARefreshAfterARoundingChangeShowsWhatALoadShows)
{
    const LoadCase& c = GetParam();
    qm::test::ScopedLocale locale(c.locale);
    Fill(300);
    if (c.sorted) {
        SortLevels levels;
        levels.used = {TRUE, FALSE, FALSE};
        levels.key = {CLedgerlyDoc::DefaultColumnPosition(NOTES), 0, 0};
        levels.ascending = {FALSE, TRUE, TRUE};
        ASSERT_TRUE(document.SetSortSettings(levels));
    }
    view.SetupTimeTable();
    document.ApplySortToGrid(view.GetDataTable());
    ASSERT_TRUE(view.LoadTimeTable());
    document.m_roundingMode = c.rounding == CTimeMoneyText::kRoundNone ? CTimeMoneyText::kRoundQuarterHour
                                                                       : CTimeMoneyText::kRoundNone;
    ASSERT_TRUE(view.RefreshAllRows());
    const std::vector<std::string> refreshed = Shown();
    view.ClearTable();
    ASSERT_TRUE(view.LoadTimeTable());
    EXPECT_EQ(refreshed, Shown());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimeTableBulkLoadTest,
    ::testing::Values(LoadCase{"Unsorted", false, FALSE, CTimeMoneyText::kRoundNone, FALSE, "en_US"},
                      LoadCase{"SortedRatesInMenu", true, TRUE, CTimeMoneyText::kRoundSixMinutes, TRUE, "de_DE"},
                      LoadCase{"SortedQuarterHours", true, FALSE, CTimeMoneyText::kRoundQuarterHour, FALSE, "fr_FR"}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the system has fewer threads to give than the load wants, the threads it got and the
// calling thread make every row (a failed start used to end the program).
using TimeTableBulkLoadShortOfThreadsTest = TimeTableBulkLoadTest;

TEST_F(TimeTableBulkLoadShortOfThreadsTest, RowsAreAllMadeWhenThreadsCannotStart)
{
    Fill(400);
    ASSERT_GT(qm::app::TimeTableRowBuilder::ThreadsFor(positions.size()), 2u);
    view.SetupTimeTable();
    ASSERT_TRUE(view.LoadTimeTable());
    const std::vector<std::string> expected = Shown();
    for (unsigned started : {0u, 2u}) {
        qm::app::TimeTableRowBuilder::FailThreadStartsAfterForTesting(started);
        view.ClearTable();
        const bool loaded = view.LoadTimeTable();
        qm::app::TimeTableRowBuilder::FailThreadStartsAfterForTesting(~0u);
        ASSERT_TRUE(loaded) << started;
        EXPECT_EQ(Shown(), expected) << started;
    }
}

} // namespace
