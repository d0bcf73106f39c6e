// The wire format of the request-processor transport, shared by client and server.
//
// A frame is a 4-byte big-endian length and that many payload bytes. A length above the cap is
// refused, and a frame's buffer grows with the bytes that actually arrive, so that a peer cannot
// make the other side allocate by announcing a large frame. A payload is a list of fields, each
// a 4-byte big-endian length and its bytes.
//   client's first call: "Hello", protocol version, server kind "IU" or "LU"
//   each later call:     method name, arguments...
//   each answer:         HRESULT as decimal text, description, results...
// The channel under the frames proves who is at the other end (see LocalSocket.h, Tls.h); the
// frames carry no secret.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rphost/Channel.h"

namespace qm::rphost {

constexpr const char* kProtocolVersion = "2";

std::string EncodeFields(const std::vector<std::string>& fields);
// False when the payload is not a whole list of fields.
bool DecodeFields(std::string_view payload, std::vector<std::string>& fields);

// timeoutMs < 0 waits without limit.
IoResult WriteFrame(Channel& channel, std::string_view payload, int timeoutMs, std::size_t maxFrameBytes);
IoResult ReadFrame(Channel& channel, std::string& payload, int timeoutMs, std::size_t maxFrameBytes);
// The same on a bare socket, which stays open.
IoResult WriteFrame(int fd, std::string_view payload, int timeoutMs, std::size_t maxFrameBytes);
IoResult ReadFrame(int fd, std::string& payload, int timeoutMs, std::size_t maxFrameBytes);

} // namespace qm::rphost
