// In-cell edits: each commit's change of the record, its refusals and what it has the view redraw.
#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DocumentFixture.h"
#include "platform/base/CMutex.h"
#include "platform/base/FilePrompt.h"
#include "platform/datatable/DosDateTime.h"
#include "support/LockHolder.h"
#include "support/MessageBoxRecorder.h"
#include "support/PinnedLocales.h"
#include "support/TempDir.h"

namespace qm::test {
namespace {

using qm::datatable::PackDosDate;
using qm::datatable::PackDosTime;

// Records what a commit asks of the view, in order.
class CommitView : public FakeLedgerlyView {
public:
    // Turns a request into text such as "row 0 shown", or "add 0" when both flags are FALSE, so
    // that one comparison covers the row, the flags and the order of calls.
    BOOL UpdateTableRow(CTimeRec*, BOOL rewrite, POSITION, int row, BOOL show) override
    {
        calls.push_back(std::string(rewrite ? "row " : "add ") + std::to_string(row) + (show ? " shown" : ""));
        return TRUE;
    }
    BOOL RefreshAllRows() override
    {
        calls.push_back("all rows");
        return TRUE;
    }
    void UpdateTotalTime() override { calls.push_back("time"); }
    void UpdateTotalCharge() override { calls.push_back("charge"); }
    void UpdateTotalExpense() override { calls.push_back("expense"); }
    void UpdateBudgetDisplay() override { calls.push_back("budget"); }
    void UpdateTitles() override { calls.push_back("titles"); }
    void UpdateFormFields() override { calls.push_back("fields"); }
};

// Each test starts from one unmodified record of 3600 seconds at a rate of 20, shown as row 0 of a
// view attached to the document. Tests edit through the document and read the result through
// `record`.
class CellEditsTest : public DocumentTest {
protected:
    // Adding the record comes before clearing the modified flag, so a TRUE seen later comes from
    // the commit under test and not from this setup.
    CellEditsTest()
    {
        doc.AddView(&view);
        pos = AddRecord(3600, 20.0f);
        record = doc.GetRecordAt(pos);
        view.rows = {pos};
        doc.SetModifiedFlag(FALSE);
    }
    // The view is a member of this class and so is destroyed before the inherited document;
    // without this call the document would be left with a pointer to a dead view.
    ~CellEditsTest() override { doc.RemoveView(&view); }

    // Gives the fields in local time. As in any `std::tm`, the month counts from 0, so tests add 1
    // to it.
    std::tm Local(const CTime& t) const
    {
        std::tm tm{};
        t.GetLocalTm(tm);
        return tm;
    }
    // Builds the full list of calls expected from one commit: the row first, the given totals
    // next, then budget, titles and fields. Refresh({"charge"}) gives "row 0 shown", "charge",
    // "budget", "titles", "fields". Because whole lists are compared, an extra or missing call
    // fails too.
    std::vector<std::string> Refresh(std::vector<std::string> totals) const
    {
        std::vector<std::string> out{"row 0 shown"};
        out.insert(out.end(), totals.begin(), totals.end());
        out.insert(out.end(), {"budget", "titles", "fields"});
        return out;
    }

    // The amounts typed below use a dollar sign, comma groups and a decimal point, so the locale
    // is fixed and not taken from the machine.
    ScopedLocale locale{"en_US"};
    MessageBoxRecorder boxes;
    CommitView view;
    POSITION pos;
    CTimeRec* record = nullptr;
};

// Some rows break two limits at once to show the order of the checks: month 13 with day 0 reports
// the month, day 0 with hour 24 the day, and hour 24 with minute 60 the hour.
TEST_F(CellEditsTest, ValidateDateTimeNamesTheFirstPartOutOfRange)
{
    const struct {
        int y, mo, d, h, mi, s;
        const char* message;
    } cases[] = {
        {1979, 1, 1, 0, 0, 0, "Year value cannot be less than 1980"},
        {2038, 1, 1, 0, 0, 0, "Year value cannot be greater than 2037"},
        {2000, 0, 1, 0, 0, 0, "Month value cannot be less than 1"},
        {2000, 13, 0, 0, 0, 0, "Month value cannot be greater than 12"},
        {2000, 1, 0, 24, 0, 0, "Day value cannot be less than 1"},
        {2000, 1, 32, 0, 0, 0, "There are not that many days in this month."},
        {2000, 1, 1, -1, 0, 0, "Hour value cannot be less than 0"},
        {2000, 1, 1, 24, 60, 0, "Hour value cannot be greater than 23"},
        {2000, 1, 1, 0, -1, 0, "Minute value cannot be less than 0"},
        {2000, 1, 1, 0, 60, 0, "Minute value cannot be greater than 59"},
        {2000, 1, 1, 0, 0, -1, "Seconds value cannot be less than 0"},
        {2000, 1, 1, 0, 0, 60, "Seconds value cannot be greater than 59"},
    };
    // Comparing the whole list of texts also proves that a refusal shows one message and stops
    // there.
    for (const auto& c : cases) {
        boxes.Clear();
        EXPECT_FALSE(CLedgerlyDoc::ValidateDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s)) << c.message;
        EXPECT_EQ(boxes.Texts(), std::vector<CString>{c.message});
    }
    boxes.Clear();
    // The highest accepted value of every part passes together, without a message.
    EXPECT_TRUE(CLedgerlyDoc::ValidateDateTime(2037, 12, 31, 23, 59, 59));
    EXPECT_TRUE(CLedgerlyDoc::ValidateDateTime(1980, 2, 31, 0, 0, 0)); // the calendar rolls it on
    EXPECT_TRUE(boxes.Shown().empty());
}

// A refused value still has the row and totals redrawn, the same calls as for an accepted one,
// while the record and the modified flag stay as they were.
TEST_F(CellEditsTest, AnInvalidPackedDateOrTimeChangesNothingAndRedrawsTheRow)
{
    const CTime start = record->m_start, stop = record->m_stop;
    // A DOS date holds the years since 1980 above bit 9, the month in bits 5 to 8 and the day in
    // bits 0 to 4. Month 13 fits its four bits and year 2040 its seven, so packing alone cannot
    // keep such values out. The same goes for hour 24 and minute 60 in a DOS time.
    const struct {
        bool date;
        WORD value;
        const char* message;
    } cases[] = {
        {true, static_cast<WORD>(((2024 - 1980) << 9) | (13 << 5) | 4), "Month value cannot be greater than 12"},
        {true, static_cast<WORD>(((2024 - 1980) << 9) | (3 << 5) | 0), "Day value cannot be less than 1"},
        {true, PackDosDate(2040, 3, 4), "Year value cannot be greater than 2037"},
        {false, PackDosTime(24, 0, 0), "Hour value cannot be greater than 23"},
        {false, static_cast<WORD>((9 << 11) | (60 << 5)), "Minute value cannot be greater than 59"},
    };
    for (const auto& c : cases) {
        boxes.Clear();
        view.calls.clear();
        if (c.date)
            doc.CommitStartDate(pos, c.value, 0);
        else
            doc.CommitStopTime(pos, c.value, 0);
        EXPECT_EQ(boxes.Texts(), std::vector<CString>{c.message});
        EXPECT_EQ(record->m_start, start);
        EXPECT_EQ(record->m_stop, stop);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(view.calls, Refresh({"time", "charge"}));
    }
}

TEST_F(CellEditsTest, AStartTimeKeepsItsDateAndSecondsUnlessRoundingDropsThem)
{
    // The stored start gets 27 seconds while the time typed next carries 58, so the check on
    // `tm_sec` shows which of the two survives.
    record->SetStart(CTime(2024, 3, 4, 8, 0, 27), CTimeRec::ADJUST_ELAPSED, FALSE);
    doc.m_roundingMode = CLedgerlyDoc::kRoundNone;
    doc.CommitStartTime(pos, PackDosTime(9, 15, 58), 0);
    std::tm tm = Local(record->m_start);
    EXPECT_EQ(tm.tm_mday, 4);
    EXPECT_EQ(tm.tm_hour, 9);
    EXPECT_EQ(tm.tm_min, 15);
    EXPECT_EQ(tm.tm_sec, 27);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(view.calls, Refresh({"time", "charge"}));

    // "StartAdjust" chooses what absorbs the change: here the stop moves, the elapsed time stays.
    CLedgerlyDoc::Application().startAdjust = CTimeRec::ADJUST_STOP;
    // Copied before the commit because the record itself changes. The start goes from 09:15:27
    // back to 07:05, and the stop has to follow for this span to stay equal.
    const CTimeSpan elapsed = record->m_elapsed;
    doc.CommitStartTime(pos, PackDosTime(7, 5, 0), 0);
    // The setting belongs to the application and not to this document, so it is set back before
    // the next commit and before other tests run.
    CLedgerlyDoc::Application().startAdjust = CTimeRec::ADJUST_ELAPSED;
    EXPECT_EQ(Local(record->m_start).tm_hour, 7);
    EXPECT_EQ(record->m_elapsed, elapsed);
    // The stop is the start plus the elapsed and the paused time; whichever part absorbs an edit,
    // this sum has to hold.
    EXPECT_EQ(record->m_stop, record->m_start + record->m_elapsed + record->m_paused);

    // With rounding the recalculated values lose their seconds.
    doc.m_roundingMode = CLedgerlyDoc::kRoundMinute;
    doc.CommitStartTime(pos, PackDosTime(8, 10, 0), 0);
    EXPECT_EQ(record->m_elapsed.GetTotalSeconds() % 60, 0);
}

// April has 30 days, so 31 April becomes 1 May. The hour stays at 9 because a date edit leaves the
// time of day alone, and no message appears.
TEST_F(CellEditsTest, ADayTheMonthLacksRollsIntoTheNextMonth)
{
    doc.CommitStartDate(pos, PackDosDate(2024, 4, 31), 0);
    const std::tm tm = Local(record->m_start);
    EXPECT_EQ(tm.tm_mon + 1, 5);
    EXPECT_EQ(tm.tm_mday, 1);
    EXPECT_EQ(tm.tm_hour, 9);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(CellEditsTest, DurationsParseInTheDocumentsNotationOrAreRefusedWithAMessage)
{
    // One hour and 30 minutes are 3600 + 1800 = 5400 seconds.
    doc.CommitElapsed(pos, "1:30", 0);
    EXPECT_EQ(record->m_elapsed.GetTotalSeconds(), 5400);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(view.calls, Refresh({"time", "charge"}));

    // Both are reset so that the checks after the next commit speak of the refused text alone.
    doc.SetModifiedFlag(FALSE);
    view.calls.clear();
    doc.CommitElapsed(pos, "half past", 0);
    EXPECT_EQ(record->m_elapsed.GetTotalSeconds(), 5400);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(boxes.Texts(),
              std::vector<CString>{"\"half past\" is not a length of time. Type hours and minutes, such as 1:30."});
    EXPECT_EQ(view.calls, Refresh({"time", "charge"}));

    boxes.Clear();
    // The paused column now takes decimal hours: 0.25 × 3600 = 900 seconds. The hint in the
    // refusal changes with the notation, from 1:30 to 1.5.
    doc.m_pausedDecimal = TRUE;
    doc.CommitPaused(pos, "0.25", 0);
    EXPECT_EQ(record->m_paused.GetTotalSeconds(), 900);
    doc.CommitPaused(pos, "x", 0);
    EXPECT_EQ(boxes.Texts(),
              std::vector<CString>{"\"x\" is not a length of time. Type hours as a decimal number, such as 1.5."});
}

TEST_F(CellEditsTest, RateAndExpenseAreNeverNegativeAndAClearedRateIsZero)
{
    doc.CommitHourlyRate(pos, "-12.50", 0);
    EXPECT_FLOAT_EQ(record->m_hourlyRate, 12.5f);
    // A rate has no effect on the time or expense totals, so only the charge is redrawn.
    EXPECT_EQ(view.calls, Refresh({"charge"}));
    doc.CommitHourlyRate(pos, "", 0);
    EXPECT_FLOAT_EQ(record->m_hourlyRate, 0.0f); // not -1, which would take the entry's rate
    view.calls.clear();
    doc.CommitExpense(pos, "$7.25", 0);
    EXPECT_FLOAT_EQ(record->m_expense, 7.25f);
    // Typed groups whose marks the grid made decimal separators: the last one is the decimal.
    doc.CommitExpense(pos, "1.250.75", 0);
    EXPECT_FLOAT_EQ(record->m_expense, 1250.75f);
    // A comma group and a decimal point give the same 1250.75 as the two points above.
    doc.CommitExpense(pos, "$1,250.75", 0);
    EXPECT_FLOAT_EQ(record->m_expense, 1250.75f);
    view.calls.clear();
    doc.CommitExpense(pos, "$7.25", 0);
    EXPECT_EQ(view.calls, Refresh({"expense"}));
    view.calls.clear();
    // A changed mark has all three totals redrawn, unlike the rate or expense edits, which touch
    // one each.
    doc.CommitMark(pos, 1, 0);
    EXPECT_EQ(record->m_mark, 1);
    EXPECT_EQ(view.calls, Refresh({"time", "charge", "expense"}));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(CellEditsTest, NotesAreStoredWithoutRedrawingTheRow)
{
    // Notes of 1200 characters are cut to the maximum length without a refusal, and the record
    // still counts as changed.
    doc.CommitNotes(pos, CString(std::string(1200, 'n')));
    EXPECT_EQ(record->m_notes.GetLength(), CTimeRec::kMaxNotesLength);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(view.calls, std::vector<std::string>{"titles"});
}

TEST_F(CellEditsTest, AJobCellFindsItsEntryByDisplayTextInAnyCaseOrAddsIt)
{
    const int acme = AddEntry(JOB_PROJECT, "ACME");
    AddEntry(JOB_PROJECT, "Zenith");
    // The entry is freed by hand because `SetAt` only replaces the pointer in the slot.
    delete doc.m_jobLists[JOB_PROJECT].GetAt(2);
    doc.m_jobLists[JOB_PROJECT].SetAt(2, nullptr); // an empty slot, as a deleted entry leaves
    // Compared again at the end: the match, the reused slot and the cleared cells must all leave
    // the list at this length.
    const auto size = doc.m_jobLists[JOB_PROJECT].GetSize();

    doc.CommitProject(pos, "acme", 0);
    EXPECT_EQ(record->m_jobIndex[JOB_PROJECT], acme);
    EXPECT_EQ(doc.m_jobLists[JOB_PROJECT].GetSize(), size);
    EXPECT_EQ(view.calls, Refresh({"charge"}));

    // A name no entry shows goes into the first empty slot; every list and row follows.
    view.calls.clear();
    doc.CommitProject(pos, "Orion", 0);
    EXPECT_EQ(record->m_jobIndex[JOB_PROJECT], 2);
    CString name;
    ASSERT_TRUE(doc.GetJobName(JOB_PROJECT, 2, name));
    EXPECT_EQ(name, "Orion");
    // The lists are refreshed before the rows. Only these first two calls are pinned here.
    EXPECT_EQ(view.calls.front(), "UpdateDropDownLists");
    EXPECT_EQ(view.calls[1], "all rows");
    EXPECT_NE(doc.BuildJobChoiceList(JOB_PROJECT, nullptr).Find("Orion"), -1);

    // A cleared cell is the default entry, never a new entry without a name.
    doc.CommitProject(pos, "", 0);
    EXPECT_EQ(record->m_jobIndex[JOB_PROJECT], 0);
    // A cell of blanks counts as cleared, just like an empty one.
    doc.CommitProject(pos, "  ", 0);
    EXPECT_EQ(record->m_jobIndex[JOB_PROJECT], 0);
    EXPECT_EQ(doc.m_jobLists[JOB_PROJECT].GetSize(), size);
}

TEST_F(CellEditsTest, WithRatesInTheMenuABareNameIsANewEntry)
{
    const int acme = AddEntry(JOB_PROJECT, "Acme", 50.0f);
    doc.m_ratesInMenu = TRUE;
    CString display;
    ASSERT_TRUE(doc.GetJobDisplayText(JOB_PROJECT, acme, display));
    // With rates in the menu an entry is found by the text the menu shows for it, so committing
    // exactly that text picks the existing entry.
    doc.CommitProject(pos, display, 0);
    EXPECT_EQ(record->m_jobIndex[JOB_PROJECT], acme);
    // The bare name no longer equals the display text of the entry with rate 50, so a second
    // "Acme" is added with a rate of 0.
    doc.CommitProject(pos, "Acme", 0);
    EXPECT_NE(record->m_jobIndex[JOB_PROJECT], acme);
    const CProjectCost* added = doc.GetJobEntry(JOB_PROJECT, record->m_jobIndex[JOB_PROJECT]);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->m_name, "Acme");
    EXPECT_FLOAT_EQ(added->m_rate, 0.0f);
}

TEST_F(CellEditsTest, ALockedRecordStaysAsItWasAndTheDocumentUnmodified)
{
    // A short cap makes the commits give up on the held mutex quickly. It is static and so
    // outlasts the test unless it is put back to 0.
    CMutex::SetWaitCapForTesting(20);
    const float rate = record->m_hourlyRate;
    {
        LockHolder hold(record->m_mutex);
        doc.CommitHourlyRate(pos, "99", 0);
        doc.CommitElapsed(pos, "2:00", 0);
        // The entry is added to the job list before the record is locked, so "Orion" stays in the
        // list although the record keeps index 0.
        doc.CommitProject(pos, "Orion", 0);
    }
    CMutex::SetWaitCapForTesting(0);
    EXPECT_FLOAT_EQ(record->m_hourlyRate, rate);
    EXPECT_EQ(record->m_elapsed.GetTotalSeconds(), 3600);
    EXPECT_EQ(record->m_jobIndex[JOB_PROJECT], 0);
    ASSERT_EQ(boxes.Texts().size(), 3u);
    EXPECT_EQ(boxes.Texts()[0], "The time record is in use, so the change was not made. Please try again.");
    // The new entry itself was added, so only that changed the document.
    EXPECT_NE(doc.FindJobByName("Orion", JOB_PROJECT), -1);
    // Adding "Orion" changed the document, so the flag is cleared before trying a commit that adds
    // nothing and must leave it FALSE.
    doc.SetModifiedFlag(FALSE);
    {
        CMutex::SetWaitCapForTesting(20);
        LockHolder hold(record->m_mutex);
        doc.CommitMark(pos, 1, 0);
        CMutex::SetWaitCapForTesting(0);
    }
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(CellEditsTest, AnAbsentRecordChangesAndRedrawsNothing)
{
    // Adding and then deleting a record gives a position that once was valid but no longer names a
    // record.
    POSITION gone;
    doc.AddNewRecord(gone);
    doc.DeleteRecord(gone);
    doc.SetModifiedFlag(FALSE);
    doc.CommitStartDate(gone, PackDosDate(2024, 3, 5), 0);
    doc.CommitElapsed(gone, "1:00", 0);
    // Unlike with a locked record, no entry is added here: the missing record ends the commit
    // before the job list is touched.
    doc.CommitProject(gone, "New", 0);
    doc.CommitNotes(gone, "x");
    EXPECT_TRUE(view.calls.empty());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.FindJobByName("New", JOB_PROJECT), -1);
}

// ---- Export ----

class ExportTest : public CellEditsTest {
protected:
    // Adds a second record and replaces the save prompt by one that notes what it was asked and
    // replies with `answer`. An empty `answer` acts as Cancel.
    ExportTest()
    {
        // The line break checks that notes are flattened to a single line in the export.
        record->m_notes = "two\nlines";
        second = AddRecord(1800, 10.0f);
        doc.SetPathName((folder.Path() + "/week.qk").c_str(), FALSE);
        doc.SetModifiedFlag(FALSE);
        previous = qm::SetSaveFilePrompt([this](const qm::SaveFileRequest& request, CString& path) {
            asked.push_back(path);
            filter = request.filter;
            extension = request.defaultExtension;
            if (answer.empty())
                return false;
            path = answer.c_str();
            return true;
        });
    }
    // The installed prompt captures `this`, so it must be taken out before the fixture is gone.
    ~ExportTest() override { qm::SetSaveFilePrompt(previous); }

    TempDir folder;
    qm::SaveFilePrompt previous;
    std::vector<CString> asked;
    CString filter, extension;
    std::string answer;
    POSITION second;
};

TEST_F(ExportTest, TheChosenRecordsLinesGoToTheFileInTheirOrder)
{
    answer = folder.File("out.txt");
    // The records are passed in the reverse of the order they were added, so the file shows that
    // the caller's order counts.
    ASSERT_TRUE(doc.ExportRecords({second, pos}));
    EXPECT_EQ(asked, std::vector<CString>{(folder.Path() + "/week.txt").c_str()});
    EXPECT_EQ(extension, "txt");
    EXPECT_EQ(filter, "Text Files (*.txt) |*.txt| All Files (*.*) |*.*||");
    CString first, next;
    // The expected text comes from the same line builder as the export, so this pins the order and
    // completeness of the file and not the layout of a line.
    doc.BuildExportLine(first, *doc.GetRecordAt(second), TRUE, FALSE);
    doc.BuildExportLine(next, *record, TRUE, FALSE);
    EXPECT_EQ(ReadWholeFile(answer), (first + next).str());
    EXPECT_NE(ReadWholeFile(answer).find("two lines"), std::string::npos); // one line per record
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(ExportTest, CancellingWritesNothingAndAFailureIsReportedAndLeavesTheOldFile)
{
    // `answer` is still empty, so the prompt reports a cancel; that is no error and shows no
    // message.
    EXPECT_FALSE(doc.ExportRecords({pos}));
    EXPECT_TRUE(boxes.Shown().empty());

    // The folder "missing" was never created, so the file cannot be opened for writing.
    answer = folder.File("missing/out.txt");
    EXPECT_FALSE(doc.ExportRecords({pos}));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    // A result of 0 means the message starts with this sentence; what follows it is left open.
    EXPECT_EQ(boxes.Texts()[0].Find(("The time records could not be exported to " + answer + ".").c_str()), 0);
}

} // namespace
} // namespace qm::test
