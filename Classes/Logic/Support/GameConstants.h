// Program-wide constants of the game that are not build settings.
#pragma once

// Coins per level in the level-up bonus, and the base of the bonus chest reward.
constexpr int BONUS_LEVEL_UP = 10000;

// The one file the player's profile lives in, inside the writable directory.
constexpr const char* PROFILE_FILE_NAME = "profile.dat";
