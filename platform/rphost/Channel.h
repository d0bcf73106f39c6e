// A connected byte stream of the transport: a socket as it is (this computer's own socket), or
// TLS over a TCP socket (another computer). Frames are read and written through it.
#pragma once

#include <chrono>
#include <cstddef>

namespace qm::rphost {

enum class IoResult { Ok, Closed, Timeout, TooLarge, Error };

// A point in time that every wait of one call shares; none means waiting without limit.
class Deadline {
public:
    // timeoutMs < 0: no limit.
    static Deadline In(int timeoutMs);
    // Milliseconds left: -1 without a limit, 0 once passed.
    int RemainingMs() const;

private:
    bool m_limited = false;
    std::chrono::steady_clock::time_point m_at;
};

// Waits until the socket is ready for `events` (POLLIN, POLLOUT), retrying on EINTR; a hang-up
// or error counts as ready, so that the next read or write reports it.
IoResult WaitFor(int fd, short events, const Deadline& deadline);

class Channel {
public:
    virtual ~Channel() = default;
    // Sends every byte before the deadline; never raises SIGPIPE.
    virtual IoResult SendAll(const char* data, std::size_t size, const Deadline& deadline) = 0;
    // Receives at least one byte and at most `size`; `got` tells how many.
    virtual IoResult ReceiveSome(char* data, std::size_t size, std::size_t& got, const Deadline& deadline) = 0;
    // Ends the stream from any thread: a wait in progress returns at once and later calls fail.
    virtual void Shutdown() = 0;
    virtual int Fd() const = 0;
};

// The socket as it is. It is closed with the channel when owned.
class SocketChannel final : public Channel {
public:
    SocketChannel(int fd, bool owned) : m_fd(fd), m_owned(owned) {}
    ~SocketChannel() override;
    SocketChannel(const SocketChannel&) = delete;
    SocketChannel& operator=(const SocketChannel&) = delete;

    IoResult SendAll(const char* data, std::size_t size, const Deadline& deadline) override;
    IoResult ReceiveSome(char* data, std::size_t size, std::size_t& got, const Deadline& deadline) override;
    void Shutdown() override;
    int Fd() const override { return m_fd; }

private:
    int m_fd;
    bool m_owned;
};

} // namespace qm::rphost
