/*
 * Decides how a key's stored text is to be read. The settings table is asked first, then the two
 * lists here, and whatever is in none of them counts as text. The lists and the table must not
 * overlap, which a compile-time check enforces.
 */
#include "Logic/Profile/ProfileKeys.h"

#include "Logic/Profile/SettingsTable.h"

namespace ProfileKeys {

namespace {

// The keys outside the settings table.
constexpr std::string_view UNSIGNED_KEYS[] = {
    USER_LEVEL,       USER_EXPERIENCE, TARGET_EXPERIENCE, PREVIOUS_EXPERIENCE,
    DAILY_BONUS_TIME, WON_COUNTER,     SLOTS_JACKPOT,     STATS_ROUNDS,
    STATS_LOST,       STATS_PUSHED,    STATS_SINCE};
constexpr std::string_view LONG_KEYS[] = {
    USER_COINS,     LEADERBOARD_SCORE, MAX_WIN,         SPIN_SLOTS,  SPIN_ROULETTE,
    SPIN_BLACKJACK, SPIN_BACCARAT,     SPIN_CASINO_WAR, SHOE_NUMBER, STATS_NET};

constexpr bool heldBy(const auto& keys, std::string_view key) {
    for (std::string_view name : keys)
        if (name == key) return true;
    return false;
}

constexpr bool settingsStayInTheirTable() {
    for (const Settings::Setting& setting : Settings::TABLE)
        if (heldBy(UNSIGNED_KEYS, setting.key) || heldBy(LONG_KEYS, setting.key)) return false;
    return true;
}
static_assert(settingsStayInTheirTable(), "a setting's kind is its table entry's, given once");

}  // namespace

// A new numeric key outside the settings table must join one of the lists above, or it falls
// through to Text, as CLIENT_SEED does on purpose.
Kind kindOf(std::string_view key) {
    if (const Settings::Setting* setting = Settings::find(key)) return Settings::kindOf(*setting);
    if (heldBy(UNSIGNED_KEYS, key)) return Kind::Unsigned;
    if (heldBy(LONG_KEYS, key)) return Kind::Long;
    return Kind::Text;
}

}  // namespace ProfileKeys
