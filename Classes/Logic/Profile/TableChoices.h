// Choices the player makes at the table and keeps for every visit.
#pragma once

#include "Logic/Profile/PlayerProfile.h"

// The no-commission rules: on when the profile says "1", off otherwise (the settings table's
// default when missing).
bool readNoCommission(const PlayerProfile& profile);
void storeNoCommission(PlayerProfile& profile, bool on);
