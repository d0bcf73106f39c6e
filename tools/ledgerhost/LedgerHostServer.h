// The stand-in request-processor server: serves LedgerHostIU and LedgerHostLU on two TCP ports
// over the transport of platform/rphost, with one company's data behind both.
//
// It listens on loopback unless told otherwise, checks the shared secret when one is set (the
// secret is never written to the log), refuses frames over the size cap, and saves the company
// data file after every change.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/rphost/TransportSettings.h"
#include "tools/ledgerhost/CompanyData.h"
#include "tools/ledgerhost/QbXmlProcessor.h"

namespace qm::ledgerhost {

// Behaviours for tests. ProcessRequest calls are counted from 1 since the switches were set.
struct Switches {
    // LedgerHostIU refuses every activation with CO_E_RUNAS_LOGON_FAILURE.
    bool refuseIURunAs = false;
    // Delay the answer of ProcessRequest number delayReplyAt (0: every one) by delayReplyMs.
    int delayReplyMs = 0;
    int delayReplyAt = 0;
    // ProcessRequest number k closes the connection without processing the request.
    int dropReplyAt = 0;
    // ProcessRequest number k processes (and stores) the request, then closes without answering.
    int noReplyAt = 0;
    // Answer request number n of every message set with an error.
    ProcessOptions process;
    // BeginSession fails with this HRESULT (0: not).
    std::int32_t beginSessionFailure = 0;
    // No company file is open: BeginSession("") fails as the accounting program does.
    bool noCompanyOpen = false;
};

struct ServerOptions {
    std::string dataFile;                    // the company data file; created when missing
    std::string listenAddress = "127.0.0.1"; // loopback unless told otherwise
    int iuPort = 0;                          // 0: any free port
    int luPort = 0;
    std::string secret; // "" checks none
    std::size_t maxFrameBytes = qm::rphost::kDefaultMaxFrameBytes;
    // A peer that has not yet proved itself gets this long, and a small frame, to introduce
    // itself, so that strangers cannot hold a connection or a large buffer.
    int introductionTimeoutMs = 10000;
    Switches switches;
    // Receives one line per event; never the secret.
    std::function<void(const std::string&)> log;
};

class LedgerHostServer {
public:
    explicit LedgerHostServer(ServerOptions options);
    ~LedgerHostServer();
    LedgerHostServer(const LedgerHostServer&) = delete;
    LedgerHostServer& operator=(const LedgerHostServer&) = delete;

    // Loads the data file and starts listening; false with the reason in error.
    bool Start(std::string& error);
    void Stop();

    int IUPort() const { return m_iuPort; }
    int LUPort() const { return m_luPort; }

    void SetSwitches(const Switches& switches);
    // A copy of the company data as it stands.
    CompanyData Data() const;
    int ProcessRequestCount() const { return m_processCount.load(); }

private:
    struct Connection;
    int Listen(int port, std::string& error);
    void AcceptLoop(int listenFd, bool iu);
    void Serve(Connection& c);
    // Answers one call; false closes the connection without an answer.
    bool Dispatch(Connection& c, const std::vector<std::string>& call, std::vector<std::string>& answer);
    void Log(const std::string& line);
    // Sleeps unless the server stops first.
    void Pause(int ms);

    ServerOptions m_options;
    mutable std::mutex m_dataMutex;
    CompanyData m_data;
    std::mutex m_switchMutex;
    Switches m_switches;
    std::atomic<int> m_processCount{0};

    std::atomic<bool> m_stopping{false};
    std::mutex m_stopMutex;
    std::condition_variable m_stopSignal;
    int m_iuFd = -1;
    int m_luFd = -1;
    int m_iuPort = 0;
    int m_luPort = 0;
    std::thread m_iuThread;
    std::thread m_luThread;
    std::mutex m_connMutex;
    std::list<std::unique_ptr<Connection>> m_connections;
    bool m_started = false;
};

} // namespace qm::ledgerhost
