// ledgerhost: the stand-in request-processor server, for trying the export and for tests.
//
//   ledgerhost --data FILE [--socket-dir DIR] [--secret-file FILE] [--listen ADDR] [--iu-port N]
//              [--lu-port N] [--max-connections N] [--max-frame BYTES] [--refuse-iu-runas]
//              [--delay-reply MS[@K]] [--drop-reply K] [--no-reply K] [--error-item N[:CODE]]
//              [--fail-begin-session HRESULT] [--no-company-open]
//
// It always serves this computer's user on the sockets of the user's socket folder
// ($XDG_RUNTIME_DIR/quillmark), which needs no secret. With a shared secret it also serves other
// computers over TLS on two TCP ports, on loopback unless --listen names another address.
// The folder, ports and secret default to the client's environment (QM_LEDGERHOST_SOCKET_DIR,
// ..._IU_PORT, ..._LU_PORT, ..._SECRET_FILE, ..._SECRET), so one environment sets both sides;
// port 0 takes any free port. Once listening it prints
// "ledgerhost listening iu=PORT lu=PORT local=FOLDER" on standard output (ports 0 when it
// serves this computer only); log lines go to standard error. It runs until SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "platform/rphost/TransportSettings.h"
#include "tools/ledgerhost/LedgerHostServer.h"

namespace {

int Usage(const char* why)
{
    std::fprintf(stderr, "ledgerhost: %s\n", why);
    std::fprintf(stderr,
                 "usage: ledgerhost --data FILE [--socket-dir DIR] [--secret-file FILE] [--listen ADDR]\n"
                 "                  [--iu-port N] [--lu-port N] [--max-connections N] [--max-frame BYTES]\n"
                 "                  [--refuse-iu-runas] [--delay-reply MS[@K]] [--drop-reply K] [--no-reply K]\n"
                 "                  [--error-item N[:CODE]] [--fail-begin-session HRESULT] [--no-company-open]\n"
                 "This computer's user is served on the socket folder without a secret; other computers\n"
                 "are served over TLS on the TCP ports only with --secret-file (the same secret on both).\n");
    return 2;
}

bool ToInt(const char* text, long long min, long long max, long long& value)
{
    char* end = nullptr;
    value = std::strtoll(text, &end, 0);
    return *text && *end == '\0' && value >= min && value <= max;
}

} // namespace

int main(int argc, char** argv)
{
    const qm::rphost::TransportSettings env = qm::rphost::TransportSettingsFromEnvironment();
    qm::ledgerhost::ServerOptions options;
    options.socketFolder = env.socketFolder;
    options.iuPort = env.iuPort;
    options.luPort = env.luPort;
    options.secret = env.secret.str();
    options.log = [](const std::string& line) { std::cerr << "ledgerhost: " << line << std::endl; };

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        long long n = 0;
        if (arg == "--refuse-iu-runas") {
            options.switches.refuseIURunAs = true;
            continue;
        }
        if (arg == "--no-company-open") {
            options.switches.noCompanyOpen = true;
            continue;
        }
        const char* v = value();
        if (!v)
            return Usage(("missing value after " + arg).c_str());
        if (arg == "--data") {
            options.dataFile = v;
        } else if (arg == "--listen") {
            options.listenAddress = v;
        } else if (arg == "--socket-dir") {
            options.socketFolder = v;
        } else if (arg == "--max-connections" && ToInt(v, 1, 100000, n)) {
            options.maxConnections = static_cast<int>(n);
        } else if (arg == "--iu-port" && ToInt(v, 0, 65535, n)) {
            options.iuPort = static_cast<int>(n);
        } else if (arg == "--lu-port" && ToInt(v, 0, 65535, n)) {
            options.luPort = static_cast<int>(n);
        } else if (arg == "--secret-file") {
            std::string why;
            options.secret = qm::rphost::ReadSecretFile(v, &why).str();
            if (options.secret.empty())
                return Usage(why.empty() ? "the secret file is empty" : why.c_str());
        } else if (arg == "--max-frame" && ToInt(v, 64, 1LL << 31, n)) {
            options.maxFrameBytes = static_cast<std::size_t>(n);
        } else if (arg == "--delay-reply") {
            std::string s = v;
            const size_t at = s.find('@');
            long long k = 0;
            if (!ToInt(s.substr(0, at).c_str(), 1, 3600000, n) ||
                (at != std::string::npos && !ToInt(s.substr(at + 1).c_str(), 1, 1 << 30, k)))
                return Usage("--delay-reply wants MS or MS@K");
            options.switches.delayReplyMs = static_cast<int>(n);
            options.switches.delayReplyAt = static_cast<int>(k);
        } else if (arg == "--drop-reply" && ToInt(v, 1, 1 << 30, n)) {
            options.switches.dropReplyAt = static_cast<int>(n);
        } else if (arg == "--no-reply" && ToInt(v, 1, 1 << 30, n)) {
            options.switches.noReplyAt = static_cast<int>(n);
        } else if (arg == "--error-item") {
            std::string s = v;
            const size_t colon = s.find(':');
            long long code = 3120;
            if (!ToInt(s.substr(0, colon).c_str(), 1, 1 << 30, n) ||
                (colon != std::string::npos && !ToInt(s.substr(colon + 1).c_str(), 1, 1 << 30, code)))
                return Usage("--error-item wants N or N:CODE");
            options.switches.process.errorItem = static_cast<int>(n);
            options.switches.process.errorStatusCode = static_cast<int>(code);
        } else if (arg == "--fail-begin-session" && ToInt(v, -(1LL << 31), 0xFFFFFFFFLL, n)) {
            options.switches.beginSessionFailure = static_cast<std::int32_t>(static_cast<std::uint32_t>(n));
        } else {
            return Usage(("bad option or value: " + arg).c_str());
        }
    }
    if (options.dataFile.empty())
        return Usage("--data is required");

    // Signals are taken by sigwait below, in this thread only.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    qm::ledgerhost::LedgerHostServer server(options);
    std::string error;
    if (!server.Start(error)) {
        std::fprintf(stderr, "ledgerhost: %s\n", error.c_str());
        return 1;
    }
    std::printf("ledgerhost listening iu=%d lu=%d local=%s\n", server.IUPort(), server.LUPort(),
                server.SocketFolder().c_str());
    std::fflush(stdout);
    int sig = 0;
    sigwait(&signals, &sig);
    server.Stop();
    return 0;
}
