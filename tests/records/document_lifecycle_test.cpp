/*
 * Takes documents through opening, emptying, the save question and closing, and checks what
 * remains in the document, on disk, in the profile and in the current folder. Closing and saving
 * depend on shared application state (closing, autoSaveOn, counter), so tests set the flags they
 * need and the fixture's destructor puts a fresh AppState back. Documents that are closed live on
 * the heap; those on the stack first clear m_bAutoDelete, because the framework must not delete
 * them.
 */
#include <filesystem>

#include "DocumentFixture.h"
#include "platform/base/Profile.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempDir.h"

namespace qm::test {
namespace {

class DocumentLifecycleTest : public ::testing::Test {
protected:
    DocumentLifecycleTest() { SetProfileStore(nullptr); }
    ~DocumentLifecycleTest() override { CLedgerlyDoc::Application() = CLedgerlyDoc::AppState{}; }

    // A new document on the heap, as the template makes them (it deletes itself when closed).
    CLedgerlyDoc* NewDocument(const std::string& path)
    {
        auto* doc = new CLedgerlyDoc;
        doc->OnNewDocument();
        // FALSE keeps the path out of the recent file list.
        if (!path.empty())
            doc->SetPathName(path.c_str(), FALSE);
        return doc;
    }

    TempDir dir;
    ScopedGuidSequence guids;
};

TEST_F(DocumentLifecycleTest, ShutdownNumbersTheDocumentsWithPathsInClosingOrder)
{
    NewDocument(dir.File("single.qk"))->OnCloseDocument(); // not at shutdown: nothing written
    EXPECT_EQ(GetProfileString("Quillmark", "DocFileName1", "none"), "none");

    // From now on each closing document with a path takes the next number, so b.qk gets 1 and a.qk
    // gets 2, whatever their names.
    CLedgerlyDoc::Application().closing = TRUE;
    NewDocument(dir.File("b.qk"))->OnCloseDocument();
    NewDocument("")->OnCloseDocument(); // no path: not numbered
    NewDocument(dir.File("a.qk"))->OnCloseDocument();
    EXPECT_EQ(GetProfileString("Quillmark", "DocFileName1"), CString(dir.File("b.qk")));
    EXPECT_EQ(GetProfileString("Quillmark", "DocFileName2"), CString(dir.File("a.qk")));
    EXPECT_EQ(GetProfileString("Quillmark", "DocFileName3", "none"), "none");
    EXPECT_EQ(CLedgerlyDoc::Application().counter, 2);
}

// A modified document is never dropped without a word: with auto-save and a file it is saved,
// otherwise the user is asked.
TEST_F(DocumentLifecycleTest, ClosingAModifiedDocumentSavesOrAsks)
{
    MessageBoxRecorder boxes;
    CLedgerlyDoc doc;
    doc.m_bAutoDelete = FALSE;
    doc.OnNewDocument();
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_TRUE(boxes.Shown().empty());

    const std::string path = dir.File("week.qk");
    doc.SetPathName(path.c_str(), FALSE);
    doc.SetModifiedFlag();
    CLedgerlyDoc::Application().autoSaveOn = TRUE;
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(doc.IsModified());

    CLedgerlyDoc::Application().autoSaveOn = FALSE;
    doc.SetModifiedFlag();
    boxes.ScriptAnswers({IDCANCEL});
    // FALSE tells the caller to stop closing, as Cancel must keep the document open with its
    // changes.
    EXPECT_FALSE(doc.SaveModified());
    EXPECT_EQ(boxes.Texts(), std::vector<CString>{"Save changes to week.qk?"});
}

TEST_F(DocumentLifecycleTest, DeleteContentsEmptiesRecordsListsAndTimer)
{
    CLedgerlyDoc doc;
    doc.m_bAutoDelete = FALSE;
    doc.OnNewDocument();
    POSITION pos;
    doc.StartNewRecord(pos);
    doc.DeleteContents();
    EXPECT_TRUE(doc.GetRecords().IsEmpty());
    EXPECT_FALSE(doc.GetActivePos());
    EXPECT_TRUE(doc.IsTimerStopped());
    for (const CObArray& list : doc.m_jobLists)
        EXPECT_EQ(list.GetSize(), 0);
    // An emptied document must be usable again: OnNewDocument puts one entry back into the wage
    // list.
    EXPECT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.m_jobLists[JOB_WAGE].GetSize(), 1);
}

TEST_F(DocumentLifecycleTest, OpeningMakesTheFilesFolderCurrent)
{
    const auto before = std::filesystem::current_path();
    const std::string path = dir.File("empty.qk");
    WriteWholeFile(path, "");
    CLedgerlyDoc doc;
    doc.m_bAutoDelete = FALSE;
    EXPECT_TRUE(doc.OnOpenDocument(path.c_str()));
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(dir.Path()));
    // The current folder belongs to the whole process, so it is put back for later tests and as a
    // known start for the failed open below.
    std::filesystem::current_path(before);

    MessageBoxRecorder boxes;
    EXPECT_FALSE(doc.OnOpenDocument(dir.File("missing.qk").c_str()));
    EXPECT_EQ(std::filesystem::current_path(), before); // a failed open changes nothing
}

} // namespace
} // namespace qm::test
