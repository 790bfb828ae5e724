/*
 * Reads a decimal amount in one pass, collecting the digits in 64 bits and applying sign and range
 * at the end.
 */
#include "Host/HostText.h"

#include <climits>
#include <cstdint>

int parseHostAmount(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulating one past INT_MAX's magnitude is enough to know the result is clamped.
    constexpr std::int64_t LIMIT = static_cast<std::int64_t>(INT_MAX) + 1;
    std::int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        // Capping after each digit keeps the next multiplication far inside 64 bits. The cap is
        // 2147483648, so "-2147483648" stays exact while "2147483648" becomes 2147483647.
        if (magnitude > LIMIT) magnitude = LIMIT;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}
