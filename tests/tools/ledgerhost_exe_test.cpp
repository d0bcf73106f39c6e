// The ledgerhost program itself: started as the accounting computer would run it.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "LedgerHostProcess.h"
#include "platform/rphost/Frame.h"
#include "platform/rphost/LocalSocket.h"
#include "platform/rphost/RPHost.h"
#include "platform/rphost/Tls.h"
#include "platform/rphost/TransportSettings.h"
#include "support/TempDir.h"
#include "tools/ledgerhost/CompanyData.h"

namespace {

// The resident memory of a process in bytes, as the kernel counts it; 0 when unknown.
long long ResidentBytes(pid_t pid)
{
    // When the process is gone the file cannot be opened, the loop does not run and the answer is
    // 0.
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    // The kernel gives the figure in kB. For "VmRSS:  2048 kB" the text after the six-character
    // label is parsed up to the unit, and 2048 * 1024 gives 2097152 bytes.
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atoll(line.c_str() + 6) * 1024;
    return 0;
}

// A peer that has introduced itself to LedgerHostIU, on this computer's socket or over TLS.
std::unique_ptr<qm::rphost::Channel> IntroducedPeer(const LedgerHostProcess& server, bool tls,
                                                    const qm::rphost::PresharedKey& key)
{
    using namespace qm::rphost;
    std::unique_ptr<Channel> channel;
    std::string why;
    if (tls) {
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(server.IUPort()));
        // No channel exists yet at this point, so the socket is closed here by hand.
        if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            close(fd);
            return nullptr;
        }
        TlsFailure failure;
        channel = TlsConnect(fd, key, Deadline::In(5000), failure, why);
    } else {
        bool otherUser = false;
        // A negative descriptor leaves channel null, which the check before the handshake catches
        // for both ways of connecting.
        const int fd = ConnectLocal(LocalSocketPath(server.SocketFolder(), true), 5000, why, otherUser);
        if (fd >= 0)
            channel = std::make_unique<SocketChannel>(fd, true);
    }
    // The conditions run in order: a channel must exist before Hello is written, and the answer is
    // read and decoded before its first field is looked at. Only "0" there counts as accepted.
    // Each step has its own limit of 5000 ms, and frames are limited to 4096 bytes.
    std::string answer;
    std::vector<std::string> fields;
    if (!channel || WriteFrame(*channel, EncodeFields({"Hello", kProtocolVersion, "IU"}), 5000, 4096) != IoResult::Ok ||
        ReadFrame(*channel, answer, 5000, 4096) != IoResult::Ok || !DecodeFields(answer, fields) || fields.empty() ||
        fields[0] != "0")
        return nullptr;
    return channel;
}

} // namespace

// Runs one server with the IU side told to refuse, and shows over both transports that the refusal
// reaches the client as its own error code while the LU side still opens a session.
TEST(LedgerHostProgram, ServesBothServersOnTheAnnouncedPortsWithItsSwitches)
{
    qm::test::TempDir dir;
    qm::ledgerhost::CompanyData company;
    company.companyName = "Company.QBW";
    std::string error;
    ASSERT_TRUE(company.Save(dir.File("c.xml"), error));
    // The file ends in a newline but the client below uses "s-123" without it, so the TLS round
    // also shows that the line end is not part of the secret.
    qm::test::WriteWholeFile(dir.File("secret"), "s-123\n");
    // Owner-only access matters: the next test expects the program to refuse a secret file with
    // mode 0644.
    chmod(dir.File("secret").c_str(), 0600);

    LedgerHostProcess server(LedgerHostProcess::ServingArguments(
        dir.File("c.xml"), dir.File("run"), {"--secret-file", dir.File("secret"), "--refuse-iu-runas"}));
    ASSERT_TRUE(server.Started()) << server.Output();
    EXPECT_EQ(server.SocketFolder(), dir.File("run"));

    // The ports were given as 0 and chosen at start, so they can only be taken from the
    // announcement, after Started() has been checked. These settings apply to the whole process
    // and are reset after the loop.
    qm::rphost::TransportSettings s;
    s.socketFolder = server.SocketFolder();
    s.iuPort = server.IUPort();
    s.luPort = server.LUPort();
    s.secret = "s-123";
    qm::rphost::SetTransportSettings(s);
    // This computer over its socket, and another computer's way over TLS.
    for (const char* computer : {"", "127.0.0.1"}) {
        std::shared_ptr<IRPHostIU> first;
        EXPECT_EQ(CreateLedgerHostIU(computer, 21, &first), CO_E_RUNAS_LOGON_FAILURE) << computer;
        std::shared_ptr<IRPHostLU> second;
        ASSERT_EQ(CreateLedgerHostLU(computer, 21, &second), S_OK) << computer;
        second->OpenConnection("", "Quillmark");
        EXPECT_STREQ(second->GetCompanyFileName(second->BeginSession("", 2)), "Company.QBW");
    }
    qm::rphost::SetTransportSettings(std::nullopt);
    // Stop sends SIGTERM and answers -1 if the server had to be killed, so 0 means that it ended
    // by itself in time.
    EXPECT_EQ(server.Stop(), 0);
    // The sockets go with the server.
    EXPECT_NE(access(qm::rphost::LocalSocketPath(dir.File("run"), true).c_str(), F_OK), 0);
}

// Each case must end by itself without announcing a port, and its exit code tells the kind of
// failure: 2 for unusable arguments or secret file, 1 for malformed data or for listening on all
// addresses without a secret.
TEST(LedgerHostProgram, RefusesBadArgumentsAndMalformedData)
{
    qm::test::TempDir dir;
    qm::test::WriteWholeFile(dir.File("bad.xml"), "<nope/>");
    qm::test::WriteWholeFile(dir.File("open-secret"), "s-123\n");
    chmod(dir.File("open-secret").c_str(), 0644);
    struct Case {
        std::vector<std::string> args;
        int code;
    } cases[] = {
        {{}, 2},
        {{"--data", dir.File("x.xml"), "--iu-port", "70000"}, 2},
        {{"--data", dir.File("bad.xml"), "--iu-port", "0", "--lu-port", "0"}, 1},
        {{"--data", dir.File("x.xml"), "--secret-file", dir.File("open-secret")}, 2},
        {{"--data", dir.File("x.xml"), "--socket-dir", dir.File("run"), "--listen", "0.0.0.0"}, 1}, // no secret
        {{"--data", dir.File("x.xml"), "--socket-dir", dir.File("run"), "--max-connections", "0"}, 2},
    };
    for (const Case& c : cases) {
        // The constructor returns as soon as the program's output closes, so a refused start does
        // not take the full kStartMs.
        LedgerHostProcess program(c.args);
        EXPECT_FALSE(program.Started());
        EXPECT_EQ(program.WaitForExit(LedgerHostProcess::kStopMs), c.code) << c.args.size();
    }
    // A refused data file must be left exactly as it was, not replaced with fresh data.
    EXPECT_EQ(qm::test::ReadWholeFile(dir.File("bad.xml")), "<nope/>");
}

// Holds 40 connections open, each with a large frame announced but barely begun, and measures the
// server's resident memory, first on the local socket and then over TLS with a new server.
TEST(LedgerHostProgram, FortyPeersAnnouncingLargeFramesKeepItsMemorySmall)
{
    qm::test::TempDir dir;
    qm::test::WriteWholeFile(dir.File("secret"), "s-memory\n");
    chmod(dir.File("secret").c_str(), 0600);
    const qm::rphost::PresharedKey key = qm::rphost::KeyFromSecret("s-memory");
    for (const bool tls : {false, true}) {
        // Under the address sanitizer, freed memory is held back in quarantine; without it the
        // resident size is what the program itself holds.
        const char* sanitizer = std::getenv("ASAN_OPTIONS");
        // Copied because the setenv below may invalidate the pointer from getenv. After that,
        // sanitizer is only tested for null.
        const std::string saved = sanitizer ? sanitizer : "";
        // The server inherits the environment when it is started, so this must come before its
        // construction. Options already there are kept in front, joined by a colon.
        setenv("ASAN_OPTIONS",
               (saved + (saved.empty() ? "" : ":") + "quarantine_size_mb=0:thread_local_quarantine_size_kb=0").c_str(),
               1);
        // The limit of 100 connections leaves room for all 40 peers. No c.xml has been written
        // here, so the server must also start without an existing data file.
        LedgerHostProcess server(LedgerHostProcess::ServingArguments(
            dir.File("c.xml"), dir.File("run"), {"--secret-file", dir.File("secret"), "--max-connections", "100"}));
        // Restored before the assertion below, which could leave the test early; a variable that
        // was not set before is removed, not left empty.
        if (sanitizer)
            setenv("ASAN_OPTIONS", saved.c_str(), 1);
        else
            unsetenv("ASAN_OPTIONS");
        ASSERT_TRUE(server.Started()) << server.Output();

        std::vector<std::unique_ptr<qm::rphost::Channel>> peers;
        for (int i = 0; i < 40; ++i) {
            auto peer = IntroducedPeer(server, tls, key);
            ASSERT_TRUE(peer) << "peer " << i << (tls ? " over TLS" : " on the socket");
            // A frame of 16 MiB is announced and its first kibibyte sent; the rest never comes.
            std::string start = std::string("\x01\x00\x00\x00", 4) + std::string(1024, 'x');
            // The length prefix is big-endian: 01 00 00 00 is 16777216 bytes. Its string needs the
            // explicit size 4, because a plain literal would end at the first zero byte.
            ASSERT_EQ(peer->SendAll(start.data(), start.size(), qm::rphost::Deadline::In(5000)),
                      qm::rphost::IoResult::Ok);
            // Keeping the channel keeps the connection open, so all 40 unfinished frames are
            // pending at once when memory is measured.
            peers.push_back(std::move(peer));
        }
        // Gives the server time to read what was sent, since SendAll does not wait for that.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const long long resident = ResidentBytes(server.Pid());
        // Zero means the size could not be read, and would otherwise pass the upper limit below.
        EXPECT_GT(resident, 0);
        // The limit is 50 MiB, while 40 buffers filled to the announced 16 MiB would take 640 MiB.
        // Memory must therefore follow the bytes received, not the length announced.
        EXPECT_LT(resident, 50ll << 20) << (tls ? "over TLS" : "on the socket");
        peers.clear();
        EXPECT_EQ(server.Stop(), 0);
    }
}
