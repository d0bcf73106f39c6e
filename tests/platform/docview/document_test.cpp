/*
 * Exercises the document's life with real files in a temporary folder: creating, saving, opening,
 * asking about changes and closing with its views. A small text document supplies the contents and
 * can be told to fail while it is being written, and message boxes are recorded and answered by
 * script. The tests then compare the bytes on disk, the modified flag and the recorded messages,
 * so a failed operation is judged by what it leaves behind as well as by its answer.
 */
#include "platform/docview/CDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "support/MessageBoxRecorder.h"
#include "support/TempDir.h"
#include "platform/docview/CDocTemplate.h"

namespace {

// A document of one text, written as an archive string.
class TextDocument : public CDocument {
public:
    // Most tests keep the document on the stack, where it must not delete itself. Tests that
    // create one with new switch this back on.
    TextDocument() { m_bAutoDelete = FALSE; }

    void DeleteContents() override
    {
        text.Empty();
        ++deleteCount;
    }
    void Serialize(CArchive& ar) override
    {
        ++serializeCount;
        if (ar.IsStoring()) {
            // The text goes out before either failure is raised, so a failing save has already
            // begun writing.
            ar << text;
            if (failAfterWriting)
                AfxThrowFileException(CFileException::diskFull, 28);
            if (reportAndFail) {
                AfxMessageBox("Reported by the document.");
                AfxThrowUserException();
            }
        } else {
            ar >> text;
        }
    }

    CString text;
    int deleteCount = 0;
    int serializeCount = 0;
    bool failAfterWriting = false;
    bool reportAndFail = false;
};

class RecordingView : public CView {
public:
    void OnUpdate(CView* sender, LPARAM hint, CObject*) override
    {
        ++updates;
        lastHint = hint;
    }
    void CloseFrame() override
    {
        // The call is counted and then passed on, so the frame still goes through its normal
        // closing.
        ++closes;
        CView::CloseFrame();
    }
    int updates = 0;
    int closes = 0;
    LPARAM lastHint = 0;
};

class DocumentTest : public ::testing::Test {
protected:
    qm::test::TempDir dir;
    qm::test::MessageBoxRecorder boxes;
};

} // namespace

TEST_F(DocumentTest, SavedDocumentOpensAgainUnmodified)
{
    const std::string path = dir.File("week.qk");
    TextDocument doc;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.text = "hours";
    doc.SetModifiedFlag();
    ASSERT_TRUE(doc.DoSave(path.c_str()));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), CString(path));
    EXPECT_EQ(doc.GetTitle(), "week.qk");
    // The archive writes a short string as a length byte followed by its characters: 5 and "hours"
    // make 6 bytes.
    EXPECT_EQ(qm::test::ReadWholeFile(path), std::string("\x05hours", 6));

    TextDocument other;
    ASSERT_TRUE(other.OnOpenDocument(path.c_str()));
    EXPECT_EQ(other.text, "hours");
    EXPECT_FALSE(other.IsModified());
    EXPECT_TRUE(boxes.Shown().empty());
    // No temporary file stays behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

// The save writes beside the old file and replaces it only when everything succeeded.
TEST_F(DocumentTest, FailedSaveKeepsTheOldFileAndTheModifiedFlag)
{
    const std::string path = dir.File("week.qk");
    const std::string old("\x03old-and-more-bytes", 19);
    qm::test::WriteWholeFile(path, old);
    ::chmod(path.c_str(), 0640);

    TextDocument doc;
    // FALSE keeps the path out of the list of recent files.
    doc.SetPathName(path.c_str(), FALSE);
    doc.text = std::string(100000, 'n'); // bigger than the old file and the file buffer
    doc.SetModifiedFlag();
    doc.failAfterWriting = true;
    EXPECT_FALSE(doc.DoFileSave());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(qm::test::ReadWholeFile(path), old);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], CString("The disk is full; " + path + " could not be written."));
    // One entry in the folder means that the failed save also removed its temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);

    // A failure the document reported itself is not reported again.
    boxes.Clear();
    doc.failAfterWriting = false;
    doc.reportAndFail = true;
    EXPECT_FALSE(doc.DoFileSave());
    EXPECT_EQ(boxes.Texts(), std::vector<CString>{"Reported by the document."});
    EXPECT_EQ(qm::test::ReadWholeFile(path), old);

    // The same document saves normally once the cause is gone, so the earlier failures left
    // nothing that blocks it.
    doc.reportAndFail = false;
    EXPECT_TRUE(doc.DoFileSave());
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u); // the replaced file keeps its permissions
}

TEST_F(DocumentTest, SaveThroughASymbolicLinkReplacesItsTarget)
{
    const std::string target = dir.File("real.qk");
    const std::string link = dir.File("link.qk");
    qm::test::WriteWholeFile(target, "x");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    TextDocument doc;
    doc.text = "new";
    ASSERT_TRUE(doc.OnSaveDocument(link.c_str()));
    // The link must still be a link; replacing the file at the given path itself would have turned
    // it into an ordinary file and left real.qk with its old contents.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(qm::test::ReadWholeFile(target), std::string("\x03new", 4));
}

TEST_F(DocumentTest, SaveIntoAMissingFolderFailsWithAMessage)
{
    TextDocument doc;
    doc.SetModifiedFlag();
    const std::string path = dir.File("no/such/folder.qk");
    EXPECT_FALSE(doc.OnSaveDocument(path.c_str()));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(boxes.Texts(), std::vector<CString>{CString(path + " could not be found.")});
}

TEST_F(DocumentTest, OpeningAnEmptyFileGivesANewDocumentWithoutReading)
{
    const std::string path = dir.File("empty.qk");
    qm::test::WriteWholeFile(path, "");
    TextDocument doc;
    // Opening must clear earlier contents even though an empty file gives nothing to read.
    doc.text = "left over";
    ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
    EXPECT_EQ(doc.serializeCount, 0);
    EXPECT_TRUE(doc.text.IsEmpty());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(DocumentTest, OpenFailuresAreReportedOnceAndLeaveTheDocumentEmpty)
{
    TextDocument doc;
    const std::string missing = dir.File("missing.qk");
    EXPECT_FALSE(doc.OnOpenDocument(missing.c_str()));
    EXPECT_EQ(boxes.Texts(), std::vector<CString>{CString(missing + " could not be found.")});

    boxes.Clear();
    const std::string cut = dir.File("cut.qk");
    // The length byte promises 9 characters but only 5 follow, so reading runs past the end of the
    // file.
    qm::test::WriteWholeFile(cut, "\x09short");
    EXPECT_FALSE(doc.OnOpenDocument(cut.c_str()));
    EXPECT_TRUE(doc.text.IsEmpty());
    // The file's name stands in for an exception that carries none.
    EXPECT_EQ(boxes.Texts(), std::vector<CString>{CString("An attempt was made to access " + cut + " past its end.")});
}

TEST_F(DocumentTest, SaveModifiedAsksAndFollowsTheAnswer)
{
    const std::string path = dir.File("a.qk");
    TextDocument doc;
    doc.SetPathName(path.c_str(), FALSE);
    EXPECT_TRUE(doc.SaveModified()); // not modified: nothing to ask
    EXPECT_TRUE(boxes.Shown().empty());

    doc.SetModifiedFlag();
    // The answers are used up in this order. Cancel returns FALSE and stops the caller, No returns
    // TRUE without writing, and Yes saves. The flag stays set after No, which is why the third
    // call asks again.
    boxes.ScriptAnswers({IDCANCEL, IDNO, IDYES});
    EXPECT_FALSE(doc.SaveModified());
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(doc.IsModified());
    // Three boxes for four calls: the first call, on an unmodified document, showed none.
    ASSERT_EQ(boxes.Shown().size(), 3u);
    EXPECT_EQ(boxes.Texts()[0], "Save changes to a.qk?");
    EXPECT_EQ(boxes.Shown()[0].type & MB_TYPEMASK, MB_YESNOCANCEL);
}

TEST_F(DocumentTest, SaveAsAsksForANameProposingTheTitleAndExtension)
{
    struct Template : CDocTemplate {
        BOOL GetDocString(CString& text, DocStringIndex index) const override
        {
            // Only the extension is supplied; other strings come back empty with FALSE.
            text = index == filterExt ? ".qk" : "";
            return !text.IsEmpty();
        }
    } docTemplate;
    TextDocument doc;
    docTemplate.AddDocument(&doc);
    doc.SetTitle("Untitled1");
    CString proposed;
    const std::string chosen = dir.File("chosen.qk");
    bool answer = false;
    // The prompt stands in for the file dialog: it receives the proposed name, replaces it with
    // the chosen one and returns whether the user agreed. It reads answer by reference, so the
    // later change to true takes effect without setting it again.
    auto previous = qm::SetSaveAsPrompt([&](CDocument&, CString& path) {
        proposed = path;
        path = chosen.c_str();
        return answer;
    });
    EXPECT_FALSE(doc.DoFileSave()); // cancelled
    // The proposal is the title with the template's extension added, as the document has no path
    // yet.
    EXPECT_EQ(proposed, "Untitled1.qk");
    answer = true;
    std::vector<CString> recent;
    auto previousSink = qm::SetRecentFileSink([&](const CString& p) { recent.push_back(p); });
    EXPECT_TRUE(doc.DoFileSave());
    EXPECT_EQ(doc.GetPathName(), CString(chosen));
    EXPECT_EQ(recent, std::vector<CString>{CString(chosen)});
    // Both hooks refer to locals of this test, so the previous ones are put back before it ends.
    qm::SetSaveAsPrompt(previous);
    qm::SetRecentFileSink(previousSink);
    docTemplate.RemoveDocument(&doc);
    EXPECT_EQ(doc.GetDocTemplate(), nullptr);
}

TEST_F(DocumentTest, ViewsAreToldOfChangesAndClosedWithTheDocument)
{
    // Closing deletes this document, so it has to come from new and must not be used after
    // OnCloseDocument.
    auto* doc = new TextDocument;
    doc->m_bAutoDelete = TRUE;
    RecordingView first, second;
    doc->AddView(&first);
    doc->AddView(&second);
    EXPECT_EQ(doc->GetFirstView(), &first);
    EXPECT_EQ(first.GetDocument(), doc);
    doc->UpdateAllViews(&first, 7);
    // The view passed as sender is skipped, as it made the change itself.
    EXPECT_EQ(first.updates, 0);
    EXPECT_EQ(second.updates, 1);
    EXPECT_EQ(second.lastHint, 7);

    doc->OnCloseDocument(); // closes both frames, empties and deletes the document
    EXPECT_EQ(first.closes, 1);
    EXPECT_EQ(second.closes, 1);
    // The views outlive the document here, so their pointers to it must have been cleared.
    EXPECT_EQ(first.GetDocument(), nullptr);
    EXPECT_EQ(second.GetDocument(), nullptr);
}

TEST_F(DocumentTest, LastViewLeavingDeletesAnAutoDeleteDocument)
{
    auto* doc = new TextDocument;
    doc->m_bAutoDelete = TRUE;
    {
        RecordingView view;
        doc->AddView(&view);
    } // the view's end takes the document with it (ASan would report a leak otherwise)
    // This one lives on the stack with automatic deletion off, so it must survive its last view
    // and just end up with an empty view list.
    TextDocument kept;
    {
        RecordingView view;
        kept.AddView(&view);
    }
    EXPECT_TRUE(kept.GetViews().empty());
}
