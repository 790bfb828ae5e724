#include "Logic/Profile/ProfileKeys.h"

#include <array>

namespace ProfileKeys {

Kind kindOf(std::string_view key) {
    static constexpr std::array<std::string_view, 13> unsignedKeys = {
        USER_LEVEL,       USER_EXPERIENCE,       TARGET_EXPERIENCE,     PREVIOUS_EXPERIENCE,
        SETTINGS_SOUNDS,  SETTINGS_MUSIC,        SETTINGS_NOTIFICATION, SETTINGS_FAST_DEAL,
        SETTINGS_SQUEEZE, SETTINGS_COLOUR_BLIND, DAILY_BONUS_TIME,      WON_COUNTER,
        SLOTS_JACKPOT};
    static constexpr std::array<std::string_view, 9> longKeys = {
        USER_COINS,     LEADERBOARD_SCORE, MAX_WIN,         SPIN_SLOTS, SPIN_ROULETTE,
        SPIN_BLACKJACK, SPIN_BACCARAT,     SPIN_CASINO_WAR, SHOE_NUMBER};
    for (std::string_view name : unsignedKeys)
        if (name == key) return Kind::Unsigned;
    for (std::string_view name : longKeys)
        if (name == key) return Kind::Long;
    return Kind::Text;
}

}  // namespace ProfileKeys
