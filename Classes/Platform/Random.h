// The game's one source of randomness. Shuffles, new-player values and bonus chests all draw
// through arc4random_uniform, so a test or a replay that fixes the source fixes every outcome.
#pragma once

#include <cstdint>
#include <functional>

// glibc declares its own arc4random_uniform; ours lives in a namespace so that the two never
// meet, and ours can draw from a replaceable source.
namespace baccarat {

using RandomSource = std::function<uint32_t()>;

// A uniform integer in [0, upperBound); a bound below 2 gives 0 without drawing.
uint32_t arc4random_uniform(uint32_t upperBound);

// Replaces the source of 32-bit values; an empty function restores the system's arc4random.
void setRandomSource(RandomSource source);

// Switches to a deterministic generator (splitmix64) started from seed.
void seedRandomSource(uint64_t seed);

}  // namespace baccarat
