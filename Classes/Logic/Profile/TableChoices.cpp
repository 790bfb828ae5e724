/*
 * Reads the no-commission choice through the settings table and stores it as the 1 or 0 that
 * lookup expects.
 */
#include "Logic/Profile/TableChoices.h"

#include "Logic/Profile/ProfileKeys.h"
#include "Logic/Profile/SettingsTable.h"

bool readNoCommission(const PlayerProfile& profile) {
    return settingOn(profile, ProfileKeys::TABLE_NO_COMMISSION);
}

void storeNoCommission(PlayerProfile& profile, bool on) {
    profile.setUIntValue(ProfileKeys::TABLE_NO_COMMISSION, on ? 1 : 0);
}
