// The ChaCha20 keystream (RFC 8439: 256-bit key, 96-bit nonce of zeros, block counter from 0)
// read as little-endian 32-bit words, and the bounded draws a shuffle asks of it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "Logic/Fairness/Sodium.h"

class ChaChaStream {
  public:
    using Key = fairness::Bytes32;

    explicit ChaChaStream(const Key& key);
    ChaChaStream(const ChaChaStream&) = delete;
    ChaChaStream& operator=(const ChaChaStream&) = delete;

    // The next 4 bytes of the keystream, least significant first.
    uint32_t nextWord();
    // A uniform integer in [0, bound): a bound below 2 gives 0 and reads nothing; otherwise
    // words below (2^32 - bound) mod bound are skipped and the first other one, mod bound,
    // is the answer.
    uint32_t uniform(uint32_t bound);

  private:
    static constexpr size_t BLOCK_BYTES = 64;
    static constexpr size_t BLOCKS_PER_REFILL = 16;

    void refill();

    Key key;
    std::array<uint8_t, BLOCK_BYTES * BLOCKS_PER_REFILL> buffer{};
    size_t position = buffer.size();
    uint32_t nextBlock = 0;
};
