/*
 * Runs CQBLog against real files in a temporary data home and compares the bytes, permissions and
 * open states it leaves behind. The fixture replaces the clock with a constant, so a stamped line
 * has a known prefix. Where a test reads back what it wrote, the log object lives in an inner
 * block, so its destructor has run before the file is read. The remaining tests cover rotation by
 * size, a blocked backup, two logs at once and the choice of folder.
 */
#include "accounting/CQBLog.h"

#include <filesystem>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "TestFolder.h"
#include "platform/base/Clock.h"

namespace {

// 2026-03-05 14:07:09 in New York (the test main pins the zone and the C.UTF-8 locale).
constexpr std::int64_t kNow = 1772737629;
// Must change together with kNow: it is that instant as CQBLog prints it, including the trailing
// space before the text.
constexpr const char* kStamp = "03/05/26 14:07:09 -- ";

class QBLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qm::SetClockForTesting([] { return kNow; });
    }
    void TearDown() override { qm::SetClockForTesting({}); }
    ScopedDataHome home;
};

unsigned ModeOf(const std::string& path)
{
    // Zeroed first, so a path that cannot be examined gives mode 0, which equals none of the
    // expected modes.
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

TEST_F(QBLogTest, StampedLinesGoToTheUsersOwnFolderReadableByTheUserOnly)
{
    {
        CQBLog log(nullptr);
        ASSERT_TRUE(log.IsTextLogOpen());
        ASSERT_TRUE(log.IsXmlLogOpen());
        // FALSE leaves the line open, so the stamp of "second" follows "first" directly in the
        // expected text; TRUE ends the line.
        log.WriteLogLine("first", FALSE);
        log.WriteLogLine("second", TRUE);
        log.WriteLogLine(343u);
    }
    EXPECT_EQ(ReadWholeFile(home.InLogFolder("QKQBLOG.txt")), std::string(kStamp) + "first" + kStamp + "second\n" +
                                                                  kStamp +
                                                                  "User requested abort QuickBooks processing.\n");
    EXPECT_EQ(ModeOf(home.LogFolder()), 0700u);
    EXPECT_EQ(ModeOf(home.InLogFolder("QKQBLOG.txt")), 0600u);
    EXPECT_EQ(ModeOf(home.InLogFolder("QKQBXMLLOG.txt")), 0600u);
}

TEST_F(QBLogTest, XmlBlocksKeepTheirTextAndAppendToEarlierOperations)
{
    const std::string xml = "<?xml version=\"1.0\"?>\n<QBXML>\n</QBXML>";
    {
        CQBLog log(nullptr);
        log.WriteLogXmlRequest(xml.c_str());
    }
    {
        CQBLog log(nullptr);
        log.WriteLogXmlResponse("<QBXML/>");
    }
    EXPECT_EQ(ReadWholeFile(home.InLogFolder("QKQBXMLLOG.txt")),
              "03/05/26 14:07:09 -- XML Request ******************\n" + xml + "\n" +
                  "03/05/26 14:07:09 -- XML Response ******************\n<QBXML/>\n");
}

TEST_F(QBLogTest, RotatesOnlyAboveTheLimitReplacingTheOlderBackup)
{
    // The limit itself still appends: 100000 bytes stay in place, while 100001 bytes move to the
    // backup and a fresh log begins.
    struct Case {
        size_t size;
        bool rotated;
    } cases[] = {{100000, false}, {100001, true}};
    for (const Case& c : cases) {
        std::filesystem::create_directories(home.LogFolder());
        const std::string old(c.size, 'a');
        WriteWholeFile(home.InLogFolder("QKQBLOG.txt"), old);
        WriteWholeFile(home.InLogFolder("QKQBLOGBACK.txt"), "older backup");
        {
            CQBLog log(nullptr);
            log.WriteLogLine("new", TRUE);
        }
        const std::string line = std::string(kStamp) + "new\n";
        if (c.rotated) {
            EXPECT_EQ(ReadWholeFile(home.InLogFolder("QKQBLOG.txt")), line);
            EXPECT_EQ(ReadWholeFile(home.InLogFolder("QKQBLOGBACK.txt")), old);
        } else {
            EXPECT_EQ(ReadWholeFile(home.InLogFolder("QKQBLOG.txt")), old + line);
            EXPECT_EQ(ReadWholeFile(home.InLogFolder("QKQBLOGBACK.txt")), "older backup");
        }
    }
}

TEST_F(QBLogTest, ABackupThatCannotBeReplacedLeavesOnlyThatLogClosed)
{
    // A non-empty directory under the backup's name cannot be overwritten by renaming a file onto
    // it, so the rotation has to fail.
    std::filesystem::create_directories(home.InLogFolder("QKQBLOGBACK.txt/in-the-way"));
    WriteWholeFile(home.InLogFolder("QKQBLOG.txt"), std::string(100001, 'a'));
    CQBLog log(nullptr);
    EXPECT_FALSE(log.IsTextLogOpen());
    EXPECT_TRUE(log.IsXmlLogOpen());
    log.WriteLogLine("lost", TRUE); // silently left out
    EXPECT_EQ(ReadWholeFile(home.InLogFolder("QKQBLOG.txt")).size(), 100001u);
}

TEST_F(QBLogTest, ASecondWriterFindsTheLogsClosed)
{
    // Both objects are alive together, and two in one process are enough to exclude each other.
    CQBLog first(nullptr);
    CQBLog second(nullptr);
    EXPECT_TRUE(first.IsTextLogOpen());
    EXPECT_FALSE(second.IsTextLogOpen());
    EXPECT_FALSE(second.IsXmlLogOpen());
}

TEST_F(QBLogTest, ARelativeDataHomeIsIgnoredForTheHomeFolder)
{
    const char* oldHome = std::getenv("HOME");
    // Copied because the setenv calls below may invalidate the pointer that getenv returned.
    std::string saved = oldHome ? oldHome : "";
    setenv("XDG_DATA_HOME", "relative/path", 1);
    setenv("HOME", home.Root().c_str(), 1);
    EXPECT_EQ(std::string(CQBLog::GetLogFolder()), home.Root() + "/.local/share/Quillmark");
    setenv("HOME", "", 1);
    EXPECT_EQ(std::string(CQBLog::GetLogFolder()), "");
    {
        CQBLog log(nullptr); // no folder at all: no log, and nothing written anywhere else
        EXPECT_FALSE(log.IsTextLogOpen());
    }
    setenv("HOME", saved.c_str(), 1);
}

} // namespace
