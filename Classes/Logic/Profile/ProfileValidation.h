// What a profile must hold to be the player's: coins, level and experience as whole numbers.
// A file without them would silently show 0 coins and be saved back that way.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "Logic/Profile/ProfileEntries.h"

namespace ProfileValidation {

// An optional sign followed by at least one digit, and nothing else.
bool isWholeNumber(std::string_view text);

// Why these entries cannot be a player's profile; "" when they can.
std::string damageIn(const ProfileEntries& entries);

}  // namespace ProfileValidation
