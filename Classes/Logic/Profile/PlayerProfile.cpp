/*
 * Holds the player's values as text in one map, which the typed getters parse on reading and the
 * setters format on writing. The round in play and the shoe in play stay in members outside that
 * map: a save packs them into a separate set of file-only entries, and a load unpacks them again.
 * Saving and loading both go through ProfileSession, which decides whether a path may be written
 * and hears the outcome. After a load, a round that came back waits until settlePendingRound
 * credits it.
 */
#include "Logic/Profile/PlayerProfile.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <limits>
#include <string_view>
#include <utility>

#include "Logic/Profile/FileOnlyEntries.h"
#include "Logic/Profile/ProfileFile.h"
#include "Logic/Profile/ProfileKeys.h"
#include "Logic/Profile/ProfileSession.h"
#include "Logic/Profile/ProgressObserver.h"
#include "Logic/Support/Random.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"

namespace {

// atol-style reading that saturates instead of overflowing: the stored text may come from a
// damaged file.
int64_t parseLeadingInteger(std::string_view text) {
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    constexpr uint64_t limit = uint64_t{std::numeric_limits<int64_t>::max()} + 1;
    uint64_t magnitude = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        magnitude = magnitude * 10 + static_cast<uint64_t>(text[at] - '0');
        if (magnitude >= limit) {
            magnitude = limit;
            // Skip the remaining digits; the value is already past every 64-bit number.
            while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
            break;
        }
    }
    // The magnitude 2^63 has no positive int64_t counterpart, so the minimum is returned directly
    // instead of by negation.
    if (negative)
        return magnitude == limit ? std::numeric_limits<int64_t>::min()
                                  : -static_cast<int64_t>(magnitude);
    return magnitude >= limit ? std::numeric_limits<int64_t>::max()
                              : static_cast<int64_t>(magnitude);
}

// Null for an index outside 0 to 4; both callers test for it before using the key.
const char* rateFlagKey(int game) {
    switch (game) {
        case 0:
            return ProfileKeys::SPIN_SLOTS;
        case 1:
            return ProfileKeys::SPIN_ROULETTE;
        case 2:
            return ProfileKeys::SPIN_BLACKJACK;
        case 3:
            return ProfileKeys::SPIN_BACCARAT;
        case 4:
            return ProfileKeys::SPIN_CASINO_WAR;
        default:
            return nullptr;
    }
}

}  // namespace

std::string PlayerProfile::getStringValue(std::string_view key, std::string defaultValue) const {
    auto found = entries.find(key);
    return found == entries.end() ? defaultValue : found->second;
}

uint32_t PlayerProfile::getUIntValue(std::string_view key, uint32_t defaultValue) const {
    auto found = entries.find(key);
    if (found == entries.end() || found->second.empty()) return defaultValue;
    // Text beyond 32 bits (never written by the setters) stops at the nearest 32-bit limit.
    const int64_t value = parseLeadingInteger(found->second);
    if (value > std::numeric_limits<uint32_t>::max()) return std::numeric_limits<uint32_t>::max();
    // Negative text is normal here, because the setter writes the signed form: 4000000000 is
    // stored as "-294967296", and the cast below turns it back into 4000000000.
    if (value < std::numeric_limits<int32_t>::min())
        return static_cast<uint32_t>(std::numeric_limits<int32_t>::min());
    return static_cast<uint32_t>(value);
}

int64_t PlayerProfile::getLongValue(std::string_view key, int64_t defaultValue) const {
    auto found = entries.find(key);
    if (found == entries.end() || found->second.empty()) return defaultValue;
    return parseLeadingInteger(found->second);
}

void PlayerProfile::setUIntValue(std::string key, uint32_t value) {
    // The longest text, "-2147483648", takes 12 characters with its terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int32_t>(value));
    entries[std::move(key)] = text;
}

void PlayerProfile::setLongValue(std::string key, int64_t value) {
    // The same decimal text on every target, whatever the width of long there.
    char text[24];
    std::snprintf(text, sizeof text, "%" PRId64, value);
    entries[std::move(key)] = text;
}

void PlayerProfile::setStringValue(std::string key, std::string value) {
    entries[std::move(key)] = std::move(value);
}

// Overwrites values already stored under these keys. The target is the experience for level 2
// because the player starts at level 1.
void PlayerProfile::setDefaults() {
    setUIntValue(ProfileKeys::USER_LEVEL, 1);
    setLongValue(ProfileKeys::USER_COINS, 1000000);
    setUIntValue(ProfileKeys::USER_EXPERIENCE, 0);
    setUIntValue(ProfileKeys::TARGET_EXPERIENCE, experinceForLevel(2));
    setLongValue(ProfileKeys::MAX_WIN, 0);
    setUIntValue(ProfileKeys::WON_COUNTER, 0);
    setUIntValue(ProfileKeys::PREVIOUS_EXPERIENCE, 0);
    generateRandomSlotsJackpot();
}

void PlayerProfile::generateRandomSlotsJackpot() {
    // A draw of 0 gives 800000, and a draw of 499999 gives 1299999.
    setUIntValue(ProfileKeys::SLOTS_JACKPOT, 800000 + baccarat::arc4random_uniform(500000));
}

void PlayerProfile::Save(std::string name) const {
    saveToPath(engine::FileUtils::getInstance()->getWritablePath() + name);
}

void PlayerProfile::saveToPath(const std::string& path) const {
    // Built afresh for each save and passed beside the profile, so the stored entries stay
    // unchanged and this method can be const.
    ProfileEntries fileOnly;
    // The ledger line is written only along with its round; Load likewise ignores a line that has
    // no readable round.
    if (pendingRound) {
        fileOnly[FileOnlyEntries::PENDING_ROUND] = pendingRound->text();
        if (!pendingRoundLine.empty())
            fileOnly[FileOnlyEntries::PENDING_ROUND_LINE] = pendingRoundLine;
    }
    if (!shoeInPlay.empty()) fileOnly[FileOnlyEntries::SHOE_IN_PLAY] = shoeInPlay;
    // When the session refuses the path, nothing is written and afterSave is not called, so it
    // hears only of saves that were tried.
    if (ProfileSession::maySave(path)) {
        std::string failure;
        const bool saved = saveProfileTo(*this, path, PROFILE_CIPHER_KEY, fileOnly, &failure);
        ProfileSession::afterSave(saved, failure);
    }
    // The reports a credit caused wait for its save, and are sent after every save moment,
    // also one that was refused or failed, so a session that cannot save still reports.
    if (progressObserver.to) progressObserver.to->profileSaved();
}

void PlayerProfile::Load(std::string name) {
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + name;
    const ProfileLoadResult result = loadProfileFrom(*this, path);
    // Cleared before looking at the result, so a file without a pending round doesn't leave the
    // previous one in memory to be credited.
    pendingRound.reset();
    pendingRoundLine.clear();
    if (const auto found = result.fileOnly.find(FileOnlyEntries::PENDING_ROUND);
        found != result.fileOnly.end()) {
        pendingRound = PendingRound::parse(found->second);
        if (!pendingRound)
            engine::log("hackyhack: the saved round in play is unreadable and was dropped");
    }
    // Tests the parsed round, not just the entry: if the round was unreadable, its line is dropped
    // too.
    if (const auto line = result.fileOnly.find(FileOnlyEntries::PENDING_ROUND_LINE);
        pendingRound && line != result.fileOnly.end())
        pendingRoundLine = line->second;
    const auto shoe = result.fileOnly.find(FileOnlyEntries::SHOE_IN_PLAY);
    // Replaced in either case, so a shoe from before the load cannot survive into the loaded
    // profile.
    shoeInPlay = shoe == result.fileOnly.end() ? std::string() : shoe->second;
    // Comes last and passes the same folder-plus-name path that Save builds, so the session can
    // match a later save to this load.
    ProfileSession::afterLoad(path, result);
}

// Must stay in the form parse accepts: two plain decimal numbers with one space between them.
std::string PendingRound::text() const {
    return std::to_string(credit) + " " + std::to_string(experience);
}

// Splits at the first space and requires both parts to be used up: "250 3" gives credit 250 and
// experience 3, while "250 3 1" and "250  3" are refused.
std::optional<PendingRound> PendingRound::parse(std::string_view text) {
    const std::size_t space = text.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    PendingRound round;
    const auto number = [](std::string_view digits, auto& out) {
        const char* end = digits.data() + digits.size();
        const auto [stop, error] = std::from_chars(digits.data(), end, out);
        // from_chars accepts a minus sign for signed types, so it is refused here, "-0" included.
        // A number too large for its field sets the error, and the stop test catches trailing
        // characters.
        return !digits.empty() && digits.front() != '-' && error == std::errc() && stop == end;
    };
    if (!number(text.substr(0, space), round.credit) ||
        !number(text.substr(space + 1), round.experience))
        return std::nullopt;
    return round;
}

bool PlayerProfile::settlePendingRound(RoundProgression* creditedOut) {
    if (!pendingRound) return false;
    // Copied first, because the reset below destroys the stored round. Clearing it before the
    // credit means a second call finds nothing and cannot pay twice.
    const PendingRound round = *pendingRound;
    pendingRound.reset();
    pendingRoundLine.clear();
    // Worked out before anything is added, so a level-up is judged from the profile as loaded.
    // Until the caller saves, the file still holds the round, and another load would bring it
    // back.
    const RoundProgression credited = progressionFor(round.credit, round.experience);
    applyProgression(credited);
    if (creditedOut) *creditedOut = credited;
    engine::log("hackyhack: settled the round the game ended in: %lld coins",
                static_cast<long long>(credited.coins));
    return true;
}

// A missing level reads as 1, the starting level, whereas missing experience reads as 0.
uint32_t PlayerProfile::getLevel() const {
    return getUIntValue(ProfileKeys::USER_LEVEL, 1);
}

void PlayerProfile::setLevel(uint32_t level) {
    setUIntValue(ProfileKeys::USER_LEVEL, level);
}

unsigned PlayerProfile::getExperience() const {
    return getUIntValue(ProfileKeys::USER_EXPERIENCE, 0);
}

void PlayerProfile::setExperience(unsigned experience) {
    setUIntValue(ProfileKeys::USER_EXPERIENCE, experience);
}

int64_t PlayerProfile::getLeaderboardScore() const {
    return getLongValue(ProfileKeys::LEADERBOARD_SCORE, 0);
}

// An unknown game reads as 0, the same as a flag that was never set.
int64_t PlayerProfile::getShowRateWhenSpinning(int game) const {
    const char* key = rateFlagKey(game);
    return key ? getLongValue(key, 0) : 0;
}

void PlayerProfile::setShowRateWhenSpinning(int game, int64_t value) {
    // An unknown game is ignored, so no entry is created for it.
    if (const char* key = rateFlagKey(game)) setLongValue(key, value);
}

// A store without this key reads as 0, not as the new player's 1000000, which exists only once
// setDefaults has stored it.
int64_t PlayerProfile::getCoins() const {
    return getLongValue(ProfileKeys::USER_COINS, 0);
}
