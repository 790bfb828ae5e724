// Coin amounts as the player reads them: 1234567 becomes "1,234,567".
#pragma once

#include <string>

std::string FormatWithCommas(int value);
// Balances and totals are 64-bit (int64_t is long on some targets and long long on others);
// these keep every digit of them.
std::string FormatWithCommas(long value);
std::string FormatWithCommas(long long value);

// A balance too long for its place, in thousands to the power `thousands` (K, M, B, T, Qa, Qi)
// with one decimal cut, never rounded up: 1234567890123456 with 4 gives "1,234.5T". With 0,
// or beyond Qi, the whole number as FormatWithCommas gives it.
std::string FormatAbbreviated(long long value, int thousands);
