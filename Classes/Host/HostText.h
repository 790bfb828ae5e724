// Reading numbers that arrive as text from the host.
#pragma once

#include <string_view>

// A decimal amount: optional leading white space and one sign, then digits, read up to the
// first character that is not a digit. No digits gives 0; a value outside the int range is
// clamped to it, so a hostile text can neither overflow nor wrap.
int parseHostAmount(std::string_view text);
