// Coin amounts as the player reads them: 1234567 becomes "1,234,567".
#pragma once

#include <string>

std::string FormatWithCommas(int value);
// Balances and totals are 64-bit; this keeps every digit of them.
std::string FormatWithCommas(long long value);
