// The client side of the transport: activation connects (this computer's socket, or TLS to
// another computer) and introduces itself, each method is one framed call and answer.
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/base/ComputerName.h"
#include "platform/rphost/Channel.h"
#include "platform/rphost/Frame.h"
#include "platform/rphost/LocalSocket.h"
#include "platform/rphost/RPHost.h"
#include "platform/rphost/Tls.h"
#include "platform/rphost/TransportSettings.h"

// Turns a request for a ledger host into a connected client object and carries that object's calls
// over one channel. Activation hands the request to an installed activator if there is one;
// otherwise the computer name decides between the local socket and TCP with TLS, and a Hello must
// succeed before the object is handed out. Interface calls that need the server go through Call,
// which throws failures as COM errors, and Exchange, which sends one frame and reads one answer
// under a mutex. Activation instead returns an HRESULT and leaves the text in the thread's error
// info. A broken or disconnected client stays unusable, so the caller must activate again.
const GUID CLSID_LedgerHostIU = {0x805B7A7A, 0x7670, 0x4FB3, {0xBD, 0x6D, 0xB0, 0x88, 0xA0, 0x15, 0x6F, 0x1D}};
const GUID IID_IRPHostIU = {0x9FE8400D, 0x3EC2, 0x46E5, {0xB6, 0x8B, 0x78, 0x20, 0xA1, 0x93, 0x3B, 0x05}};
const GUID CLSID_LedgerHostLU = {0xD1B12A1E, 0x027D, 0x43A8, {0xA9, 0xBF, 0xA3, 0x5E, 0x98, 0xF7, 0x84, 0x6B}};
const GUID IID_IRPHostLU = {0xD5BA4E26, 0x5189, 0x42D4, {0x8B, 0x47, 0x65, 0x10, 0x51, 0x88, 0xC0, 0xC1}};

namespace qm::rphost {
namespace {

// Exchange returns the other three codes for transport failures, and Activate compares against
// them to turn a failed introduction into this one. A new transport code has to be added to that
// comparison too.
constexpr HRESULT kServerUnavailable = HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE);
constexpr HRESULT kCallFailed = HRESULT_FROM_WIN32(RPC_S_CALL_FAILED);
constexpr HRESULT kTimedOut = HRESULT_FROM_WIN32(ERROR_TIMEOUT);
constexpr HRESULT kBadData = HRESULT_FROM_WIN32(RPC_X_BAD_STUB_DATA);

std::mutex g_activatorMutex;
Activator g_activator;

const char* ServerName(RPHostKind kind) { return kind == RPHostKind::IU ? "LedgerHostIU" : "LedgerHostLU"; }

bool IsThisComputer(const CString& name)
{
    if (name.IsEmpty())
        return true;
    if (qm::CompareNoCase(name.str(), qm::ComputerName().str()) == 0)
        return true;
    // The zeroed buffer and the length of one less keep the name terminated even when gethostname
    // cuts it short.
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0 && qm::CompareNoCase(name.str(), host) == 0)
        return true;
    return qm::CompareNoCase(name.str(), "localhost") == 0;
}

// Connects to another computer over TCP with a time-out; answers the socket or -1 with the
// reason in `why`.
int ConnectTo(const CString& computer, int port, int timeoutMs, std::string& why)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string host = computer.str();
    const std::string service = std::to_string(port);
    // getaddrinfo reports its own error codes, hence gai_strerror here and strerror for the socket
    // calls. The time-out is not applied to this look-up.
    if (const int rc = getaddrinfo(host.c_str(), service.c_str(), &hints, &found); rc != 0) {
        why = gai_strerror(rc);
        return -1;
    }
    int fd = -1;
    // Tries the addresses in the resolver's order until one connects, each with the full time-out:
    // two silent addresses at 5000 ms take about 10 seconds. After a success `why` may still hold
    // an earlier address's reason, so only the returned socket tells the outcome.
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        // Non-blocking, so that connect returns at once with EINPROGRESS and poll can limit the
        // wait. The socket is still non-blocking when it is returned.
        fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (fd < 0) {
            why = std::strerror(errno);
            continue;
        }
        int rc = connect(fd, a->ai_addr, a->ai_addrlen);
        if (rc != 0 && errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            do
                rc = poll(&p, 1, timeoutMs);
            while (rc < 0 && errno == EINTR);
            if (rc == 0) {
                why = "connection timed out";
                close(fd);
                fd = -1;
                continue;
            }
            // A socket also becomes writable when its connection fails, so the real outcome is
            // read from SO_ERROR. It is copied into errno so that the branch below words it like
            // an immediate connect failure.
            int err = 0;
            socklen_t len = sizeof err;
            getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
            rc = err == 0 ? 0 : -1;
            errno = err;
        }
        if (rc != 0) {
            why = std::strerror(errno);
            close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    if (fd >= 0) {
        // Turns off the delay TCP may put on small segments, which would slow short calls that
        // wait for an answer.
        int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    return fd;
}

// Reads a decimal HRESULT in signed or unsigned form: "-2147467259" and "2147500037" both become
// 0x80004005. `ok` must be checked before the value is used, since text that is not a number also
// yields some value.
HRESULT ParseHResult(const std::string& text, bool& ok)
{
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    // The empty check is needed because strtoll stops at the terminator of an empty text, which
    // would otherwise pass as a complete zero.
    ok = !text.empty() && *end == '\0' && errno == 0 && v >= INT32_MIN && v <= 0xFFFFFFFFLL;
    return static_cast<HRESULT>(static_cast<std::uint32_t>(v));
}

// The key of the last secret used: deriving it is slow on purpose, and a session activates once
// or twice per operation with the same secret.
PresharedKey KeyFor(const CString& secret)
{
    static std::mutex mutex;
    static std::string lastSecret;
    static PresharedKey lastKey{};
    static bool known = false;
    // Held during the derivation too, so threads arriving together with a new secret derive it
    // once and the rest wait for the result. Only one secret is remembered; alternating between
    // two derives the key on each change.
    std::lock_guard lock(mutex);
    if (!known || lastSecret != secret.str()) {
        lastKey = KeyFromSecret(secret.str());
        lastSecret = secret.str();
        known = true;
    }
    return lastKey;
}

// One connection to a server, shared by both interfaces through the template parameter. Hello must
// succeed before the object is given to a caller; Activate sees to that.
template <typename Interface>
class Client final : public Interface {
public:
    Client(std::unique_ptr<Channel> channel, RPHostKind kind, TransportSettings settings)
        : m_channel(std::move(channel)), m_kind(kind), m_settings(std::move(settings))
    {}

    // Answers S_OK, or the server's failure with its description in `description`; transport
    // failures answer their HRESULT too.
    HRESULT Hello(std::string& description)
    {
        std::vector<std::string> results;
        // Introductions get the connect time-out: a peer that answers nothing is no server of ours.
        return Exchange({"Hello", kProtocolVersion, m_kind == RPHostKind::IU ? "IU" : "LU"},
                        m_settings.connectTimeoutMs, results, description);
    }

    // Failures leave Call as exceptions, so a normal return from the methods answering HRESULT is
    // S_OK.
    HRESULT OpenConnection(const CString& appID, const CString& appName) override
    {
        Call({"OpenConnection", appID.str(), appName.str()}, m_settings.callTimeoutMs, 0);
        return S_OK;
    }
    HRESULT CloseConnection() override
    {
        Call({"CloseConnection"}, m_settings.callTimeoutMs, 0);
        return S_OK;
    }
    CString BeginSession(const CString& companyFileName, int fileMode) override
    {
        // Asking Call for one result is what makes the index [0] valid; a shorter answer throws
        // first.
        return CString(
            Call({"BeginSession", companyFileName.str(), std::to_string(fileMode)}, m_settings.callTimeoutMs, 1)[0]);
    }
    HRESULT EndSession(const CString& ticket) override
    {
        Call({"EndSession", ticket.str()}, m_settings.callTimeoutMs, 0);
        return S_OK;
    }
    CString ProcessRequest(const CString& ticket, const CString& requestXml) override
    {
        // Requests have their own time-out, separate from the one for the short calls.
        return CString(Call({"ProcessRequest", ticket.str(), requestXml.str()}, m_settings.requestTimeoutMs, 1)[0]);
    }
    CString GetCompanyFileName(const CString& ticket) override
    {
        return CString(Call({"GetCompanyFileName", ticket.str()}, m_settings.callTimeoutMs, 1)[0]);
    }

    // Does not take the call mutex, because a call waiting for its answer holds it and could then
    // not be interrupted.
    void Disconnect() override
    {
        // Set before the shutdown, so that the call it wakes finds the flag and answers
        // RPC_E_DISCONNECTED instead of kCallFailed.
        m_disconnected = true;
        m_channel->Shutdown();
    }

private:
    // One call: answers the results (at least `results` of them) or throws.
    std::vector<std::string> Call(std::vector<std::string> fields, int timeoutMs, size_t results)
    {
        std::vector<std::string> out;
        std::string description;
        const HRESULT hr = Exchange(std::move(fields), timeoutMs, out, description);
        // Only failure codes throw; a success code other than S_OK is dropped here, because Call
        // returns just the results.
        if (FAILED(hr))
            qm::ThrowComError(hr, CString(description), ServerName(m_kind));
        if (out.size() < results) {
            Broken();
            qm::ThrowComError(kBadData, "The server's answer lacks its result.", ServerName(m_kind));
        }
        return out;
    }

    void Broken()
    {
        m_channel->Shutdown();
        m_broken = true;
    }

    // Sends the fields as one frame and reads one frame back, without throwing for a failed
    // transfer. An answer holds the HRESULT, the description and then the results: {"0", "", "T1"}
    // gives hr 0, an empty description and results {"T1"}.
    HRESULT Exchange(std::vector<std::string> fields, int timeoutMs, std::vector<std::string>& results,
                     std::string& description)
    {
        // The fields carry no call number, so an answer belongs to a request by order alone and
        // calls must not overlap.
        std::lock_guard call(m_callMutex);
        // Tested under the lock, so a call that waited behind a failing one sees the break and
        // does not write to the closed channel.
        if (m_broken || m_disconnected) {
            description = "The connection to the server is closed.";
            return RPC_E_DISCONNECTED;
        }
        IoResult io = WriteFrame(*m_channel, EncodeFields(fields), timeoutMs, m_settings.maxFrameBytes);
        if (io == IoResult::TooLarge) {
            // Nothing was sent; the connection stays usable.
            description = "The request is larger than the transport's frame limit.";
            return kBadData;
        }
        std::string payload;
        // The read gets the full time-out again, so a call may last longer than one timeoutMs.
        if (io == IoResult::Ok)
            io = ReadFrame(*m_channel, payload, timeoutMs, m_settings.maxFrameBytes);
        if (io != IoResult::Ok) {
            // The answer may still come later, so the connection cannot be reused.
            Broken();
            switch (io) {
            case IoResult::Timeout: description = "The server did not answer in time."; return kTimedOut;
            case IoResult::TooLarge:
                description = "The server's answer is larger than the transport's frame limit.";
                return kBadData;
            default:
                // The channel fails in the same way for a deliberate Disconnect and a lost
                // connection; the flag tells them apart.
                description = m_disconnected ? "The connection to the server was closed."
                                             : "The connection to the server broke during the call.";
                return m_disconnected ? RPC_E_DISCONNECTED : kCallFailed;
            }
        }
        std::vector<std::string> answer;
        bool ok = false;
        HRESULT hr = 0;
        if (DecodeFields(payload, answer) && answer.size() >= 2)
            hr = ParseHResult(answer[0], ok);
        // Reached with ok false when the frame does not decode, has fewer than two fields, or does
        // not start with a number. Past this point the answer has at least two fields, which the
        // iterator arithmetic below relies on.
        if (!ok) {
            Broken();
            description = "The server's answer is not in the transport's format.";
            return kBadData;
        }
        description = answer[1];
        results.assign(answer.begin() + 2, answer.end());
        return hr;
    }

    std::mutex m_callMutex;
    // Set once; Shutdown may come from any thread while a call waits on it.
    std::unique_ptr<Channel> m_channel;
    RPHostKind m_kind;
    TransportSettings m_settings;
    // Atomic because Disconnect and Call touch these flags without the call mutex. Neither is ever
    // set back to false.
    std::atomic<bool> m_broken{false};
    std::atomic<bool> m_disconnected{false};
};

template <typename Interface>
HRESULT Activate(RPHostKind kind, const CString& computerName, DWORD classContext, std::shared_ptr<Interface>* out)
{
    if (!out)
        return E_POINTER;
    // Cleared first, so that each failure below leaves the caller with a null pointer.
    out->reset();
    Activator activator;
    {
        std::lock_guard lock(g_activatorMutex);
        // Copied so that the activator runs without the lock held; it may then call
        // SetActivatorForTesting without deadlocking.
        activator = g_activator;
    }
    if (activator) {
        std::shared_ptr<IRPHost> object;
        const HRESULT hr = activator(kind, computerName, classContext, &object);
        if (FAILED(hr))
            return hr;
        *out = std::dynamic_pointer_cast<Interface>(object);
        return *out ? S_OK : E_NOINTERFACE;
    }

    const TransportSettings settings = GetTransportSettings();
    // Records the text as this thread's error info and passes the code through, so each failing
    // step is a single return.
    auto fail = [&](HRESULT hr, const CString& text) {
        qm::SetThreadErrorInfo(std::make_shared<ComErrorInfo>(text, ServerName(kind)));
        return hr;
    };
    const bool local = IsThisComputer(computerName);
    const CString where = local ? CString("this computer") : computerName;
    std::unique_ptr<Channel> channel;
    std::string why;
    CString text;
    if (local) {
        const std::string path = LocalSocketPath(settings.socketFolder, kind == RPHostKind::IU);
        bool otherUser = false;
        const int fd = ConnectLocal(path, settings.connectTimeoutMs, why, otherUser);
        if (fd < 0) {
            text.Format("Could not reach %s on this computer at %s: %s.", ServerName(kind), path.c_str(), why.c_str());
            // A socket that belongs to another user is reported as denied access, not as a missing
            // server.
            return fail(otherUser ? E_ACCESSDENIED : kServerUnavailable, text);
        }
        channel = std::make_unique<SocketChannel>(fd, true);
    } else {
        const int port = kind == RPHostKind::IU ? settings.iuPort : settings.luPort;
        if (settings.secret.IsEmpty()) {
            text.Format("No shared secret is set for reaching %s on %s: set QM_LEDGERHOST_SECRET_FILE to a file "
                        "holding the secret of that computer's server.",
                        ServerName(kind), where.GetString());
            return fail(E_ACCESSDENIED, text);
        }
        // Before connecting: the server gives a new peer only a short while to open TLS.
        const PresharedKey key = KeyFor(settings.secret);
        const int fd = ConnectTo(computerName, port, settings.connectTimeoutMs, why);
        if (fd < 0) {
            text.Format("Could not reach %s on %s, port %d: %s.", ServerName(kind), where.GetString(), port,
                        why.c_str());
            return fail(kServerUnavailable, text);
        }
        TlsFailure failure = TlsFailure::None;
        // Takes over the socket whatever the outcome: on failure TlsConnect has already closed it,
        // so closing it here would be a second close.
        channel = TlsConnect(fd, key, Deadline::In(settings.connectTimeoutMs), failure, why);
        if (!channel) {
            switch (failure) {
            case TlsFailure::KeyMismatch:
                text.Format("%s on %s, port %d, and this computer do not share the same secret (%s).", ServerName(kind),
                            where.GetString(), port, why.c_str());
                return fail(E_ACCESSDENIED, text);
            case TlsFailure::Timeout:
                text.Format("%s on %s, port %d, did not open the secure connection in time.", ServerName(kind),
                            where.GetString(), port);
                return fail(kServerUnavailable, text);
            // Covers a peer that does not speak TLS 1.3 and one that closed the connection during
            // the handshake.
            default:
                text.Format("The program on %s, port %d, does not speak the secure transport of %s (%s).",
                            where.GetString(), port, ServerName(kind), why.c_str());
                return fail(kServerUnavailable, text);
            }
        }
    }
    auto client = std::make_shared<Client<Interface>>(std::move(channel), kind, settings);
    std::string description;
    // On failure the client is released on return, and its channel with it; `out` is assigned only
    // after the introduction succeeded.
    HRESULT hr = client->Hello(description);
    if (FAILED(hr)) {
        // A transport failure while introducing ourselves means no usable server is there.
        if (hr == kCallFailed || hr == kTimedOut || hr == kBadData || hr == RPC_E_DISCONNECTED) {
            // The four transport codes become one answer, so a time-out here reads as an
            // unavailable server. A refusal with another code, such as E_ACCESSDENIED, keeps its
            // code and the server's description.
            hr = kServerUnavailable;
            description = std::string("The program on ") + where.str() + " does not answer as " + ServerName(kind) +
                          " of this transport.";
        }
        if (description.empty())
            description = "The server refused the connection.";
        return fail(hr, CString(description));
    }
    // Removes the text of an earlier failure on this thread, which could otherwise be taken for
    // this activation's.
    qm::SetThreadErrorInfo(nullptr);
    *out = std::move(client);
    return S_OK;
}

} // namespace

// Affects later activations only; clients already made keep their channels. An empty activator
// brings back the socket and TLS paths.
void SetActivatorForTesting(Activator activator)
{
    std::lock_guard lock(g_activatorMutex);
    g_activator = std::move(activator);
}

} // namespace qm::rphost

// The type of `out` selects the interface, while the kind selects the socket or port and the name
// sent in Hello, so the two must be changed together.
HRESULT CreateLedgerHostIU(const CString& computerName, DWORD classContext, std::shared_ptr<IRPHostIU>* out)
{
    return qm::rphost::Activate(RPHostKind::IU, computerName, classContext, out);
}

HRESULT CreateLedgerHostLU(const CString& computerName, DWORD classContext, std::shared_ptr<IRPHostLU>* out)
{
    return qm::rphost::Activate(RPHostKind::LU, computerName, classContext, out);
}
