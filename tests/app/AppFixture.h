// A started application for widget tests: profile in memory, timers fired by the test, message
// boxes recorded and answered as scripted, no shell registration, its own socket name.
#pragma once

#include <unistd.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/CMainFrame.h"
#include "app/CQuillmarkApp.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Profile.h"
#include "platform/docview/RecoveryCopies.h"
#include "platform/ui/Timers.h"

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previousProfile = qm::SetProfileStore(nullptr);
        m_timers = std::make_shared<qm::ManualTimers>();
        m_previousTimers = qm::SetTimerScheduler(m_timers);
        m_previousBox = qm::SetMessageBoxHandler([this](const CString& text, const CString&, UINT type) {
            m_messages.emplace_back(text.GetString());
            if (!m_answers.empty()) {
                const int answer = m_answers.front();
                m_answers.pop_front();
                return answer;
            }
            return qm::DefaultMessageBoxAnswer(type);
        });
        // Start-up changes to the working folder of the last exit; give the next test ours back.
        ASSERT_NE(::getcwd(m_savedFolder, sizeof m_savedFolder), nullptr);
        ASSERT_TRUE(m_folder.isValid());
    }

    void TearDown() override
    {
        Stop();
        qm::SetMessageBoxHandler(m_previousBox);
        qm::SetTimerScheduler(m_previousTimers);
        qm::SetProfileStore(m_previousProfile);
        EXPECT_EQ(::chdir(m_savedFolder), 0);
    }

    // A new application with the given command line (relative paths against startFolder).
    CQuillmarkApp& Make(const std::vector<CString>& args = {}, const CString& startFolder = "/")
    {
        m_app = std::make_unique<CQuillmarkApp>();
        m_app->UseInstalledProfileStore();
        m_app->EnableShellRegistration(false);
        m_app->m_clearTimeZone = false;
        m_app->m_loadLocaleFormats = false;
        m_app->m_strShellOpenName =
            CString(("quillmark-test-" + std::to_string(QCoreApplication::applicationPid())).c_str());
        m_app->SetCommandLine(args, startFolder);
        // Recovery copies of its own: none of another test is offered at start-up.
        qm::SetRecoveryFolder(CString(RecoveryFolder().c_str()));
        return *m_app;
    }

    CQuillmarkApp& Start(const std::vector<CString>& args = {}, const CString& startFolder = "/")
    {
        CQuillmarkApp& app = Make(args, startFolder);
        EXPECT_TRUE(app.InitInstance());
        Settle();
        return app;
    }

    // Closes the main window as the user would, then ends the application.
    void Stop()
    {
        if (!m_app)
            return;
        if (m_app->m_pMainWnd && !m_app->m_pMainWnd->IsDestroyed())
            m_app->m_pMainWnd->close();
        Settle();
        m_app->ExitInstance();
        m_app.reset();
        Settle();
    }

    static void Settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    CMainFrame* Main() const { return m_app ? m_app->MainFrame() : nullptr; }

    std::string Path(const char* name) const { return (m_folder.path() + "/" + name).toStdString(); }
    std::string RecoveryFolder() const { return Path("recovery"); }

    std::unique_ptr<CQuillmarkApp> m_app;
    std::shared_ptr<qm::ManualTimers> m_timers;
    std::vector<std::string> m_messages;
    std::deque<int> m_answers;
    QTemporaryDir m_folder;

private:
    char m_savedFolder[4096] = {};
    std::shared_ptr<qm::ProfileStore> m_previousProfile;
    std::shared_ptr<qm::TimerScheduler> m_previousTimers;
    qm::MessageBoxHandler m_previousBox;
};
