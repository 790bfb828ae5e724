#include "Logic/Profile/TableChoices.h"

#include "Logic/Profile/ProfileKeys.h"

bool readNoCommission(const PlayerProfile& profile) {
    return profile.getStringValue(ProfileKeys::TABLE_NO_COMMISSION, "0") == "1";
}

void storeNoCommission(PlayerProfile& profile, bool on) {
    profile.setStringValue(ProfileKeys::TABLE_NO_COMMISSION, on ? "1" : "0");
}
