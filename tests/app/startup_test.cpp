// Start-up and shutdown: the profile's load rules, what start-up opens, the window placement
// and what closing the main window writes.
#include <unistd.h>

#include <QFile>
#include <QMdiArea>
#include <QStatusBar>
#include <QToolBar>

#include "AppFixture.h"
#include "app/CChildFrame.h"
#include "platform/base/Profile.h"
#include "records/CLedgerlyDoc.h"

namespace {

// The profile section the application's own values are kept in; the recent files have a section of
// their own.
const char* S = "Quillmark";

using StartupTest = AppFixture;

// Lists the titles in the order of the child frames, which the tests compare as well. Each frame
// must have an active document.
std::vector<std::string> OpenTitles(CQuillmarkApp& app)
{
    std::vector<std::string> titles;
    for (CMDIChildWnd* frame : app.MainFrame()->ChildFrames())
        titles.emplace_back(frame->GetActiveDocument()->GetTitle().GetString());
    return titles;
}

// An empty document file (the document reads it as a new document).
void MakeDocumentFile(const std::string& path)
{
    // Opening for writing creates the file and leaves it empty. A failed ASSERT returns from this
    // helper alone, and the calling test goes on.
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST_F(StartupTest, ProfileValuesOutOfRangeAreReplacedOnLoad)
{
    // Each value has its own allowed set: 2 is refused for ElapsedAdjust, which falls back to 1,
    // while 2 is what GeneralAdjust falls back to from 7. PausedAdjust and StopAdjust are in range
    // and must come through unchanged.
    qm::WriteProfileInt(S, "ElapsedAdjust", 2);
    qm::WriteProfileInt(S, "StartAdjust", 0);
    qm::WriteProfileInt(S, "GeneralAdjust", 7);
    qm::WriteProfileInt(S, "PausedAdjust", 1);
    qm::WriteProfileInt(S, "StopAdjust", 3);
    qm::WriteProfileInt(S, "TimerInteractOption", 5);
    qm::WriteProfileInt(S, "FileOpenOption", 3);
    // Flags are true for the exact text "TRUE". Lower-case "true" is read as false, even here,
    // where a missing value would give true.
    qm::WriteProfileString(S, "DisplayDeleteTimeRecConfirmDlg", "true");
    qm::WriteProfileString(S, "AutoAdjust", "TRUE");
    qm::WriteProfileString(S, "hideToolbar", "true");
    qm::WriteProfileString(S, "hideStatusBar", "TRUE");
    // Too large a count comes down to 9; the next test shows that 2 is raised to 4.
    qm::WriteProfileInt(S, "NumMRUFileList", 12);
    CQuillmarkApp& app = Start();
    EXPECT_EQ(app.m_elapsedAdjust, 1);
    EXPECT_EQ(app.m_startAdjust, 2);
    EXPECT_EQ(app.m_generalAdjust, 2);
    EXPECT_EQ(app.m_pausedAdjust, 1);
    EXPECT_EQ(app.m_stopAdjust, 3);
    EXPECT_EQ(app.m_timerInteractOption, 0);
    EXPECT_EQ(app.m_fileOpenOption, 0);
    EXPECT_FALSE(app.m_deleteConfirm);
    EXPECT_TRUE(app.m_autoAdjust);
    EXPECT_FALSE(app.m_hideToolbar);
    EXPECT_TRUE(app.m_hideStatusBar);
    EXPECT_EQ(app.m_mruCount, 9);
    EXPECT_EQ(app.RecentFiles()->GetSize(), 9);
}

TEST_F(StartupTest, MissingValuesTakeTheirDefaults)
{
    qm::WriteProfileInt(S, "NumMRUFileList", 2);
    CQuillmarkApp& app = Start();
    EXPECT_EQ(app.m_mruCount, 4);
    EXPECT_TRUE(app.m_deleteConfirm);
    EXPECT_EQ(app.m_elapsedAdjust, 1);
    EXPECT_EQ(app.m_generalAdjust, 2);
    EXPECT_FALSE(app.m_autoSave);
    // Option 0 and no command line: the window shows without a document.
    EXPECT_TRUE(Main()->isVisible());
    EXPECT_TRUE(Main()->ChildFrames().empty());
}

TEST_F(StartupTest, AutoSaveStartsOnlyWithANonZeroInterval)
{
    struct Case {
        const char* flag;
        const char* minutes;
        bool runs;
        int interval;
    };
    // The minutes are read as a leading number: "abc" gives 0 and so no timer, " 5x" gives 5. In
    // the third case the flag is not the exact "TRUE", so nothing runs although the interval is
    // still loaded as 15.
    for (const Case& c : {Case{"TRUE", "abc", false, 0}, Case{"TRUE", "15", true, 15}, Case{"true", "15", false, 15},
                          Case{"TRUE", " 5x", true, 5}}) {
        // Begins each case with an empty profile, so that what the case before wrote at its end
        // does not carry over.
        qm::SetProfileStore(nullptr);
        qm::WriteProfileString(S, "AutoSave", c.flag);
        qm::WriteProfileString(S, "AutoSaveMinutes", c.minutes);
        CQuillmarkApp& app = Start();
        EXPECT_EQ(m_timers->IsRunning(*Main(), 20), c.runs) << c.flag << " " << c.minutes;
        EXPECT_EQ(app.m_autoSaveMinutes, c.interval);
        if (c.runs) {
            // The period is one minute for an interval of 5 as well as 15, so the interval is not
            // the timer's own period.
            EXPECT_EQ(m_timers->Period(*Main(), 20), 60000u);
        }
        Stop();
    }
}

TEST_F(StartupTest, BarVisibilityIsHiddenOnlyForExactFalse)
{
    qm::WriteProfileString(S, "StatusBarVisible", "false");
    qm::WriteProfileString(S, "ToolBarVisible", "FALSE");
    Start();
    EXPECT_TRUE(Main()->statusBar()->isVisible());
    EXPECT_FALSE(Main()->ToolBar()->isVisible());
    EXPECT_FALSE(Main()->IsToolBarVisibleFlag());
    Stop();
    // Closing writes the state in its exact spelling: the "false" that was ignored for the status
    // bar comes back as "TRUE".
    EXPECT_EQ(qm::GetProfileString(S, "ToolBarVisible"), "FALSE");
    EXPECT_EQ(qm::GetProfileString(S, "StatusBarVisible"), "TRUE");
}

TEST_F(StartupTest, OptionOneOpensANewDocumentNamedQuilm1)
{
    qm::WriteProfileInt(S, "FileOpenOption", 1);
    CQuillmarkApp& app = Start();
    EXPECT_EQ(OpenTitles(app), std::vector<std::string>{"Quilm1"});
}

TEST_F(StartupTest, OptionTwoReopensTheListedDocumentsSkippingEmptyEntries)
{
    MakeDocumentFile(Path("first.qk"));
    MakeDocumentFile(Path("third.qk"));
    qm::WriteProfileInt(S, "FileOpenOption", 2);
    // The count covers the empty entry too. Entry 2 is passed over and does not end the list, so
    // entry 3 is still opened.
    qm::WriteProfileInt(S, "numDocPaths", 3);
    qm::WriteProfileString(S, "DocFileName1", Path("first.qk").c_str());
    qm::WriteProfileString(S, "DocFileName2", "");
    qm::WriteProfileString(S, "DocFileName3", Path("third.qk").c_str());
    qm::WriteProfileString(S, "DocFileName4", Path("first.qk").c_str()); // above the count: not read
    CQuillmarkApp& app = Start();
    EXPECT_EQ(OpenTitles(app), (std::vector<std::string>{"first.qk", "third.qk"}));
}

TEST_F(StartupTest, CommandLineDocumentWinsOverTheReopenListAndIsTakenFromTheStartFolder)
{
    MakeDocumentFile(Path("named.qk"));
    MakeDocumentFile(Path("listed.qk"));
    qm::WriteProfileInt(S, "FileOpenOption", 2);
    qm::WriteProfileInt(S, "numDocPaths", 1);
    qm::WriteProfileString(S, "DocFileName1", Path("listed.qk").c_str());
    // The working folder of the last exit is somewhere else: the relative name still means the
    // folder the program was started in.
    char saved[4096];
    // The working folder belongs to the whole process, so it is kept here and put back at the end
    // for the tests that follow.
    ASSERT_NE(::getcwd(saved, sizeof saved), nullptr);
    qm::WriteProfileString(S, "CurrentWorkingDir", "/tmp");
    // The temporary bytes of the folder name live until Start has returned.
    CQuillmarkApp& app = Start({"named.qk"}, m_folder.path().toUtf8().constData());
    EXPECT_EQ(OpenTitles(app), std::vector<std::string>{"named.qk"});
    EXPECT_EQ(std::string(app.OpenDocuments().front()->GetPathName().GetString()), Path("named.qk"));
    ASSERT_EQ(::chdir(saved), 0);
}

TEST_F(StartupTest, SavedPlacementIsRestoredAndAllZeroMeansNone)
{
    qm::WriteProfileInt(S, "showCmd", 1);
    qm::WriteProfileInt(S, "rcNormalPositionLeft", 40);
    qm::WriteProfileInt(S, "rcNormalPositionTop", 60);
    qm::WriteProfileInt(S, "rcNormalPositionRight", 840);
    qm::WriteProfileInt(S, "rcNormalPositionBottom", 660);
    CQuillmarkApp& app = Start();
    EXPECT_TRUE(app.m_placementApplied);
    // The profile holds edges, not sizes: 840 - 40 gives the width 800 and 660 - 60 the height
    // 600.
    EXPECT_EQ(Main()->geometry(), QRect(40, 60, 800, 600));
    Stop();
    // Closing writes the placement back as it is.
    EXPECT_EQ(qm::GetProfileInt(S, "rcNormalPositionLeft", 0), 40);
    EXPECT_EQ(qm::GetProfileInt(S, "rcNormalPositionBottom", 0), 660);
    EXPECT_EQ(qm::GetProfileInt(S, "showCmd", 0), 1);

    // An empty profile again; otherwise the rectangle just written by Stop would be restored.
    qm::SetProfileStore(nullptr);
    qm::WriteProfileInt(S, "showCmd", 3);
    CQuillmarkApp& none = Start();
    EXPECT_FALSE(none.m_placementApplied);
    EXPECT_FALSE(Main()->isMaximized()); // the show command counts only with a rectangle
}

TEST_F(StartupTest, MaximisedPlacementComesBackMaximised)
{
    qm::WriteProfileInt(S, "showCmd", 3);
    qm::WriteProfileInt(S, "rcNormalPositionLeft", 10);
    qm::WriteProfileInt(S, "rcNormalPositionTop", 10);
    qm::WriteProfileInt(S, "rcNormalPositionRight", 500);
    qm::WriteProfileInt(S, "rcNormalPositionBottom", 400);
    qm::WriteProfileInt(S, "ptMaxPositionX", 300);
    Start();
    EXPECT_TRUE(Main()->isMaximized());
    Stop();
    EXPECT_EQ(qm::GetProfileInt(S, "showCmd", 0), 3);
    // A maximised window writes its normal rectangle, not the size it fills, so the window still
    // has a size to go back to.
    EXPECT_EQ(qm::GetProfileInt(S, "rcNormalPositionRight", 0), 500);
}

TEST_F(StartupTest, ClosingTheMainWindowNumbersTheDocumentsThatHaveAFile)
{
    MakeDocumentFile(Path("a.qk"));
    MakeDocumentFile(Path("c.qk"));
    // Start opens no document here, so the three frames counted below are a.qk, the new document
    // and c.qk.
    CQuillmarkApp& app = Start();
    ASSERT_NE(app.OpenDocumentFile(Path("a.qk").c_str()), nullptr);
    app.OnFileNew();
    ASSERT_NE(app.OpenDocumentFile(Path("c.qk").c_str()), nullptr);
    Settle();
    ASSERT_EQ(Main()->ChildFrames().size(), 3u);
    Stop();
    EXPECT_TRUE(m_messages.empty()); // nothing was modified: nothing to ask
    // The untitled document lies between the two files but takes no number: a.qk is 1 and c.qk is
    // 2, with no gap for the next start.
    EXPECT_EQ(qm::GetProfileInt(S, "numDocPaths", 0), 2);
    EXPECT_EQ(std::string(qm::GetProfileString(S, "DocFileName1").GetString()), Path("a.qk"));
    EXPECT_EQ(std::string(qm::GetProfileString(S, "DocFileName2").GetString()), Path("c.qk"));
    // The recent list has the file opened last in first place.
    EXPECT_EQ(std::string(qm::GetProfileString("Recent File List", "File1").GetString()), Path("c.qk"));
    EXPECT_FALSE(qm::GetProfileString(S, "CurrentWorkingDir").IsEmpty());
}

} // namespace
