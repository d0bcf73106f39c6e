// Command line, recent files, the settings file, single-instance hand-over and the desktop entry.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>
#include <thread>
#include <utility>
#include <vector>
#include <gtest/gtest.h>

#include "platform/base/Profile.h"
#include "platform/ui/CCommandLineInfo.h"
#include "platform/ui/CRecentFileList.h"
#include "platform/ui/SettingsProfile.h"
#include "platform/ui/ShellRegistration.h"
#include "platform/ui/SingleInstance.h"

namespace {

TEST(CommandLineTest, DocumentPathIsTakenRelativeToTheStartFolder)
{
    struct Case {
        std::vector<CString> args;
        int command;
        const char* file;
    };
    // Each row holds the arguments, the expected command and the expected full path. "../b.qk"
    // started from /home/ann becomes /home/b.qk, so the result is a cleaned path and not a plain
    // join. "-DDE" checks both the dash form and that case does not matter.
    const Case cases[] = {
        {{}, CCommandLineInfo::FileNew, ""},
        {{"work/a.qk"}, CCommandLineInfo::FileOpen, "/home/ann/work/a.qk"},
        {{"../b.qk"}, CCommandLineInfo::FileOpen, "/home/b.qk"},
        {{"/data/c.qk"}, CCommandLineInfo::FileOpen, "/data/c.qk"}, // an absolute path, not a switch
        {{"/dde"}, CCommandLineInfo::FileDDE, ""},
        {{"-DDE", "d.qk"}, CCommandLineInfo::FileDDE, "/home/ann/d.qk"},
        {{"/p", "e.qk"}, CCommandLineInfo::FilePrint, "/home/ann/e.qk"},
    };
    for (const Case& c : cases) {
        CCommandLineInfo info;
        info.Parse(c.args, "/home/ann");
        EXPECT_EQ(info.m_nShellCommand, c.command) << c.file;
        EXPECT_EQ(info.m_strFileName, c.file);
    }
}

// Runs each test with no profile store set and puts the earlier one back afterwards, so a store
// installed by another test neither receives these values nor supplies them.
class ProfileFixture : public ::testing::Test {
protected:
    void SetUp() override { m_previous = qm::SetProfileStore(nullptr); }
    void TearDown() override { qm::SetProfileStore(m_previous); }
    std::shared_ptr<qm::ProfileStore> m_previous;
};

using RecentFileListTest = ProfileFixture;

TEST_F(RecentFileListTest, NewestFirstWithoutDuplicatesAndKeptInTheProfile)
{
    CRecentFileList list("Recent File List", "File%d", 4);
    // The order goes c b a after three adds, a c b when /a.qk is added again, then d a c b, and
    // /e.qk pushes out /b.qk because the list holds four.
    for (const char* path : {"/a.qk", "/b.qk", "/c.qk", "/a.qk", "/d.qk", "/e.qk"})
        list.Add(path);
    ASSERT_EQ(list.Entries().size(), 4u);
    EXPECT_EQ(list.Entries()[0], "/e.qk");
    EXPECT_EQ(list.Entries()[2], "/a.qk");
    EXPECT_EQ(list.Entries()[3], "/c.qk"); // /b.qk dropped off
    list.WriteList();
    // Entries count from 0 but the profile names count from 1, so entry 0 is kept as File1.
    EXPECT_EQ(qm::GetProfileString("Recent File List", "File1"), "/e.qk");

    CRecentFileList again("Recent File List", "File%d", 4);
    // A second list with the same section and name pattern has to find what the first one wrote,
    // in the same order.
    again.ReadList();
    EXPECT_EQ(again.Entries(), list.Entries());
    // Removing /e.qk moves /d.qk up to index 0, and the menu number follows the index, not the
    // entry.
    again.Remove(0);
    EXPECT_EQ(again.GetMenuText(0), "&1 /d.qk");

    CRecentFileList amp("Recent File List", "File%d", 4);
    amp.Add("/R&D.qk");
    // A single ampersand in a menu text marks the access key, as in the leading "&1"; the one in
    // the file name is doubled so that it shows as a character.
    EXPECT_EQ(amp.GetMenuText(0), "&1 /R&&D.qk");
}

TEST(SettingsProfileTest, ValuesLandInTheIniFileUnderTheConfigFolder)
{
    // QSettings reads XDG_CONFIG_HOME once per process; the tests point it at their own folder.
    const QString app = QStringLiteral("QuillmarkProfileTest");
    const QString path = qEnvironmentVariable("XDG_CONFIG_HOME") + "/Kelworth Software/" + app + ".conf";
    // A file left by an earlier run could satisfy the checks below, so it goes first.
    QFile::remove(path);
    {
        auto previous = qm::SetProfileStore(qm::MakeSettingsProfileStore("Kelworth Software", app));
        qm::WriteProfileInt("Quillmark", "NumMRUFileList", 6);
        qm::WriteProfileFlag("Quillmark", "AutoSave", TRUE);
        qm::WriteProfileString("Recent File List", "File1", "/x/y.qk");
        // The fallback 4 differs from the written 6, so a value that was not found cannot pass for
        // a stored one.
        EXPECT_EQ(qm::GetProfileInt("Quillmark", "NumMRUFileList", 4), 6);
        // The earlier store goes back before the file is read, so the checks below look at the
        // file itself and not at the store that wrote it.
        qm::SetProfileStore(previous);
    }
    EXPECT_EQ(qm::SettingsProfilePath("Kelworth Software", app), path);
    QSettings file(path, QSettings::NativeFormat);
    // A separate QSettings reads the file with section and name joined by a slash. Numbers are
    // compared as text, and a flag is held as the word TRUE.
    EXPECT_EQ(file.value("Quillmark/NumMRUFileList").toString(), "6");
    EXPECT_EQ(file.value("Quillmark/AutoSave").toString(), "TRUE");
    EXPECT_EQ(file.value("Recent File List/File1").toString(), "/x/y.qk");
    QFile::remove(path);
}

TEST(SingleInstanceTest, SecondStartHandsItsFileToTheRunningOne)
{
    // The process id keeps test runs at the same time from answering each other.
    const QString name = QStringLiteral("quillmark-test-%1").arg(QCoreApplication::applicationPid());
    qm::SingleInstance first(name);
    ASSERT_TRUE(first.Listen());
    QStringList opened;
    first.SetOpenHandler([&opened](const QString& path) { opened << path; });

    qm::SingleInstance second(name);
    EXPECT_FALSE(second.Listen()); // the first one answers

    // The hand-over blocks on its socket, so it runs on a thread while this one serves.
    bool handed = false;
    std::thread client([&] { handed = second.HandOver("/home/ann/a b.qk"); });
    QElapsedTimer wait;
    wait.start();
    // The open handler runs from this thread's event loop, so events must be processed until the
    // path arrives. The limit of 5 seconds turns a lost hand-over into a failed check instead of a
    // hang.
    while (opened.isEmpty() && wait.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The join comes before the check because the client thread writes the flag; reading it
    // earlier would be a data race.
    client.join();
    EXPECT_TRUE(handed);
    // The space must not split the path, and comparing the whole list also catches a path
    // delivered twice.
    EXPECT_EQ(opened, QStringList{"/home/ann/a b.qk"});
}

TEST(SingleInstanceTest, NobodyAnsweringMeansThisStartIsTheFirst)
{
    qm::SingleInstance lone(QStringLiteral("quillmark-test-none-%1").arg(QCoreApplication::applicationPid()));
    // With nobody listening the hand-over reports failure, and the attempt must leave the name
    // free for the Listen that follows.
    EXPECT_FALSE(lone.HandOver("/a.qk", 200));
    EXPECT_TRUE(lone.Listen());
}

// Sets the desktop session and display of this process while it lives.
class ScopedScreen {
public:
    ScopedScreen(const char* session, const char* display)
    {
        // Saves the values before any is changed. A variable that is not set is saved as an empty
        // value, which the destructor takes as the sign to unset it.
        for (const char* name : {"XDG_SESSION_ID", "DISPLAY", "WAYLAND_DISPLAY"})
            m_saved.emplace_back(name, qEnvironmentVariable(name).toUtf8());
        qputenv("XDG_SESSION_ID", session);
        qputenv("DISPLAY", display);
        // Removed so that the Wayland display of the session running the tests cannot influence
        // the outcome.
        qunsetenv("WAYLAND_DISPLAY");
    }
    ~ScopedScreen()
    {
        for (const auto& [name, value] : m_saved)
            value.isEmpty() ? qunsetenv(name) : qputenv(name, value);
    }

private:
    // The names are string literals, so the stored pointers stay valid for as long as the object
    // lives.
    std::vector<std::pair<const char*, QByteArray>> m_saved;
};

TEST(SingleInstanceTest, AStartHandsOverOnlyToAProgramOnTheSameSessionAndDisplay)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    // Only the owner gets access, as is expected of a runtime directory.
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    const QString name = QStringLiteral("quillmark-screen-%1").arg(QCoreApplication::applicationPid());

    // Declared outside the block below so that it goes on listening after the first screen's
    // variables have been restored.
    std::unique_ptr<qm::SingleInstance> running;
    QStringList opened;
    {
        ScopedScreen screen("3", ":1");
        running = std::make_unique<qm::SingleInstance>(name);
        ASSERT_TRUE(running->Listen());
        EXPECT_TRUE(running->ServerName().startsWith(runtime.path() + QLatin1Char('/')));
        running->SetOpenHandler([&opened](const QString& path) { opened << path; });
    }
    struct Case {
        const char* session;
        const char* display;
        bool handsOver;
    };
    // The first case matches the running instance; the other two differ from it in just one value,
    // the display or the session, so each is shown to separate programs by itself.
    const Case cases[] = {{"3", ":1", true}, {"3", ":2", false}, {"4", ":1", false}};
    for (const Case& c : cases) {
        // The variables are set before the instance is created and restored only after the thread
        // has been joined, so the environment does not change while the client runs.
        ScopedScreen screen(c.session, c.display);
        qm::SingleInstance start(name);
        opened.clear();
        bool handed = false;
        std::thread client([&] { handed = start.HandOver("/home/ann/a.qk", 1000); });
        QElapsedTimer wait;
        wait.start();
        // An expected hand-over may take up to 5 seconds. Where none is expected the loop runs its
        // full 300 ms, which gives a wrong delivery time to show up.
        while (opened.isEmpty() && wait.elapsed() < (c.handsOver ? 5000 : 300))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        client.join();
        EXPECT_EQ(handed, c.handsOver) << c.session << " " << c.display;
        EXPECT_EQ(opened.size(), c.handsOver ? 1 : 0) << c.session << " " << c.display;
        if (!c.handsOver) {
            // A program of its own runs on that screen, beside the first.
            qm::SingleInstance own(name);
            EXPECT_TRUE(own.Listen()) << c.session << " " << c.display;
        }
    }
    // The instance goes while its runtime folder still exists and the variable still names it. It
    // also has to go before the list that its handler refers to, which was declared later and is
    // destroyed first.
    running.reset();
    savedRuntime.isEmpty() ? qunsetenv("XDG_RUNTIME_DIR") : qputenv("XDG_RUNTIME_DIR", savedRuntime);
}

TEST(ShellRegistrationTest, WritesTheMimeTypeAndDesktopEntry)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    // The space in the program's path is deliberate: it forces the quoting checked in the Exec
    // line below.
    qm::ShellFileType type{"application/x-quillmark",  ".qk", "Quillmark File Type", "Quillmark", "quillmark",
                           "/opt/Quill mark/quillmark"};
    ASSERT_TRUE(qm::RegisterShellFileType(type, data.path()));
    QFile mime(data.path() + "/mime/packages/quillmark.xml");
    ASSERT_TRUE(mime.open(QIODevice::ReadOnly));
    const QByteArray xml = mime.readAll();
    EXPECT_TRUE(xml.contains("<mime-type type=\"application/x-quillmark\">"));
    EXPECT_TRUE(xml.contains("<glob pattern=\"*.qk\"/>"));
    QFile entry(data.path() + "/applications/quillmark.desktop");
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QByteArray desktop = entry.readAll();
    // The quotes enclose the program only; %f stays outside them so that the desktop still
    // replaces it with the file.
    EXPECT_TRUE(desktop.contains("Exec=\"/opt/Quill mark/quillmark\" %f\n"));
    EXPECT_TRUE(desktop.contains("MimeType=application/x-quillmark;\n"));

    EXPECT_EQ(qm::DesktopExecQuote("/usr/bin/quillmark"), "/usr/bin/quillmark");
    // Without the C++ escapes the result is "/a b/\\$x" with its quotes. The dollar sign needs one
    // backslash inside quotes, and that backslash is doubled because the entry's string values
    // have escapes of their own.
    EXPECT_EQ(qm::DesktopExecQuote("/a b/$x"), "\"/a b/\\\\$x\"");
}

} // namespace
