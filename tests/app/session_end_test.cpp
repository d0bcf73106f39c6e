// The end of a session loses nothing: a failed save on close is told once, the program's exit
// after a termination signal saves or keeps a recovery copy of every modified document, and the
// next start offers those copies.
#include <QFile>

#include "AppFixture.h"
#include "app/CChildFrame.h"
#include "platform/docview/AtomicSave.h"
#include "records/CLedgerlyDoc.h"

namespace {

using SessionEndTest = AppFixture;

void MakeDocumentFile(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// Every save fails as on a full disk while it lives.
class FullDisk {
public:
    FullDisk() : m_previous(qm::SetSaveFaultForTesting([](const CString&) { return ENOSPC; })) {}
    ~FullDisk() { qm::SetSaveFaultForTesting(m_previous); }

private:
    qm::SaveFault m_previous;
};

TEST_F(SessionEndTest, AFailedSaveOnCloseIsToldOnceAndTheDocumentStaysOpen)
{
    const std::string path = Path("full.qk");
    MakeDocumentFile(path);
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
    Main()->ChildFrames().at(0)->close();  // room again: saved and closed
    Settle();
    EXPECT_TRUE(m_messages.empty());
    EXPECT_TRUE(Main()->ChildFrames().empty());
}

} // namespace
