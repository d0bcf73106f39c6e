// Timing from the Time Table: F4 and F5, the ticks of timer 10 and what they redraw, the titles
// and totals by totals mode, the status light, the document's popup, the budget display and the
// timer interaction between documents.
#include <functional>

#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include "TimeTableFixture.h"
#include "app/TimerPictures.h"
#include "platform/base/LogFont.h"
#include "platform/datatable/DataTableProtocol.h"
#include "platform/ui/CommandActions.h"
#include "resources/ids/commands.h"

namespace {

using TimerTest = TimeTableFixture;

// A row without a font of its own counts as not bold.
bool IsBold(CFormDlg* view, int row)
{
    const LOGFONT* font = TimeTableFixture::Core(view).RowFont(row);
    return font && font->lfWeight >= FW_BOLD;
}

std::string LabelText(CFormDlg* view, UINT id)
{
    auto* label = qobject_cast<QLabel*>(view->Control(id));
    return label ? label->text().toStdString() : std::string("<none>");
}

std::string CaptionText(CFormDlg* view, UINT id)
{
    auto* box = qobject_cast<QGroupBox*>(view->Control(id));
    return box ? box->title().toStdString() : std::string("<none>");
}

// The tests index this list by position: 0 is the totals caption, 1 the total, 3 Start, Stop or
// Restart, and 4 Pause or Resume. Separators are kept as "-" because they hold positions too.
// Without a popup the list is empty and must not be indexed.
QStringList PopupTexts(CFormDlg* view)
{
    QStringList texts;
    if (QMenu* popup = view->DocumentPopup())
        for (QAction* action : popup->actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Adds two helpers that drive time by hand. The tests move the fixture's clock and fire its timers
// themselves, so no test waits for real seconds.
class TimerTestBase : public TimerTest {
protected:
    void Tick(CFormDlg* view, int seconds)
    {
        // The clock moves first and the timer then fires once, however long the jump: Tick(view,
        // 61) is a single tick that finds 61 seconds gone.
        m_clock.Advance(seconds);
        ASSERT_TRUE(m_timers->Fire(*view, CFormDlg::kTimerId));
    }
    // Writes a mark into the grid's Notes cell but not into the record. Redrawing the row puts the
    // record's empty notes over it, so a mark that is still there proves the row was not redrawn.
    void PutSentinel(CFormDlg* view, int row)
    {
        CDataTable* grid = view->GetDataTable();
        // The value message carries no row or column, so the cell must be made current first.
        grid->SendTableMessage(DTBM_SETCURCELL, static_cast<WPARAM>(ColumnOf(view, "NOTES")), row);
        grid->SendTableMessage(DTBM_SETCELLVALUE, 0, reinterpret_cast<LPARAM>("sentinel"));
    }
};

TEST_F(TimerTestBase, F4StartsABoldRunningRowTicksAdvanceItF5PausesAndF4Stops)
{
    CFormDlg* view = NewDocument();
    CLedgerlyDoc* doc = view->GetTimeDocument();
    EXPECT_EQ(view->StatusPicture(), static_cast<int>(qm::app::kLightStopped));

    QTest::keyClick(Main(), Qt::Key_F4);
    ASSERT_EQ(view->GetRowCount(), 1);
    EXPECT_FALSE(doc->IsTimerStopped());
    EXPECT_TRUE(IsBold(view, 0));
    EXPECT_TRUE(m_timers->IsRunning(*view, CFormDlg::kTimerId));
    EXPECT_EQ(m_timers->Period(*view, CFormDlg::kTimerId), 1000u);
    EXPECT_EQ(view->StatusPicture(), static_cast<int>(qm::app::kLightRunning));
    EXPECT_EQ(PopupTexts(view)[3].toStdString(), "Stop");

    Tick(view, 61);
    // Elapsed time is rounded up to whole minutes, so 61 seconds show as 00:02.
    EXPECT_EQ(Cell(view, 0, "ELAPSED_TIME"), "00:02");
    EXPECT_EQ(LabelText(view, 112), "00:02");
    EXPECT_EQ(Main()->windowTitle().toStdString(), "00:02 - Quilm1 - Quillmark");
    EXPECT_EQ(PopupTexts(view)[1].toStdString(), "00:02");
    EXPECT_TRUE(m_timers->IsRunning(*view, CFormDlg::kTimerId));

    // The keys work while the Time Table has the focus, too.
    QTest::keyClick(view->GridWidget(), Qt::Key_F5);
    EXPECT_TRUE(doc->IsTimerPaused());
    EXPECT_EQ(view->StatusPicture(), static_cast<int>(qm::app::kLightPaused));
    EXPECT_EQ(PopupTexts(view)[4].toStdString(), "Resume");
    // Paused: the totals stay, the row follows the paused minutes.
    Tick(view, 120);
    // The 120 seconds go to the paused time alone: the paused cell reads 00:02, and the elapsed
    // time stays at its 61 seconds.
    EXPECT_EQ(LabelText(view, 112), "00:02");
    EXPECT_EQ(Cell(view, 0, "PAUSED_TIME"), "00:02");
    EXPECT_EQ(Cell(view, 0, "ELAPSED_TIME"), "00:02");

    QTest::keyClick(Main(), Qt::Key_F5);
    EXPECT_FALSE(doc->IsTimerPaused());
    EXPECT_EQ(view->StatusPicture(), static_cast<int>(qm::app::kLightRunning));
    Tick(view, 60);
    // Running time is now 61 + 60 = 121 seconds, which rounds up to 00:03. Had the pause been
    // counted, it would read 00:05.
    EXPECT_EQ(Cell(view, 0, "ELAPSED_TIME"), "00:03");

    QTest::keyClick(Main(), Qt::Key_F4);
    EXPECT_TRUE(doc->IsTimerStopped());
    EXPECT_FALSE(IsBold(view, 0));
    EXPECT_FALSE(m_timers->IsRunning(*view, CFormDlg::kTimerId));
    EXPECT_EQ(view->StatusPicture(), static_cast<int>(qm::app::kLightStopped));
    EXPECT_EQ(PopupTexts(view)[3].toStdString(), "Start");
    // Mode 0 with the timer stopped shows one blank.
    EXPECT_EQ(LabelText(view, 112), " ");
}

TEST_F(TimerTestBase, ATickRedrawsOnlyWhenTheShownValueChangedAndOnlyTheActiveRow)
{
    CFormDlg* view = NewDocument();
    CLedgerlyDoc* doc = view->GetTimeDocument();
    POSITION pos;
    CTimeRec* other = doc->AddNewRecord(pos);
    ASSERT_TRUE(view->UpdateTableRow(other, FALSE, pos, -2, FALSE));
    view->StartStop();
    ASSERT_EQ(view->GetRowCount(), 2);
    // The row is found through the record's position, not assumed. With exactly two rows, 1 -
    // active is the other one.
    const int active = view->FindRecordRow(doc->GetActivePos());
    const int still = 1 - active;
    // The first tick shows the new record's minute.
    Tick(view, 10);
    EXPECT_EQ(Cell(view, active, "ELAPSED_TIME"), "00:01");
    PutSentinel(view, active);
    PutSentinel(view, still);

    // Rounded up to whole minutes: 20 seconds later the shown elapsed time is the same.
    Tick(view, 20);
    EXPECT_EQ(Cell(view, active, "NOTES"), "sentinel");
    // The running time goes from 10 to 30 to 75 seconds. The first two both round up to 00:01, so
    // the mark stays; 75 gives 00:02 and the row is redrawn.
    Tick(view, 45);
    EXPECT_EQ(Cell(view, active, "ELAPSED_TIME"), "00:02");
    EXPECT_EQ(Cell(view, active, "NOTES"), "");
    EXPECT_EQ(Cell(view, still, "NOTES"), "sentinel");

    // Without rounding every second shows.
    doc->m_roundingMode = 0;
    // The last redraw wiped the mark, so it is set again before the next tick.
    PutSentinel(view, active);
    Tick(view, 1);
    EXPECT_EQ(Cell(view, active, "NOTES"), "");
    EXPECT_EQ(Cell(view, still, "NOTES"), "sentinel");

    // A tick that finds the timer stopped kills it.
    doc->StopActiveRecord();
    Tick(view, 1);
    EXPECT_FALSE(m_timers->IsRunning(*view, CFormDlg::kTimerId));
}

TEST_F(TimerTestBase, F4WithOneRowSelectedRestartsThatRecord)
{
    CFormDlg* view = NewDocument();
    CLedgerlyDoc* doc = view->GetTimeDocument();
    for (int i = 0; i < 2; ++i) {
        POSITION pos;
        CTimeRec* r = doc->AddNewRecord(pos);
        view->UpdateTableRow(r, FALSE, pos, -2, FALSE);
    }
    view->GetDataTable()->SendTableMessage(DTBM_SELECTROW, 1, 1);
    // The row was selected by a message to the grid, so the popup is brought up to date by hand
    // before it is read.
    view->UpdateStateDisplay();
    EXPECT_EQ(PopupTexts(view)[3].toStdString(), "Restart");
    // The position is taken before the restart, to show that the same record becomes active and
    // not a new one in its place.
    const POSITION second = view->GetRowRecordPos(1);
    // Five minutes pass between the record's stop and its restart; they appear below as 00:05
    // paused.
    m_clock.Advance(300);
    QTest::keyClick(Main(), Qt::Key_F4);
    EXPECT_EQ(view->GetRowCount(), 2);
    EXPECT_EQ(doc->GetActivePos(), second);
    EXPECT_TRUE(IsBold(view, 1));
    EXPECT_FALSE(IsBold(view, 0));
    // The gap since it stopped counts as paused.
    EXPECT_EQ(Cell(view, 1, "PAUSED_TIME"), "00:05");

    // Two rows selected: a new record starts instead.
    QTest::keyClick(Main(), Qt::Key_F4);
    // The timer was stopped just before this. F4 with both rows selected has no single record to
    // restart, so a third row appears.
    view->GetDataTable()->SendTableMessage(DTBM_SELECTALL, 1, 0);
    QTest::keyClick(Main(), Qt::Key_F4);
    EXPECT_EQ(view->GetRowCount(), 3);
}

TEST_F(TimerTestBase, TitlesAndTotalsFollowTheTotalsMode)
{
    CFormDlg* view = NewDocument();
    CLedgerlyDoc* doc = view->GetTimeDocument();
    POSITION pos;
    CTimeRec* done = doc->AddNewRecord(pos);
    // One finished hour at 10 an hour. The stop time is moved along so that it still equals start
    // plus elapsed.
    done->m_elapsed = CTimeSpan(3600);
    done->m_stop = done->m_start + done->m_elapsed;
    done->m_hourlyRate = 10.0f;
    view->UpdateTableRow(done, FALSE, pos, -2, FALSE);
    view->StartStop();
    Tick(view, 120);

    doc->SetTotalsMode(1);
    // The tests call UpdateTitles after each change of mode, before they read captions, labels or
    // the popup.
    view->UpdateTitles();
    EXPECT_EQ(CaptionText(view, 297), "Total All Time:");
    EXPECT_EQ(CaptionText(view, 299), "Total All Expense:");
    // The finished 01:00 and the running 00:02 add up to 01:02. The charge of $10.00 comes from
    // the finished hour alone.
    EXPECT_EQ(LabelText(view, 112), "01:02");
    EXPECT_EQ(LabelText(view, 113), "$10.00");
    EXPECT_EQ(Main()->windowTitle().toStdString(), "01:02 - Quilm1 - Quillmark");
    EXPECT_EQ(PopupTexts(view)[0].toStdString(), "Total All Time:");

    // Nothing marked: the formatted zero total.
    doc->SetTotalsMode(2);
    view->UpdateTitles();
    EXPECT_EQ(CaptionText(view, 298), "Total Mark Charge:");
    // An empty total in this mode is a formatted 00:00 and goes into the window title. Mode 0 with
    // the timer stopped gives a blank instead, and the title has no total.
    EXPECT_EQ(LabelText(view, 112), "00:00");
    EXPECT_EQ(Main()->windowTitle().toStdString(), "00:00 - Quilm1 - Quillmark");

    doc->SetTotalsMode(0);
    view->UpdateTitles();
    EXPECT_EQ(CaptionText(view, 297), "Total Active Time:");
    EXPECT_EQ(LabelText(view, 112), "00:02");

    // A minimized window shows the running total in its caption; restored, its title alone.
    CChildFrame* frame = view->GetChildFrame();
    // The child's caption is rebuilt by UpdateTitles, so it is called after each change of the
    // window's state.
    frame->showMinimized();
    view->UpdateTitles();
    EXPECT_EQ(frame->windowTitle().toStdString(), "Quilm1 - 00:02");
    frame->showNormal();
    view->UpdateTitles();
    EXPECT_EQ(frame->windowTitle().toStdString(), "Quilm1");

    view->StartStop();
    view->UpdateTitles();
    EXPECT_EQ(Main()->windowTitle().toStdString(), "Quilm1 - Quillmark");
}

// Every path that writes the main window's caption gives the same form: "title - Quillmark",
// with the running total in front while one shows.
TEST_F(TimerTestBase, TheMainWindowCaptionReadsTheSameOnEveryPath)
{
    CFormDlg* view = NewDocument();
    CLedgerlyDoc* doc = view->GetTimeDocument();
    // The steps build on each other and must keep their order: each acts on the state the one
    // before left. The captions after "started" still show no total, since the first tick brings
    // it.
    const struct {
        const char* step;
        std::function<void()> act;
        const char* main;
        const char* child;
    } cases[] = {
        {"new document, no rows", [] {}, "Quilm1 - Quillmark", "Quilm1"},
        {"started", [&] { QTest::keyClick(Main(), Qt::Key_F4); }, "Quilm1 - Quillmark", "Quilm1"},
        {"a tick", [&] { Tick(view, 61); }, "00:02 - Quilm1 - Quillmark", "Quilm1"},
        {"stopped", [&] { QTest::keyClick(Main(), Qt::Key_F4); }, "Quilm1 - Quillmark", "Quilm1"},
        {"renamed", [&] { doc->SetTitle("Renamed"); }, "Renamed - Quillmark", "Renamed"},
        {"framework refresh", [&] { Main()->OnUpdateFrameTitle(); }, "Renamed - Quillmark", "Renamed"},
        {"restarted",
         [&] {
             // F4 starts a new record here: 60 seconds give 00:01, whereas going on with the old
             // 61 seconds would give 00:03.
             QTest::keyClick(Main(), Qt::Key_F4);
             Tick(view, 60);
         },
         "00:01 - Renamed - Quillmark", "Renamed"},
        {"renamed while running", [&] { doc->SetTitle("Again"); }, "00:01 - Again - Quillmark", "Again"},
    };
    for (const auto& c : cases) {
        c.act();
        EXPECT_EQ(Main()->windowTitle().toStdString(), c.main) << c.step;
        EXPECT_EQ(view->GetChildFrame()->windowTitle().toStdString(), c.child) << c.step;
        // The popup carries the title the main frame finds it by.
        EXPECT_EQ(view->DocumentPopup()->title().toStdString(), c.child) << c.step;
    }
    QTest::keyClick(Main(), Qt::Key_F4);
    // With the flag cleared, closing has no changes to ask about, and the caption falls back to
    // the program's name.
    doc->SetModifiedFlag(FALSE);
    Main()->RouteCommand(qm::cmd::kFileClose);
    Settle();
    EXPECT_EQ(Main()->windowTitle().toStdString(), "Quillmark");
}

TEST_F(TimerTestBase, TheBudgetDisplayTurnsRedWhenABudgetIsPassed)
{
    CFormDlg* view = NewDocument();
    CLedgerlyDoc* doc = view->GetTimeDocument();
    doc->m_budgetShow = TRUE;
    // The arguments are days, hours, minutes and seconds, so the time budget is two minutes. It is
    // passed soon, while the charge budget of 100 stays far off.
    doc->m_timeBudget = COleDateTimeSpan(0, 0, 2, 0);
    doc->m_chargeBudget = COleCurrency(100, 0);
    view->ShowBudgetArea(TRUE);
    // Asks whether the control would show if the form did, so the answer does not depend on the
    // window being on screen.
    EXPECT_TRUE(view->Control(330)->isVisibleTo(view->Form()));
    view->StartStop();
    doc->GetActiveRecord()->m_hourlyRate = 60.0f;
    Tick(view, 60);
    EXPECT_EQ(LabelText(view, 327), "1");
    // One minute of the two is 50%. The next tick brings the time to three minutes, or 150%, which
    // is past the budget.
    EXPECT_EQ(LabelText(view, 331), "50%");
    EXPECT_FALSE(view->Control(330)->property("overBudget").toBool());

    Tick(view, 120);
    EXPECT_EQ(LabelText(view, 330), "00:03");
    EXPECT_EQ(LabelText(view, 331), "150%");
    EXPECT_TRUE(view->Control(330)->property("overBudget").toBool());
    EXPECT_TRUE(view->Control(331)->property("overBudget").toBool());
    EXPECT_TRUE(view->Control(330)->styleSheet().contains("255, 0, 0"));
    // Each budget is judged by itself: three minutes at 60 an hour charge $3 of 100, so the charge
    // figures stay as they were while the time figures turn red.
    EXPECT_FALSE(view->Control(328)->property("overBudget").toBool());

    // Hiding the budget moves the grid up to its placeholder; hiding again changes nothing.
    view->ShowBudgetArea(FALSE);
    // Controls 198 and 199 mark the two places for the grid's top edge: 198 with the budget
    // hidden, 199 with it shown.
    EXPECT_EQ(view->GridWidget()->geometry().top(), view->Control(198)->geometry().top());
    EXPECT_FALSE(view->Control(330)->isVisibleTo(view->Form()));
    view->ShowBudgetArea(TRUE);
    EXPECT_EQ(view->GridWidget()->geometry().top(), view->Control(199)->geometry().top());
}

TEST_F(TimerTestBase, ThePopupHasItsEightItemsAndGoesWithTheDocument)
{
    CFormDlg* view = NewDocument();
    EXPECT_EQ(PopupTexts(view), (QStringList{"Total Active Time:", " ", "-", "Start", "Pause", "-",
                                             "Edit Active Time Record.", "Set as Active Document"}));
    QMenu* popup = view->DocumentPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->title().toStdString(), "Quilm1");
    EXPECT_TRUE(Main()->DocumentsMenu()->actions().contains(popup->menuAction()));
    // Its Start item runs this document's timer.
    const UINT base = view->GetPopupCommandBase();
    // The popup's commands are numbered from this base, so a base of 0 would send the commands
    // below to the wrong place.
    ASSERT_NE(base, 0u);
    // Base + 1 is one command that toggles: sent while stopped it starts the timer, sent again it
    // stops it.
    Main()->OnSysCommand(base + 1);
    EXPECT_FALSE(view->GetTimeDocument()->IsTimerStopped());
    Main()->OnSysCommand(base + 1);
    EXPECT_TRUE(view->GetTimeDocument()->IsTimerStopped());

    view->GetTimeDocument()->SetModifiedFlag(FALSE);
    view->GetChildFrame()->close();
    Settle();
    EXPECT_TRUE(Main()->DocumentsMenu()->actions().isEmpty());
}

// An interaction option and the state it must leave the first document in once the second has
// started.
struct InteractionCase {
    int option;
    bool firstStopped;
    bool firstPaused;
};

class TimerInteractionTest : public TimerTestBase, public ::testing::WithParamInterface<InteractionCase> {};

TEST_P(TimerInteractionTest, StartingAnotherDocumentPausesOrStopsTheRunningOne)
{
    const InteractionCase c = GetParam();
    // Set before any timer is started, so that every start below runs under the option being
    // tested.
    m_app->m_timerInteractOption = c.option;
    // Four documents in different states: one started and then paused, one never started, one
    // running, and one whose start puts the option to work. The first two must come out unchanged
    // under each option.
    CFormDlg* paused = NewDocument();
    CFormDlg* idle = NewDocument();
    CFormDlg* first = NewDocument();
    CFormDlg* second = NewDocument();
    paused->StartStop();
    paused->PauseResume();
    first->StartStop();
    second->StartStop();
    EXPECT_TRUE(idle->GetTimeDocument()->IsTimerStopped());
    // The comparison with FALSE turns the BOOL into a bool, so that it can be compared with the
    // expected bool.
    EXPECT_EQ(first->GetTimeDocument()->IsTimerStopped() != FALSE, c.firstStopped);
    EXPECT_EQ(first->GetTimeDocument()->IsTimerPaused() != FALSE, c.firstPaused);
    // A paused document stays as it was.
    EXPECT_TRUE(paused->GetTimeDocument()->IsTimerPaused());
    EXPECT_FALSE(paused->GetTimeDocument()->IsTimerStopped());
    EXPECT_FALSE(second->GetTimeDocument()->IsTimerStopped());
    if (c.firstStopped) {
        // A document stopped from outside must also tidy its own view: the row loses its bold font
        // and its timer ends.
        EXPECT_FALSE(IsBold(first, 0));
        EXPECT_FALSE(m_timers->IsRunning(*first, CFormDlg::kTimerId));
    }
    // Pausing never reaches the other documents.
    if (c.option == 1) {
        // The first document is already paused by the second one's start, so pausing the second
        // must neither resume it nor change it otherwise.
        second->PauseResume();
        EXPECT_TRUE(first->GetTimeDocument()->IsTimerPaused());
        // Resuming the first pauses the second... which already is: nothing else changes.
        first->PauseResume();
        EXPECT_FALSE(first->GetTimeDocument()->IsTimerPaused());
        EXPECT_TRUE(second->GetTimeDocument()->IsTimerPaused());
    }
}

// Option 0 leaves the running document alone, 1 pauses it without stopping it, and 2 stops it,
// after which it does not count as paused.
INSTANTIATE_TEST_SUITE_P(Options, TimerInteractionTest,
                         ::testing::Values(InteractionCase{0, false, false}, InteractionCase{1, false, true},
                                           InteractionCase{2, true, false}));

} // namespace
