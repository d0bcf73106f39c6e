/*
 * Packs strings into length-prefixed payloads and moves them as frames over a Channel. A sender
 * uses EncodeFields and then WriteFrame, a receiver ReadFrame and then DecodeFields. Each frame
 * call makes one Deadline, which the length and the payload share. Nothing is remembered between
 * calls, so after a transfer that breaks off part-way the stream stands inside a frame and the
 * next bytes cannot be read as a length.
 */
#include "platform/rphost/Frame.h"

#include <algorithm>
#include <cstdint>

namespace qm::rphost {
namespace {

// A frame's buffer is extended by at most this much ahead of the bytes received.
constexpr std::size_t kReceiveStep = 16 * 1024;

// Shifting gives the same byte order on every machine: 300 goes out as 00 00 01 2C.
void PutU32(std::string& out, std::uint32_t v)
{
    out += static_cast<char>((v >> 24) & 0xFF);
    out += static_cast<char>((v >> 16) & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
    out += static_cast<char>(v & 0xFF);
}

std::uint32_t GetU32(const unsigned char* p)
{
    // Each byte is widened before its shift; otherwise it would be promoted to a signed int, which
    // 0x80 << 24 does not fit.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

IoResult ReceiveAll(Channel& channel, char* data, std::size_t size, const Deadline& deadline)
{
    while (size > 0) {
        std::size_t got = 0;
        const IoResult r = channel.ReceiveSome(data, size, got, deadline);
        if (r != IoResult::Ok)
            return r;
        data += got;
        size -= got;
    }
    return IoResult::Ok;
}

} // namespace

std::string EncodeFields(const std::vector<std::string>& fields)
{
    std::string out;
    std::size_t total = 0;
    // Each field costs 4 bytes more than its text: "Hello", "2" and "IU" take 9 + 5 + 6 = 20
    // bytes.
    for (const std::string& f : fields)
        total += 4 + f.size();
    out.reserve(total);
    for (const std::string& f : fields) {
        PutU32(out, static_cast<std::uint32_t>(f.size()));
        out += f;
    }
    return out;
}

bool DecodeFields(std::string_view payload, std::vector<std::string>& fields)
{
    fields.clear();
    const auto* p = reinterpret_cast<const unsigned char*>(payload.data());
    std::size_t left = payload.size();
    while (left > 0) {
        if (left < 4)
            return false;
        const std::uint32_t len = GetU32(p);
        p += 4;
        left -= 4;
        // Compared with the bytes left before p moves, so a length of 10 with 3 bytes remaining is
        // refused without reading past the payload. The fields decoded up to then stay in the
        // vector, so its content counts only on true. An empty payload is a valid list of no
        // fields.
        if (len > left)
            return false;
        fields.emplace_back(reinterpret_cast<const char*>(p), len);
        p += len;
        left -= len;
    }
    return true;
}

IoResult WriteFrame(Channel& channel, std::string_view payload, int timeoutMs, std::size_t maxFrameBytes)
{
    // Tested before a byte is sent, so the channel can still carry other frames after this
    // refusal. The second test keeps the size within the 4-byte length, whatever cap the caller
    // gives.
    if (payload.size() > maxFrameBytes || payload.size() > 0xFFFFFFFFu)
        return IoResult::TooLarge;
    const Deadline deadline = Deadline::In(timeoutMs);
    std::string header;
    PutU32(header, static_cast<std::uint32_t>(payload.size()));
    const IoResult r = channel.SendAll(header.data(), header.size(), deadline);
    if (r != IoResult::Ok)
        return r;
    return channel.SendAll(payload.data(), payload.size(), deadline);
}

IoResult ReadFrame(Channel& channel, std::string& payload, int timeoutMs, std::size_t maxFrameBytes)
{
    const Deadline deadline = Deadline::In(timeoutMs);
    payload.clear();
    unsigned char header[4];
    IoResult r = ReceiveAll(channel, reinterpret_cast<char*>(header), 4, deadline);
    if (r != IoResult::Ok)
        return r;
    const std::uint32_t len = GetU32(header);
    if (len > maxFrameBytes)
        return IoResult::TooLarge;
    std::size_t have = 0;
    while (have < len) {
        // A frame of 40000 bytes is asked for as 16384, 16384 and 7232 when each read is filled.
        // After a short read of 100 bytes the buffer grows only to 100 + 16384.
        const std::size_t step = std::min<std::size_t>(len - have, kReceiveStep);
        if (payload.size() < have + step)
            payload.resize(have + step);
        std::size_t got = 0;
        r = channel.ReceiveSome(payload.data() + have, step, got, deadline);
        // A partial payload is dropped and its memory released, so the caller does not mistake it
        // for a frame.
        if (r != IoResult::Ok) {
            payload.clear();
            payload.shrink_to_fit();
            return r;
        }
        have += got;
    }
    payload.resize(have);
    return IoResult::Ok;
}

IoResult WriteFrame(int fd, std::string_view payload, int timeoutMs, std::size_t maxFrameBytes)
{
    SocketChannel channel(fd, false);
    return WriteFrame(channel, payload, timeoutMs, maxFrameBytes);
}

IoResult ReadFrame(int fd, std::string& payload, int timeoutMs, std::size_t maxFrameBytes)
{
    SocketChannel channel(fd, false);
    return ReadFrame(channel, payload, timeoutMs, maxFrameBytes);
}

} // namespace qm::rphost
