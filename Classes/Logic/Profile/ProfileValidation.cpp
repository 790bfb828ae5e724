/*
 * Checks loaded entries for the three numbers a profile cannot do without, and names the first one
 * missing or malformed.
 */
#include "Logic/Profile/ProfileValidation.h"

#include "Logic/Profile/ProfileKeys.h"

namespace ProfileValidation {

// At most one sign is removed, so "-12" passes while "+", "--1" and " 5" do not.
bool isWholeNumber(std::string_view text) {
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string damageIn(const ProfileEntries& entries) {
    for (const char* key :
         {ProfileKeys::USER_COINS, ProfileKeys::USER_LEVEL, ProfileKeys::USER_EXPERIENCE}) {
        const auto found = entries.find(key);
        if (found == entries.end()) return std::string("no ") + key;
        if (!isWholeNumber(found->second)) return std::string(key) + " is not a whole number";
    }
    return {};
}

}  // namespace ProfileValidation
