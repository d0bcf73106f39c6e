// The wire format of the request-processor transport, shared by client and server.
//
// A frame is a 4-byte big-endian length and that many payload bytes; lengths above the cap are
// refused before anything is allocated. A payload is a list of fields, each a 4-byte big-endian
// length and its bytes.
//   client first frame: "Hello", protocol version "1", server kind "IU" or "LU", shared secret
//   each call:          method name, arguments...
//   each answer:        HRESULT as decimal text, description, results...
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qm::rphost {

constexpr const char* kProtocolVersion = "1";

std::string EncodeFields(const std::vector<std::string>& fields);
// False when the payload is not a whole list of fields.
bool DecodeFields(std::string_view payload, std::vector<std::string>& fields);

enum class IoResult { Ok, Closed, Timeout, TooLarge, Error };

// timeoutMs < 0 waits without limit. Both retry on EINTR and never raise SIGPIPE.
IoResult WriteFrame(int fd, std::string_view payload, int timeoutMs, std::size_t maxFrameBytes);
IoResult ReadFrame(int fd, std::string& payload, int timeoutMs, std::size_t maxFrameBytes);

// Constant-time comparison, for the shared secret.
bool SecretsEqual(std::string_view a, std::string_view b);

} // namespace qm::rphost
