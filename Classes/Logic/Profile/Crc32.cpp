/*
 * Computes the checksum a byte at a time through a 256-entry table built at compile time.
 */
#include "Logic/Profile/Crc32.h"

#include <array>

namespace {

constexpr std::array<uint32_t, 256> makeTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> TABLE = makeTable();

}  // namespace

// The state carries over between calls, so "a" then "b" gives the same value as "ab".
void Crc32::update(const void* bytes, std::size_t n) {
    const auto* p = static_cast<const uint8_t*>(bytes);
    for (std::size_t i = 0; i < n; ++i) state = TABLE[(state ^ p[i]) & 0xFFu] ^ (state >> 8);
}
