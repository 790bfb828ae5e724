// Coin amounts as the player reads them: 1234567 becomes "1,234,567".
#pragma once

#include <string>

std::string FormatWithCommas(int value);
// Balances and totals are 64-bit (int64_t is long on some targets and long long on others);
// these keep every digit of them.
std::string FormatWithCommas(long value);
std::string FormatWithCommas(long long value);
