// SHA-256 and HMAC-SHA-256, for proving knowledge of the shared secret without sending it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qm::rphost {

using Sha256Digest = std::array<std::uint8_t, 32>;

Sha256Digest Sha256(std::string_view data);
Sha256Digest HmacSha256(std::string_view key, std::string_view message);
std::string ToHex(const std::uint8_t* bytes, std::size_t size);
inline std::string ToHex(const Sha256Digest& d) { return ToHex(d.data(), d.size()); }

} // namespace qm::rphost
