/*
 * Runs the LedgerHost client against a scripted server on a real loopback socket, so that framing,
 * handshake, timeouts and error mapping are tested together. A test that connects first calls
 * UseServer, because the settings decide where creation goes; creation covers the challenge, the
 * Hello and its acceptance, and calls follow as one frame out and one frame back. FakeServer plays
 * the other side on its own thread, and TearDown resets the state that tests share. Other tests
 * check field encoding, hashing and environment settings without a connection.
 */
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/base/ComputerName.h"
#include "platform/rphost/Frame.h"
#include "platform/rphost/RPHost.h"
#include "platform/rphost/Sha256.h"
#include "platform/rphost/TransportSettings.h"
#include "support/LoopbackPort.h"
#include "support/ComErrorOf.h"

using namespace qm::rphost;

using qm::test::ComErrorOf;

namespace {

// These keep four failures apart: no usable server at activation, a reply lost after the call went
// out, no reply in time, and a frame that is malformed or too large.
constexpr HRESULT kUnavailable = static_cast<HRESULT>(0x800706BAu);
constexpr HRESULT kCallFailed = static_cast<HRESULT>(0x800706BEu);
constexpr HRESULT kTimedOut = static_cast<HRESULT>(0x800705B4u);
constexpr HRESULT kBadData = static_cast<HRESULT>(0x800706F7u);

// Encodes an answer as the client expects it: the status as decimal text, the description, and a
// third field only when there is a result. An empty result is therefore sent as no result at all.
std::string Answer(HRESULT hr, const std::string& description = {}, const std::string& result = {})
{
    std::vector<std::string> f{std::to_string(hr), description};
    if (!result.empty())
        f.push_back(result);
    return EncodeFields(f);
}

// A scripted server on a loopback port: one connection, handled by the test's function.
class FakeServer {
public:
    using Handler = std::function<void(int fd)>;
    explicit FakeServer(Handler handler)
    {
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port is left at zero, so the system picks a free one and getsockname reads it back.
        // Tests can then run side by side without agreeing on a number.
        bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(m_listen, 4);
        socklen_t len = sizeof addr;
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        // The socket is already listening here, so a client that connects before accept runs
        // simply waits in the queue.
        m_thread = std::thread([this, handler] {
            const int fd = accept(m_listen, nullptr, nullptr);
            if (fd < 0)
                return;
            handler(fd);
            close(fd);
        });
    }
    // shutdown wakes an accept that no client ever reached, which would otherwise block the join
    // for good. The descriptor is closed only after the join, so its number cannot be reused while
    // the thread still needs it. A running handler is not interrupted and has to end by itself.
    ~FakeServer()
    {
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

// Fixed, so that a test can compute the proof it expects in the Hello frame.
constexpr const char* kNonce = "00112233";

// Sends the challenge, reads the Hello frame and accepts it; answers its fields.
std::vector<std::string> AcceptHello(int fd)
{
    // The server speaks first, because the client needs the nonce before it can build its proof.
    // The proof is not checked here: the answer is S_OK whatever was received, and the fields go
    // back to the test.
    WriteFrame(fd, EncodeFields({"Challenge", "1", kNonce}), 5000, kDefaultMaxFrameBytes);
    std::string payload;
    std::vector<std::string> fields;
    if (ReadFrame(fd, payload, 5000, kDefaultMaxFrameBytes) == IoResult::Ok)
        DecodeFields(payload, fields);
    WriteFrame(fd, Answer(S_OK), 5000, kDefaultMaxFrameBytes);
    return fields;
}

// Returns no fields when the client hangs up or sends nothing for five seconds, so handlers also
// use it to wait for the client to close.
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
    while (ReadFrame(fd, payload, 30000, kDefaultMaxFrameBytes) == IoResult::Ok) {
    }
}

class Transport : public ::testing::Test {
protected:
    // Both server kinds get the same port, and both timeouts the same value. maxFrame limits only
    // the client; the scripted side keeps the default, so it can send what the client must refuse.
    void UseServer(int port, int timeoutMs = 5000, std::size_t maxFrame = kDefaultMaxFrameBytes)
    {
        TransportSettings s;
        s.iuPort = port;
        s.luPort = port;
        s.secret = "s3cret";
        s.callTimeoutMs = timeoutMs;
        s.requestTimeoutMs = timeoutMs;
        s.connectTimeoutMs = 2000;
        s.maxFrameBytes = maxFrame;
        SetTransportSettings(s);
    }
    // These values live outside the fixture and would otherwise carry over into the next test.
    void TearDown() override
    {
        SetTransportSettings(std::nullopt);
        SetActivatorForTesting(nullptr);
        qm::SetThreadErrorInfo(nullptr);
    }

    // An ASSERT macro cannot be used in a function that returns a value, so a failure gives back a
    // null host and callers check it with ASSERT_TRUE.
    std::shared_ptr<IRPHostIU> Connect()
    {
        std::shared_ptr<IRPHostIU> host;
        EXPECT_EQ(CreateLedgerHostIU("", CLSCTX_REMOTE_SERVER, &host), S_OK);
        return host;
    }
};

} // namespace

TEST(Frame, FieldsRoundTripAndTruncationIsRefused)
{
    const std::vector<std::string> fields{"ProcessRequest", "", std::string("a\0b", 3)};
    const std::string payload = EncodeFields(fields);
    std::vector<std::string> back;
    ASSERT_TRUE(DecodeFields(payload, back));
    EXPECT_EQ(back, fields);
    // A field is a four-byte length followed by its bytes, 18 + 4 + 7 = 29 in all. Cutting at 18
    // leaves the first field whole and at 22 the empty second one too; any other cut splits a
    // length or a text and must be refused.
    for (size_t cut = 1; cut < payload.size(); ++cut) {
        const bool ok = DecodeFields(std::string_view(payload).substr(0, cut), back);
        // Only cuts that fall between whole fields decode.
        EXPECT_EQ(ok, cut == 4 + 14 || cut == 4 + 14 + 4) << cut;
    }
}

TEST(Frame, SecretComparison)
{
    EXPECT_TRUE(SecretsEqual("abc", "abc"));
    EXPECT_FALSE(SecretsEqual("abc", "abd"));
    // A matching beginning is not enough; the lengths must agree too.
    EXPECT_FALSE(SecretsEqual("abc", "abcd"));
    EXPECT_FALSE(SecretsEqual("", "a"));
}

TEST_F(Transport, RefusedConnectionIsServerUnavailableWithDescription)
{
    qm::test::RefusingLoopbackPort nothing;
    UseServer(nothing.Port());
    std::shared_ptr<IRPHostIU> host;
    EXPECT_EQ(CreateLedgerHostIU("", 21, &host), kUnavailable);
    EXPECT_FALSE(host);
    ASSERT_TRUE(qm::GetThreadErrorInfo());
    // The description says which server failed but must not give away the secret from the
    // settings.
    EXPECT_NE(qm::GetThreadErrorInfo()->GetDescription().Find("LedgerHostIU"), -1);
    EXPECT_EQ(qm::GetThreadErrorInfo()->GetDescription().Find("s3cret"), -1);
}

TEST_F(Transport, CallsCarryArgumentsAndResults)
{
    // Filled on the server thread. The checks come after the last call, whose answer is written
    // only once all four have been assigned.
    std::vector<std::string> hello, open, begin, process;
    FakeServer server([&](int fd) {
        hello = AcceptHello(fd);
        open = ReadCall(fd);
        WriteFrame(fd, Answer(S_OK), 5000, kDefaultMaxFrameBytes);
        begin = ReadCall(fd);
        WriteFrame(fd, Answer(S_OK, {}, "TICKET"), 5000, kDefaultMaxFrameBytes);
        process = ReadCall(fd);
        WriteFrame(fd, Answer(static_cast<HRESULT>(0x80040400u), "bad xml"), 5000, kDefaultMaxFrameBytes);
    });
    UseServer(server.Port());
    auto host = Connect();
    ASSERT_TRUE(host);
    EXPECT_EQ(host->OpenConnection("", "Quillmark"), S_OK);
    EXPECT_STREQ(host->BeginSession("C:\\Co.QBW", 2), "TICKET");
    // An error status in the answer is thrown by the client as a _com_error, with the description
    // sent by the server.
    CString description;
    EXPECT_EQ(ComErrorOf([&] { host->ProcessRequest("TICKET", "<QBXML/>"); }, &description),
              static_cast<HRESULT>(0x80040400u));
    EXPECT_STREQ(description, "bad xml");

    // The secret itself never crosses the connection, only its proof for this nonce.
    EXPECT_EQ(hello, (std::vector<std::string>{"Hello", "1", "IU", SecretProof("s3cret", "IU", kNonce)}));
    // The length of a SHA-256 digest in hex.
    EXPECT_EQ(hello[3].size(), 64u);
    EXPECT_EQ(open, (std::vector<std::string>{"OpenConnection", "", "Quillmark"}));
    EXPECT_EQ(begin, (std::vector<std::string>{"BeginSession", "C:\\Co.QBW", "2"}));
    EXPECT_EQ(process, (std::vector<std::string>{"ProcessRequest", "TICKET", "<QBXML/>"}));
}

TEST_F(Transport, ThisComputersNameInAnyCaseMeansLoopback)
{
    FakeServer server([](int fd) { AcceptHello(fd); });
    UseServer(server.Port());
    // Computer names are compared without regard to case, so the lowered name must still lead to
    // the loopback server.
    CString name = qm::ComputerName();
    name.MakeLower();
    std::shared_ptr<IRPHostLU> host;
    EXPECT_EQ(CreateLedgerHostLU(name, 21, &host), S_OK);
}

TEST_F(Transport, ServerRefusalAtActivationKeepsItsHResult)
{
    FakeServer server([](int fd) {
        WriteFrame(fd, EncodeFields({"Challenge", "1", kNonce}), 5000, kDefaultMaxFrameBytes);
        // Reads the Hello frame. AcceptHello cannot be used, as it would answer S_OK before the
        // refusal.
        ReadCall(fd);
        WriteFrame(fd, Answer(CO_E_RUNAS_LOGON_FAILURE, "run-as"), 5000, kDefaultMaxFrameBytes);
    });
    UseServer(server.Port());
    std::shared_ptr<IRPHostIU> host;
    EXPECT_EQ(CreateLedgerHostIU("", 21, &host), CO_E_RUNAS_LOGON_FAILURE);
    EXPECT_FALSE(host);
}

TEST_F(Transport, TimeOutThenTheConnectionIsClosed)
{
    // The server is declared before the host, so the host is destroyed first. That closes the
    // connection and lets this handler, and with it the server's join, come to an end.
    FakeServer server(AnswerNothing);
    UseServer(server.Port(), 200);
    auto host = Connect();
    ASSERT_TRUE(host);
    EXPECT_EQ(ComErrorOf([&] { host->ProcessRequest("T", "x"); }), kTimedOut);
    // A late answer could be taken for the next call's, so the connection is not reused.
    EXPECT_EQ(ComErrorOf([&] { host->EndSession("T"); }), RPC_E_DISCONNECTED);
}

TEST_F(Transport, DroppedReplyIsCallFailed)
{
    // Returning after the call has been read closes the socket without an answer. The request had
    // arrived by then, so this must not look like a server that was never reached.
    FakeServer server([](int fd) {
        AcceptHello(fd);
        ReadCall(fd);
    });
    UseServer(server.Port());
    auto host = Connect();
    ASSERT_TRUE(host);
    EXPECT_EQ(ComErrorOf([&] { host->ProcessRequest("T", "x"); }), kCallFailed);
}

TEST_F(Transport, OversizedAndMalformedAnswersAreBadData)
{
    struct Case {
        // After the oversized frame come contents that do not decode as an answer: a single field,
        // a status that is not decimal, and a success without the file name that the call has to
        // return.
        std::function<void(int)> answer;
    } cases[] = {
        {[](int fd) {
             const unsigned char huge[] = {0x7F, 0xFF, 0xFF, 0xFF}; // announces 2 GB
             // Sent raw, because WriteFrame would put the true length in front. MSG_NOSIGNAL turns
             // a write to a closed socket into an error instead of a signal that ends the process.
             send(fd, huge, sizeof huge, MSG_NOSIGNAL);
         }},
        {[](int fd) { WriteFrame(fd, "\x00\x00\x00\x09short", 5000, kDefaultMaxFrameBytes); }},
        {[](int fd) { WriteFrame(fd, EncodeFields({"zero"}), 5000, kDefaultMaxFrameBytes); }},
        {[](int fd) { WriteFrame(fd, EncodeFields({"0x5", ""}), 5000, kDefaultMaxFrameBytes); }},
        {[](int fd) { WriteFrame(fd, EncodeFields({"0", ""}), 5000, kDefaultMaxFrameBytes); }}, // result missing
    };
    for (const Case& c : cases) {
        FakeServer server([&](int fd) {
            AcceptHello(fd);
            ReadCall(fd);
            c.answer(fd);
            ReadCall(fd); // wait for the client to hang up
        });
        // The limit of 1024 bytes still leaves room for the handshake but not for the announced
        // length.
        UseServer(server.Port(), 2000, 1024);
        auto host = Connect();
        ASSERT_TRUE(host);
        EXPECT_EQ(ComErrorOf([&] { host->GetCompanyFileName("T"); }), kBadData);
        host.reset();
    }
}

TEST_F(Transport, OversizedRequestIsRefusedBeforeSending)
{
    std::vector<std::string> next;
    FakeServer server([&](int fd) {
        AcceptHello(fd);
        next = ReadCall(fd);
        WriteFrame(fd, Answer(S_OK), 5000, kDefaultMaxFrameBytes);
    });
    // With four bytes of length per field the Hello needs 9 + 5 + 6 + 68 = 88 bytes and passes the
    // limit of 256. The request below needs 18 + 5 + 304 = 327 and does not.
    UseServer(server.Port(), 5000, 256);
    auto host = Connect();
    ASSERT_TRUE(host);
    EXPECT_EQ(ComErrorOf([&] { host->ProcessRequest("T", std::string(300, 'x')); }), kBadData);
    EXPECT_EQ(host->CloseConnection(), S_OK); // nothing was sent, so the connection still works
    // The first thing the server sees after the handshake is the later call, so not even part of
    // the refused frame went out.
    EXPECT_EQ(next, (std::vector<std::string>{"CloseConnection"}));
}

TEST_F(Transport, DisconnectFromAnotherThreadEndsABlockedCall)
{
    FakeServer server(AnswerNothing);
    // The timeout is set far beyond the bound checked below, so a quick return can only come from
    // Disconnect and not from the time limit.
    UseServer(server.Port(), 60000);
    auto host = Connect();
    ASSERT_TRUE(host);
    std::thread stopper([&] {
        // Gives ProcessRequest time to be waiting for its answer, so that the disconnect hits a
        // blocked call.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        host->Disconnect();
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ComErrorOf([&] { host->ProcessRequest("T", "x"); }), RPC_E_DISCONNECTED);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    stopper.join();
}

// Derives from IRPHostLU alone, so asking for the other interface has to fail.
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
    // Starts as the kind that is not expected, so the check below cannot pass unless the activator
    // was called.
    RPHostKind kind = RPHostKind::IU;
    CString name;
    DWORD context = 0;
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
    // The activator itself reports S_OK. The factory must still find that the object lacks the
    // requested interface and leave the pointer empty.
    EXPECT_EQ(CreateLedgerHostIU("", 21, &iu), E_NOINTERFACE); // the fake is no IRPHostIU
    EXPECT_FALSE(iu);
}

TEST(TransportSettingsEnv, PortsTimeoutsAndSecretFile)
{
    const std::string file = testing::TempDir() + "/rphost-secret";
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before it is read. The line break at its end must not become part of the secret.
    std::ofstream(file) << "from-file\n";
    // Without this the usual file mode could let others read the file, and it would be refused.
    chmod(file.c_str(), 0600);
    setenv("QM_LEDGERHOST_IU_PORT", "5001", 1);
    setenv("QM_LEDGERHOST_LU_PORT", "not a port", 1);
    setenv("QM_LEDGERHOST_TIMEOUT_MS", "1500", 1);
    setenv("QM_LEDGERHOST_SECRET", "from-env", 1);
    setenv("QM_LEDGERHOST_SECRET_FILE", file.c_str(), 1);
    TransportSettings s = TransportSettingsFromEnvironment();
    EXPECT_EQ(s.iuPort, 5001);
    // A port that is not a number falls back to the default and does not disturb the other
    // settings.
    EXPECT_EQ(s.luPort, kDefaultLUPort);
    EXPECT_EQ(s.requestTimeoutMs, 1500);
    EXPECT_STREQ(s.secret, "from-file"); // the file wins over the variable
    unsetenv("QM_LEDGERHOST_SECRET_FILE");
    // The environment is read anew on each call, so removing the file variable brings the plain
    // one back into effect.
    EXPECT_STREQ(TransportSettingsFromEnvironment().secret, "from-env");
    // Later tests in the same process would otherwise pick these values up.
    for (const char* v : {"QM_LEDGERHOST_IU_PORT", "QM_LEDGERHOST_LU_PORT", "QM_LEDGERHOST_TIMEOUT_MS", "QM_LEDGERHOST_SECRET"})
        unsetenv(v);
}

TEST(TransportSettingsEnv, ASecretFileOthersCanReadIsRefused)
{
    const std::string file = testing::TempDir() + "/rphost-secret-mode";
    std::ofstream(file) << "s3cret\n";
    struct Case {
        // One permission for the group or for others is enough to refuse the file: 0640 fails
        // through the group's read bit, 0604 through that of others. An owner who can only read is
        // fine.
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
    // A missing file also gives an empty secret with a reason, so callers have to look at the
    // reason to tell what went wrong.
    EXPECT_STREQ(ReadSecretFile((file + "-missing").c_str(), &why), "");
    EXPECT_FALSE(why.empty());
    unlink(file.c_str());
}

// The lengths reach different padding paths. The 56-byte text leaves no room for the end mark and
// the eight-byte length in its 64-byte block, so a second one is needed. One million bytes fill
// exactly 15625 blocks, and the padding gets a block of its own.
TEST(Sha256, KnownAnswers)
{
    EXPECT_EQ(ToHex(Sha256("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(ToHex(Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(ToHex(Sha256("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(ToHex(Sha256(std::string(1000000, 'a'))),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    EXPECT_EQ(ToHex(HmacSha256("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // A key of 131 bytes is longer than the 64-byte block, so HMAC has to hash it before use.
    EXPECT_EQ(ToHex(HmacSha256(std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First")),
              "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
}

TEST(Frame, ProofDependsOnSecretKindAndNonce)
{
    EXPECT_EQ(SecretProof("", "IU", "n"), "");
    // Changing the secret, the kind or the nonce alone must change the proof. A proof made for one
    // server kind or one connection therefore does not fit another.
    const std::string p = SecretProof("k", "IU", "n");
    EXPECT_NE(p, SecretProof("k", "LU", "n"));
    EXPECT_NE(p, SecretProof("k", "IU", "m"));
    EXPECT_NE(p, SecretProof("j", "IU", "n"));
    EXPECT_NE(NewNonce(), NewNonce());
    EXPECT_EQ(NewNonce().size(), 64u);
}

TEST_F(Transport, ServerThatDoesNotSpeakTheProtocolIsUnavailable)
{
    // The first frame is well formed but is no challenge. During activation that counts as an
    // unavailable server, not as the bad data reported for a broken answer to a later call.
    FakeServer server([](int fd) { WriteFrame(fd, EncodeFields({"SSH-2.0"}), 5000, kDefaultMaxFrameBytes); });
    UseServer(server.Port());
    std::shared_ptr<IRPHostIU> host;
    EXPECT_EQ(CreateLedgerHostIU("", 21, &host), kUnavailable);
}
