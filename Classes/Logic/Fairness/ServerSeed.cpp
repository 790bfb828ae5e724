/*
 * Makes a 32-byte seed, or reads one back from hex, and derives two things from it: a digest of
 * the seed alone, and a stream whose key also depends on the client text.
 */
#include "Logic/Fairness/ServerSeed.h"

#include <vector>

#include "Logic/Fairness/Sodium.h"
#include "Logic/Support/Random.h"

ServerSeed ServerSeed::generate() {
    fairness::Bytes32 bytes{};
    if (baccarat::isRandomSourceReplaced()) {
        // Eight 32-bit words fill the array, low byte first on any machine: 0x04030201 becomes 01
        // 02 03 04.
        for (size_t i = 0; i < bytes.size(); i += 4) {
            const uint32_t word = baccarat::randomWord();
            for (size_t b = 0; b < 4; ++b) bytes[i + b] = static_cast<uint8_t>(word >> (8 * b));
        }
    } else {
        fairness::systemRandomBytes(bytes.data(), bytes.size());
    }
    return ServerSeed(bytes);
}

std::optional<ServerSeed> ServerSeed::fromHex(std::string_view hex) {
    auto bytes = fairness::fromHex(hex);
    if (!bytes) return std::nullopt;
    return ServerSeed(*bytes);
}

std::string ServerSeed::commitment() const {
    const fairness::Bytes32 digest = fairness::sha256(bytes.data(), bytes.size());
    return fairness::toHex(digest.data(), digest.size());
}

std::unique_ptr<ChaChaStream> ServerSeed::streamFor(std::string_view clientText) const {
    // The text follows the seed with no separator, so changing a byte or the order gives another
    // key and another shoe.
    std::vector<uint8_t> material(bytes.begin(), bytes.end());
    material.insert(material.end(), clientText.begin(), clientText.end());
    return std::make_unique<ChaChaStream>(fairness::sha256(material.data(), material.size()));
}

std::string ServerSeed::revealedHex() const {
    return fairness::toHex(bytes.data(), bytes.size());
}
