// A real running program ended by a signal (as a logout or shutdown ends it) loses nothing: a
// document with a file and auto-save on is saved, an untitled one becomes a recovery copy that
// the next start offers.
#include <csignal>
#include <sys/types.h>

#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include "AppFixture.h"
#include "app/CChildFrame.h"
#include "records/CLedgerlyDoc.h"
#include "records/DocumentFileContents.h"

namespace {

// Answers -1 for a file that cannot be opened or read and 0 for an empty one, so a caller that
// expects 1 can tell an unreadable file from an unsaved one.
int RecordsInFile(const QString& path)
{
    CFile file;
    if (!file.Open(path.toUtf8().constData(), CFile::modeRead))
        return -1;
    // A file of no bytes stands for a document without records and is answered before the reader
    // sees it.
    if (file.GetLength() == 0)
        return 0;
    qm::file::DocumentFileContents contents;
    // The reader can refuse a file by its result or by throwing; both ways end as -1.
    try {
        if (!qm::file::ReadDocumentFileContents(file, contents))
            return -1;
    } catch (const CException&) {
        return -1;
    }
    return static_cast<int>(contents.records.size());
}

// The program in a home of its own: profile, data and runtime folders.
class SignalledProgram {
public:
    SignalledProgram()
    {
        for (const char* folder : {"config", "data", "runtime"})
            QDir(m_home.path()).mkpath(QString::fromLatin1(folder));
        // The XDG rules want the runtime folder open to its owner alone, so the other permissions
        // are taken away.
        QFile::setPermissions(Folder("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString Folder(const char* name) const { return m_home.path() + QLatin1Char('/') + QLatin1String(name); }
    QString RecoveryFolder() const { return Folder("data") + QStringLiteral("/Quillmark/Recovery"); }

    // Call it before Start, as the program loads its profile while starting. The settings object
    // writes its file when it goes out of scope, so the value is on disk on return.
    void SetProfile(const QString& key, const QString& value)
    {
        QSettings settings(Folder("config") + QStringLiteral("/Kelworth Software/Quillmark.conf"),
                           QSettings::IniFormat);
        settings.setValue(QStringLiteral("Quillmark/") + key, value);
    }

    // Starts it (with a document, or none) and waits until it has changed its documents.
    bool Start(const QStringList& args)
    {
        // The child inherits the environment, but the three XDG folders lead it away from the
        // user's own profile and recovery copies, and the offscreen platform needs no display.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), Folder("config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), Folder("data"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Folder("runtime"));
        m_process.setProcessEnvironment(env);
        m_process.setWorkingDirectory(m_home.path());
        // Errors go through to the test's own output, while standard output stays readable here
        // for the "ready" line.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(QM_SESSION_HOST_EXE), args);
        if (!m_process.waitForStarted(30000))
            return false;
        // Output may arrive in pieces, so the loop waits for a whole line. The 60 seconds apply to
        // each wait, not to the sum.
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(60000))
                return false;
        }
        return m_process.readLine().trimmed() == "ready";
    }

    // Sends sig and answers whether the program then ended of itself, with exit code 0.
    bool EndWith(int sig)
    {
        ::kill(static_cast<pid_t>(m_process.processId()), sig);
        // A program that ignores the signal is killed and waited for, so that it does not run on
        // after the failure.
        if (!m_process.waitForFinished(60000)) {
            m_process.kill();
            m_process.waitForFinished();
            return false;
        }
        // A process that dies of the signal itself reports CrashExit, so this holds if the program
        // caught the signal and left by its own exit.
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }

private:
    // Declared before the process and so destroyed after it: the folder is still there while a
    // running child is being ended.
    QTemporaryDir m_home;
    QProcess m_process;
};

using SessionSignalTest = AppFixture;

TEST_F(SessionSignalTest, ADocumentWithAFileIsSavedWhenTheProgramIsSignalledWithAutoSaveOn)
{
    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sig);
        SignalledProgram program;
        program.SetProfile(QStringLiteral("AutoSave"), QStringLiteral("TRUE"));
        program.SetProfile(QStringLiteral("AutoSaveMinutes"), QStringLiteral("5"));
        const QString path = program.Folder("config") + QStringLiteral("/../week.qk");
        // The temporary QFile creates an empty file and closes it within this statement. The host
        // then adds one record, so a count of 1 afterwards proves the save.
        QFile(path).open(QIODevice::WriteOnly);
        ASSERT_TRUE(program.Start({path}));
        EXPECT_TRUE(program.EndWith(sig));
        EXPECT_EQ(RecordsInFile(path), 1);
        EXPECT_TRUE(QDir(program.RecoveryFolder()).entryList(QDir::Files).isEmpty());
    }
}

TEST_F(SessionSignalTest, AnUntitledDocumentBecomesARecoveryCopyThatTheNextStartOffers)
{
    SignalledProgram program;
    program.SetProfile(QStringLiteral("FileOpenOption"), QStringLiteral("1")); // a new document at start
    ASSERT_TRUE(program.Start({}));
    EXPECT_TRUE(program.EndWith(SIGTERM));
    const QStringList copies = QDir(program.RecoveryFolder()).entryList({QStringLiteral("*.qk")}, QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(RecordsInFile(program.RecoveryFolder() + QLatin1Char('/') + copies[0]), 1);

    qm::SetRecoveryFolder(CString(program.RecoveryFolder().toUtf8().constData()));
    m_answers = {IDYES};
    Make();
    // Set again after Make, so that this folder is in force when InitInstance looks for copies.
    qm::SetRecoveryFolder(CString(program.RecoveryFolder().toUtf8().constData()));
    ASSERT_TRUE(m_app->InitInstance());
    Settle();
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_NE(m_messages[0].find("\n\nQuilm1 (a new document, never saved)\n\n"), std::string::npos) << m_messages[0];
    ASSERT_EQ(Main()->ChildFrames().size(), 1u);
    auto* document = dynamic_cast<CLedgerlyDoc*>(Main()->ChildFrames()[0]->GetActiveDocument());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetRecords().GetCount(), 1);
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(QDir(program.RecoveryFolder()).entryList({QStringLiteral("*.qk")}, QDir::Files).isEmpty());
    // Clears the flag so that closing the document has no changes to ask about.
    document->SetModifiedFlag(FALSE);
}

} // namespace
