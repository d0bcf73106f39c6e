// A ledgerhost server in this process on free loopback ports, with the client pointed at it.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/qbsdk/QBSessionManager.h"
#include "platform/rphost/RPHost.h"
#include "platform/rphost/TransportSettings.h"
#include "support/TempDir.h"
#include "tools/ledgerhost/LedgerHostServer.h"

namespace qm::test {

// Call StartServer before OpenSession, then pass the host and ticket to Send. The log callback
// uses m_log and m_logMutex, which are destroyed before m_server, so TearDown stops the server
// while they still exist.
class LedgerHostFixture : public ::testing::Test {
protected:
    // Writes the company file, starts the server and points the client's settings at it.
    void StartServer(const ledgerhost::CompanyData& company, const std::string& secret = {},
                     const ledgerhost::Switches& switches = {}, int timeoutMs = 10000)
    {
        // A failed ASSERT leaves only this function; the calling test runs on unless it checks
        // HasFatalFailure().
        m_dataFile = m_dir.File("company.xml");
        std::string error;
        ASSERT_TRUE(company.Save(m_dataFile, error)) << error;
        ledgerhost::ServerOptions options;
        options.dataFile = m_dataFile;
        options.secret = secret;
        options.switches = switches;
        options.log = [this](const std::string& line) {
            std::lock_guard lock(m_logMutex);
            m_log.push_back(line);
        };
        // Runs last, so it can override every option set above. The client still gets the secret
        // parameter, so a secret changed here makes the two sides differ.
        if (m_adjustOptions)
            m_adjustOptions(options);
        m_server = std::make_unique<ledgerhost::LedgerHostServer>(options);
        ASSERT_TRUE(m_server->Start(error)) << error;
        // The ports are read only after Start has succeeded, then handed to the client with the
        // one timeout for both limits.
        rphost::TransportSettings s;
        s.iuPort = m_server->IUPort();
        s.luPort = m_server->LUPort();
        s.secret = secret;
        s.callTimeoutMs = timeoutMs;
        s.requestTimeoutMs = timeoutMs;
        rphost::SetTransportSettings(s);
    }
    void TearDown() override
    {
        // There is no server when the test never started one or saving the company file failed.
        if (m_server)
            m_server->Stop();
        rphost::SetTransportSettings(std::nullopt);
    }

    // Activates LedgerHostIU and opens a session on the open company file.
    std::shared_ptr<IRPHostIU> OpenSession(CString& ticket)
    {
        std::shared_ptr<IRPHostIU> host;
        // EXPECT, since ASSERT cannot be used in a function that returns a value; on failure the
        // caller may get a null host and an unchanged ticket.
        EXPECT_EQ(CreateLedgerHostIU("", 21, &host), S_OK);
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

    std::shared_ptr<qbsdk::MsgSetResponse> Send(IRPHost& host, const CString& ticket, const qbsdk::MsgSetRequest& request)
    {
        // The version 1, 0 matches the one NewRequest asks for.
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
