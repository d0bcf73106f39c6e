// A ledgerhost server in this process, with the client pointed at it: this computer's sockets in
// the test's own folder, and, with a shared secret, TLS on free loopback ports (reached by the
// computer name kOtherComputer).
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/qbsdk/QBSessionManager.h"
#include "platform/rphost/RPHost.h"
#include "platform/rphost/TransportSettings.h"
#include "support/TempDir.h"
#include "tools/ledgerhost/LedgerHostServer.h"

namespace qm::test {

// A name that is not this computer's, so that the client takes TCP with TLS, yet reaches loopback.
inline const char* const kOtherComputer = "127.0.0.1";

class LedgerHostFixture : public ::testing::Test {
protected:
    // Writes the company file, starts the server and points the client's settings at it.
    void StartServer(const ledgerhost::CompanyData& company, const std::string& secret = {},
                     const ledgerhost::Switches& switches = {}, int timeoutMs = 10000)
    {
        m_dataFile = m_dir.File("company.xml");
        std::string error;
        ASSERT_TRUE(company.Save(m_dataFile, error)) << error;
        ledgerhost::ServerOptions options;
        options.dataFile = m_dataFile;
        options.socketFolder = SocketFolder();
        options.secret = secret;
        options.switches = switches;
        options.log = [this](const std::string& line) {
            std::lock_guard lock(m_logMutex);
            m_log.push_back(line);
        };
        if (m_adjustOptions)
            m_adjustOptions(options);
        m_server = std::make_unique<ledgerhost::LedgerHostServer>(options);
        ASSERT_TRUE(m_server->Start(error)) << error;
        rphost::TransportSettings s;
        s.socketFolder = SocketFolder();
        s.iuPort = m_server->IUPort();
        s.luPort = m_server->LUPort();
        s.secret = secret;
        s.callTimeoutMs = timeoutMs;
        s.requestTimeoutMs = timeoutMs;
        rphost::SetTransportSettings(s);
    }
    void TearDown() override
    {
        if (m_server)
            m_server->Stop();
        rphost::SetTransportSettings(std::nullopt);
    }

    std::string SocketFolder() const { return m_dir.File("run"); }

    // Activates LedgerHostIU on that computer and opens a session on the open company file.
    std::shared_ptr<IRPHostIU> OpenSession(CString& ticket, const CString& computer = "")
    {
        std::shared_ptr<IRPHostIU> host;
        EXPECT_EQ(CreateLedgerHostIU(computer, computer.IsEmpty() ? 21 : 16, &host), S_OK)
            << qm::GetThreadErrorInfo()->GetDescription().GetString();
        if (!host)
            return host;
        host->OpenConnection("", "Quillmark");
        ticket = host->BeginSession("", 2);
        return host;
    }

    std::shared_ptr<qbsdk::MsgSetRequest> NewRequest()
    {
        auto r = m_manager.CreateMsgSetRequest(1, 0);
        // One failing request does not keep the later ones in the set from running.
        r->Attributes.OnError.SetValue(qbsdk::roeContinue);
        return r;
    }

    std::shared_ptr<qbsdk::MsgSetResponse> Send(IRPHost& host, const CString& ticket,
                                                const qbsdk::MsgSetRequest& request)
    {
        return m_manager.ToMsgSetResponse(host.ProcessRequest(ticket, request.ToXMLString()), 1, 0);
    }

    std::string AllLog()
    {
        // Joins the lines under the lock the callback takes, so the result is a consistent copy.
        std::lock_guard lock(m_logMutex);
        std::string all;
        for (const std::string& line : m_log)
            all += line + "\n";
        return all;
    }

    // The log once it holds text, or as it stands after a few seconds: the server writes a
    // line after it has answered, so the client may see the answer first.
    std::string LogOnceItHas(const std::string& text)
    {
        for (int i = 0; i < 300; ++i) {
            const std::string log = AllLog();
            if (log.find(text) != std::string::npos)
                return log;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return AllLog();
    }

    // Set before StartServer for options the parameters do not cover.
    std::function<void(ledgerhost::ServerOptions&)> m_adjustOptions;
    TempDir m_dir;
    std::string m_dataFile;
    std::unique_ptr<ledgerhost::LedgerHostServer> m_server;
    qbsdk::QBSessionManager m_manager;
    std::mutex m_logMutex;
    std::vector<std::string> m_log;
};

} // namespace qm::test
