/*
 * Keeps one replaceable source of 32-bit words for the process, together with the seed it was
 * started from, if any. Bounded draws go through randomWord, which falls back to the system
 * generator while no source is set.
 */
#include "Logic/Support/Random.h"

#include <stdlib.h>

#include <optional>
#include <utility>

namespace baccarat {
namespace {

RandomSource& currentSource() {
    static RandomSource source;
    return source;
}

std::optional<uint64_t>& currentSeed() {
    static std::optional<uint64_t> seed;
    return seed;
}

}  // namespace

uint32_t randomWord() {
    RandomSource& source = currentSource();
    return source ? source() : ::arc4random();
}

bool isRandomSourceReplaced() {
    return static_cast<bool>(currentSource());
}

// For a bound of 6, words 0 to 3 are drawn again, so one call may use up several words.
uint32_t arc4random_uniform(uint32_t upperBound) {
    return uniformFrom(upperBound, randomWord);
}

void setRandomSource(RandomSource source) {
    currentSource() = std::move(source);
    // A source given directly has no seed to report.
    currentSeed().reset();
}

std::optional<uint64_t> randomSourceSeed() {
    return currentSeed();
}

void seedRandomSource(uint64_t seed) {
    currentSeed() = seed;
    currentSource() = [state = seed]() mutable {
        state += 0x9e3779b97f4a7c15ULL;
        uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        z ^= z >> 31;
        return static_cast<uint32_t>(z >> 32);
    };
}

}  // namespace baccarat
