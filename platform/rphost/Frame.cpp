/*
 * Moves length-prefixed frames over a socket under one deadline, packs and unpacks the fields
 * inside them, and makes the values for the opening handshake. WriteFrame and ReadFrame send or
 * receive the header and then the payload through SendAll and RecvAll, which wait in WaitFor
 * before each attempt. After a failure part of a frame may already have passed, so the stream is
 * out of step and the connection cannot carry further frames.
 */
#include "platform/rphost/Frame.h"

#include "platform/rphost/Sha256.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <poll.h>
#include <random>
#include <sys/random.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qm::rphost {
namespace {

using Clock = std::chrono::steady_clock;

void PutU32(std::string& out, std::uint32_t v)
{
    out += static_cast<char>((v >> 24) & 0xFF);
    out += static_cast<char>((v >> 16) & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
    out += static_cast<char>(v & 0xFF);
}

std::uint32_t GetU32(const unsigned char* p)
{
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Milliseconds left until the deadline, -1 for none, 0 when passed.
int Remaining(bool limited, Clock::time_point deadline)
{
    if (!limited)
        return -1;
    // The count is cut to whole milliseconds, so less than one millisecond left already counts as
    // passed.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(left);
}

IoResult WaitFor(int fd, short events, bool limited, Clock::time_point deadline)
{
    for (;;) {
        // Worked out anew on each round, so that interrupted waits do not extend the total time.
        const int wait = Remaining(limited, deadline);
        // A time limit of 0 ends here before the first poll, even if the descriptor is ready.
        if (limited && wait == 0)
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
        // A hang-up or socket error counts as ready: the send or recv that follows then reports
        // the actual cause, and data that arrived before the hang-up can still be read.
        if (p.revents & (events | POLLHUP | POLLERR))
            return IoResult::Ok;
        // The descriptor is not open. Without this exit the loop would spin, as poll returns at
        // once each time.
        if (p.revents & POLLNVAL)
            return IoResult::Error;
    }
}

IoResult SendAll(int fd, const char* data, size_t size, bool limited, Clock::time_point deadline)
{
    while (size > 0) {
        const IoResult ready = WaitFor(fd, POLLOUT, limited, deadline);
        if (ready != IoResult::Ok)
            return ready;
        // MSG_NOSIGNAL turns a broken connection into EPIPE instead of a signal that would end the
        // process. MSG_DONTWAIT keeps the call from blocking past the deadline when the buffer has
        // less room than the data needs.
        const ssize_t n = send(fd, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0) {
            // Readiness can be gone by the time of the call; going back to WaitFor keeps the
            // deadline in force.
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)
                continue;
            return errno == EPIPE || errno == ECONNRESET ? IoResult::Closed : IoResult::Error;
        }
        // A send may take only part of the data, so the rest goes round again.
        data += n;
        size -= static_cast<size_t>(n);
    }
    return IoResult::Ok;
}

IoResult RecvAll(int fd, char* data, size_t size, bool limited, Clock::time_point deadline)
{
    while (size > 0) {
        const IoResult ready = WaitFor(fd, POLLIN, limited, deadline);
        if (ready != IoResult::Ok)
            return ready;
        const ssize_t n = recv(fd, data, size, MSG_DONTWAIT);
        // Zero means that the peer closed its side in an orderly way. As size is above 0 here, the
        // data is incomplete.
        if (n == 0)
            return IoResult::Closed;
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)
                continue;
            return errno == ECONNRESET ? IoResult::Closed : IoResult::Error;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return IoResult::Ok;
}

} // namespace

std::string EncodeFields(const std::vector<std::string>& fields)
{
    std::string out;
    size_t total = 0;
    for (const std::string& f : fields)
        total += 4 + f.size();
    out.reserve(total);
    for (const std::string& f : fields) {
        PutU32(out, static_cast<std::uint32_t>(f.size()));
        out += f;
    }
    return out;
}

// An empty payload is a valid list of no fields. When the answer is false, fields may already hold
// the entries decoded before the bad one.
bool DecodeFields(std::string_view payload, std::vector<std::string>& fields)
{
    fields.clear();
    const auto* p = reinterpret_cast<const unsigned char*>(payload.data());
    size_t left = payload.size();
    while (left > 0) {
        if (left < 4)
            return false;
        const std::uint32_t len = GetU32(p);
        p += 4;
        left -= 4;
        // Compared with the bytes left before p moves, so a false length cannot lead to a read
        // past the payload.
        if (len > left)
            return false;
        fields.emplace_back(reinterpret_cast<const char*>(p), len);
        p += len;
        left -= len;
    }
    return true;
}

IoResult WriteFrame(int fd, std::string_view payload, int timeoutMs, std::size_t maxFrameBytes)
{
    // The second test guards the 4-byte length, which would be cut short if a caller allowed a cap
    // beyond 32 bits.
    if (payload.size() > maxFrameBytes || payload.size() > 0xFFFFFFFFu)
        return IoResult::TooLarge;
    const bool limited = timeoutMs >= 0;
    // One deadline covers header and payload together, so a slow peer does not get the full time
    // for each part.
    const auto deadline = Clock::now() + std::chrono::milliseconds(limited ? timeoutMs : 0);
    std::string header;
    PutU32(header, static_cast<std::uint32_t>(payload.size()));
    IoResult r = SendAll(fd, header.data(), header.size(), limited, deadline);
    if (r != IoResult::Ok)
        return r;
    return SendAll(fd, payload.data(), payload.size(), limited, deadline);
}

IoResult ReadFrame(int fd, std::string& payload, int timeoutMs, std::size_t maxFrameBytes)
{
    const bool limited = timeoutMs >= 0;
    const auto deadline = Clock::now() + std::chrono::milliseconds(limited ? timeoutMs : 0);
    unsigned char header[4];
    IoResult r = RecvAll(fd, reinterpret_cast<char*>(header), 4, limited, deadline);
    if (r != IoResult::Ok)
        return r;
    const std::uint32_t len = GetU32(header);
    // Must come before the assign below, because the length is the peer's claim and would
    // otherwise decide how much memory is allocated. The payload stays unread in the stream.
    if (len > maxFrameBytes)
        return IoResult::TooLarge;
    // Sized first so that RecvAll can write straight into it. If that fails, the string holds the
    // bytes received so far and zeros after them, so callers must go by the result.
    payload.assign(len, '\0');
    return RecvAll(fd, payload.data(), len, limited, deadline);
}

std::string NewNonce()
{
    std::uint8_t bytes[32];
    size_t got = 0;
    while (got < sizeof bytes) {
        // getrandom may be interrupted or return fewer bytes than asked, hence the loop.
        const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<size_t>(n);
    }
    if (got < sizeof bytes) {
        // No kernel randomness: a seeded engine still gives a nonce that does not repeat.
        std::random_device device;
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(device());
    }
    return ToHex(bytes, sizeof bytes);
}

std::string SecretProof(std::string_view secret, std::string_view kind, std::string_view nonce)
{
    if (secret.empty())
        return {};
    // The kind is part of the message, so a proof made for IU does not match where LU is expected.
    // Both ends must build this text byte for byte alike.
    std::string message = "ledgerhost-hello|";
    message += kind;
    message += '|';
    message += nonce;
    return ToHex(HmacSha256(secret, message));
}

bool SecretsEqual(std::string_view a, std::string_view b)
{
    // The length is not secret enough to hide; the contents are compared without an early exit.
    unsigned char diff = a.size() == b.size() ? 0 : 1;
    // Only the common length is walked, to stay inside both strings; a difference in length has
    // already set diff, which is never cleared again.
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace qm::rphost
