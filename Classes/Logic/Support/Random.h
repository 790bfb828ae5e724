// The game's one source of randomness. Shuffles, new-player values and bonus chests all draw
// through arc4random_uniform, so a test or a replay that fixes the source fixes every outcome.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

// glibc declares its own arc4random_uniform; ours lives in a namespace so that the two never
// meet, and ours can draw from a replaceable source.
namespace baccarat {

using RandomSource = std::function<uint32_t()>;
// Answers a bounded draw: a uniform integer in [0, upperBound).
using BoundedRandom = std::function<uint32_t(uint32_t upperBound)>;

// A uniform integer in [0, upperBound) from 32-bit values of draw: a bound below 2 gives 0
// without drawing; values below 2^32 mod upperBound would make the low results a little more
// likely, so they are drawn again.
template <typename Draw>
uint32_t uniformFrom(uint32_t upperBound, Draw&& draw) {
    if (upperBound < 2) return 0;
    const uint32_t minimum = static_cast<uint32_t>(-upperBound) % upperBound;
    uint32_t value = draw();
    while (value < minimum) value = draw();
    return value % upperBound;
}

// A uniform integer in [0, upperBound) from the current source.
uint32_t arc4random_uniform(uint32_t upperBound);

// True while a replaced (seeded or test) source stands in for the system's arc4random, so
// that values a replay must repeat can come from it instead of the operating system.
bool isRandomSourceReplaced();
// One 32-bit value from the current source.
uint32_t randomWord();

// Replaces the source of 32-bit values; an empty function restores the system's arc4random.
void setRandomSource(RandomSource source);

// Switches to a deterministic generator (splitmix64) started from seed.
void seedRandomSource(uint64_t seed);
// The seed of that generator while it is the source; nothing for any other source.
std::optional<uint64_t> randomSourceSeed();

}  // namespace baccarat
