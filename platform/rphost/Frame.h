// The wire format of the request-processor transport, shared by client and server.
//
// A frame is a 4-byte big-endian length and that many payload bytes; lengths above the cap are
// refused before anything is allocated. A payload is a list of fields, each a 4-byte big-endian
// length and its bytes.
//   server first frame: "Challenge", protocol version "1", a fresh random nonce (hex)
//   client answer:      "Hello", protocol version "1", server kind "IU" or "LU", proof
//   each call:          method name, arguments...
//   each answer:        HRESULT as decimal text, description, results...
// The proof is HMAC-SHA-256 of the kind and nonce under the shared secret ("" without a secret),
// so the secret itself never crosses the network and a recorded proof cannot be replayed.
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

// 32 random bytes as hex.
std::string NewNonce();
std::string SecretProof(std::string_view secret, std::string_view kind, std::string_view nonce);

// Constant-time comparison, for the shared secret's proof.
bool SecretsEqual(std::string_view a, std::string_view b);

} // namespace qm::rphost
