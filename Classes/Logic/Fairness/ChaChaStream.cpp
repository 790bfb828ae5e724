#include "Logic/Fairness/ChaChaStream.h"

#include <sodium.h>

#include "Logic/Fairness/Sodium.h"
#include "Logic/Support/Random.h"

ChaChaStream::ChaChaStream(const Key& streamKey) : key(streamKey) {
    fairness::ensureSodium();
}

void ChaChaStream::refill() {
    // The keystream is what XOR-ing zeros gives; a 32-bit block counter is ample, a shoe
    // reads a few hundred blocks at most.
    static const std::array<uint8_t, sizeof buffer> zeros{};
    static const std::array<uint8_t, crypto_stream_chacha20_ietf_NONCEBYTES> nonce{};
    crypto_stream_chacha20_ietf_xor_ic(buffer.data(), zeros.data(), buffer.size(), nonce.data(),
                                       nextBlock, key.data());
    nextBlock += BLOCKS_PER_REFILL;
    position = 0;
}

uint32_t ChaChaStream::nextWord() {
    if (position + 4 > buffer.size()) refill();
    const uint8_t* bytes = buffer.data() + position;
    position += 4;
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

uint32_t ChaChaStream::uniform(uint32_t bound) {
    return baccarat::uniformFrom(bound, [this] { return nextWord(); });
}
