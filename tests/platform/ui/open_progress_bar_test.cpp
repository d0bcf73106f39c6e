// The opening's progress bar: nothing in the first half second, then a bar in the status bar
// that follows the file's reading (first half) and the rows (second half), gone with the opening.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QProgressBar>
#include <QStatusBar>
#include <QTest>

#include "platform/ui/OpenProgressBar.h"

namespace {

class OpenProgressBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.statusBar()->showMessage("Ready");
        window.resize(600, 400);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override { qm::ui::OpenProgressBar::SetDelayForTesting(-1); }

    int BarsInStatusBar() const { return static_cast<int>(window.statusBar()->findChildren<QProgressBar*>().size()); }

    QMainWindow window;
};

TEST_F(OpenProgressBarTest, ShowsAfterTheDelayFollowsBothStagesAndGoesWithTheOpening)
{
    qm::ui::OpenProgressBar::SetDelayForTesting(60);
    {
        qm::ui::OpenProgressBar progress(&window);
        qm::ReportOpenProgress(qm::OpenStage::ReadingFile, 1, 10);
        EXPECT_EQ(progress.Bar(), nullptr) << "a quick opening shows no bar";
        QTest::qSleep(80);
        const struct {
            qm::OpenStage stage;
            std::uint64_t done, total;
            int value;
        } steps[] = {{qm::OpenStage::ReadingFile, 5, 10, 250},
                     {qm::OpenStage::ReadingFile, 10, 10, 500},
                     {qm::OpenStage::MakingRows, 1, 4, 625},
                     {qm::OpenStage::MakingRows, 9, 4, 1000}, // more than the total: full, no further
                     {qm::OpenStage::MakingRows, 0, 0, 1000}};
        for (const auto& step : steps) {
            qm::ReportOpenProgress(step.stage, step.done, step.total);
            ASSERT_NE(progress.Bar(), nullptr);
            EXPECT_TRUE(progress.Bar()->isVisible());
            EXPECT_EQ(progress.Bar()->value(), step.value);
        }
        EXPECT_EQ(BarsInStatusBar(), 1);
        EXPECT_GT(progress.Bar()->width(), 0) << "laid out without an event loop";
    }
    EXPECT_EQ(BarsInStatusBar(), 0);
    qm::ReportOpenProgress(qm::OpenStage::ReadingFile, 1, 2); // no display left: nothing happens
    EXPECT_EQ(BarsInStatusBar(), 0);
}

TEST_F(OpenProgressBarTest, AHiddenWindowOrStatusBarGetsNoBar)
{
    qm::ui::OpenProgressBar::SetDelayForTesting(0);
    window.statusBar()->hide();
    {
        qm::ui::OpenProgressBar progress(&window);
        qm::ReportOpenProgress(qm::OpenStage::MakingRows, 1, 2);
        EXPECT_EQ(progress.Bar(), nullptr);
    }
    window.statusBar()->show();
    window.hide();
    qm::ui::OpenProgressBar progress(&window);
    qm::ReportOpenProgress(qm::OpenStage::MakingRows, 1, 2);
    EXPECT_EQ(progress.Bar(), nullptr);
}

// Opened before its window shows (at start-up): the window is asked once to show, when the bar
// is due; a window that shows gets the bar, one that stays hidden none.
TEST_F(OpenProgressBarTest, AWindowNotYetShownIsAskedOnceToShowWhenTheBarIsDue)
{
    qm::ui::OpenProgressBar::SetDelayForTesting(60);
    for (const bool shows : {true, false}) {
        window.hide();
        int asked = 0;
        qm::ui::OpenProgressBar progress(&window, [&] {
            ++asked;
            if (shows)
                window.show();
            return shows;
        });
        qm::ReportOpenProgress(qm::OpenStage::ReadingFile, 1, 10);
        EXPECT_EQ(asked, 0) << "a quick opening leaves the window as it is";
        QTest::qSleep(80);
        qm::ReportOpenProgress(qm::OpenStage::ReadingFile, 5, 10);
        qm::ReportOpenProgress(qm::OpenStage::MakingRows, 1, 2);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(window.isVisible(), shows);
        EXPECT_EQ(progress.Bar() != nullptr, shows);
    }
}

// The bar is no taller than the panes: the status bar, and the document area above it, keep
// their heights while it shows.
TEST_F(OpenProgressBarTest, TheStatusBarKeepsItsHeight)
{
    auto* pane = new QLabel("  CAP  ");
    pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    window.statusBar()->addPermanentWidget(pane);
    window.statusBar()->layout()->activate();
    const int height = window.statusBar()->sizeHint().height();
    qm::ui::OpenProgressBar::SetDelayForTesting(0);
    qm::ui::OpenProgressBar progress(&window);
    qm::ReportOpenProgress(qm::OpenStage::MakingRows, 1, 2);
    ASSERT_NE(progress.Bar(), nullptr);
    EXPECT_EQ(window.statusBar()->sizeHint().height(), height);
    EXPECT_GT(progress.Bar()->height(), 0);
}

} // namespace
