// The end of a session loses nothing: a failed save on close is told once, the program's exit
// after a termination signal saves or keeps a recovery copy of every modified document, and the
// next start offers those copies.
#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "AppFixture.h"
#include "app/CChildFrame.h"
#include "platform/docview/AtomicSave.h"
#include "records/CLedgerlyDoc.h"
#include "records/DocumentFileContents.h"

namespace {

using SessionEndTest = AppFixture;

// Creates a file of zero length, which counts as a document without records. The tests can
// therefore open it, and a later save shows as a count above 0.
void MakeDocumentFile(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// The records a document file holds (-1 when it does not read).
int RecordsInFile(const std::string& path)
{
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead))
        return -1;
    // An empty file would not get through the reader, but it is a valid document with no records,
    // so it is told apart from the -1 of an unreadable one.
    if (file.GetLength() == 0)
        return 0;
    qm::file::DocumentFileContents contents;
    // The reader can report a bad file by returning false or by throwing; both end as -1, so the
    // caller sees a failed comparison and not an exception.
    try {
        if (!qm::file::ReadDocumentFileContents(file, contents))
            return -1;
    } catch (const CException&) {
        return -1;
    }
    return static_cast<int>(contents.records.size());
}

// The cast gives null for a null pointer as well as for another document type, so a failed open is
// caught here. The modified flag is set by hand because the tests depend on it being set.
void AddRecord(CDocument* document)
{
    auto* ledger = dynamic_cast<CLedgerlyDoc*>(document);
    ASSERT_NE(ledger, nullptr);
    POSITION pos = nullptr;
    ASSERT_NE(ledger->AddNewRecord(pos), nullptr);
    ledger->SetModifiedFlag(TRUE);
}

// Sorted by name, so that back() means the same copy in every run. A folder that does not exist
// gives an empty list.
QStringList CopiesIn(const std::string& folder)
{
    return QDir(QString::fromStdString(folder)).entryList({QStringLiteral("*.qk")}, QDir::Files, QDir::Name);
}

// Keeps the permission bits alone: a regular file's 0100600 becomes 0600. A path that cannot be
// examined gives 0, which matches none of the expected modes.
unsigned ModeOf(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

// Every save fails as on a full disk while it lives.
class FullDisk {
public:
    // Acts through its lifetime, so the earlier setting returns even when a failed ASSERT leaves
    // the test early.
    FullDisk() : m_previous(qm::SetSaveFaultForTesting([](const CString&) { return ENOSPC; })) {}
    ~FullDisk() { qm::SetSaveFaultForTesting(m_previous); }

private:
    qm::SaveFault m_previous;
};

TEST_F(SessionEndTest, AFailedSaveOnCloseIsToldOnceAndTheDocumentStaysOpen)
{
    const std::string path = Path("full.qk");
    MakeDocumentFile(path);
    // Written before Start, so that the program already begins with auto-save on and a close saves
    // without asking.
    qm::WriteProfileString("Quillmark", "AutoSave", "TRUE");
    qm::WriteProfileString("Quillmark", "AutoSaveMinutes", "5");
    CQuillmarkApp& app = Start();
    CDocument* document = app.OpenDocumentFile(path.c_str());
    ASSERT_NE(document, nullptr);
    document->SetModifiedFlag(TRUE);
    const std::string full = "The disk is full; " + path + " could not be written.";
    {
        FullDisk disk;
        // The document window's own close, and the program's.
        Main()->ChildFrames().at(0)->close();
        Settle();
        EXPECT_EQ(m_messages, std::vector<std::string>{full});
        // An ASSERT, because the steps below take the first child window and there has to be one.
        ASSERT_EQ(Main()->ChildFrames().size(), 1u);
        EXPECT_TRUE(document->IsModified());

        m_messages.clear();
        Main()->close();
        Settle();
        EXPECT_EQ(m_messages, std::vector<std::string>{full});
        EXPECT_FALSE(Main()->IsDestroyed());
        EXPECT_TRUE(document->IsModified());
    }
    m_messages.clear();
    Main()->ChildFrames().at(0)->close(); // room again: saved and closed
    Settle();
    EXPECT_TRUE(m_messages.empty());
    EXPECT_TRUE(Main()->ChildFrames().empty());
}

TEST_F(SessionEndTest, AnUnattendedEndSavesWhatAutoSaveWouldAndKeepsACopyOfTheRest)
{
    for (const bool autoSave : {true, false}) {
        SCOPED_TRACE(autoSave ? "auto-save on" : "auto-save off");
        const std::string path = Path(autoSave ? "on.qk" : "off.qk");
        MakeDocumentFile(path);
        qm::WriteProfileString("Quillmark", "AutoSave", autoSave ? "TRUE" : "FALSE");
        qm::WriteProfileString("Quillmark", "AutoSaveMinutes", "5");
        CQuillmarkApp& app = Start();
        AddRecord(app.OpenDocumentFile(path.c_str()));
        app.OnFileNew();
        Settle();
        // The new document gets two records and the one with a file gets one, so the number in a
        // file tells which document it came from.
        AddRecord(Main()->ChildFrames().at(1)->GetActiveDocument());
        AddRecord(Main()->ChildFrames().at(1)->GetActiveDocument());

        app.EndSessionUnattended();
        Settle();
        EXPECT_TRUE(Main()->IsDestroyed());
        EXPECT_TRUE(m_messages.empty());
        // With auto-save on, the one record is in the document's own file. Without it the file is
        // as it was, at 0, and the change lives on in the recovery copy.
        EXPECT_EQ(RecordsInFile(path), autoSave ? 1 : 0);
        // The document with a file is reopened next time, as after File Exit.
        EXPECT_EQ(qm::GetProfileInt("Quillmark", "numDocPaths", 0), 1);
        EXPECT_EQ(std::string(qm::GetProfileString("Quillmark", "DocFileName1", "").GetString()), path);

        const QStringList copies = CopiesIn(RecoveryFolder());
        // The new document has no file to be saved to, so it is kept as a copy in both rounds. The
        // other joins it when auto-save is off, which makes two.
        ASSERT_EQ(copies.size(), autoSave ? 1 : 2);
        // Folder and copies are open to their owner alone, as they hold the user's records.
        EXPECT_EQ(ModeOf(RecoveryFolder()), 0700u);
        for (const QString& copy : copies)
            EXPECT_EQ(ModeOf(RecoveryFolder() + "/" + copy.toStdString()), 0600u);
        EXPECT_EQ(RecordsInFile(RecoveryFolder() + "/" + copies.back().toStdString()), 2);
        Stop();
        // Otherwise the next round's Start would find these copies and ask about them.
        QDir(QString::fromStdString(RecoveryFolder())).removeRecursively();
    }
}

TEST_F(SessionEndTest, TheNextStartNamesTheCopiesAndOpensDeletesOrKeepsThem)
{
    const std::string path = Path("week.qk");
    MakeDocumentFile(path);
    // One answer to the question, with the number of windows open afterwards and of copies still
    // in the folder.
    struct Case {
        int answer;
        size_t windows;
        int copiesLeft;
    };
    for (const Case c : {Case{IDCANCEL, 0, 2}, Case{IDYES, 2, 0}, Case{IDNO, 0, 0}}) {
        SCOPED_TRACE(c.answer);
        {
            CQuillmarkApp& app = Start();
            AddRecord(app.OpenDocumentFile(path.c_str()));
            app.OnFileNew();
            Settle();
            AddRecord(Main()->ChildFrames().at(1)->GetActiveDocument());
            app.EndSessionUnattended();
            Settle();
            Stop();
        }
        m_messages.clear();
        // Set before Start, because the question comes up while the program is starting.
        m_answers = {c.answer};
        qm::WriteProfileInt("Quillmark", "FileOpenOption", 0);
        Start();
        ASSERT_EQ(m_messages.size(), 1u);
        EXPECT_EQ(m_messages[0],
                  "When the program last ended, these documents had changes that were not saved. Copies of them were "
                  "kept:\n\n" +
                      path +
                      "\nQuilm1 (a new document, never saved)\n\nOpen the copies now? No deletes "
                      "them; Cancel keeps them for the next start.");
        ASSERT_EQ(Main()->ChildFrames().size(), c.windows);
        EXPECT_EQ(CopiesIn(RecoveryFolder()).size(), c.copiesLeft);
        if (c.windows == 2) {
            const char* titles[] = {"week.qk", "Quilm1"};
            for (size_t i = 0; i < 2; ++i) {
                auto* document = dynamic_cast<CLedgerlyDoc*>(Main()->ChildFrames()[i]->GetActiveDocument());
                ASSERT_NE(document, nullptr);
                EXPECT_EQ(std::string(document->GetTitle().GetString()), titles[i]);
                EXPECT_TRUE(document->GetPathName().IsEmpty()); // saving asks for a name
                EXPECT_TRUE(document->IsModified());
                EXPECT_EQ(document->GetRecords().GetCount(), 1);
                // Leaves nothing unsaved for Stop, so this round does not add copies of its own.
                document->SetModifiedFlag(FALSE);
            }
            EXPECT_EQ(RecordsInFile(path), 0); // the document's own file is untouched
        }
        Stop();
        // Cancel is the one answer that keeps the copies; they are removed here so that the next
        // round counts just its own two.
        if (c.answer == IDCANCEL) {
            QDir(QString::fromStdString(RecoveryFolder())).removeRecursively();
        }
    }
}

TEST_F(SessionEndTest, TheDesktopsLogoutAsksAsFileExitDoesOrKeepsCopiesWhenNobodyMayBeAsked)
{
    CQuillmarkApp& app = Start();
    app.OnFileNew();
    Settle();
    CDocument* document = Main()->ChildFrames().at(0)->GetActiveDocument();
    AddRecord(document);

    // The user cancels: so is the logout, and the document stays as it was.
    m_answers = {IDCANCEL};
    // FALSE tells the desktop not to end the session.
    EXPECT_FALSE(app.OnEndSession(TRUE));
    EXPECT_EQ(m_messages, std::vector<std::string>{"Save changes to Quilm1?"});
    EXPECT_TRUE(document->IsModified());

    // No question allowed: a copy is kept and the program runs on until the session ends it.
    m_messages.clear();
    EXPECT_TRUE(app.OnEndSession(FALSE));
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(CopiesIn(RecoveryFolder()).size(), 1);
    // Keeping the copy clears the modified flag, so the same changes are neither asked about nor
    // copied a second time.
    EXPECT_FALSE(document->IsModified());
    EXPECT_FALSE(Main()->IsDestroyed());

    // The user says No: not asked again as the session goes on to end.
    AddRecord(document);
    m_answers = {IDNO};
    EXPECT_TRUE(app.OnEndSession(TRUE));
    EXPECT_EQ(m_messages.size(), 1u);
    EXPECT_FALSE(document->IsModified());
    // Still the one copy from before: No gives up the new change without keeping it, and leaves
    // the earlier copy alone.
    EXPECT_EQ(CopiesIn(RecoveryFolder()).size(), 1);
}

} // namespace
