/*
 * Serves one company's data on two TCP ports, with a thread per listener and a thread per
 * connection. Start loads or creates the data file, binds both ports and launches the accept
 * loops. An accepted peer is handed to Serve, which sends a challenge, checks the peer's
 * introduction and then passes decoded frames to Dispatch until one side ends the exchange.
 * Session state lives in the connection, while the company data, the switches and the connection
 * list are shared, with a mutex for each. Stop undoes Start in a fixed order, and the destructor
 * runs it so that no thread outlives the object.
 */
#include "tools/ledgerhost/LedgerHostServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <set>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/ComError.h"
#include "platform/base/Guid.h"
#include "platform/rphost/Frame.h"

namespace qm::ledgerhost {
namespace {

// The accounting program's failure codes that the session calls answer.
constexpr HRESULT kUnexpected = static_cast<HRESULT>(0x80040402u);
constexpr HRESULT kOtherCompanyOpen = static_cast<HRESULT>(0x8004040Au);
constexpr HRESULT kBadTicket = static_cast<HRESULT>(0x8004040Du);
constexpr HRESULT kNoCompanyOpen = static_cast<HRESULT>(0x80040417u);

// The introduction carries four short fields; nothing a stranger sends before it needs more.
constexpr std::size_t kIntroductionMaxBytes = 4096;

// Puts an answer in wire order: the result code as decimal text, the description, then the
// results. A successful BeginSession is thus "0", "", ticket, so results begin at the third field
// even when the description is empty.
std::vector<std::string> Answer(HRESULT hr, const std::string& description = {}, std::vector<std::string> results = {})
{
    std::vector<std::string> a{std::to_string(hr), description};
    a.insert(a.end(), results.begin(), results.end());
    return a;
}

std::string Peer(int fd)
{
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        return "?";
    // Sized for the longer IPv6 form and zero-filled, so another address family yields an empty
    // host and port 0.
    char host[INET6_ADDRSTRLEN] = {};
    int port = 0;
    if (addr.ss_family == AF_INET) {
        auto* a = reinterpret_cast<sockaddr_in*>(&addr);
        inet_ntop(AF_INET, &a->sin_addr, host, sizeof host);
        port = ntohs(a->sin_port);
    } else if (addr.ss_family == AF_INET6) {
        auto* a = reinterpret_cast<sockaddr_in6*>(&addr);
        inet_ntop(AF_INET6, &a->sin6_addr, host, sizeof host);
        port = ntohs(a->sin6_port);
    }
    return std::string(host) + ":" + std::to_string(port);
}

bool IsLoopbackAddress(const std::string& address)
{
    in_addr v4{};
    if (inet_pton(AF_INET, address.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return inet_pton(AF_INET6, address.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

std::string NewTicket()
{
    GUID g;
    if (FAILED(CoCreateGuid(&g)))
        return "ticket";
    return GuidToString(g).str();
}

} // namespace

// One accepted peer, owned by m_connections. Its serving thread alone uses introduced, open and
// tickets, so these need no lock.
struct LedgerHostServer::Connection {
    // Closed by whoever joins the thread (AcceptLoop or Stop), not by Serve. Closing it earlier
    // would let the system reuse the number while Stop may still call shutdown on it.
    int fd = -1;
    bool iu = true;
    std::string peer;
    std::thread thread;
    // Set as the thread's last step, so a join after seeing it returns almost at once.
    std::atomic<bool> done{false};
    bool introduced = false;
    bool open = false;
    std::set<std::string> tickets;
};

LedgerHostServer::LedgerHostServer(ServerOptions options) : m_options(std::move(options))
{
    m_switches = m_options.switches;
}

LedgerHostServer::~LedgerHostServer() { Stop(); }

void LedgerHostServer::Log(const std::string& line)
{
    if (m_options.log)
        m_options.log(line);
}

// Restarting the count makes dropReplyAt = 2 mean the second request after this call. A call
// already in Dispatch keeps the copy of the switches it took.
void LedgerHostServer::SetSwitches(const Switches& switches)
{
    std::lock_guard lock(m_switchMutex);
    m_switches = switches;
    m_processCount = 0;
}

// Returns a full copy made under the lock, so the caller can read it while other connections go on
// changing the original.
CompanyData LedgerHostServer::Data() const
{
    std::lock_guard lock(m_dataMutex);
    return m_data;
}

void LedgerHostServer::Pause(int ms)
{
    std::unique_lock lock(m_stopMutex);
    // The predicate covers both a stop that came before the wait and spurious wakeups. The caller
    // has to test m_stopping itself afterwards, as nothing here tells a full wait from a cut one.
    m_stopSignal.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_stopping.load(); });
}

// Returns a listening socket that the caller must close, or -1 with the reason in error. The
// address is tried as IPv4 first, then as IPv6; port 0 lets the system choose one.
int LedgerHostServer::Listen(int port, std::string& error)
{
    sockaddr_storage addr{};
    socklen_t len = 0;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&addr);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&addr);
    if (inet_pton(AF_INET, m_options.listenAddress.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(static_cast<uint16_t>(port));
        len = sizeof *v4;
    } else if (inet_pton(AF_INET6, m_options.listenAddress.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<uint16_t>(port));
        len = sizeof *v6;
    } else {
        error = "not an IP address to listen on: " + m_options.listenAddress;
        return -1;
    }
    const int fd = socket(addr.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = std::string("socket: ") + std::strerror(errno);
        return -1;
    }
    int one = 1;
    // Lets a restarted server bind the same port while connections of the previous run still
    // linger in TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), len) != 0 || listen(fd, 16) != 0) {
        // The errno text is taken before close, which could overwrite it.
        error = "cannot listen on " + m_options.listenAddress + " port " + std::to_string(port) + ": " + std::strerror(errno);
        close(fd);
        return -1;
    }
    return fd;
}

// Reads the port back from the socket, because an option of 0 says nothing about the port the
// system picked.
static int BoundPort(int fd)
{
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    if (addr.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<sockaddr_in6*>(&addr)->sin6_port);
    return ntohs(reinterpret_cast<sockaddr_in*>(&addr)->sin_port);
}

// Does nothing when already started. A failed start leaves no socket open and no thread running,
// so it can be tried again.
bool LedgerHostServer::Start(std::string& error)
{
    if (m_started)
        return true;
    // Beyond this computer, only peers that know the secret may reach the company file.
    if (m_options.secret.empty() && !IsLoopbackAddress(m_options.listenAddress)) {
        error = "listening on " + m_options.listenAddress + " needs a shared secret (--secret-file)";
        return false;
    }
    {
        std::lock_guard lock(m_dataMutex);
        struct stat st{};
        if (m_options.dataFile.empty()) {
            error = "no company data file given";
            return false;
        }
        // An existing file must load, or the start fails. With none there, the data in memory is
        // written out, which also shows before any client connects that the path can be written.
        if (stat(m_options.dataFile.c_str(), &st) == 0) {
            if (!m_data.Load(m_options.dataFile, error))
                return false;
        } else if (!m_data.Save(m_options.dataFile, error)) {
            return false;
        }
    }
    m_iuFd = Listen(m_options.iuPort, error);
    if (m_iuFd < 0)
        return false;
    m_luFd = Listen(m_options.luPort, error);
    if (m_luFd < 0) {
        // Both ports or neither: the first listener is given up when the second cannot be opened.
        close(m_iuFd);
        m_iuFd = -1;
        return false;
    }
    m_iuPort = BoundPort(m_iuFd);
    m_luPort = BoundPort(m_luFd);
    // Cleared before the threads start, since AcceptLoop leaves as soon as it sees the flag; this
    // is also what allows a Start after a Stop.
    m_stopping = false;
    m_iuThread = std::thread([this] { AcceptLoop(m_iuFd, true); });
    m_luThread = std::thread([this] { AcceptLoop(m_luFd, false); });
    m_started = true;
    Log("listening on " + m_options.listenAddress + ", LedgerHostIU port " + std::to_string(m_iuPort) +
        ", LedgerHostLU port " + std::to_string(m_luPort) + (m_options.secret.empty() ? "" : ", shared secret required"));
    return true;
}

// The order matters: raise the flag, wake the waiters, end the accept threads, and then end the
// connections.
void LedgerHostServer::Stop()
{
    if (!m_started)
        return;
    {
        // Setting the flag under the mutex keeps Pause from missing the signal between testing its
        // predicate and going to sleep.
        std::lock_guard lock(m_stopMutex);
        m_stopping = true;
    }
    m_stopSignal.notify_all();
    // Shutting down the listeners makes a blocked accept4 return with an error. They are closed
    // after the joins, when no thread uses them.
    shutdown(m_iuFd, SHUT_RDWR);
    shutdown(m_luFd, SHUT_RDWR);
    // With both accept threads gone nothing can add a connection, so the list taken below is
    // complete.
    m_iuThread.join();
    m_luThread.join();
    close(m_iuFd);
    close(m_luFd);
    m_iuFd = m_luFd = -1;
    std::list<std::unique_ptr<Connection>> connections;
    {
        std::lock_guard lock(m_connMutex);
        connections.swap(m_connections);
    }
    // All sockets are shut down before the first join, so the threads wind down together and not
    // one after another.
    for (auto& c : connections)
        shutdown(c->fd, SHUT_RDWR);
    for (auto& c : connections) {
        c->thread.join();
        close(c->fd);
    }
    m_started = false;
}

// Runs once per port; iu tells which of the two servers the accepted connections belong to.
void LedgerHostServer::AcceptLoop(int listenFd, bool iu)
{
    while (!m_stopping) {
        const int fd = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            // An interrupted call, or a peer that left before it was accepted, says nothing about
            // the listener, so the loop goes on. Other errors end it.
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (!m_stopping)
                Log(std::string("accept failed: ") + std::strerror(errno));
            return;
        }
        int one = 1;
        // Sends small frames at once instead of letting the system hold them back to merge them.
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        std::lock_guard lock(m_connMutex);
        // Finished connections are joined here, so a long-running server does not collect them.
        for (auto it = m_connections.begin(); it != m_connections.end();) {
            if ((*it)->done) {
                (*it)->thread.join();
                close((*it)->fd);
                it = m_connections.erase(it);
            } else {
                ++it;
            }
        }
        // A peer accepted just as Stop begins is turned away here and gets no thread.
        if (m_stopping) {
            close(fd);
            return;
        }
        auto c = std::make_unique<Connection>();
        c->fd = fd;
        c->iu = iu;
        c->peer = Peer(fd);
        // Stays valid after the move, because the list owns the same heap object and erases it
        // only after its thread is joined.
        Connection* raw = c.get();
        m_connections.push_back(std::move(c));
        // Started while m_connMutex is held, so the other accept loop cannot see done and join
        // before the thread member is assigned.
        raw->thread = std::thread([this, raw] {
            Serve(*raw);
            raw->done = true;
        });
    }
}

// The body of a connection's thread: challenge, introduction, then one answer per call. Leaving
// the loop is the sole way out after the challenge, so the shutdown and the log line at the end
// run for each kind of ending.
void LedgerHostServer::Serve(Connection& c)
{
    const char* name = c.iu ? "LedgerHostIU" : "LedgerHostLU";
    Log(std::string(name) + ": connection from " + c.peer);
    // Made anew for each connection and mixed into the expected proof, so a proof recorded on one
    // connection does not fit the next.
    const std::string nonce = rphost::NewNonce();
    if (rphost::WriteFrame(c.fd, rphost::EncodeFields({"Challenge", rphost::kProtocolVersion, nonce}), 10000,
                           m_options.maxFrameBytes) != rphost::IoResult::Ok) {
        shutdown(c.fd, SHUT_RDWR);
        return;
    }
    for (;;) {
        std::string payload;
        const rphost::IoResult io =
            c.introduced ? rphost::ReadFrame(c.fd, payload, -1, m_options.maxFrameBytes)
                         : rphost::ReadFrame(c.fd, payload, m_options.introductionTimeoutMs, kIntroductionMaxBytes);
        if (io == rphost::IoResult::TooLarge) {
            Log(std::string(name) + ": " + c.peer + " sent a frame over the size limit; connection closed");
            break;
        }
        if (io == rphost::IoResult::Timeout) {
            Log(std::string(name) + ": " + c.peer + " did not introduce itself in time; connection closed");
            break;
        }
        if (io != rphost::IoResult::Ok)
            break;
        std::vector<std::string> call;
        if (!rphost::DecodeFields(payload, call) || call.empty()) {
            Log(std::string(name) + ": " + c.peer + " sent a malformed frame; connection closed");
            break;
        }
        std::vector<std::string> answer;
        bool keep = true;
        if (!c.introduced) {
            // The first frame says which server is wanted and carries the shared secret.
            if (call.size() != 4 || call[0] != "Hello" || call[1] != rphost::kProtocolVersion) {
                Log(std::string(name) + ": " + c.peer + " does not speak this protocol; connection closed");
                break;
            }
            const bool wantsIU = call[2] == "IU";
            // Unknown kinds must be caught before the port check. On the LU port "XX" gives
            // wantsIU false, which equals c.iu, and would otherwise pass as LU.
            if (call[2] != "IU" && call[2] != "LU") {
                answer = Answer(REGDB_E_CLASSNOTREG, "Unknown server kind.");
                keep = false;
            } else if (wantsIU != c.iu) {
                answer = Answer(REGDB_E_CLASSNOTREG, std::string("This port serves ") + name + ".");
                keep = false;
            } else if (!m_options.secret.empty() && !rphost::SecretsEqual(call[3], rphost::SecretProof(m_options.secret, call[2], nonce))) {
                Log(std::string(name) + ": " + c.peer + " refused: the shared secret does not match");
                answer = Answer(E_ACCESSDENIED, "Access is denied: the shared secret does not match.");
                keep = false;
            } else {
                bool refuse = false;
                {
                    std::lock_guard lock(m_switchMutex);
                    refuse = c.iu && m_switches.refuseIURunAs;
                }
                if (refuse) {
                    Log(std::string(name) + ": refusing " + c.peer + " with the run-as logon failure (test switch)");
                    answer = Answer(CO_E_RUNAS_LOGON_FAILURE,
                                    "The server process could not be started because the configured identity is "
                                    "incorrect.");
                    keep = false;
                } else {
                    c.introduced = true;
                    answer = Answer(S_OK);
                }
            }
        } else if (!Dispatch(c, call, answer)) {
            break;
        }
        // Refusals are sent too, so the peer learns the reason before keep ends the loop.
        if (rphost::WriteFrame(c.fd, rphost::EncodeFields(answer), 60000, m_options.maxFrameBytes) != rphost::IoResult::Ok)
            break;
        if (!keep)
            break;
    }
    // Tells the peer that the exchange is over; the descriptor itself stays open until the thread
    // has been joined.
    shutdown(c.fd, SHUT_RDWR);
    Log(std::string(name) + ": " + c.peer + " disconnected");
}

// Runs one call of an introduced peer. When it returns true, answer must be filled, as Serve sends
// it; the two helpers below fill it themselves when they return false.
bool LedgerHostServer::Dispatch(Connection& c, const std::vector<std::string>& call, std::vector<std::string>& answer)
{
    const std::string& method = call[0];
    auto args = [&](size_t n) {
        // The method name is the first field, so BeginSession with 2 arguments arrives as 3
        // fields.
        if (call.size() == n + 1)
            return true;
        answer = Answer(E_INVALIDARG, method + " takes " + std::to_string(n) + " arguments.");
        return false;
    };
    auto ticketOk = [&](const std::string& ticket) {
        if (c.tickets.count(ticket))
            return true;
        answer = Answer(kBadTicket, "The ticket parameter is invalid.");
        return false;
    };
    Switches sw;
    {
        std::lock_guard lock(m_switchMutex);
        // One copy serves the whole call, so a SetSwitches in the middle of it cannot mix old and
        // new settings.
        sw = m_switches;
    }

    if (method == "OpenConnection") {
        if (args(2)) {
            c.open = true;
            Log("OpenConnection from " + c.peer + " for \"" + call[2] + "\"");
            answer = Answer(S_OK);
        }
    } else if (method == "CloseConnection") {
        if (args(0)) {
            c.open = false;
            // Closing ends every session begun on this connection, so its old tickets fail in
            // ticketOk even after a new OpenConnection.
            c.tickets.clear();
            answer = Answer(S_OK);
        }
    } else if (method == "BeginSession") {
        if (!args(2))
            return true;
        std::string company;
        {
            std::lock_guard lock(m_dataMutex);
            // Copied so that the checks below need not hold the data lock. They run in order and
            // the first that fails decides the answer.
            company = m_data.companyName;
        }
        if (!c.open)
            answer = Answer(kUnexpected, "OpenConnection must be called before BeginSession.");
        else if (sw.beginSessionFailure != 0)
            answer = Answer(sw.beginSessionFailure, "BeginSession refused (test switch).");
        else if (call[1].empty() && sw.noCompanyOpen)
            answer = Answer(kNoCompanyOpen, "If the QuickBooks company data file is not open, a call to the BeginSession "
                                            "method must include the name of the data file.");
        else if (!call[1].empty() && qm::CompareNoCase(call[1], company) != 0)
            answer = Answer(kOtherCompanyOpen, "A QuickBooks company data file is already open and it is different from "
                                               "the one requested.");
        else {
            const std::string ticket = NewTicket();
            // Kept with this connection, so a ticket is not accepted on another one.
            c.tickets.insert(ticket);
            answer = Answer(S_OK, {}, {ticket});
        }
    } else if (method == "EndSession") {
        if (args(1) && ticketOk(call[1])) {
            c.tickets.erase(call[1]);
            answer = Answer(S_OK);
        }
    } else if (method == "GetCompanyFileName") {
        if (args(1) && ticketOk(call[1])) {
            std::lock_guard lock(m_dataMutex);
            answer = Answer(S_OK, {}, {m_data.companyName});
        }
    } else if (method == "ProcessRequest") {
        if (!args(2) || !ticketOk(call[1]))
            return true;
        // Counted across both ports, after the ticket check, so refused calls use up no number.
        // Numbers start at 1, which is why 0 turns dropReplyAt and noReplyAt off.
        const int number = ++m_processCount;
        Log("ProcessRequest " + std::to_string(number) + " from " + c.peer + ": " + std::to_string(call[2].size()) + " bytes");
        if (sw.dropReplyAt == number) {
            Log("ProcessRequest " + std::to_string(number) + " dropped (test switch)");
            return false;
        }
        ProcessResult result;
        {
            // Held through processing and saving, so message sets run one at a time and the file
            // is written from the state this one left.
            std::lock_guard lock(m_dataMutex);
            // Kept for undoing the set when the save fails. Otherwise memory would hold
            // transactions and stored replies that the file lacks, and a resend would be answered
            // from them.
            CompanyData before = m_data;
            result = ProcessMessageSet(m_data, call[2], sw.process);
            std::string error;
            if (result.hr == 0 && result.changed && !m_data.Save(m_options.dataFile, error)) {
                m_data = std::move(before);
                Log("cannot save the company data: " + error);
                result.hr = E_FAIL;
                result.description = "The company data file could not be written.";
            }
        }
        if (result.hr != 0)
            Log("ProcessRequest " + std::to_string(number) + " failed: " + result.description);
        // By now the change is saved, and so is the reply if the set had a newMessageSetID, so a
        // client can reconnect and ask for it by that id.
        if (sw.noReplyAt == number) {
            Log("ProcessRequest " + std::to_string(number) + " processed without an answer (test switch)");
            return false;
        }
        // Waits after the data lock is released, so a delayed answer does not hold up other
        // connections.
        if (sw.delayReplyMs > 0 && (sw.delayReplyAt == 0 || sw.delayReplyAt == number))
            Pause(sw.delayReplyMs);
        // Pause may have ended early because of Stop; the request stays processed, but no answer
        // is sent.
        if (m_stopping)
            return false;
        answer = result.hr == 0 ? Answer(S_OK, {}, {result.reply}) : Answer(result.hr, result.description);
    } else {
        answer = Answer(E_NOTIMPL, "Unknown method.");
    }
    return true;
}

} // namespace qm::ledgerhost
