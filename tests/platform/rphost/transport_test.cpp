/*
 * Runs the ledger host client against scripted servers on local sockets and loopback TCP, and
 * tests frames, settings, socket permissions and TLS on their own. A connection opens with a Hello
 * frame; after that each call is one frame of fields, answered by a frame that holds an HRESULT in
 * decimal, a description and, where there is one, a result. The Hello is exchanged while the host
 * object is being created, so a test must start its server and install its settings before it
 * connects. Scripted servers handle one connection on their own thread, and their destructors join
 * that thread, so a handler must come to an end by itself or when the client hangs up.
 */
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include "platform/base/ComputerName.h"
#include "platform/rphost/Frame.h"
#include "platform/rphost/LocalSocket.h"
#include "platform/rphost/RPHost.h"
#include "platform/rphost/Tls.h"
#include "platform/rphost/TransportSettings.h"
#include "support/ComErrorOf.h"
#include "support/TempDir.h"

using namespace qm::rphost;

using qm::test::ComErrorOf;

namespace {

// What the client reports when the fault is in the transport: no usable server, a connection lost
// during a call, no answer in time, and a frame that breaks the format or the size limit. HRESULTs
// sent by the server are passed on unchanged instead.
constexpr HRESULT kUnavailable = static_cast<HRESULT>(0x800706BAu);
constexpr HRESULT kCallFailed = static_cast<HRESULT>(0x800706BEu);
constexpr HRESULT kTimedOut = static_cast<HRESULT>(0x800705B4u);
constexpr HRESULT kBadData = static_cast<HRESULT>(0x800706F7u);
// Used as both user and group by the tests that need a second account; they run only as root.
constexpr uid_t kNobody = 65534;

// Builds the fields of an answer frame. An empty result is left out altogether, so Answer(S_OK)
// has two fields and Answer(S_OK, {}, "TICKET") has three.
std::string Answer(HRESULT hr, const std::string& description = {}, const std::string& result = {})
{
    std::vector<std::string> f{std::to_string(hr), description};
    if (!result.empty())
        f.push_back(result);
    return EncodeFields(f);
}

// A scripted server on a socket in the test's folder: one connection, handled by the test's
// function.
class FakeServer {
public:
    using Handler = std::function<void(int fd)>;
    // The socket is listening before the thread starts, so a client may connect as soon as the
    // constructor returns, even if accept has not been reached yet. The handler is copied into the
    // thread, but whatever it captured by reference must outlive this object.
    FakeServer(const std::string& folder, Handler handler)
    {
        std::string why;
        m_listen = ListenLocal(LocalSocketPath(folder, true), why);
        EXPECT_GE(m_listen, 0) << why;
        m_thread = std::thread([this, handler] {
            const int fd = accept(m_listen, nullptr, nullptr);
            if (fd < 0)
                return;
            handler(fd);
            // Closing as soon as the handler returns is part of the script: a handler that ends
            // early is a server that drops the connection.
            close(fd);
        });
    }
    ~FakeServer()
    {
        // Wakes an accept that no client ever reached, so that the join below can finish. The
        // descriptor is closed only after the join, because its number could otherwise be reused
        // while the thread still works with it.
        shutdown(m_listen, SHUT_RDWR);
        m_thread.join();
        close(m_listen);
    }

private:
    int m_listen = -1;
    std::thread m_thread;
};

// A listening loopback TCP socket and its port.
int ListenLoopback(int& port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still zero here, so the kernel picks a free one; getsockname then reads it back.
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(fd, 4);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

int ConnectLoopback(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    // Answers the connected socket, or closes it and answers -1.
    return connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 ? fd : (close(fd), -1);
}

// A connected pair of loopback TCP sockets: client first, server second.
std::pair<int, int> TcpPair()
{
    int port = 0;
    const int listener = ListenLoopback(port);
    // One thread can do both ends, because the kernel completes the connection in the listener's
    // queue before accept is called. Closing the listener afterwards does not affect the accepted
    // socket.
    const int client = ConnectLoopback(port);
    const int server = accept(listener, nullptr, nullptr);
    close(listener);
    return {client, server};
}

// A scripted TCP server on loopback: one connection, handled by the test's function.
class FakeTcpServer {
public:
    // Follows the same order as FakeServer, and the port is known once the constructor returns, so
    // Port() can go straight into the settings.
    explicit FakeTcpServer(std::function<void(int fd)> handler)
    {
        m_listen = ListenLoopback(m_port);
        m_thread = std::thread([this, handler] {
            const int fd = accept(m_listen, nullptr, nullptr);
            if (fd < 0)
                return;
            handler(fd);
            close(fd);
        });
    }
    ~FakeTcpServer()
    {
        // As in FakeServer: shutdown wakes a waiting accept, the join follows, and the close comes
        // last.
        shutdown(m_listen, SHUT_RDWR);
        m_thread.join();
        close(m_listen);
    }
    int Port() const { return m_port; }

private:
    int m_listen = -1;
    int m_port = 0;
    std::thread m_thread;
};

// Reads the Hello frame and accepts it; answers its fields.
std::vector<std::string> AcceptHello(int fd)
{
    std::string payload;
    std::vector<std::string> fields;
    if (ReadFrame(fd, payload, 5000, kDefaultMaxFrameBytes) == IoResult::Ok)
        DecodeFields(payload, fields);
    // The acceptance is written even if the Hello could not be read; the caller then sees empty
    // fields.
    WriteFrame(fd, Answer(S_OK), 5000, kDefaultMaxFrameBytes);
    return fields;
}

// Reads one frame without answering it. The fields stay empty when the client closes or five
// seconds pass, so handlers also use this to wait for the client to hang up.
std::vector<std::string> ReadCall(int fd)
{
    std::string payload;
    std::vector<std::string> fields;
    if (ReadFrame(fd, payload, 5000, kDefaultMaxFrameBytes) == IoResult::Ok)
        DecodeFields(payload, fields);
    return fields;
}

// Takes one call and never answers it; ends once the client has closed the connection (or after
// 30 seconds), so that a failing test cannot leave the server waiting.
void AnswerNothing(int fd)
{
    AcceptHello(fd);
    ReadCall(fd);
    std::string payload;
    // Later frames are read and dropped; the first result other than Ok ends the loop.
    while (ReadFrame(fd, payload, 30000, kDefaultMaxFrameBytes) == IoResult::Ok) {
    }
}

// Runs `body` in a child process as another user; answers its exit code (-1 when it did not end
// normally). Only for a test running as root.
int AsOtherUser(const std::function<int()>& body)
{
    const pid_t child = fork();
    if (child == 0) {
        // The group must change first: once the user is no longer root, the process may not change
        // its group. Exit code 100 tells a failed switch apart from the body's own result.
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0)
            _exit(100);
        // _exit skips the exit handlers and output buffers that the child inherited from the test
        // program. A gtest failure inside the body would not reach the parent, so the exit code
        // must carry the result.
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class Transport : public ::testing::Test {
protected:
    // One timeout serves both calls and requests, while connecting has its own. The secret is set
    // for local servers as well, which lets tests check that it is neither sent to them nor shown
    // in an error text.
    void UseServer(int timeoutMs = 5000, std::size_t maxFrame = kDefaultMaxFrameBytes)
    {
        TransportSettings s;
        s.socketFolder = Folder();
        s.secret = "s3cret";
        s.callTimeoutMs = timeoutMs;
        s.requestTimeoutMs = timeoutMs;
        s.connectTimeoutMs = 2000;
        s.maxFrameBytes = maxFrame;
        SetTransportSettings(s);
    }
    void TearDown() override
    {
        // Settings, activator and error info outlive a test object. The activator must also go
        // because a test's lambda may refer to that test's local variables.
        SetTransportSettings(std::nullopt);
        SetActivatorForTesting(nullptr);
        qm::SetThreadErrorInfo(nullptr);
    }

    // Needs a server that answers the Hello. A failure is only recorded here and the pointer comes
    // back empty, so callers assert on it before they use it.
    std::shared_ptr<IRPHostIU> Connect()
    {
        std::shared_ptr<IRPHostIU> host;
        EXPECT_EQ(CreateLedgerHostIU("", CLSCTX_REMOTE_SERVER, &host), S_OK);
        return host;
    }

    // A folder that does not exist at first: ListenLocal makes it, with the permissions it insists
    // on. In a test without a server it stays missing.
    std::string Folder() const { return m_dir.File("run"); }

    qm::test::TempDir m_dir;
};

} // namespace

TEST(Frame, FieldsRoundTripAndTruncationIsRefused)
{
    // The third field contains a NUL and is given its length explicitly, since a plain literal
    // would end at the "a".
    const std::vector<std::string> fields{"ProcessRequest", "", std::string("a\0b", 3)};
    const std::string payload = EncodeFields(fields);
    std::vector<std::string> back;
    ASSERT_TRUE(DecodeFields(payload, back));
    EXPECT_EQ(back, fields);
    // Each field is a four-byte length followed by its bytes. "ProcessRequest" ends at 4 + 14 =
    // 18, the empty field at 22 and the last one at 29. Cuts at 18 and 22 therefore leave whole
    // fields, and every other cut from 1 to 28 must fail.
    for (size_t cut = 1; cut < payload.size(); ++cut) {
        const bool ok = DecodeFields(std::string_view(payload).substr(0, cut), back);
        // Only cuts that fall between whole fields decode.
        EXPECT_EQ(ok, cut == 4 + 14 || cut == 4 + 14 + 4) << cut;
    }
}

TEST_F(Transport, NoServerIsServerUnavailableWithDescription)
{
    UseServer();
    std::shared_ptr<IRPHostIU> host;
    EXPECT_EQ(CreateLedgerHostIU("", 21, &host), kUnavailable);
    EXPECT_FALSE(host);
    ASSERT_TRUE(qm::GetThreadErrorInfo());
    const CString description = qm::GetThreadErrorInfo()->GetDescription();
    // The text must help a user find the fault by naming the host and the socket, but it must not
    // reveal the configured secret. Find answers -1 when the text is absent.
    EXPECT_NE(description.Find("LedgerHostIU"), -1);
    EXPECT_NE(description.Find("ledgerhost-iu.sock"), -1) << description.GetString();
    EXPECT_EQ(description.Find("s3cret"), -1);
}

TEST_F(Transport, CallsCarryArgumentsAndResults)
{
    // Declared before the server so that they are destroyed after it, when its thread has been
    // joined. Each is filled before the matching answer is written, so the values are complete
    // once the client's call has returned.
    std::vector<std::string> hello, open, begin, process;
    FakeServer server(Folder(), [&](int fd) {
        hello = AcceptHello(fd);
        open = ReadCall(fd);
        WriteFrame(fd, Answer(S_OK), 5000, kDefaultMaxFrameBytes);
        begin = ReadCall(fd);
        WriteFrame(fd, Answer(S_OK, {}, "TICKET"), 5000, kDefaultMaxFrameBytes);
        process = ReadCall(fd);
        WriteFrame(fd, Answer(static_cast<HRESULT>(0x80040400u), "bad xml"), 5000, kDefaultMaxFrameBytes);
    });
    UseServer();
    auto host = Connect();
    ASSERT_TRUE(host);
    EXPECT_EQ(host->OpenConnection("", "Quillmark"), S_OK);
    EXPECT_STREQ(host->BeginSession("C:\\Co.QBW", 2), "TICKET");
    CString description;
    // A failing HRESULT in an answer becomes an error on the client's side, with the server's
    // description attached.
    EXPECT_EQ(ComErrorOf([&] { host->ProcessRequest("TICKET", "<QBXML/>"); }, &description),
              static_cast<HRESULT>(0x80040400u));
    EXPECT_STREQ(description, "bad xml");

    // This computer's socket needs no secret, so none is sent.
    EXPECT_EQ(hello, (std::vector<std::string>{"Hello", "2", "IU"}));
    EXPECT_EQ(open, (std::vector<std::string>{"OpenConnection", "", "Quillmark"}));
    EXPECT_EQ(begin, (std::vector<std::string>{"BeginSession", "C:\\Co.QBW", "2"}));
    EXPECT_EQ(process, (std::vector<std::string>{"ProcessRequest", "TICKET", "<QBXML/>"}));
}

TEST_F(Transport, ThisComputersNameInAnyCaseMeansTheLocalSocket)
{
    // The server hangs up right after the Hello, which is enough here: creation has succeeded by
    // then and no call follows.
    FakeServer server(Folder(), [](int fd) { AcceptHello(fd); });
    UseServer();
    CString name = qm::ComputerName();
    name.MakeLower();
    std::shared_ptr<IRPHostIU> host;
    EXPECT_EQ(CreateLedgerHostIU(name, 21, &host), S_OK);
}

TEST_F(Transport, ServerRefusalAtActivationKeepsItsHResult)
{
    FakeServer server(Folder(), [](int fd) {
        // The Hello is a frame like any other, so ReadCall can take it; unlike AcceptHello it
        // sends no acceptance.
        ReadCall(fd);
        WriteFrame(fd, Answer(CO_E_RUNAS_LOGON_FAILURE, "run-as"), 5000, kDefaultMaxFrameBytes);
    });
    UseServer();
    std::shared_ptr<IRPHostIU> host;
    // The server's own code must come through, and not be replaced by the general code for an
    // unavailable server.
    EXPECT_EQ(CreateLedgerHostIU("", 21, &host), CO_E_RUNAS_LOGON_FAILURE);
    EXPECT_FALSE(host);
}

TEST_F(Transport, TimeOutThenTheConnectionIsClosed)
{
    FakeServer server(Folder(), AnswerNothing);
    // Short, because the test has to sit through it. The server is still connected and reading, so
    // only the client's clock can end the call.
    UseServer(200);
    auto host = Connect();
    ASSERT_TRUE(host);
    EXPECT_EQ(ComErrorOf([&] { host->ProcessRequest("T", "x"); }), kTimedOut);
    // A late answer could be taken for the next call's, so the connection is not reused.
    EXPECT_EQ(ComErrorOf([&] { host->EndSession("T"); }), RPC_E_DISCONNECTED);
}

TEST_F(Transport, DroppedReplyIsCallFailed)
{
    FakeServer server(Folder(), [](int fd) {
        AcceptHello(fd);
        // The handler returns after reading the call and FakeServer closes the connection. The
        // client must notice this at once as a lost call, not wait for its timeout.
        ReadCall(fd);
    });
    UseServer();
    auto host = Connect();
    ASSERT_TRUE(host);
    EXPECT_EQ(ComErrorOf([&] { host->ProcessRequest("T", "x"); }), kCallFailed);
}

TEST_F(Transport, OversizedAndMalformedAnswersAreBadData)
{
    // clang-format off
    struct Case {
        // Each function sends one bad answer after the call has been read. The HRESULT has to be
        // strictly decimal: a lenient parser would stop at the "x" of "0x5", read 0 and report
        // success.
        std::function<void(int)> answer;
    } cases[] = {
        {[](int fd) {
             // Sent raw, because WriteFrame would put its own length in front. Nothing follows the
             // four bytes, so the client has to refuse on the announced length alone.
             const unsigned char huge[] = {0x7F, 0xFF, 0xFF, 0xFF}; // announces 2 GB
             send(fd, huge, sizeof huge, MSG_NOSIGNAL);
         }},
        {[](int fd) { WriteFrame(fd, "\x00\x00\x00\x09short", 5000, kDefaultMaxFrameBytes); }},
        {[](int fd) { WriteFrame(fd, EncodeFields({"zero"}), 5000, kDefaultMaxFrameBytes); }},
        {[](int fd) { WriteFrame(fd, EncodeFields({"0x5", ""}), 5000, kDefaultMaxFrameBytes); }},
        {[](int fd) { WriteFrame(fd, EncodeFields({"0", ""}), 5000, kDefaultMaxFrameBytes); }}, // result missing
    };
    // clang-format on
    for (const Case& c : cases) {
        // Every round listens on the same path again. That works because the previous server has
        // been destroyed by then and ListenLocal takes over a socket nobody answers on.
        FakeServer server(Folder(), [&](int fd) {
            AcceptHello(fd);
            ReadCall(fd);
            c.answer(fd);
            ReadCall(fd); // wait for the client to hang up
        });
        // The 1024-byte limit applies to the client only; the server side keeps the default.
        UseServer(2000, 1024);
        auto host = Connect();
        ASSERT_TRUE(host);
        EXPECT_EQ(ComErrorOf([&] { host->GetCompanyFileName("T"); }), kBadData);
        // Hanging up here ends the server's last ReadCall, so its destructor need not wait for
        // that read to time out.
        host.reset();
    }
}

TEST_F(Transport, OversizedRequestIsRefusedBeforeSending)
{
    std::vector<std::string> next;
    FakeServer server(Folder(), [&](int fd) {
        AcceptHello(fd);
        next = ReadCall(fd);
        WriteFrame(fd, Answer(S_OK), 5000, kDefaultMaxFrameBytes);
    });
    UseServer(5000, 256);
    auto host = Connect();
    ASSERT_TRUE(host);
    // The encoded call takes 18 bytes for the method name, 5 for "T" and 304 for the text: 327 in
    // all, over the limit of 256.
    EXPECT_EQ(ComErrorOf([&] { host->ProcessRequest("T", std::string(300, 'x')); }), kBadData);
    EXPECT_EQ(host->CloseConnection(), S_OK); // nothing was sent, so the connection still works
    // Had any part of the refused call gone out, the server would have read that first instead of
    // a clean CloseConnection.
    EXPECT_EQ(next, (std::vector<std::string>{"CloseConnection"}));
}

TEST_F(Transport, DisconnectFromAnotherThreadEndsABlockedCall)
{
    FakeServer server(Folder(), AnswerNothing);
    // The timeout is twice the 30 seconds allowed below, so a call that ends within the limit
    // cannot have ended by timing out.
    UseServer(60000);
    auto host = Connect();
    ASSERT_TRUE(host);
    std::thread stopper([&] {
        // Gives the main thread time to send its call and block in it before the connection is
        // cut.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        host->Disconnect();
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ComErrorOf([&] { host->ProcessRequest("T", "x"); }), RPC_E_DISCONNECTED);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    // The thread uses host by reference and must be finished before host goes out of scope.
    stopper.join();
}

// Implements the LU interface only. The test below needs exactly that, to see a request for the IU
// interface refused.
class FakeHost : public IRPHostLU {
public:
    HRESULT OpenConnection(const CString&, const CString&) override { return S_OK; }
    HRESULT CloseConnection() override { return S_OK; }
    CString BeginSession(const CString&, int) override { return "t"; }
    HRESULT EndSession(const CString&) override { return S_OK; }
    CString ProcessRequest(const CString&, const CString&) override { return ""; }
    CString GetCompanyFileName(const CString&) override { return ""; }
    void Disconnect() override {}
};

TEST_F(Transport, ActivatorSeamSeesKindNameAndContext)
{
    // The starting values differ from the expected ones, so the checks can pass only if the
    // activator was really called with the right arguments.
    RPHostKind kind = RPHostKind::IU;
    CString name;
    DWORD context = 0;
    // The activator hands back the common base type; the Create functions then have to check that
    // the object has the interface asked for.
    SetActivatorForTesting([&](RPHostKind k, const CString& n, DWORD c, std::shared_ptr<IRPHost>* out) {
        kind = k;
        name = n;
        context = c;
        *out = std::make_shared<FakeHost>();
        return S_OK;
    });
    std::shared_ptr<IRPHostLU> lu;
    EXPECT_EQ(CreateLedgerHostLU("QBSERVER", CLSCTX_REMOTE_SERVER, &lu), S_OK);
    EXPECT_TRUE(lu);
    EXPECT_EQ(kind, RPHostKind::LU);
    EXPECT_STREQ(name, "QBSERVER");
    EXPECT_EQ(context, CLSCTX_REMOTE_SERVER);
    std::shared_ptr<IRPHostIU> iu;
    EXPECT_EQ(CreateLedgerHostIU("", 21, &iu), E_NOINTERFACE); // the fake is no IRPHostIU
    EXPECT_FALSE(iu);
}

TEST(TransportSettingsEnv, PortsTimeoutsAndSecretFile)
{
    const std::string file = testing::TempDir() + "/rphost-secret";
    // The temporary stream closes at the end of the statement, so the content is on disk before it
    // is read. The line feed must not become part of the secret.
    std::ofstream(file) << "from-file\n";
    // Without this the file could be refused, because a secret file must be closed to group and
    // others.
    chmod(file.c_str(), 0600);
    setenv("QM_LEDGERHOST_IU_PORT", "5001", 1);
    // A port that is not a number is ignored and the default is used, as the luPort check shows;
    // it does not spoil the other settings.
    setenv("QM_LEDGERHOST_LU_PORT", "not a port", 1);
    setenv("QM_LEDGERHOST_TIMEOUT_MS", "1500", 1);
    setenv("QM_LEDGERHOST_SECRET", "from-env", 1);
    setenv("QM_LEDGERHOST_SECRET_FILE", file.c_str(), 1);
    setenv("QM_LEDGERHOST_SOCKET_DIR", "/tmp/qm-sockets", 1);
    TransportSettings s = TransportSettingsFromEnvironment();
    EXPECT_EQ(s.socketFolder, "/tmp/qm-sockets");
    EXPECT_EQ(LocalSocketPath(s.socketFolder, false), "/tmp/qm-sockets/ledgerhost-lu.sock");
    EXPECT_EQ(s.iuPort, 5001);
    EXPECT_EQ(s.luPort, kDefaultLUPort);
    EXPECT_EQ(s.requestTimeoutMs, 1500);
    EXPECT_STREQ(s.secret, "from-file"); // the file wins over the variable
    // With the file no longer named, the variable counts again.
    unsetenv("QM_LEDGERHOST_SECRET_FILE");
    EXPECT_STREQ(TransportSettingsFromEnvironment().secret, "from-env");
    // The environment belongs to the whole process, so leftovers would reach later tests that read
    // it.
    for (const char* v : {"QM_LEDGERHOST_IU_PORT", "QM_LEDGERHOST_LU_PORT", "QM_LEDGERHOST_TIMEOUT_MS",
                          "QM_LEDGERHOST_SECRET", "QM_LEDGERHOST_SOCKET_DIR"})
        unsetenv(v);
}

TEST(TransportSettingsEnv, ASecretFileOthersCanReadIsRefused)
{
    const std::string file = testing::TempDir() + "/rphost-secret-mode";
    std::ofstream(file) << "s3cret\n";
    struct Case {
        mode_t mode;
        const char* secret;
    } cases[] = {{0600, "s3cret"}, {0400, "s3cret"}, {0640, ""}, {0604, ""}, {0660, ""}};
    for (const Case& c : cases) {
        chmod(file.c_str(), c.mode);
        std::string why;
        EXPECT_STREQ(ReadSecretFile(file.c_str(), &why), c.secret) << std::oct << c.mode;
        if (!*c.secret) {
            EXPECT_NE(why.find("owner only"), std::string::npos) << why;
        }
    }
    std::string why;
    EXPECT_STREQ(ReadSecretFile((file + "-missing").c_str(), &why), "");
    // A missing file is reported through the same reason text, so a caller can tell the user why
    // there is no secret.
    EXPECT_FALSE(why.empty());
    unlink(file.c_str());
}

TEST_F(Transport, ServerThatDoesNotSpeakTheProtocolIsUnavailable)
{
    // The frame is well formed, but its only field is not an HRESULT. During a call that would be
    // bad data; during the Hello it means that no usable server is there.
    FakeServer server(Folder(), [](int fd) { WriteFrame(fd, EncodeFields({"SSH-2.0"}), 5000, kDefaultMaxFrameBytes); });
    UseServer();
    std::shared_ptr<IRPHostIU> host;
    EXPECT_EQ(CreateLedgerHostIU("", 21, &host), kUnavailable);
}

TEST(SocketFolder, DefaultIsTheUsersRuntimeFolder)
{
    unsetenv("QM_LEDGERHOST_SOCKET_DIR");
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    // Copied at once, because the pointer from getenv may become invalid when the variable
    // changes. Afterwards old only tells whether there was a value to restore.
    const std::string saved = old ? old : "";
    setenv("XDG_RUNTIME_DIR", "/run/user/4242", 1);
    EXPECT_EQ(DefaultSocketFolder(), "/run/user/4242/quillmark");
    EXPECT_EQ(LocalSocketPath("", true), "/run/user/4242/quillmark/ledgerhost-iu.sock");
    unsetenv("XDG_RUNTIME_DIR");
    // Without the variable, the path is built from the effective user's number.
    EXPECT_EQ(DefaultSocketFolder(), "/run/user/" + std::to_string(geteuid()) + "/quillmark");
    if (old)
        setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
}

// A channel that hands out a frame's bytes a few at a time and lets the test look at the frame's
// buffer meanwhile.
class TricklingChannel final : public Channel {
public:
    // The buffer pointer must be the same string that is passed to ReadFrame as its payload, and
    // it must outlive the channel.
    TricklingChannel(std::string bytes, const std::string* buffer) : m_bytes(std::move(bytes)), m_buffer(buffer) {}
    IoResult SendAll(const char*, std::size_t, const Deadline&) override { return IoResult::Ok; }
    IoResult ReceiveSome(char* data, std::size_t size, std::size_t& got, const Deadline&) override
    {
        // Looks at the capacity, not the size, because memory reserved ahead of time is what the
        // test wants to catch. It is sampled at the start of each receive.
        m_largestBuffer = std::max(m_largestBuffer, m_buffer->capacity());
        if (m_at == m_bytes.size())
            return IoResult::Closed;
        // At most 100 bytes per call, so a long frame needs many rounds: 5000 bytes take at least
        // 50.
        got = std::min<std::size_t>({size, 100, m_bytes.size() - m_at});
        std::copy_n(m_bytes.data() + m_at, got, data);
        m_at += got;
        return IoResult::Ok;
    }
    void Shutdown() override {}
    int Fd() const override { return -1; }
    std::size_t LargestBuffer() const { return m_largestBuffer; }

private:
    std::string m_bytes;
    std::size_t m_at = 0;
    const std::string* m_buffer;
    std::size_t m_largestBuffer = 0;
};

TEST(Frame, BufferGrowsWithTheBytesThatArriveNotWithTheAnnouncedLength)
{
    // The first and last rows also fix the limit: exactly 16 MiB may be announced, and the result
    // is Closed only because the bytes run out, while one byte more is refused from the header
    // alone.
    struct Case {
        std::uint32_t announced;
        std::size_t sent;
        IoResult result;
    } cases[] = {
        {16u << 20, 5000, IoResult::Closed}, // a peer that announces 16 MiB and sends little
        {1000, 1000, IoResult::Ok},
        {(16u << 20) + 1, 0, IoResult::TooLarge},
    };
    for (const Case& c : cases) {
        // The length header has its highest byte first: 1000 is 0x3E8 and goes out as 00 00 03 E8.
        std::string bytes = {static_cast<char>(c.announced >> 24), static_cast<char>(c.announced >> 16),
                             static_cast<char>(c.announced >> 8), static_cast<char>(c.announced)};
        bytes += std::string(c.sent, 'x');
        std::string payload;
        TricklingChannel channel(bytes, &payload);
        EXPECT_EQ(ReadFrame(channel, payload, 1000, kDefaultMaxFrameBytes), c.result) << c.announced;
        // The bound is far above the 5000 bytes that arrive and far below the 16 MiB announced, so
        // reserving the announced length up front would fail here.
        EXPECT_LT(channel.LargestBuffer(), 256u * 1024u) << c.announced;
        if (c.result == IoResult::Ok) {
            EXPECT_EQ(payload, std::string(c.sent, 'x'));
        }
    }
}

TEST(LocalSocket, TheKernelNamesThePeersUser)
{
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    // A starting value that the call must overwrite. Both ends of the pair belong to this process,
    // so the peer is this process's own user.
    uid_t user = 12345;
    ASSERT_TRUE(PeerUser(pair[0], user));
    EXPECT_EQ(user, geteuid());
    EXPECT_TRUE(IsOwnUser(user));
    // This holds for root as well: a user number other than our own is never taken as ours.
    EXPECT_FALSE(IsOwnUser(geteuid() + 1));
    close(pair[0]);
    close(pair[1]);
}

TEST(LocalSocket, ListeningNeedsAFolderClosedToOthers)
{
    qm::test::TempDir dir;
    std::string why;
    // Made when missing, closed to others.
    const std::string made = dir.File("made");
    const int fd = ListenLocal(LocalSocketPath(made, true), why);
    ASSERT_GE(fd, 0) << why;
    struct stat st {};
    ASSERT_EQ(stat(made.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(stat(LocalSocketPath(made, true).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // A second server on the same socket is refused while the first listens...
    EXPECT_EQ(ListenLocal(LocalSocketPath(made, true), why), -1);
    EXPECT_NE(why.find("already listens"), std::string::npos) << why;
    // Closing does not remove the socket file from the folder, which is the state the next call
    // must cope with.
    close(fd);
    // ...and takes over the socket left behind once it no longer answers.
    const int again = ListenLocal(LocalSocketPath(made, true), why);
    EXPECT_GE(again, 0) << why;
    close(again);

    const std::string open = dir.File("open");
    mkdir(open.c_str(), 0755);
    // The mode given to mkdir is reduced by the umask, so chmod makes sure the folder really is
    // open to others.
    chmod(open.c_str(), 0755);
    // The folder is refused, not quietly tightened; the message tells the user which command to
    // run.
    EXPECT_EQ(ListenLocal(LocalSocketPath(open, true), why), -1);
    EXPECT_NE(why.find("chmod 700"), std::string::npos) << why;

    const std::string closed = dir.File("closed");
    mkdir(closed.c_str(), 0700);
    // An ordinary file stands where the socket should go. Taking over a dead socket must not
    // extend to deleting such a file, so its content is checked again below.
    std::ofstream(LocalSocketPath(closed, true)) << "not a socket";
    EXPECT_EQ(ListenLocal(LocalSocketPath(closed, true), why), -1);
    EXPECT_NE(why.find("not a socket"), std::string::npos) << why;
    EXPECT_EQ(qm::test::ReadWholeFile(LocalSocketPath(closed, true)), "not a socket");

    if (geteuid() == 0) {
        // Root can enter any folder, but one that belongs to another user is still not ours.
        const std::string foreign = dir.File("foreign");
        mkdir(foreign.c_str(), 0700);
        // The mode is right this time, so the owner is the only reason left for a refusal.
        ASSERT_EQ(chown(foreign.c_str(), kNobody, kNobody), 0);
        EXPECT_EQ(ListenLocal(LocalSocketPath(foreign, true), why), -1);
        EXPECT_NE(why.find("belong to this user"), std::string::npos) << why;
    }
}

TEST(LocalSocket, ServersAndClientsOfAnotherUserAreRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to act as a second user; the credential check is tested on its own above";
    qm::test::TempDir dir;
    // The other user must be able to pass through this folder to reach the one it owns.
    chmod(dir.Path().c_str(), 0755);

    // A server of another user, in a folder of that user: this user's client does not trust it.
    const std::string theirs = dir.File("theirs");
    mkdir(theirs.c_str(), 0700);
    ASSERT_EQ(chown(theirs.c_str(), kNobody, kNobody), 0);
    // The child reports through this pipe once it is listening, so the parent does not try to
    // connect too early.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const std::string theirPath = LocalSocketPath(theirs, true);
    const pid_t child = fork();
    if (child == 0) {
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0)
            _exit(100);
        std::string why;
        const int fd = ListenLocal(theirPath, why);
        const char ok = fd >= 0 ? 1 : 0;
        [[maybe_unused]] ssize_t n = write(ready[1], &ok, 1);
        if (fd < 0)
            _exit(101);
        // Keeps the child alive and listening until the parent has connected; then it can exit.
        const int c = accept(fd, nullptr, nullptr);
        (void)c;
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 1);
    std::string why;
    bool otherUser = false;
    // This process is root and can reach the socket whatever its permissions, so the refusal has
    // to come from checking the peer's user.
    EXPECT_EQ(ConnectLocal(theirPath, 2000, why, otherUser), -1);
    EXPECT_TRUE(otherUser) << why;
    int status = 0;
    // Collects the child so that it does not remain as a zombie.
    waitpid(child, &status, 0);
    close(ready[0]);
    close(ready[1]);

    // This user's server in this user's folder: another user cannot even reach the socket.
    const std::string ours = dir.File("ours");
    const int listener = ListenLocal(LocalSocketPath(ours, true), why);
    ASSERT_GE(listener, 0) << why;
    const std::string ourPath = LocalSocketPath(ours, true);
    // The child answers 0 when it was refused and 1 when it got in. A failed switch of user gives
    // 100, so that cannot pass for success either.
    EXPECT_EQ(AsOtherUser([&] {
                  std::string reason;
                  bool other = false;
                  return ConnectLocal(ourPath, 2000, reason, other) < 0 ? 0 : 1;
              }),
              0);
    close(listener);
}

TEST(Tls, TheSharedSecretMakesTheKey)
{
    // Both computers derive the key on their own, so the same secret must give the same key each
    // time, while one changed letter must give another.
    EXPECT_EQ(KeyFromSecret("alpha"), KeyFromSecret("alpha"));
    EXPECT_NE(KeyFromSecret("alpha"), KeyFromSecret("alphb"));
    EXPECT_NE(KeyFromSecret(""), KeyFromSecret("alpha"));
}

// A TLS server that shows a certificate instead of knowing the key, as an impostor would.
SSL_CTX* ImpostorContext()
{
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    // The field counts from zero, so 2 stands for X.509 version 3.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("ledgerhost"), -1, -1,
                               0);
    // Issuer and subject are the same name and the certificate is signed with its own key: it is
    // self-signed.
    X509_set_issuer_name(cert, name);
    X509_sign(cert, key, EVP_sha256());
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(ctx, cert);
    SSL_CTX_use_PrivateKey(ctx, key);
    // The context holds its own references to the certificate and the key, so both are released
    // here. The caller frees the context.
    X509_free(cert);
    EVP_PKEY_free(key);
    return ctx;
}

TEST(Tls, BothSidesProveTheSecretAndFramesPassOnlyThen)
{
    signal(SIGPIPE, SIG_IGN); // the impostor below writes with OpenSSL's own socket calls
    const PresharedKey ours = KeyFromSecret("s3cret");
    const PresharedKey theirs = KeyFromSecret("s3cret-not");
    enum class Server { SameKey, OtherKey, PlainFrames, Certificate, Silent };
    // clang-format off
    struct Case {
        Server server;
        // What the client should report. A server with a certificate counts as a key mismatch, the
        // same as one with another key, because neither can show that it knows the secret.
        TlsFailure client;
    } cases[] = {
        {Server::SameKey, TlsFailure::None},
        {Server::OtherKey, TlsFailure::KeyMismatch},
        {Server::PlainFrames, TlsFailure::NotTls},
        {Server::Certificate, TlsFailure::KeyMismatch},
        {Server::Silent, TlsFailure::Timeout},
    };
    // clang-format on
    for (const Case& c : cases) {
        auto [clientFd, serverFd] = TcpPair();
        TlsFailure serverFailure = TlsFailure::None;
        std::string served;
        // The descriptor is captured as a copy under the same name, since before C++20 a lambda
        // cannot portably capture a structured binding by reference.
        std::thread server([&, serverFd = serverFd] {
            if (c.server == Server::SameKey || c.server == Server::OtherKey) {
                TlsServer tls(c.server == Server::SameKey ? ours : theirs);
                std::string why;
                auto channel = tls.Accept(serverFd, Deadline::In(3000), serverFailure, why);
                if (channel && ReadFrame(*channel, served, 3000, 1024) == IoResult::Ok)
                    WriteFrame(*channel, "answer:" + served, 3000, 1024);
            } else if (c.server == Server::PlainFrames) {
                WriteFrame(serverFd, EncodeFields({"Challenge", "1", "00"}), 3000, 1024);
            } else if (c.server == Server::Certificate) {
                SSL_CTX* ctx = ImpostorContext();
                SSL* ssl = SSL_new(ctx);
                SSL_set_fd(ssl, serverFd);
                // The handshake has to fail on the server's side too, as the client does not
                // settle for a certificate.
                EXPECT_NE(SSL_accept(ssl), 1);
                SSL_free(ssl);
                SSL_CTX_free(ctx);
            }
            // Silent: holds the connection until the client gives up.
            std::string rest;
            // The other servers wait here as well, so the connection is not cut while the client
            // is still deciding. The read ends after three seconds at the latest.
            ReadFrame(serverFd, rest, 3000, 1024);
        });
        TlsFailure failure = TlsFailure::None;
        std::string why;
        // Against the silent server the client gets 300 ms, well under the 3000 ms for which the
        // server holds the connection, so the result is a timeout and not a closed connection.
        auto channel = TlsConnect(clientFd, ours, Deadline::In(c.server == Server::Silent ? 300 : 3000), failure, why);
        EXPECT_EQ(failure, c.client) << static_cast<int>(c.server) << ": " << why;
        if (c.client == TlsFailure::None) {
            ASSERT_TRUE(channel);
            std::string answer;
            EXPECT_EQ(WriteFrame(*channel, "question", 3000, 1024), IoResult::Ok);
            EXPECT_EQ(ReadFrame(*channel, answer, 3000, 1024), IoResult::Ok);
            EXPECT_EQ(answer, "answer:question");
        } else {
            EXPECT_FALSE(channel);
        }
        channel.reset(); // closes the client's socket
        if (c.client != TlsFailure::None && c.client != TlsFailure::Timeout)
            shutdown(clientFd, SHUT_RDWR);
        // The thread writes serverFailure and served, so they may be read only after the join.
        server.join();
        close(serverFd);
        if (c.server == Server::OtherKey) {
            EXPECT_EQ(serverFailure, TlsFailure::KeyMismatch);
        }
        if (c.server == Server::SameKey) {
            EXPECT_EQ(served, "question");
        }
    }
}

TEST(Tls, TheServerRefusesAClientWithoutTlsOrWithoutTheKey)
{
    const PresharedKey key = KeyFromSecret("s3cret");
    // clang-format off
    struct Case {
        std::function<void(int fd)> client;
        TlsFailure server;
    } cases[] = {
        // An old client that speaks plain frames.
        {[](int fd) { WriteFrame(fd, EncodeFields({"Hello", "1", "IU", "proof"}), 3000, 1024); }, TlsFailure::NotTls},
        // A TLS client that offers no key and expects a certificate.
        {[](int fd) {
             SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
             SSL* ssl = SSL_new(ctx);
             SSL_set_fd(ssl, fd);
             // A default OpenSSL client has no preshared key to offer, and the server has no
             // certificate to show, so no handshake can succeed.
             EXPECT_NE(SSL_connect(ssl), 1);
             SSL_free(ssl);
             SSL_CTX_free(ctx);
         },
         TlsFailure::KeyMismatch},
        {[&](int fd) {
             TlsFailure failure;
             std::string why;
             // A duplicate is passed because a channel closes the socket it was given, while the
             // loop below still shuts down and closes its own descriptor.
             EXPECT_FALSE(TlsConnect(dup(fd), KeyFromSecret("other"), Deadline::In(3000), failure, why));
         },
         TlsFailure::KeyMismatch},
    };
    // clang-format on
    signal(SIGPIPE, SIG_IGN);
    for (const Case& c : cases) {
        auto [clientFd, serverFd] = TcpPair();
        std::thread client([&, clientFd = clientFd] {
            c.client(clientFd);
            // Closes only the sending direction. A server still waiting for more bytes sees the
            // end of the stream at once and need not wait for its deadline.
            shutdown(clientFd, SHUT_WR);
        });
        TlsServer tls(key);
        TlsFailure failure = TlsFailure::None;
        std::string why;
        EXPECT_FALSE(tls.Accept(serverFd, Deadline::In(3000), failure, why));
        EXPECT_EQ(failure, c.server) << why;
        // Releases a client that is still waiting for an answer from the server, so that the join
        // cannot hang on it.
        shutdown(serverFd, SHUT_RDWR);
        client.join();
        close(clientFd);
        close(serverFd);
    }
}

TEST_F(Transport, AnotherComputerNeedsTheSharedSecretAndATlsServer)
{
    // clang-format off
    struct Case {
        const char* secret;
        // The row without a server expects E_ACCESSDENIED and not kUnavailable, so the client must
        // refuse before it tries to connect.
        std::function<void(int)> server;
        HRESULT hr;
        const char* described;
    } cases[] = {
        {"", nullptr, E_ACCESSDENIED, "QM_LEDGERHOST_SECRET_FILE"},
        {"s3cret", [](int fd) { WriteFrame(fd, EncodeFields({"Challenge", "1", "00"}), 3000, 1024); }, kUnavailable,
         "does not speak the secure transport"},
        {"s3cret",
         [](int fd) {
             TlsServer tls(KeyFromSecret("another"));
             TlsFailure failure;
             std::string why;
             tls.Accept(fd, Deadline::In(3000), failure, why);
         },
         E_ACCESSDENIED, "do not share the same secret"},
        {"s3cret",
         [](int fd) {
             TlsServer tls(KeyFromSecret("s3cret"));
             TlsFailure failure;
             std::string why;
             // The channel must live until the handler returns: the Hello is answered over it, and
             // the second read keeps it open until the client is done.
             auto channel = tls.Accept(fd, Deadline::In(3000), failure, why);
             std::string hello;
             if (channel && ReadFrame(*channel, hello, 3000, 1024) == IoResult::Ok) {
                 WriteFrame(*channel, Answer(S_OK), 3000, 1024);
                 ReadFrame(*channel, hello, 3000, 1024); // until the client hangs up
             }
         },
         S_OK, nullptr},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Created anew for each row and destroyed at the end of it, after host has been released.
        std::unique_ptr<FakeTcpServer> server;
        if (c.server)
            server = std::make_unique<FakeTcpServer>(c.server);
        TransportSettings s;
        s.socketFolder = Folder();
        // The scripted server's port is chosen by the kernel and differs from row to row; port 1
        // merely fills the field when there is no server.
        s.iuPort = server ? server->Port() : 1;
        s.secret = c.secret;
        s.connectTimeoutMs = 3000;
        SetTransportSettings(s);
        std::shared_ptr<IRPHostIU> host;
        // An address is not this computer's name, so even loopback goes over TCP and needs the
        // secret and TLS.
        EXPECT_EQ(CreateLedgerHostIU("127.0.0.1", CLSCTX_REMOTE_SERVER, &host), c.hr)
            << c.secret << (qm::GetThreadErrorInfo() ? qm::GetThreadErrorInfo()->GetDescription().GetString() : "");
        if (c.described) {
            ASSERT_TRUE(qm::GetThreadErrorInfo());
            const CString description = qm::GetThreadErrorInfo()->GetDescription();
            EXPECT_NE(description.Find(c.described), -1) << description.GetString();
            // The error may say that the secrets differ, but it must never quote the one
            // configured here.
            EXPECT_EQ(description.Find("s3cret"), -1) << description.GetString();
        }
        // Hanging up lets the last handler's second read end at once, before the server's
        // destructor joins its thread.
        host.reset();
    }
}
