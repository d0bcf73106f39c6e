/*
 * Serves the session calls of several clients at once, over local sockets and, when a secret is
 * set, over TLS. Start opens the listeners and one accept thread; Accept gives a connection its
 * own thread, where Serve has Introduce set up the channel, checks the Hello frame and then passes
 * the calls to Dispatch. Session state belongs to the connection, while the company data, the
 * switches and the connection list are shared, each under its own mutex. Stop ends the accept
 * thread first and then the connections, because the accept thread is what adds new ones.
 */
#include "tools/ledgerhost/LedgerHostServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <set>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/ComError.h"
#include "platform/base/Guid.h"
#include "platform/rphost/Frame.h"
#include "platform/rphost/LocalSocket.h"

namespace qm::ledgerhost {
namespace {

// The accounting program's failure codes that the session calls answer.
constexpr HRESULT kUnexpected = static_cast<HRESULT>(0x80040402u);
constexpr HRESULT kOtherCompanyOpen = static_cast<HRESULT>(0x8004040Au);
constexpr HRESULT kBadTicket = static_cast<HRESULT>(0x8004040Du);
constexpr HRESULT kNoCompanyOpen = static_cast<HRESULT>(0x80040417u);

// The introduction carries three short fields; nothing a stranger sends before it needs more.
constexpr std::size_t kIntroductionMaxBytes = 4096;
// Connections over the cap are told so by a few threads at most; the rest are closed at once.
constexpr int kMaxRefusing = 4;
// Given separately to the read of the peer's introduction and to the write of the refusal, so one
// refusal can take longer than this in all.
constexpr int kRefusalTimeoutMs = 2000;
// A peer that reads no answer for this long is given up.
constexpr int kAnswerWriteTimeoutMs = 60000;

// Lays out the fields of an answer frame: the code as decimal text, the description, then the
// results. A successful BeginSession gives "0", an empty string and the ticket, so results start
// at index 2 even when there is no description.
std::vector<std::string> Answer(HRESULT hr, const std::string& description = {}, std::vector<std::string> results = {})
{
    std::vector<std::string> a{std::to_string(hr), description};
    a.insert(a.end(), results.begin(), results.end());
    return a;
}

// Makes the text that names a peer in the log. It decides nothing about access; Introduce does its
// own check of the user.
std::string Peer(int fd, bool tcp)
{
    if (!tcp) {
        // The kernel supplies these credentials, so the peer cannot choose what is logged here.
        ucred credentials{};
        socklen_t length = sizeof credentials;
        if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
            return "a local process";
        return "local user " + std::to_string(credentials.uid) + " (process " + std::to_string(credentials.pid) + ")";
    }
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        return "?";
    // The IPv6 length also has room for any IPv4 address.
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

std::string NewTicket()
{
    GUID g;
    if (FAILED(CoCreateGuid(&g)))
        return "ticket";
    return GuidToString(g).str();
}

} // namespace

// State of one client. The descriptor is closed by Accept or Stop, and only after the thread is
// joined, so its number cannot be given to another connection while Serve still uses it.
struct LedgerHostServer::Connection {
    int fd = -1;
    bool iu = true;
    bool tcp = false;
    // Over the cap: told so, then closed.
    bool refuse = false;
    std::string peer;
    std::thread thread;
    // Set as the thread's last act. Accept joins a connection only when this is true, so that join
    // does not wait for a client.
    std::atomic<bool> done{false};
    bool introduced = false;
    bool open = false;
    // Touched by the connection's own thread alone and therefore without a lock. A ticket issued
    // on one connection is unknown on another.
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

// The request count starts again, so a switch such as dropReplyAt = 1 means the first
// ProcessRequest after this call. A call already in Dispatch may go on with the copy it took
// before.
void LedgerHostServer::SetSwitches(const Switches& switches)
{
    std::lock_guard lock(m_switchMutex);
    m_switches = switches;
    m_processCount = 0;
}

// Returns a copy made under the lock, so the caller sees one consistent state and may keep it
// while requests change the original.
CompanyData LedgerHostServer::Data() const
{
    std::lock_guard lock(m_dataMutex);
    return m_data;
}

// Waits for the given time but ends early when Stop is called, so a long test delay does not hold
// up shutdown. The predicate also covers a stop that came before the wait began and wakeups
// without a signal.
void LedgerHostServer::Pause(int ms)
{
    std::unique_lock lock(m_stopMutex);
    m_stopSignal.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_stopping.load(); });
}

// Returns a listening descriptor that the caller owns, or -1 with error set. Only numeric
// addresses are accepted; names are not resolved.
int LedgerHostServer::ListenTcp(int port, std::string& error)
{
    // The conditional yields a temporary string, and binding it to this const reference keeps it
    // alive to the end of the function.
    const std::string& address = m_options.listenAddress.empty() ? std::string("127.0.0.1") : m_options.listenAddress;
    sockaddr_storage addr{};
    socklen_t len = 0;
    // Both pointers view the same storage. The address is tried as IPv4 first and as IPv6 only if
    // that fails, and len records which form was filled in.
    auto* v4 = reinterpret_cast<sockaddr_in*>(&addr);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&addr);
    if (inet_pton(AF_INET, address.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(static_cast<uint16_t>(port));
        len = sizeof *v4;
    } else if (inet_pton(AF_INET6, address.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<uint16_t>(port));
        len = sizeof *v6;
    } else {
        error = "not an IP address to listen on: " + address;
        return -1;
    }
    const int fd = socket(addr.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = std::string("socket: ") + std::strerror(errno);
        return -1;
    }
    int one = 1;
    // Lets a restarted server bind its port again while connections of the previous run are still
    // in TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), len) != 0 || listen(fd, 64) != 0) {
        error = "cannot listen on " + address + " port " + std::to_string(port) + ": " + std::strerror(errno);
        close(fd);
        return -1;
    }
    return fd;
}

// Asks the system for the real port, because a configured port of 0 lets the kernel pick a free
// one. Start keeps the result and logs it.
static int BoundPort(int fd)
{
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    if (addr.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<sockaddr_in6*>(&addr)->sin6_port);
    return ntohs(reinterpret_cast<sockaddr_in*>(&addr)->sin_port);
}

// Must not run while AcceptLoop does, since it closes the descriptors being polled: Stop joins
// that thread first, and Start calls this only before creating it.
void LedgerHostServer::CloseListeners()
{
    for (const Listener& l : m_listeners) {
        close(l.fd);
        if (!l.tcp)
            unlink(rphost::LocalSocketPath(m_socketFolder, l.iu).c_str());
    }
    m_listeners.clear();
    // Setting each end to -1 makes a second call harmless.
    for (int& fd : m_wake) {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
}

// Calling it again while running changes nothing and returns true. The checks of the options come
// before anything is opened, and the thread starts last, when no step can fail with an error text
// any more.
bool LedgerHostServer::Start(std::string& error)
{
    if (m_started)
        return true;
    // Other computers reach the company file only through TLS, which needs the shared secret.
    if (m_options.secret.empty() && !m_options.listenAddress.empty()) {
        error = "serving other computers on " + m_options.listenAddress + " needs a shared secret (--secret-file)";
        return false;
    }
    if (m_options.maxConnections < 1) {
        error = "the connection limit must be at least 1";
        return false;
    }
    {
        std::lock_guard lock(m_dataMutex);
        struct stat st {};
        if (m_options.dataFile.empty()) {
            error = "no company data file given";
            return false;
        }
        // An existing file must load, or the start fails; it is not overwritten. If stat finds
        // none, one is written from the present data, which also shows early that the folder can
        // be written to.
        if (stat(m_options.dataFile.c_str(), &st) == 0) {
            if (!m_data.Load(m_options.dataFile, error))
                return false;
        } else if (!m_data.Save(m_options.dataFile, error)) {
            return false;
        }
    }
    m_socketFolder = m_options.socketFolder.empty() ? rphost::DefaultSocketFolder() : m_options.socketFolder;
    // This pipe lets Stop wake the accept thread out of its poll. Being non-blocking, it cannot
    // hold Stop up in the write.
    if (pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    // Both kinds get a listener of their own, so the socket a client connects to already tells
    // which kind it reaches; Serve later compares that with the Hello frame.
    for (const bool iu : {true, false}) {
        const int fd = rphost::ListenLocal(rphost::LocalSocketPath(m_socketFolder, iu), error);
        if (fd < 0) {
            CloseListeners();
            return false;
        }
        m_listeners.push_back({fd, iu, false});
    }
    m_iuPort = m_luPort = 0;
    // Without a secret there are no TCP listeners at all, and m_iuPort and m_luPort stay 0.
    if (!m_options.secret.empty()) {
        m_tls = std::make_unique<rphost::TlsServer>(rphost::KeyFromSecret(m_options.secret));
        for (const bool iu : {true, false}) {
            const int fd = ListenTcp(iu ? m_options.iuPort : m_options.luPort, error);
            if (fd < 0) {
                CloseListeners();
                return false;
            }
            m_listeners.push_back({fd, iu, true});
            (iu ? m_iuPort : m_luPort) = BoundPort(fd);
        }
    }
    // A client can vanish between poll and accept4. On a blocking listener accept4 would then wait
    // for the next client, and Stop could not join the thread.
    for (const Listener& l : m_listeners)
        fcntl(l.fd, F_SETFL, fcntl(l.fd, F_GETFL) | O_NONBLOCK);
    // Cleared before the thread starts, since after an earlier Stop the flag is still set and the
    // loop would end at once.
    m_stopping = false;
    m_acceptThread = std::thread([this] { AcceptLoop(); });
    m_started = true;
    std::string line = "listening for this computer's user in " + m_socketFolder;
    if (m_tls)
        line += "; for other computers over TLS on " +
                (m_options.listenAddress.empty() ? std::string("127.0.0.1") : m_options.listenAddress) +
                ", LedgerHostIU port " + std::to_string(m_iuPort) + ", LedgerHostLU port " + std::to_string(m_luPort);
    Log(line + "; at most " + std::to_string(m_options.maxConnections) + " connections");
    return true;
}

// The order is what makes this work: raise the flag, wake and join the accept thread, close the
// listeners, then end the connections. Without a successful Start it does nothing, so the
// destructor can call it at any time.
void LedgerHostServer::Stop()
{
    if (!m_started)
        return;
    {
        // The flag is set under the mutex that Pause waits with; otherwise a thread between its
        // check and its wait could miss the signal.
        std::lock_guard lock(m_stopMutex);
        m_stopping = true;
    }
    m_stopSignal.notify_all();
    const char wake = 1;
    // The byte's value does not matter; it only makes the pipe readable so that poll returns.
    [[maybe_unused]] const ssize_t written = write(m_wake[1], &wake, 1);
    m_acceptThread.join();
    CloseListeners();
    std::list<std::unique_ptr<Connection>> connections;
    {
        // Taking the list out under the lock leaves the joins below free of it. No connection can
        // be added now, as the accept thread has ended.
        std::lock_guard lock(m_connMutex);
        connections.swap(m_connections);
    }
    // All sockets are shut down before the first join, so that blocked reads end together and the
    // connections wind up side by side instead of one after another.
    for (auto& c : connections)
        shutdown(c->fd, SHUT_RDWR);
    for (auto& c : connections) {
        c->thread.join();
        close(c->fd);
    }
    // Connection threads use m_tls in Introduce, so it may go only after they are joined.
    m_tls.reset();
    m_started = false;
}

// Runs on its own thread and waits without a time limit on all listeners and the wake pipe. If
// poll fails for good, no new clients are taken, but those already connected are still served.
void LedgerHostServer::AcceptLoop()
{
    std::vector<pollfd> waits;
    for (const Listener& l : m_listeners)
        waits.push_back({l.fd, POLLIN, 0});
    // The wake pipe comes last, so that waits[i] belongs to m_listeners[i] for each listener.
    // Nothing reads its byte; the loop ends through m_stopping.
    waits.push_back({m_wake[0], POLLIN, 0});
    while (!m_stopping) {
        for (pollfd& p : waits)
            p.revents = 0;
        if (poll(waits.data(), waits.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            Log(std::string("waiting for connections failed: ") + std::strerror(errno));
            return;
        }
        for (size_t i = 0; i < m_listeners.size() && !m_stopping; ++i) {
            if (waits[i].revents & POLLIN)
                Accept(m_listeners[i]);
        }
    }
}

// Takes one client, clears away finished connections and decides whether the newcomer is served,
// refused with an answer or closed at once.
void LedgerHostServer::Accept(const Listener& listener)
{
    const int fd = accept4(listener.fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
        // These errors are ordinary: the client has already gone or a signal came in. The next
        // poll carries on, so they are not logged.
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && errno != ECONNABORTED)
            Log(std::string("accept failed: ") + std::strerror(errno));
        return;
    }
    if (listener.tcp) {
        int one = 1;
        // Answers are often small frames, and without this TCP might hold them back to gather more
        // data.
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    std::lock_guard lock(m_connMutex);
    // Finished connections are joined here, so a long-running server does not collect them.
    int serving = 0;
    int refusing = 0;
    for (auto it = m_connections.begin(); it != m_connections.end();) {
        if ((*it)->done) {
            (*it)->thread.join();
            close((*it)->fd);
            it = m_connections.erase(it);
        } else {
            // Refused connections are counted apart, so they do not take up places meant for
            // served ones.
            ++((*it)->refuse ? refusing : serving);
            ++it;
        }
    }
    const char* name = listener.iu ? "LedgerHostIU" : "LedgerHostLU";
    auto c = std::make_unique<Connection>();
    c->fd = fd;
    c->iu = listener.iu;
    c->tcp = listener.tcp;
    c->peer = Peer(fd, listener.tcp);
    // With a limit of 2 and 2 being served, the third client is refused. Clients that have not yet
    // introduced themselves count as served.
    c->refuse = serving >= m_options.maxConnections;
    // Past both limits no thread is started, so a flood of clients cannot create threads without
    // bound. The peer sees only a closed connection.
    if (c->refuse && refusing >= kMaxRefusing) {
        Log(std::string(name) + ": " + c->peer + " closed at once: " + std::to_string(serving) +
            " connections are being served");
        close(fd);
        return;
    }
    // The pointer stays valid after the move, since the list takes over the same object and erases
    // it only after the thread has ended and been joined.
    Connection* raw = c.get();
    m_connections.push_back(std::move(c));
    raw->thread = std::thread([this, raw] {
        Serve(*raw);
        raw->done = true;
    });
}

// Settles who the peer is and returns the channel for its frames, or null if it is not to be
// served. Local peers are judged by their user, TCP peers by the TLS handshake with the key made
// from the shared secret.
std::unique_ptr<rphost::Channel> LedgerHostServer::Introduce(Connection& c, const char* name)
{
    // A peer to be refused gets the shorter of the two limits: 2000 ms if the option says 10000,
    // but 500 if the option says 500.
    const int timeoutMs = c.refuse ? std::min(kRefusalTimeoutMs, m_options.introductionTimeoutMs)
                                   : m_options.introductionTimeoutMs;
    if (!c.tcp) {
        // The kernel tells who connected; only this server's own user is served.
        uid_t user = 0;
        if (!rphost::PeerUser(c.fd, user) || !rphost::IsOwnUser(user)) {
            Log(std::string(name) + ": " + c.peer + " refused: only this server's own user is served");
            // There is no channel yet, so the refusal is written straight to the descriptor.
            rphost::WriteFrame(c.fd,
                               rphost::EncodeFields(Answer(E_ACCESSDENIED, std::string("Access is denied: ") + name +
                                                                               " serves only the user it runs as.")),
                               timeoutMs, kIntroductionMaxBytes);
            return nullptr;
        }
        return std::make_unique<rphost::SocketChannel>(c.fd, false);
    }
    rphost::TlsFailure failure = rphost::TlsFailure::None;
    std::string why;
    auto channel = m_tls->Accept(c.fd, rphost::Deadline::In(timeoutMs), failure, why);
    if (!channel) {
        // The reason matters only for the log; the peer gets no answer frame in any of these
        // cases.
        switch (failure) {
        case rphost::TlsFailure::KeyMismatch:
            Log(std::string(name) + ": " + c.peer +
                " refused: the shared secret does not match, or none was offered (" + why + ")");
            break;
        case rphost::TlsFailure::Timeout:
            Log(std::string(name) + ": " + c.peer + " did not introduce itself in time; connection closed");
            break;
        case rphost::TlsFailure::Closed:
            Log(std::string(name) + ": " + c.peer + " closed the connection before the secure connection was open");
            break;
        default:
            Log(std::string(name) + ": " + c.peer + " refused: not a TLS 1.3 client of this transport (" + why + ")");
            break;
        }
    }
    return channel;
}

// Runs on the connection's thread from introduction to disconnect. It leaves the descriptor open,
// because Accept or Stop closes it after the join.
void LedgerHostServer::Serve(Connection& c)
{
    const char* name = c.iu ? "LedgerHostIU" : "LedgerHostLU";
    Log(std::string(name) + ": connection from " + c.peer);
    std::unique_ptr<rphost::Channel> channel = Introduce(c, name);
    if (channel && c.refuse) {
        Log(std::string(name) + ": " + c.peer + " refused: " + std::to_string(m_options.maxConnections) +
            " connections are being served");
        // The refusal answers the peer's introduction: closing with that still unread would reset
        // a TCP connection and could lose the answer on its way.
        std::string hello;
        rphost::ReadFrame(*channel, hello, kRefusalTimeoutMs, kIntroductionMaxBytes);
        rphost::WriteFrame(*channel,
                           rphost::EncodeFields(Answer(HRESULT_FROM_WIN32(RPC_S_SERVER_TOO_BUSY),
                                                       std::string(name) + " serves at most " +
                                                           std::to_string(m_options.maxConnections) +
                                                           " connections at a time; try again when one has closed.")),
                           kRefusalTimeoutMs, kIntroductionMaxBytes);
        // With the channel gone the loop below is skipped, so a refused peer cannot make a call.
        channel.reset();
    }
    while (channel) {
        std::string payload;
        // Before the introduction both time and size are tightly limited. Afterwards the client
        // may stay idle between calls, and frames may be as large as maxFrameBytes.
        const rphost::IoResult io =
            c.introduced ? rphost::ReadFrame(*channel, payload, -1, m_options.maxFrameBytes)
                         : rphost::ReadFrame(*channel, payload, m_options.introductionTimeoutMs, kIntroductionMaxBytes);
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
        // An empty call is turned away here because Dispatch reads call[0] without checking.
        if (!rphost::DecodeFields(payload, call) || call.empty()) {
            Log(std::string(name) + ": " + c.peer + " sent a malformed frame; connection closed");
            break;
        }
        // The fields now hold the request, so the frame's memory is given back before processing;
        // a large request would otherwise be held twice.
        payload.clear();
        payload.shrink_to_fit();
        std::vector<std::string> answer;
        bool keep = true;
        if (!c.introduced) {
            // The first frame says which server is wanted.
            if (call.size() != 3 || call[0] != "Hello" || call[1] != rphost::kProtocolVersion) {
                Log(std::string(name) + ": " + c.peer + " does not speak this protocol; connection closed");
                break;
            }
            const bool wantsIU = call[2] == "IU";
            if (call[2] != "IU" && call[2] != "LU") {
                // Setting keep to false still sends the answer below and only then closes, so the
                // client learns why.
                answer = Answer(REGDB_E_CLASSNOTREG, "Unknown server kind.");
                keep = false;
            } else if (wantsIU != c.iu) {
                answer = Answer(REGDB_E_CLASSNOTREG, std::string("This socket serves ") + name + ".");
                keep = false;
            } else {
                bool refuse = false;
                {
                    // The switch is copied under the lock, so that logging happens without holding
                    // it.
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
        // A failed write also ends the connection, since a client that missed one answer could no
        // longer match later answers to its calls.
        if (rphost::WriteFrame(*channel, rphost::EncodeFields(answer), kAnswerWriteTimeoutMs,
                               m_options.maxFrameBytes) != rphost::IoResult::Ok)
            break;
        if (!keep)
            break;
    }
    channel.reset();
    // Shutdown tells the peer at once that the connection is over, while the descriptor itself may
    // wait some time for the next Accept to close it.
    shutdown(c.fd, SHUT_RDWR);
    Log(std::string(name) + ": " + c.peer + " disconnected");
}

// Carries out one call. True means that answer is to be sent, which includes errors; false means
// that the connection closes without an answer.
bool LedgerHostServer::Dispatch(Connection& c, const std::vector<std::string>& call, std::vector<std::string>& answer)
{
    const std::string& method = call[0];
    // Counts the arguments without the method name: BeginSession takes 2, so its call has 3
    // fields. On a mismatch the error answer is already set and the caller just returns.
    auto args = [&](size_t n) {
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
    // One copy serves the whole call, so a SetSwitches in the middle cannot give it a mixture of
    // old and new settings.
    Switches sw;
    {
        std::lock_guard lock(m_switchMutex);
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
            // Closing the connection ends all its sessions; their tickets are answered with
            // kBadTicket from then on.
            c.tickets.clear();
            answer = Answer(S_OK);
        }
    } else if (method == "BeginSession") {
        if (!args(2))
            return true;
        // The name is copied out so that the data lock is not held during the checks below.
        std::string company;
        {
            std::lock_guard lock(m_dataMutex);
            company = m_data.companyName;
        }
        // The first condition that holds decides the answer, so a missing OpenConnection wins over
        // any switch. An empty file name means the company that is open; a given name must equal
        // it apart from case.
        if (!c.open)
            answer = Answer(kUnexpected, "OpenConnection must be called before BeginSession.");
        else if (sw.beginSessionFailure != 0)
            answer = Answer(sw.beginSessionFailure, "BeginSession refused (test switch).");
        else if (call[1].empty() && sw.noCompanyOpen)
            answer = Answer(kNoCompanyOpen,
                            "If the QuickBooks company data file is not open, a call to the BeginSession "
                            "method must include the name of the data file.");
        else if (!call[1].empty() && qm::CompareNoCase(call[1], company) != 0)
            answer = Answer(kOtherCompanyOpen,
                            "A QuickBooks company data file is already open and it is different from "
                            "the one requested.");
        else {
            const std::string ticket = NewTicket();
            c.tickets.insert(ticket);
            answer = Answer(S_OK, {}, {ticket});
        }
    } else if (method == "EndSession") {
        // args must come first, as it guarantees that call[1] exists.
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
        // Counted across all connections, from 1, and only after the arguments and ticket have
        // passed, so rejected calls do not shift the numbers that the switches name.
        const int number = ++m_processCount;
        Log("ProcessRequest " + std::to_string(number) + " from " + c.peer + ": " + std::to_string(call[2].size()) +
            " bytes");
        // Dropped before processing, so the company data stays unchanged. With noReplyAt further
        // down, the change is made and saved before the connection closes; the client sees no
        // answer either way.
        if (sw.dropReplyAt == number) {
            Log("ProcessRequest " + std::to_string(number) + " dropped (test switch)");
            return false;
        }
        ProcessResult result;
        {
            // Held through both processing and saving, so message sets run one at a time and none
            // sees a change that may yet be undone.
            std::lock_guard lock(m_dataMutex);
            // A full copy, kept so that memory can return to what the file holds if saving fails.
            CompanyData before = m_data;
            result = ProcessMessageSet(m_data, call[2], sw.process);
            std::string error;
            // Requests that changed nothing are not saved, so plain queries do not rewrite the
            // file.
            if (result.hr == 0 && result.changed && !m_data.Save(m_options.dataFile, error)) {
                m_data = std::move(before);
                Log("cannot save the company data: " + error);
                result.hr = E_FAIL;
                result.description = "The company data file could not be written.";
            }
        }
        if (result.hr != 0)
            Log("ProcessRequest " + std::to_string(number) + " failed: " + result.description);
        if (sw.noReplyAt == number) {
            Log("ProcessRequest " + std::to_string(number) + " processed without an answer (test switch)");
            return false;
        }
        // A delayReplyAt of 0 delays each reply; 3 delays only the third. The data lock is already
        // released, so other clients go on meanwhile.
        if (sw.delayReplyMs > 0 && (sw.delayReplyAt == 0 || sw.delayReplyAt == number))
            Pause(sw.delayReplyMs);
        // A stop during the delay ends the call here without an answer, though its changes are
        // already saved.
        if (m_stopping)
            return false;
        answer = result.hr == 0 ? Answer(S_OK, {}, {result.reply}) : Answer(result.hr, result.description);
    } else {
        answer = Answer(E_NOTIMPL, "Unknown method.");
    }
    return true;
}

} // namespace qm::ledgerhost
