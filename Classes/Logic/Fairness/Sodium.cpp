/*
 * Wraps the library's setup, hashing and random bytes, and converts bytes to and from hex text.
 * Hashing and random bytes go through the setup check first; the hex functions don't need the
 * library.
 */
#include "Logic/Fairness/Sodium.h"

#include <sodium.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace fairness {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

void ensureSodium() {
    // A static local is initialised once, even if threads race to the first call. sodium_init
    // returns 1 when already set up, so only a negative result is a failure.
    static const bool ready = sodium_init() >= 0;
    if (!ready) {
        engine::log("hackyhack: libsodium could not be set up; stopping");
        std::abort();
    }
}

Bytes32 sha256(const uint8_t* data, size_t size) {
    ensureSodium();
    Bytes32 digest{};
    crypto_hash_sha256(digest.data(), data, size);
    return digest;
}

void systemRandomBytes(uint8_t* out, size_t size) {
    ensureSodium();
    randombytes_buf(out, size);
}

std::string toHex(const uint8_t* data, size_t size) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        // High half first: 0xa7 becomes "a7".
        text += digits[data[i] >> 4];
        text += digits[data[i] & 0x0f];
    }
    return text;
}

std::optional<Bytes32> fromHex(std::string_view text) {
    Bytes32 bytes{};
    // The exact length keeps both digit indexes below in range.
    if (text.size() != 2 * bytes.size()) return std::nullopt;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const int high = hexDigit(text[2 * i]), low = hexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // "a7" gives 10 << 4 | 7, which is 167.
        bytes[i] = static_cast<uint8_t>(high << 4 | low);
    }
    return bytes;
}

// Empty text passes, so a caller that needs a certain length checks it separately.
bool isLowerHex(std::string_view text) {
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace fairness
