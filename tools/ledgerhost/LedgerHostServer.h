// The stand-in request-processor server: serves LedgerHostIU and LedgerHostLU over the transport
// of platform/rphost, with one company's data behind both.
//
// This computer's user is served on the two sockets of the user's socket folder, which nobody
// else can reach; with a shared secret, other computers are served on two TCP ports over TLS that
// only peers knowing the secret get through (the secret is never written to the log). A frame's
// buffer grows only with the bytes that arrive, frames over the size cap close the connection,
// the number of connections is capped, and the company data file is saved after every change.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/rphost/Channel.h"
#include "platform/rphost/Tls.h"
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

constexpr int kDefaultMaxConnections = 32;

struct ServerOptions {
    std::string dataFile;     // the company data file; created when missing
    std::string socketFolder; // this computer's sockets; "" for the user's default folder
    // Other computers are served over TCP with TLS only with a shared secret: on this address, or
    // on loopback when it is "".
    std::string listenAddress;
    int iuPort = 0; // 0: any free port
    int luPort = 0;
    std::string secret; // "" serves this computer only
    std::size_t maxFrameBytes = qm::rphost::kDefaultMaxFrameBytes;
    // Connections served at once; the next ones get RPC_S_SERVER_TOO_BUSY and are closed.
    int maxConnections = kDefaultMaxConnections;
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

    // The TCP ports, 0 when only this computer is served.
    int IUPort() const { return m_iuPort; }
    int LUPort() const { return m_luPort; }
    const std::string& SocketFolder() const { return m_socketFolder; }

    void SetSwitches(const Switches& switches);
    // A copy of the company data as it stands.
    CompanyData Data() const;
    int ProcessRequestCount() const { return m_processCount.load(); }

private:
    struct Connection;
    struct Listener {
        int fd = -1;
        bool iu = true;
        bool tcp = false;
    };
    int ListenTcp(int port, std::string& error);
    void CloseListeners();
    void AcceptLoop();
    void Accept(const Listener& listener);
    void Serve(Connection& c);
    // The connection's channel once its peer is known to be allowed; null to close it.
    std::unique_ptr<rphost::Channel> Introduce(Connection& c, const char* name);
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
    std::string m_socketFolder;
    std::unique_ptr<rphost::TlsServer> m_tls;
    std::vector<Listener> m_listeners;
    int m_wake[2] = {-1, -1}; // written by Stop, so that the accept loop's wait ends
    int m_iuPort = 0;
    int m_luPort = 0;
    std::thread m_acceptThread;
    std::mutex m_connMutex;
    std::list<std::unique_ptr<Connection>> m_connections;
    bool m_started = false;
};

} // namespace qm::ledgerhost
