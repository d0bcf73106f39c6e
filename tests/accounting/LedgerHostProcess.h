// The stand-in server as its own process on free loopback ports, for end-to-end tests.
#pragma once

#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs the server as a child process whose standard output is a pipe. The constructor spawns it
// with port 0 for both servers and reads the ports it got from its first line; the destructor ends
// the child, waits for it and closes the pipe. Started() has to be checked before the ports are
// used, as a failed start leaves them at 0.
extern char** environ;

class LedgerHostProcess {
public:
    // Starts ledgerhost with the data file and the extra switches; Started() tells whether it
    // came up and printed its ports.
    LedgerHostProcess(const std::string& dataFile, const std::vector<std::string>& switches)
    {
        std::vector<std::string> args = {QM_LEDGERHOST_EXE, "--data", dataFile, "--iu-port", "0", "--lu-port", "0"};
        args.insert(args.end(), switches.begin(), switches.end());
        std::vector<char*> argv;
        // The pointers lead into the strings of args, so args must not change from here until the
        // spawn.
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);

        int out[2];
        if (pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const int rc = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // With the parent's copy of the write end closed, a child that exits early gives end of
        // file in ReadPorts instead of a wait for the timeout.
        close(out[1]);
        if (rc != 0) {
            m_pid = -1;
            close(out[0]);
            return;
        }
        m_stdout = out[0];
        ReadPorts();
    }
    ~LedgerHostProcess()
    {
        Stop();
        if (m_stdout >= 0)
            close(m_stdout);
    }
    LedgerHostProcess(const LedgerHostProcess&) = delete;
    LedgerHostProcess& operator=(const LedgerHostProcess&) = delete;

    bool Started() const { return m_iuPort > 0 && m_luPort > 0; }
    int IUPort() const { return m_iuPort; }
    int LUPort() const { return m_luPort; }

    // Ends the server (it saves its data after every change) and waits for it.
    void Stop()
    {
        // Covers a failed spawn and a second call; kill with -1 would signal every process the
        // user may signal.
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
    }

private:
    void ReadPorts()
    {
        std::string line;
        // The line may arrive in pieces. A wait of 20 seconds without data, or end of file, leaves
        // both ports at 0.
        while (line.find('\n') == std::string::npos) {
            pollfd p{m_stdout, POLLIN, 0};
            if (poll(&p, 1, 20000) <= 0)
                return;
            char buffer[256];
            const ssize_t n = read(m_stdout, buffer, sizeof buffer);
            if (n <= 0)
                return;
            line.append(buffer, static_cast<size_t>(n));
        }
        std::sscanf(line.c_str(), "ledgerhost listening iu=%d lu=%d", &m_iuPort, &m_luPort);
    }

    pid_t m_pid = -1;
    int m_stdout = -1;
    int m_iuPort = 0;
    int m_luPort = 0;
};
