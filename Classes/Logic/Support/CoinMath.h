// Coin sums that stop at the limits of 64 bits instead of wrapping: a corrupt profile or an
// absurd stake must never turn a balance negative through overflow.
#pragma once

#include <cstdint>
#include <limits>

inline int64_t saturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}
