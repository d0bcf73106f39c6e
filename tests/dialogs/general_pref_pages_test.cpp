// The General Preferences pages, each in a sheet of its own: what they show, what they give back
// on OK, and the refusals of the Misc page.
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include "dialogs/CPrefAdjust.h"
#include "dialogs/CPrefAutoSave.h"
#include "dialogs/CPrefCompact.h"
#include "dialogs/CPrefStartup.h"
#include "dialogs/CPrefTimer.h"
#include "platform/ui/CPropertySheet.h"
#include "platform/ui/DialogScript.h"
#include "resources/ids/PrefAdjust.h"
#include "resources/ids/PrefAutoSave.h"
#include "resources/ids/PrefCompact.h"
#include "resources/ids/PrefStartup.h"
#include "resources/ids/PrefTimer.h"
#include "support/MessageBoxRecorder.h"

namespace {

using qm::ui::ClickButton;
using qm::ui::DialogControl;
using qm::ui::IsChecked;
using qm::ui::TextOf;

// Drives a page through a modal sheet. A test fills the page's members, queues a step on m_script,
// then calls Run; the step acts on the open dialog while Run is blocked, and the test reads the
// members once Run returns. The step has to be queued first, since the test function itself gets
// no control until the sheet closes.
class GeneralPrefPagesTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Checked here rather than in the tests, because TearDown also runs for a test that an
        // ASSERT ended early.
        EXPECT_EQ(m_script.Unscripted(), 0);
        EXPECT_EQ(m_script.LeftOpen(), 0);
    }

    // Runs page alone in a sheet without Apply, as General Preferences does.
    INT_PTR Run(CPropertyPage& page)
    {
        // The sheet lives only for this call, but the page belongs to the caller, so its members
        // can still be read after the sheet is gone.
        CPropertySheet sheet("Quillmark Preferences");
        sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
        sheet.AddPage(&page);
        return sheet.DoModal();
    }

    qm::ui::DialogScript m_script;
    qm::test::MessageBoxRecorder m_boxes;
};

// ---- Misc

void FillMisc(CPrefAutoSave& page, BOOL autoSave, UINT minutes, int recentFiles)
{
    page.m_autoSave = autoSave;
    page.m_autoSaveMinutes = minutes;
    page.m_deleteConfirm = TRUE;
    page.m_mruCount = recentFiles;
}

TEST_F(GeneralPrefPagesTest, MiscShowsItsValuesAndGivesBackTheEdits)
{
    using namespace qm::idc::prefautosave;
    CPrefAutoSave page;
    page.m_autoSave = FALSE;
    page.m_autoSaveMinutes = 15;
    page.m_deleteConfirm = TRUE;
    page.m_mruCount = 6;
    m_script.Then([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Quillmark Preferences");
        EXPECT_FALSE(IsChecked(d, kAutoSave));
        EXPECT_EQ(TextOf(d, kAutoSaveMinutes), "15");
        EXPECT_TRUE(IsChecked(d, kDeleteConfirm));
        EXPECT_EQ(TextOf(d, kRecentFiles), "6");
        // The box stays enabled whether or not auto-save is on.
        EXPECT_TRUE(qm::ui::IsControlEnabled(d, kAutoSaveMinutes));
        qm::ui::SetCheck(d, kAutoSave, true);
        // 1440 is the highest interval accepted, so the edit also shows that the limit is
        // inclusive.
        qm::ui::TypeText(d, kAutoSaveMinutes, "1440");
        qm::ui::SetCheck(d, kDeleteConfirm, false);
        ClickButton(d, IDOK);
    });
    EXPECT_EQ(Run(page), IDOK);
    EXPECT_TRUE(page.m_autoSave);
    EXPECT_EQ(page.m_autoSaveMinutes, 1440u);
    EXPECT_FALSE(page.m_deleteConfirm);
    EXPECT_EQ(page.m_mruCount, 6);
    EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(GeneralPrefPagesTest, MiscRefusesAnIntervalOutsideZeroTo1440)
{
    using namespace qm::idc::prefautosave;
    // A number past the limit gets one message and text that isn't a number from zero up gets the
    // other: 1441 is one too many, while -1, an empty box and ten share the positive integer
    // message.
    struct Case {
        const char* typed;
        const char* message;
    };
    for (const Case& c :
         {Case{"1441", "Please enter an integer between 0 and 1440."}, Case{"-1", "Please enter a positive integer."},
          Case{"", "Please enter a positive integer."}, Case{"ten", "Please enter a positive integer."}}) {
        // The recorder is shared by the four passes; without this the count of one below would
        // fail from the second pass on.
        m_boxes.Clear();
        CPrefAutoSave page;
        FillMisc(page, TRUE, 15, 4);
        m_script.Then([&](QDialog& d) {
            qm::ui::TypeText(d, kAutoSaveMinutes, c.typed);
            ClickButton(d, IDOK); // refused: the sheet stays open
            EXPECT_EQ(qm::ui::FocusedControlId(d), kAutoSaveMinutes) << c.typed;
            ASSERT_TRUE(qm::ui::RunningDialog() != nullptr);
            qm::ui::PressKey(d, Qt::Key_Escape);
        });
        EXPECT_EQ(Run(page), IDCANCEL) << c.typed;
        ASSERT_EQ(m_boxes.Texts().size(), 1u) << c.typed;
        EXPECT_EQ(m_boxes.Texts()[0], c.message);
    }
}

TEST_F(GeneralPrefPagesTest, MiscCheckingAutoSaveSelectsTheMinutesForTyping)
{
    using namespace qm::idc::prefautosave;
    CPrefAutoSave page;
    FillMisc(page, FALSE, 30, 4);
    m_script.Then([](QDialog& d) {
        qm::ui::SetCheck(d, kAutoSave, true);
        EXPECT_EQ(qm::ui::FocusedControlId(d), kAutoSaveMinutes);
        auto* edit = qobject_cast<QLineEdit*>(DialogControl(d, kAutoSaveMinutes));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->selectedText(), "30");
        // Unchecking leaves the focus and the text alone.
        qm::ui::SetCheck(d, kAutoSave, false);
        EXPECT_EQ(TextOf(d, kAutoSaveMinutes), "30");
        EXPECT_NE(qm::ui::FocusedControlId(d), kAutoSaveMinutes);
        // A refused interval is reported by the click as well.
        qm::ui::TypeText(d, kAutoSaveMinutes, "2000");
        // Checking validates the minutes as well as moving to them: 2000 is over 1440, which gives
        // the one message counted below. Cancel skips the validation, or there would be a second.
        qm::ui::SetCheck(d, kAutoSave, true);
        ClickButton(d, IDCANCEL);
    });
    EXPECT_EQ(Run(page), IDCANCEL);
    ASSERT_EQ(m_boxes.Texts().size(), 1u);
    EXPECT_EQ(m_boxes.Texts()[0], "Please enter an integer between 0 and 1440.");
}

TEST_F(GeneralPrefPagesTest, MiscRecentFileCountMovesOnlyByTheArrowsBetween4And9)
{
    using namespace qm::idc::prefautosave;
    CPrefAutoSave page;
    FillMisc(page, FALSE, 0, 8);
    m_script.Then([](QDialog& d) {
        auto* spin = qobject_cast<QSpinBox*>(DialogControl(d, kRecentFiles));
        ASSERT_NE(spin, nullptr);
        spin->setFocus();
        auto* edit = spin->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        // With the 8 selected, an editable box would change to 5, a value in range. Without the
        // selection the text would become longer and out of range, and could be refused for that
        // reason, which would prove nothing about read-only.
        edit->selectAll();
        QTest::keyClicks(edit, "5"); // read-only: typing changes nothing
        EXPECT_EQ(TextOf(d, kRecentFiles), "8");
        // The first press goes from 8 to 9 and the other three have no effect: the count stops at
        // the top and doesn't wrap.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(spin, Qt::Key_Up);
        EXPECT_EQ(TextOf(d, kRecentFiles), "9");
        // Five presses lead from 9 to 4; the last three have no effect.
        for (int i = 0; i < 8; ++i)
            QTest::keyClick(spin, Qt::Key_Down);
        EXPECT_EQ(TextOf(d, kRecentFiles), "4");
        // Ends on 5, which is neither the starting 8 nor an end of the range, so the value read
        // after OK must come from the arrows.
        QTest::keyClick(spin, Qt::Key_Up);
        ClickButton(d, IDOK);
    });
    EXPECT_EQ(Run(page), IDOK);
    EXPECT_EQ(page.m_mruCount, 5);
}

// ---- Compact

TEST_F(GeneralPrefPagesTest, CompactGivesBackBothHideFlags)
{
    using namespace qm::idc::prefcompact;
    CPrefCompact page;
    // One flag on and the other off, then both flipped: a page that mixed up the two boxes would
    // fail at the first checks.
    page.m_hideToolbar = TRUE;
    m_script.Then([](QDialog& d) {
        EXPECT_TRUE(IsChecked(d, kHideToolbar));
        EXPECT_FALSE(IsChecked(d, kHideStatusBar));
        ClickButton(d, kHideToolbar);
        ClickButton(d, kHideStatusBar);
        ClickButton(d, IDOK);
    });
    EXPECT_EQ(Run(page), IDOK);
    EXPECT_FALSE(page.m_hideToolbar);
    EXPECT_TRUE(page.m_hideStatusBar);
}

// ---- Startup

TEST_F(GeneralPrefPagesTest, StartupShowsTheOptionAndAnUnknownOneAsNothing)
{
    using namespace qm::idc::prefstartup;
    // held goes in, shown is the radio button expected for it, and result is the member after OK.
    // 1 and 2 stand for new and last; the other values tried show as nothing and come back as 0,
    // so a held 5 is not kept even when no button is clicked.
    struct Case {
        int held;
        UINT shown;
        UINT clicked; // 0: none
        int result;
    };
    for (const Case& c : {Case{1, kOpenNew, 0, 1}, Case{2, kOpenLast, 0, 2}, Case{5, kOpenNothing, 0, 0},
                          Case{0, kOpenNothing, kOpenLast, 2}, Case{2, kOpenLast, kOpenNew, 1}}) {
        CPrefStartup page;
        page.m_fileOpenOption = c.held;
        m_script.Then([&](QDialog& d) {
            for (UINT id : {kOpenNew, kOpenLast, kOpenNothing})
                EXPECT_EQ(IsChecked(d, id), id == c.shown) << c.held << " " << id;
            if (c.clicked)
                ClickButton(d, c.clicked);
            ClickButton(d, IDOK);
        });
        EXPECT_EQ(Run(page), IDOK);
        EXPECT_EQ(page.m_fileOpenOption, c.result) << c.held;
    }
}

// ---- Time Adjust

TEST_F(GeneralPrefPagesTest, AdjustOffersTheOtherValuesInTheirOrderAndSelectsTheHeldOnes)
{
    using namespace qm::idc::prefadjust;
    // The held numbers are codes, not positions in a box: 0 is the start date, 1 the stop date, 2
    // the elapsed time and 3 the paused time. A box leaves out its own quantity, so the elapsed
    // row's 3 selects item 2 and the stop row's 0 selects item 1.
    CPrefAdjust page;
    page.m_elapsedAdjust = 3;
    page.m_pausedAdjust = 0;
    page.m_startAdjust = 1;
    page.m_stopAdjust = 0;
    m_script.Then([](QDialog& d) {
        EXPECT_EQ(qm::ui::ItemsOf(d, kStartAdjust), (QStringList{"Paused  Time", "Stop Date", "Elapsed Time"}));
        EXPECT_EQ(qm::ui::ItemsOf(d, kStopAdjust), (QStringList{"Paused  Time", "Start Date", "Elapsed Time"}));
        EXPECT_EQ(qm::ui::ItemsOf(d, kElapsedAdjust), (QStringList{"Start Date", "Stop Date", "Paused  Time"}));
        EXPECT_EQ(qm::ui::ItemsOf(d, kPausedAdjust), (QStringList{"Start Date", "Stop Date", "Elapsed Time"}));
        EXPECT_EQ(qm::ui::SelectedItem(d, kElapsedAdjust), 2);
        EXPECT_EQ(qm::ui::SelectedItem(d, kPausedAdjust), 0);
        EXPECT_EQ(qm::ui::SelectedItem(d, kStartAdjust), 1);
        EXPECT_EQ(qm::ui::SelectedItem(d, kStopAdjust), 1);
        qm::ui::ChooseItem(d, kStopAdjust, 0); // Paused Time
        ClickButton(d, IDOK);
    });
    EXPECT_EQ(Run(page), IDOK);
    EXPECT_EQ(page.m_elapsedAdjust, 3);
    EXPECT_EQ(page.m_pausedAdjust, 0);
    EXPECT_EQ(page.m_startAdjust, 1);
    // Item 0 of the stop box is the paused time, whose code is 3.
    EXPECT_EQ(page.m_stopAdjust, 3);
}

TEST_F(GeneralPrefPagesTest, AdjustRestoreDefaultsSelectsTheDefaultOfEachRow)
{
    using namespace qm::idc::prefadjust;
    CPrefAdjust page;
    // Each of the four values differs from its default, so a row that the button missed would show
    // up.
    page.m_elapsedAdjust = 0;
    page.m_pausedAdjust = 1;
    page.m_startAdjust = 3;
    page.m_stopAdjust = 0;
    m_script.Then([](QDialog& d) {
        ClickButton(d, kRestoreDefaults);
        EXPECT_EQ(qm::ui::TextOf(d, kStartAdjust), "Elapsed Time");
        EXPECT_EQ(qm::ui::TextOf(d, kStopAdjust), "Elapsed Time");
        EXPECT_EQ(qm::ui::TextOf(d, kElapsedAdjust), "Stop Date");
        EXPECT_EQ(qm::ui::TextOf(d, kPausedAdjust), "Elapsed Time");
        ClickButton(d, IDOK);
    });
    EXPECT_EQ(Run(page), IDOK);
    EXPECT_EQ(page.m_elapsedAdjust, 1);
    EXPECT_EQ(page.m_pausedAdjust, 2);
    EXPECT_EQ(page.m_startAdjust, 2);
    EXPECT_EQ(page.m_stopAdjust, 2);
}

TEST_F(GeneralPrefPagesTest, AdjustValueNoItemOffersLeavesTheBoxUnselectedAndTheValueAsItWas)
{
    using namespace qm::idc::prefadjust;
    CPrefAdjust page;
    page.m_elapsedAdjust = 2; // the elapsed time cannot absorb its own edit
    m_script.Then([](QDialog& d) {
        // Code 2 is missing from the elapsed box, so nothing is selected. OK must then leave the
        // member alone: storing the code of some item instead would silently change the setting.
        EXPECT_EQ(qm::ui::SelectedItem(d, kElapsedAdjust), -1);
        ClickButton(d, IDOK);
    });
    EXPECT_EQ(Run(page), IDOK);
    EXPECT_EQ(page.m_elapsedAdjust, 2);
}

// ---- Timer

TEST_F(GeneralPrefPagesTest, TimerRadioIndexIsTheOption)
{
    using namespace qm::idc::preftimer;
    for (int held : {0, 1, 2}) {
        for (UINT clicked : {kLeaveOthers, kPauseOthers, kStopOthers}) {
            CPrefTimer page;
            page.m_timerInteractOption = held;
            m_script.Then([&](QDialog& d) {
                // The position in this array is the option, so a held 1 has to show kPauseOthers.
                const UINT shown[] = {kLeaveOthers, kPauseOthers, kStopOthers};
                EXPECT_TRUE(IsChecked(d, shown[held])) << held;
                ClickButton(d, clicked);
                ClickButton(d, IDOK);
            });
            EXPECT_EQ(Run(page), IDOK);
            const int expected = clicked == kLeaveOthers ? 0 : (clicked == kPauseOthers ? 1 : 2);
            EXPECT_EQ(page.m_timerInteractOption, expected) << held << " " << clicked;
        }
    }
}

} // namespace
