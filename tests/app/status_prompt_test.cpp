// The status bar's message pane: a menu item's or tool-bar button's prompt while the pointer is on
// it, and the idle prompt "Ready" again once it leaves.
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>

#include "TimeTableFixture.h"
#include "platform/base/StringResource.h"
#include "platform/ui/CommandActions.h"
#include "resources/ids/commands.h"

namespace {

using StatusPromptTest = TimeTableFixture;

TEST_F(StatusPromptTest, LeavingAMenuItemBringsBackTheIdlePrompt)
{
    NewDocument();
    QMenu* file = nullptr;
    QAction* save = nullptr;
    for (QAction* top : Main()->menuBar()->actions())
        if (QMenu* menu = top->menu())
            for (QAction* item : menu->actions())
                if (qm::ActionCommand(item) == qm::cmd::kFileSave)
                    file = menu, save = item;
    ASSERT_NE(save, nullptr);
    const std::string ready = qm::LoadStringResource(57345).GetString();
    EXPECT_EQ(Main()->statusBar()->currentMessage().toStdString(), ready);

    // The user opens the File menu from the menu bar and goes down to Save with the keys.
    Main()->menuBar()->setActiveAction(file->menuAction());
    Settle();
    ASSERT_TRUE(file->isVisible());
    for (int n = 0; n < 10 && file->activeAction() != save; ++n) {
        QTest::keyClick(file, Qt::Key_Down);
        Settle();
    }
    ASSERT_EQ(file->activeAction(), save);
    EXPECT_FALSE(save->statusTip().isEmpty());
    EXPECT_EQ(Main()->statusBar()->currentMessage().toStdString(), save->statusTip().toStdString());

    QTest::keyClick(file, Qt::Key_Escape);
    QTest::keyClick(Main()->menuBar(), Qt::Key_Escape);
    Settle();
    EXPECT_FALSE(file->isVisible());
    EXPECT_EQ(Main()->statusBar()->currentMessage().toStdString(), ready);
}

} // namespace
