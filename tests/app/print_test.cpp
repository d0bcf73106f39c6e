// Printing the Time Table to a PDF file and reading the pages back.
#include <algorithm>
#include <string>

#include <QFile>
#include <QTest>

#include "PrintFixture.h"
#include "resources/ids/PrintPrefsDlg.h"
#include "resources/ids/commands.h"

namespace {

using PrintTest = PrintFixture;

// Adds a record of whole hours. The stop time is worked out from the new elapsed time, so that the
// two agree. The view is not told of these changes; the tests call Reload before they print.
CTimeRec* AddRecord(CLedgerlyDoc& doc, int hours, float rate, const char* notes = "", int mark = 0)
{
    POSITION pos;
    CTimeRec* r = doc.AddNewRecord(pos);
    r->m_elapsed = CTimeSpan(hours * 3600);
    r->m_stop = r->m_start + r->m_elapsed;
    r->m_hourlyRate = rate;
    r->m_notes = notes;
    r->m_mark = mark;
    return r;
}

// Empties the table before filling it from the document again. ASSERT_TRUE needs a function
// without a result and on failure leaves only this helper, so the calling test would go on.
void Reload(CFormDlg* view)
{
    view->ClearTable();
    ASSERT_TRUE(view->LoadTimeTable());
}

// Counts lines, not occurrences: a text found twice in one line counts once.
int CountContaining(const std::vector<std::string>& lines, const std::string& text)
{
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

// The lines of the page are the header, the column titles, five records from index 2 to 6, the
// totals at 7 and the page number at the end. The hours 1 to 5 add up to 15, which at $10.00 gives
// $150.00.
TEST_F(PrintTest, FiveRecordsOnOnePageWithHeaderPageNumberAndTotals)
{
    CFormDlg* view = NewDocument();
    CLedgerlyDoc* doc = view->GetTimeDocument();
    for (int i = 1; i <= 5; ++i)
        AddRecord(*doc, i, 10.0f);
    Reload(view);
    PrintActive();
    EXPECT_EQ(m_printDialogs, 1);
    const auto pages = PrintedPages();
    ASSERT_EQ(pages.size(), 1u) << (pages.empty() ? "" : pages[0]);
    const auto lines = TextLines(pages[0]);
    ASSERT_GE(lines.size(), 9u) << pages[0];
    EXPECT_EQ(lines[0], "Quilm1");
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the line begins with this text.
    EXPECT_EQ(lines[1].rfind("Start Date", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find("Paused"), std::string::npos);
    // The notes go on their own lines: no title over a column of them.
    EXPECT_EQ(lines[1].find("Notes"), std::string::npos);
    // The start date stands in the line of each record, which makes it a way to count the printed
    // records; several tests below rely on it.
    EXPECT_EQ(CountContaining(lines, "12/17/2003"), 5);
    EXPECT_NE(lines[2].find("$10.00"), std::string::npos) << lines[2];
    EXPECT_NE(lines[6].find("05:00"), std::string::npos) << lines[6];
    EXPECT_NE(lines[6].find("$50.00"), std::string::npos) << lines[6];
    EXPECT_EQ(lines[7].rfind("TOTAL", 0), 0u) << lines[7];
    EXPECT_NE(lines[7].find("15:00"), std::string::npos) << lines[7];
    EXPECT_NE(lines[7].find("$150.00"), std::string::npos) << lines[7];
    EXPECT_EQ(lines.back(), "Page 1");
    // Every Print goes through Print Preferences, whose OK marks the document modified.
    EXPECT_TRUE(doc->IsModified());
    // The page table is the job's only.
    EXPECT_TRUE(view->PageTable().empty());
}

TEST_F(PrintTest, TwelveRecordsOnTenLinePagesTakeTwoPagesWithTheTotalsOnTheSecond)
{
    CFormDlg* view = NewDocument();
    CLedgerlyDoc* doc = view->GetTimeDocument();
    for (int i = 1; i <= 12; ++i)
        AddRecord(*doc, 1, static_cast<float>(i));
    Reload(view);
    UsePageHolding(*doc, 10);
    PrintActive();
    // Confirms that the page really holds ten lines, without which the split checked below would
    // mean nothing.
    EXPECT_EQ(qm::app::LinesPerPage(view->PrintMetricsOfJob()), 10);
    const auto pages = PrintedPages();
    ASSERT_EQ(pages.size(), 2u);
    const auto first = TextLines(pages[0]);
    const auto second = TextLines(pages[1]);
    EXPECT_EQ(CountContaining(first, "12/17/2003"), 10);
    EXPECT_EQ(CountContaining(second, "12/17/2003"), 2);
    EXPECT_EQ(CountContaining(first, "TOTAL"), 0);
    EXPECT_EQ(CountContaining(second, "TOTAL"), 1);
    // Ten records fill the first page, so the first one after header and titles here is number
    // eleven.
    EXPECT_NE(second[2].find("$11.00"), std::string::npos) << second[2];
    EXPECT_EQ(first.back(), "Page 1");
    EXPECT_EQ(second.back(), "Page 2");
    // Header and column titles on every page.
    EXPECT_EQ(second[0], "Quilm1");
    EXPECT_EQ(second[1].rfind("Start Date", 0), 0u);
}

TEST_F(PrintTest, OnlyMarkedRecordsWhenPrintAllIsOff)
{
    CFormDlg* view = NewDocument();
    CLedgerlyDoc* doc = view->GetTimeDocument();
    AddRecord(*doc, 1, 10.0f, "", 0);
    AddRecord(*doc, 2, 10.0f, "second", 1);
    AddRecord(*doc, 3, 10.0f, "", 0);
    AddRecord(*doc, 4, 10.0f, "fourth", 1);
    // Set before Reload, so the table is filled and then printed with this choice already made.
    doc->m_printAll = FALSE;
    Reload(view);
    PrintActive();
    const auto pages = PrintedPages();
    ASSERT_EQ(pages.size(), 1u);
    const auto lines = TextLines(pages[0]);
    EXPECT_EQ(CountContaining(lines, "12/17/2003"), 2);
    // The marked records last 2 and 4 hours. A one-hour record in the output would mean that an
    // unmarked one was printed.
    EXPECT_EQ(CountContaining(lines, "01:00"), 0) << pages[0];
    EXPECT_EQ(CountContaining(lines, "second"), 1);
    EXPECT_EQ(CountContaining(lines, "fourth"), 1);
    // The totals are those of the marked records: 6 hours, $60.00.
    const auto total =
        std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("TOTAL", 0) == 0; });
    ASSERT_NE(total, lines.end());
    EXPECT_NE(total->find("06:00"), std::string::npos) << *total;
    EXPECT_NE(total->find("$60.00"), std::string::npos) << *total;
}

TEST_F(PrintTest, NotesOnTheNextLineAndInTheRecordLine)
{
    CFormDlg* view = NewDocument();
    CLedgerlyDoc* doc = view->GetTimeDocument();
    AddRecord(*doc, 1, 10.0f, "Soundings at the pier");
    AddRecord(*doc, 2, 10.0f);
    Reload(view);
    PrintActive();
    // The checked access throws if no page was printed, so the test fails instead of reading past
    // an empty list.
    auto lines = TextLines(PrintedPages().at(0));
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[2].find("Soundings"), std::string::npos) << lines[2];
    EXPECT_EQ(lines[3], "Soundings at the pier");
    EXPECT_NE(lines[4].find("02:00"), std::string::npos) << lines[4];

    // No Reload is needed after this: the second job takes the notes setting and the choice of
    // columns straight from the document.
    doc->m_notesNextLine = FALSE;
    PrintOnly(*doc, {START_DATE, ELAPSED_TIME, NOTES});
    PrintActive();
    lines = TextLines(PrintedPages().at(0));
    EXPECT_NE(lines[1].find("Notes"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("Soundings at the pier"), std::string::npos) << lines[2];
    EXPECT_NE(lines[3].find("02:00"), std::string::npos) << lines[3];
}

// The first record needs its own line and 25 for the notes, which is at least three pages of ten.
// The test does not fix where the pages break; it checks that no line is lost or printed twice.
TEST_F(PrintTest, RecordTallerThanAPageGoesOnOverTheNextPagesAndNoRecordIsLost)
{
    CFormDlg* view = NewDocument();
    CLedgerlyDoc* doc = view->GetTimeDocument();
    std::string notes;
    for (int i = 1; i <= 25; ++i)
        notes += "note line " + std::to_string(i) + (i < 25 ? "\n" : "");
    AddRecord(*doc, 1, 10.0f, notes.c_str());
    AddRecord(*doc, 2, 10.0f, "after the tall one");
    AddRecord(*doc, 3, 10.0f);
    Reload(view);
    UsePageHolding(*doc, 10);
    PrintActive();
    const auto pages = PrintedPages();
    ASSERT_GE(pages.size(), 3u);
    // Lines of all pages go into one list, because the notes may be divided at any point.
    std::vector<std::string> all;
    for (const auto& page : pages)
        for (const auto& line : TextLines(page))
            all.push_back(line);
    for (int i = 1; i <= 25; ++i)
        EXPECT_EQ(std::count(all.begin(), all.end(), "note line " + std::to_string(i)), 1) << i;
    EXPECT_EQ(CountContaining(all, "12/17/2003"), 3);
    EXPECT_EQ(CountContaining(all, "after the tall one"), 1);
    EXPECT_EQ(CountContaining(all, "TOTAL"), 1);
}

TEST_F(PrintTest, TotalsLineFollowsTheLastRecordAndItsNotes)
{
    CFormDlg* view = NewDocument();
    CLedgerlyDoc* doc = view->GetTimeDocument();
    AddRecord(*doc, 1, 10.0f);
    AddRecord(*doc, 2, 10.0f, "last notes\nsecond notes line");
    // Blank lines between records must not part the totals from the notes of the last record.
    doc->m_printBlankLine = TRUE;
    Reload(view);
    PrintActive();
    const auto lines = TextLines(PrintedPages().at(0));
    const auto total =
        std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("TOTAL", 0) == 0; });
    ASSERT_NE(total, lines.end());
    // Guards the two steps back from the totals below, which must not go past the start of the
    // list.
    ASSERT_GE(total - lines.begin(), 2);
    EXPECT_EQ(*(total - 1), "second notes line");
    EXPECT_EQ(*(total - 2), "last notes");
    EXPECT_NE(total->find("$30.00"), std::string::npos);
}

TEST_F(PrintTest, CancelledPrintPreferencesPrintsNothingAndChangesNothing)
{
    CFormDlg* view = NewDocument();
    CLedgerlyDoc* doc = view->GetTimeDocument();
    AddRecord(*doc, 1, 10.0f);
    Reload(view);
    // Cleared after the set-up, so that a set flag at the end could only come from the cancelled
    // command.
    doc->SetModifiedFlag(FALSE);
    // The answer is prepared first, because the command opens the dialog. It clears a check box
    // before cancelling, so there is a change that must be thrown away.
    m_script.Then([](QDialog& d) {
        qm::ui::SetCheck(d, qm::idc::printprefs::kTotals, false);
        qm::ui::ClickButton(d, IDCANCEL);
    });
    Main()->RouteCommand(qm::cmd::kFilePrint);
    Settle();
    EXPECT_EQ(m_printDialogs, 0);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(m_pdf)));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(doc->m_printTotals);
}

// Follows the choices through both stages: first the fields of the document after OK, then the
// printed page.
TEST_F(PrintTest, PrintPreferencesChoicesReachTheDocumentAndThePage)
{
    using namespace qm::idc::printprefs;
    CFormDlg* view = NewDocument();
    CLedgerlyDoc* doc = view->GetTimeDocument();
    AddRecord(*doc, 1, 10.0f, "", 0);
    AddRecord(*doc, 2, 10.0f, "", 1);
    doc->m_columnTitle[PROJECT] = "Job";
    Reload(view);
    m_script.Then([](QDialog& d) {
        // The dialog names the column by the title set in the document, not by its standard one.
        EXPECT_EQ(qm::ui::TextOf(d, RowOf(PROJECT).check), "Job");
        qm::ui::ClickButton(d, kPrintMarked);
        qm::ui::SetCheck(d, kTotals, false);
        qm::ui::ClickButton(d, kCustomHeader);
        qm::ui::TypeText(d, kCustomHeaderText, "Week 12");
        // A width of 0 takes the column off the page although it stays selected for printing, as
        // the checks on the document show.
        qm::ui::TypeText(d, RowOf(START_TIME).width, "0");
        qm::ui::ClickButton(d, IDOK);
    });
    Main()->RouteCommand(qm::cmd::kFilePrint);
    Settle();
    EXPECT_FALSE(doc->m_printAll);
    EXPECT_FALSE(doc->m_printTotals);
    EXPECT_TRUE(doc->m_customHeader);
    EXPECT_EQ(doc->GetPrintHeaderText(), CString("Week 12"));
    EXPECT_EQ(doc->GetColumnPrintWidth(START_TIME), 0);
    EXPECT_TRUE(doc->GetColumnPrint(START_TIME));
    const auto lines = TextLines(PrintedPages().at(0));
    EXPECT_EQ(lines[0], "Week 12");
    EXPECT_EQ(lines[1].find("Start Time"), std::string::npos) << lines[1];
    EXPECT_EQ(CountContaining(lines, "12/17/2003"), 1);
    EXPECT_EQ(CountContaining(lines, "TOTAL"), 0);
    // The marked record has 2 hours; finding them in the first line under the titles shows that
    // the unmarked one was skipped.
    EXPECT_NE(lines[2].find("02:00"), std::string::npos) << lines[2];
}

TEST_F(PrintTest, CancelledPrintDialogPrintsNothing)
{
    CFormDlg* view = NewDocument();
    AddRecord(*view->GetTimeDocument(), 1, 10.0f);
    Reload(view);
    // Only the second dialog is refused here. The job gets past Print Preferences, so the print
    // dialog is counted once, yet no file may appear and no page table may remain.
    m_acceptPrintDialog = false;
    PrintActive();
    EXPECT_EQ(m_printDialogs, 1);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(m_pdf)));
    EXPECT_TRUE(view->PageTable().empty());
}

TEST_F(PrintTest, EmptyDocumentPrintsOnePageWithHeaderAndTitles)
{
    NewDocument();
    PrintActive();
    const auto pages = PrintedPages();
    ASSERT_EQ(pages.size(), 1u);
    const auto lines = TextLines(pages[0]);
    // Header, titles and page number make three lines. Totals are printed by default, but without
    // a record there is no line for them.
    ASSERT_EQ(lines.size(), 3u) << pages[0];
    EXPECT_EQ(lines[0], "Quilm1");
    EXPECT_EQ(lines[1].rfind("Start Date", 0), 0u);
    EXPECT_EQ(lines[2], "Page 1");
}

// Header, titles and totals are switched off and there are no records, so nothing is left to draw.
// The message does not stop the job: one page still comes out.
TEST_F(PrintTest, NothingSelectedShowsItsMessageAndStillPrintsThePage)
{
    CFormDlg* view = NewDocument();
    CLedgerlyDoc* doc = view->GetTimeDocument();
    doc->m_printPageHeader = FALSE;
    doc->m_printColumnNames = FALSE;
    doc->m_printTotals = FALSE;
    PrintActive();
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0], "No Column Data, Header, Column Titles or Totals were selected to be printed.");
    EXPECT_EQ(PrintedPages().size(), 1u);
}

TEST_F(PrintTest, CustomHeaderAndCustomColumnTitleAndCutJobName)
{
    CFormDlg* view = NewDocument();
    CLedgerlyDoc* doc = view->GetTimeDocument();
    const int project =
        doc->AddJobEntry(0, CProjectCost("Harbour survey of the north pier", 0.0f, TRUE, CString(), FALSE, 0, 0));
    CTimeRec* r = AddRecord(*doc, 1, 10.0f);
    // A record refers to its job by index, so the entry must be added first and the index it
    // returned stored here.
    r->m_jobIndex[0] = static_cast<WORD>(project);
    doc->SetPrintHeaderText("Invoice 17");
    doc->m_columnTitle[PROJECT] = "Job";
    doc->SetColumnPrintWidth(PROJECT, 10);
    PrintOnly(*doc, {START_DATE, PROJECT, CHARGE});
    Reload(view);
    PrintActive();
    const auto lines = TextLines(PrintedPages().at(0));
    EXPECT_EQ(lines[0], "Invoice 17");
    EXPECT_NE(lines[1].find("Job"), std::string::npos);
    EXPECT_EQ(lines[1].find("Project"), std::string::npos);
    // The width of 10 cuts the name after ten characters, "Harbour su". The next check looks for
    // the eleventh, which must be gone.
    EXPECT_NE(lines[2].find("Harbour su"), std::string::npos) << lines[2];
    EXPECT_EQ(lines[2].find("Harbour sur"), std::string::npos) << lines[2];
}

TEST_F(PrintTest, PrintCommandsReachTheJobFromKeysAndToolBar)
{
    CFormDlg* view = NewDocument();
    // One prepared answer for each of the two print commands below; both open Print Preferences.
    AcceptPrintPreferences();
    AcceptPrintPreferences();
    QTest::keyClick(Main(), Qt::Key_P, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(m_printDialogs, 1);
    // The tool bar has a print command of its own, which must lead to the same job as the key.
    Main()->RouteCommand(qm::cmd::kPrintButton, view->GetChildFrame());
    Settle();
    EXPECT_EQ(m_printDialogs, 2);
    // A state that was never set counts as disabled here, so the commands must have been enabled
    // expressly.
    EXPECT_TRUE(Main()->QueryCommandState(qm::cmd::kFilePrint).m_enabled.value_or(false));
    EXPECT_TRUE(Main()->QueryCommandState(qm::cmd::kFilePrintPreview).m_enabled.value_or(false));
}

} // namespace
