// The few pieces of libsodium the provably fair shoe needs, behind plain C++ types. The
// library is set up on first use.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fairness {

using Bytes32 = std::array<uint8_t, 32>;

// Runs sodium_init once; a process that cannot set up its cryptography stops here rather than
// deal from a shoe nobody could trust.
void ensureSodium();

Bytes32 sha256(const uint8_t* data, size_t size);
// Fills out with bytes from the operating system's cryptographic random source.
void systemRandomBytes(uint8_t* out, size_t size);

std::string toHex(const uint8_t* data, size_t size);
// Exactly 64 hex digits (either case) into 32 bytes; anything else gives nothing.
std::optional<Bytes32> fromHex(std::string_view text);

bool isLowerHex(std::string_view text);

}  // namespace fairness
