/*
 * Turns non-blocking socket calls into sends and receives bounded by one deadline. SendAll and
 * ReceiveSome repeat the same two steps: WaitFor polls until the socket is ready or the time is
 * up, then one send or recv moves what it can. The deadline is a fixed point in time, so partial
 * transfers and retries use it up and do not restart it.
 */
#include "platform/rphost/Channel.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qm::rphost {

Deadline Deadline::In(int timeoutMs)
{
    Deadline d;
    d.m_limited = timeoutMs >= 0;
    if (d.m_limited)
        d.m_at = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    return d;
}

int Deadline::RemainingMs() const
{
    // poll also takes -1 as no limit, so WaitFor passes this result straight on.
    if (!m_limited)
        return -1;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(m_at - std::chrono::steady_clock::now()).count();
    // The cast to milliseconds drops fractions: with 0.6 ms left this answers 0, which WaitFor
    // treats as timed out.
    return left <= 0 ? 0 : static_cast<int>(left);
}

IoResult WaitFor(int fd, short events, const Deadline& deadline)
{
    for (;;) {
        const int wait = deadline.RemainingMs();
        if (wait == 0)
            return IoResult::Timeout;
        pollfd p{fd, events, 0};
        const int n = poll(&p, 1, wait);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return IoResult::Error;
        }
        if (n == 0)
            return IoResult::Timeout;
        if (p.revents & POLLNVAL)
            return IoResult::Error;
        if (p.revents & (events | POLLHUP | POLLERR))
            return IoResult::Ok;
    }
}

SocketChannel::~SocketChannel()
{
    if (m_owned && m_fd >= 0)
        close(m_fd);
}

IoResult SocketChannel::SendAll(const char* data, std::size_t size, const Deadline& deadline)
{
    while (size > 0) {
        const IoResult ready = WaitFor(m_fd, POLLOUT, deadline);
        if (ready != IoResult::Ok)
            return ready;
        // Readiness can be gone again by the time of the call; MSG_DONTWAIT then gives EAGAIN and
        // the loop goes back to waiting under the deadline, where a blocking send could outlast
        // it.
        const ssize_t n = send(m_fd, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)
                continue;
            return errno == EPIPE || errno == ECONNRESET ? IoResult::Closed : IoResult::Error;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return IoResult::Ok;
}

IoResult SocketChannel::ReceiveSome(char* data, std::size_t size, std::size_t& got, const Deadline& deadline)
{
    got = 0;
    for (;;) {
        const IoResult ready = WaitFor(m_fd, POLLIN, deadline);
        if (ready != IoResult::Ok)
            return ready;
        const ssize_t n = recv(m_fd, data, size, MSG_DONTWAIT);
        // recv answers 0 at the end of the stream. It does so for a size of 0 as well, so callers
        // must ask for at least one byte.
        if (n == 0)
            return IoResult::Closed;
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)
                continue;
            return errno == ECONNRESET ? IoResult::Closed : IoResult::Error;
        }
        got = static_cast<std::size_t>(n);
        return IoResult::Ok;
    }
}

void SocketChannel::Shutdown()
{
    // The descriptor stays open until the destructor, so its number cannot pass to another file
    // while a thread still waits on it.
    if (m_fd >= 0)
        shutdown(m_fd, SHUT_RDWR);
}

} // namespace qm::rphost
