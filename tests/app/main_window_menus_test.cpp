// The main window's own menus: the documents' popups (their command blocks and the state of
// their items) and the keyboard panes of the status bar.
#include <QLabel>
#include <QMenu>
#include <QStatusBar>

#include "TimeTableFixture.h"
#include "app/PopupCommandBlocks.h"
#include "platform/ui/CommandActions.h"
#include "platform/ui/KeyLockState.h"
#include "resources/ids/commands.h"

namespace {

using MainWindowMenusTest = TimeTableFixture;

// The search must end after one full round. It asks about the bases from 16 to 0xEFF0 in steps of
// 16, which makes 0xEFF0 / 16 = 3839 questions wherever it starts, and leaves base untouched when
// it fails.
TEST(PopupCommandBlocks, EveryBlockTakenAnswersFalseInsteadOfSearchingForever)
{
    // From each place the next base can be, including the one left after the last block.
    for (UINT next : {16u, 0x800u, 0xEFF0u, 0xF000u}) {
        UINT base = 0;
        int asked = 0;
        EXPECT_FALSE(qm::app::NextFreePopupBase(
            next, [&](UINT) { return ++asked, true; }, base))
            << next;
        EXPECT_EQ(asked, 0xEFF0 / 16) << next;
        EXPECT_EQ(base, 0u);
    }
}

// The callback answers true for a block in use. Starting at 0xEFF0 the search finds that taken,
// goes on from the lowest block and stops at 0x40. It leaves next one block further, at 0x50, for
// the following search.
TEST(PopupCommandBlocks, TheSearchWrapsToTheOneFreeBlock)
{
    UINT next = 0xEFF0;
    UINT base = 0;
    ASSERT_TRUE(qm::app::NextFreePopupBase(
        next, [](UINT candidate) { return candidate != 0x40; }, base));
    EXPECT_EQ(base, 0x40u);
    EXPECT_EQ(next, 0x50u);
}

TEST_F(MainWindowMenusTest, APopupFollowsItsOwnDocumentEvenWhenTwoShareATitle)
{
    CFormDlg* first = NewDocument();
    CFormDlg* second = NewDocument();
    ASSERT_NE(first, second);
    // Both titled alike: only the command ids tell the popups apart.
    second->GetDocument()->SetTitle(first->GetDocument()->GetTitle().GetString());
    // Only the second document has a running timer, so the two Pause items must differ; a popup
    // matched to the wrong document would show the other one's state.
    second->StartStop();
    ASSERT_FALSE(second->GetTimeDocument()->IsTimerStopped());

    auto pauseEnabled = [this](CFormDlg* view) {
        QMenu* popup = view->DocumentPopup();
        // Item states are brought up to date when a popup is about to open, so this call has to
        // come before isEnabled is read.
        Main()->OnInitMenuPopup(popup);
        for (QAction* action : popup->actions())
            if (qm::ActionCommand(action) == view->GetPopupCommandBase() + 2)
                return action->isEnabled();
        ADD_FAILURE() << "no Pause item";
        return false;
    };
    EXPECT_EQ(Main()->FindPopupOwner(first->DocumentPopup()), first);
    EXPECT_EQ(Main()->FindPopupOwner(second->DocumentPopup()), second);
    EXPECT_TRUE(pauseEnabled(second));
    EXPECT_FALSE(pauseEnabled(first));
}

TEST_F(MainWindowMenusTest, KeyboardPanesShowTheLocksThatAreOnAndStayBlankWhenUnreadable)
{
    auto panes = [this] {
        QStringList texts;
        for (const char* name : {"CAP", "NUM", "SCRL"}) {
            auto* pane = Main()->statusBar()->findChild<QLabel*>(name);
            // A pane that is not found gets a text of its own, or it would look the same as a
            // blank one.
            texts << (pane ? pane->text() : QStringLiteral("<missing>"));
        }
        return texts;
    };
    qm::KeyLockState state;
    state.caps = true;
    state.scroll = true;
    // The reader holds state by reference, so the assignment further down changes what it answers
    // without a new reader being set. It must be replaced before the test returns and state goes
    // away.
    const qm::KeyLockReader previous = qm::SetKeyLockReaderForTesting([&] { return std::optional(state); });
    Main()->UpdateKeyIndicators();
    EXPECT_EQ(panes(), (QStringList{"CAP", "", "SCRL"}));
    state = qm::KeyLockState{false, true, false};
    Main()->UpdateKeyIndicators();
    EXPECT_EQ(panes(), (QStringList{"", "NUM", ""}));
    // An empty optional stands for locks that cannot be read. NUM was showing just before, so the
    // blank panes prove that the old text is cleared.
    qm::SetKeyLockReaderForTesting([] { return std::optional<qm::KeyLockState>(); });
    Main()->UpdateKeyIndicators();
    EXPECT_EQ(panes(), (QStringList{"", "", ""}));
    qm::SetKeyLockReaderForTesting(previous);
}

} // namespace

namespace {

TEST_F(MainWindowMenusTest, TheWindowMenuListsTheDocumentWindowsAndBringsOneForward)
{
    CFormDlg* first = NewDocument();
    NewDocument();
    QMenu* window = Main()->FindMenuWithCommand(qm::cmd::kWindowCascade);
    ASSERT_NE(window, nullptr);
    // The separator of the list carries the same object name as its entries and is left out here.
    auto entries = [window] {
        std::vector<QAction*> list;
        for (QAction* action : window->actions())
            if (action->objectName() == "windowList" && !action->isSeparator())
                list.push_back(action);
        return list;
    };
    // The list is made when the menu is about to show, so without this signal there would be
    // nothing current to read.
    emit window->aboutToShow();
    auto list = entries();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->text(), "&1 Quilm1");
    EXPECT_EQ(list[1]->text(), "&2 Quilm2");
    EXPECT_FALSE(list[0]->isChecked());
    // The document made last is the active one, and its entry carries the check mark.
    EXPECT_TRUE(list[1]->isChecked());
    list[0]->trigger();
    Settle();
    EXPECT_EQ(ActiveView(), first);
    // Shown again, the list is made afresh, not added to.
    emit window->aboutToShow();
    // Fetched again because the rebuilt list has new actions; the earlier pointers must not be
    // used any more.
    list = entries();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[0]->isChecked());
}

} // namespace
