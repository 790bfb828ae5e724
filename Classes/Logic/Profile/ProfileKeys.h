// The names of every value the profile holds, and how each is stored.
#pragma once

#include <string_view>

namespace ProfileKeys {

inline constexpr const char* USER_LEVEL = "UserLevel";
inline constexpr const char* USER_COINS = "UserCoins";
inline constexpr const char* USER_EXPERIENCE = "UserExperience";
inline constexpr const char* TARGET_EXPERIENCE = "TargetExperience";
inline constexpr const char* PREVIOUS_EXPERIENCE = "PreviousExperience";
inline constexpr const char* LEADERBOARD_SCORE = "LeaderboardScore";
// The player's settings: how each is stored, its default, its row and where it is read are
// in SettingsTable.h.
inline constexpr const char* SETTINGS_SOUNDS = "SettingsSounds";
inline constexpr const char* SETTINGS_MUSIC = "SettingsMusic";
inline constexpr const char* SETTINGS_NOTIFICATION = "SettingsNotification";
inline constexpr const char* SETTINGS_FAST_DEAL = "SettingsFastDeal";
inline constexpr const char* SETTINGS_SQUEEZE = "SettingsSqueeze";
inline constexpr const char* SETTINGS_COLOUR_BLIND = "SettingsColourBlind";
inline constexpr const char* SETTINGS_SHOW_ODDS = "SettingsShowOdds";
// The language the player chose (a tag of Logic/Support/Text.h); empty follows the device.
inline constexpr const char* SETTINGS_LANGUAGE = "SettingsLanguage";
// The table's rules the player chose, "1" no commission and "0" standard; missing means "0".
inline constexpr const char* TABLE_NO_COMMISSION = "TableNoCommission";
inline constexpr const char* DAILY_BONUS_TIME = "DAILY_BONUS_TIME";
inline constexpr const char* MAX_WIN = "MaxWin";
inline constexpr const char* WON_COUNTER = "WonCounter";
// The player page's all-time totals beside MaxWin (the largest net of one round) and
// WonCounter (rounds with a net above 0): rounds played, rounds lost and pushed, the net of
// them all, and when a profile made before them started counting (seconds since 1970).
inline constexpr const char* STATS_ROUNDS = "StatsRounds";
inline constexpr const char* STATS_LOST = "StatsLost";
inline constexpr const char* STATS_PUSHED = "StatsPushed";
inline constexpr const char* STATS_NET = "StatsNet";
inline constexpr const char* STATS_SINCE = "StatsSince";
inline constexpr const char* SLOTS_JACKPOT = "SlotsJackpot";
// The verifiable shoe: the player's client seed (16 lowercase hex digits) and the number of
// shoes dealt so far, which goes into each shoe's client text.
inline constexpr const char* CLIENT_SEED = "ClientSeed";
inline constexpr const char* SHOE_NUMBER = "ShoeNumber";
// "<shoe number> <commitment>" of the shoe being dealt, never its seed: a shoe still noted
// here at the next start was never revealed, and moves to SHOE_NOT_REVEALED for the panel.
inline constexpr const char* SHOE_IN_PLAY = "ShoeInPlay";
inline constexpr const char* SHOE_NOT_REVEALED = "ShoeNotRevealed";
// The rate-prompt flags, one per game of the family, by game index 0..4.
inline constexpr const char* SPIN_SLOTS = "SpinSlots";
inline constexpr const char* SPIN_ROULETTE = "SpinRoulette";
inline constexpr const char* SPIN_BLACKJACK = "SpinBlackjack";
inline constexpr const char* SPIN_BACCARAT = "SpinBaccarat";
inline constexpr const char* SPIN_CASINO_WAR = "SpinCasinoWar";

// How a key's text is meant to be read: "%d" text of a 32-bit pattern, "%lld" text of a
// 64-bit number, or text of any kind (text settings and keys the game does not know). The
// settings' kinds come from their table.
enum class Kind { Unsigned, Long, Text };

Kind kindOf(std::string_view key);

}  // namespace ProfileKeys
