/*
 * Checks that saving a document replaces its file as a whole or leaves it alone, and that
 * temporary files left by killed saves are cleared away. The fixture gives each test its own
 * folder, and the helpers write through the atomic save and list what is in the folder afterwards.
 * Comparing the full list of names shows both what was removed and what was spared. One test sets
 * a process-wide fault hook and has to put the previous one back.
 */
#include "platform/docview/AtomicSave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/docview/CDocument.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempDir.h"

namespace {

// A process number that no process has: a child that has ended and been reaped.
pid_t EndedProcess()
{
    // The child leaves by _exit, so it neither runs the test program's exit handlers nor flushes
    // its copy of buffered output. Until waitpid collects it, the ended child still holds its
    // process number.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator promises no order, so the names are sorted to be comparable with a
    // fixed list. Subfolders are listed too.
    std::sort(names.begin(), names.end());
    return names;
}

void WriteText(const std::string& path, const std::string& text)
{
    qm::WriteFileAtomically(CString(path),
                            [&](CFile& file) { file.Write(text.data(), static_cast<UINT>(text.size())); });
}

class PlainDocument : public CDocument {
public:
    // The test keeps the document on the stack, so the framework must not delete it when it
    // closes.
    PlainDocument() { m_bAutoDelete = FALSE; }
    void Serialize(CArchive&) override {}
};

class AtomicSaveTest : public ::testing::Test {
protected:
    qm::test::TempDir dir;
    qm::test::MessageBoxRecorder boxes;
};

} // namespace

TEST_F(AtomicSaveTest, StaleTemporariesOfThatDocumentGoAndNothingElse)
{
    const std::string dead = std::to_string(EndedProcess());
    const std::string alive = std::to_string(::getppid()); // a process that runs and is not us
    const std::string self = std::to_string(::getpid());
    qm::test::WriteWholeFile(dir.File("week.qk"), "old");
    // A temporary is named by a dot, the document's name, the process number, a hyphen, a counter
    // and .tmp. The one with our own number is stale although we are running, because no save of
    // ours is writing it.
    const std::vector<std::string> stale = {".week.qk." + dead + "-0.tmp", ".week.qk." + dead + "-17.tmp",
                                            ".week.qk." + self + "-99999.tmp"};
    const std::vector<std::string> kept = {
        ".week.qk." + alive + "-3.tmp", // its save may be under way
        ".other.qk." + dead + "-0.tmp", // another document's
        ".week.qk." + dead + "-0.tmp~", // not our naming
        ".week.qk." + dead + ".tmp",    // not our naming
        ".week.qk.x" + dead + "-0.tmp", // not our naming
        "week.qk." + dead + "-0.tmp",   // not our naming
    };
    for (const auto& name : stale)
        qm::test::WriteWholeFile(dir.File(name), "half a document");
    for (const auto& name : kept)
        qm::test::WriteWholeFile(dir.File(name), "someone else's");
    std::filesystem::create_directory(dir.File(".week.qk." + dead + "-5.tmp")); // not a file

    // The answer counts the files removed: the three stale ones, without the folder whose name
    // also fits.
    EXPECT_EQ(qm::RemoveStaleTemporaries(CString(dir.File("week.qk"))), 3);
    std::vector<std::string> expected = kept;
    expected.push_back(".week.qk." + dead + "-5.tmp");
    expected.push_back("week.qk");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(dir.Path()), expected);
}

TEST_F(AtomicSaveTest, OpeningOrSavingTheDocumentRemovesWhatAKilledSaveLeft)
{
    const std::string path = dir.File("week.qk");
    const std::string leftover = dir.File(".week.qk." + std::to_string(EndedProcess()) + "-4.tmp");
    qm::test::WriteWholeFile(path, "");

    qm::test::WriteWholeFile(leftover, "half a document");
    PlainDocument document;
    ASSERT_TRUE(document.OnOpenDocument(path.c_str()));
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"week.qk"});

    // Opening has already removed the first leftover, so a second one is laid down for the save to
    // find.
    qm::test::WriteWholeFile(leftover, "half a document");
    WriteText(path, "new");
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"week.qk"});
    EXPECT_EQ(qm::test::ReadWholeFile(path), "new");
}

TEST_F(AtomicSaveTest, AFailingWriteLeavesTheOldFileAndNoTemporary)
{
    const std::string path = dir.File("week.qk");
    qm::test::WriteWholeFile(path, "old");
    // The hook answers an errno value for the save to fail with; ENOSPC must reach the caller as
    // diskFull.
    const qm::SaveFault previous = qm::SetSaveFaultForTesting([](const CString&) { return ENOSPC; });
    try {
        WriteText(path, std::string(200000, 'n'));
        // ADD_FAILURE does not leave the test as FAIL would, so the hook is restored below even
        // when the save succeeds.
        ADD_FAILURE() << "the save went through";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::diskFull);
    }
    qm::SetSaveFaultForTesting(previous);
    EXPECT_EQ(qm::test::ReadWholeFile(path), "old");
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"week.qk"});
}

TEST_F(AtomicSaveTest, TheReplacedFileKeepsItsOwnerAndGroup)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    const std::string path = dir.File("week.qk");
    qm::test::WriteWholeFile(path, "old");
    ASSERT_EQ(::chown(path.c_str(), 4321, 8765), 0);
    // Set explicitly because the mode of a newly created file depends on the umask. The numeric
    // owner and group above need no accounts.
    ASSERT_EQ(::chmod(path.c_str(), 0664), 0);
    WriteText(path, "new");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 8765u);
    // The mask drops the file type bits that st_mode holds beside the permissions.
    EXPECT_EQ(st.st_mode & 07777, 0664u);
    EXPECT_EQ(qm::test::ReadWholeFile(path), "new");
}
