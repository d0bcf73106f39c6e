// The stand-in server as a program of its own, for tests: started with its arguments, its
// announced ports read within a bounded wait, and always ended (the kernel kills it too should
// the test process die first), so that no server outlives its test.
#pragma once

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

class LedgerHostProcess {
public:
    static constexpr int kStartMs = 20000;
    static constexpr int kStopMs = 10000;

    // The arguments of a server for this data file on sockets in that folder (and, with a secret
    // among the switches, on free loopback ports), then the switches.
    static std::vector<std::string> ServingArguments(const std::string& dataFile, const std::string& socketFolder,
                                                     const std::vector<std::string>& switches)
    {
        std::vector<std::string> args = {"--data",    dataFile, "--socket-dir", socketFolder,
                                         "--iu-port", "0",      "--lu-port",    "0"};
        args.insert(args.end(), switches.begin(), switches.end());
        return args;
    }

    // Starts ledgerhost with these arguments; Started() tells whether it came up and announced
    // where it listens within kStartMs.
    explicit LedgerHostProcess(const std::vector<std::string>& arguments)
    {
        std::vector<std::string> args = {QM_LEDGERHOST_EXE};
        args.insert(args.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);

        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0)
            return;
        const pid_t parent = getpid();
        m_pid = fork();
        if (m_pid == 0) {
            // Only async-signal-safe calls between fork and exec.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent)
                _exit(127);
            dup2(out[1], STDOUT_FILENO);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        if (m_pid < 0) {
            close(out[0]);
            return;
        }
        m_stdout = out[0];
        ReadAnnouncement();
    }
    ~LedgerHostProcess()
    {
        Stop();
        if (m_stdout >= 0)
            close(m_stdout);
    }
    LedgerHostProcess(const LedgerHostProcess&) = delete;
    LedgerHostProcess& operator=(const LedgerHostProcess&) = delete;

    bool Started() const { return !m_socketFolder.empty(); }
    // 0 when it serves this computer only.
    int IUPort() const { return m_iuPort; }
    int LUPort() const { return m_luPort; }
    const std::string& SocketFolder() const { return m_socketFolder; }
    pid_t Pid() const { return m_pid; }
    // What the program printed on its standard output up to its announcement.
    const std::string& Output() const { return m_output; }

    // Ends the server (it saves its data after every change) and waits for it; answers its exit
    // code, or -1 when it had to be killed or did not end normally.
    int Stop()
    {
        if (m_pid > 0)
            kill(m_pid, SIGTERM);
        return WaitForExit(kStopMs);
    }

    // Waits at most timeoutMs for the program to end by itself, then kills it; answers its exit
    // code, or -1 when it was killed or did not end normally.
    int WaitForExit(int timeoutMs)
    {
        if (m_pid <= 0)
            return m_exitCode;
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        pid_t done = 0;
        while ((done = waitpid(m_pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (done == 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, &status, 0);
            status = -1;
        }
        m_pid = -1;
        m_exitCode = done > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return m_exitCode;
    }

private:
    void ReadAnnouncement()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMs);
        while (m_output.find('\n') == std::string::npos) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                    .count();
            pollfd p{m_stdout, POLLIN, 0};
            if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0)
                return;
            char buffer[256];
            const ssize_t n = read(m_stdout, buffer, sizeof buffer);
            if (n <= 0)
                return;
            m_output.append(buffer, static_cast<size_t>(n));
        }
        const std::string line = m_output.substr(0, m_output.find('\n'));
        int consumed = 0;
        if (std::sscanf(line.c_str(), "ledgerhost listening iu=%d lu=%d local=%n", &m_iuPort, &m_luPort, &consumed) !=
                2 ||
            consumed == 0) {
            m_iuPort = m_luPort = 0;
            return;
        }
        m_socketFolder = line.substr(static_cast<size_t>(consumed));
    }

    pid_t m_pid = -1;
    int m_stdout = -1;
    int m_exitCode = -1;
    int m_iuPort = 0;
    int m_luPort = 0;
    std::string m_socketFolder;
    std::string m_output;
};
