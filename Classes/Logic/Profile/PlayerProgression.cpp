// Progression rules of PlayerProfile: coins, leaderboard, experience and levels.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "BuildSettings.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileKeys.h"
#include "Logic/Profile/ProgressObserver.h"
#include "Logic/Support/CoinMath.h"
#include "Logic/Support/GameConstants.h"

void PlayerProfile::addCoins(int64_t amount) {
    setLongValue(ProfileKeys::USER_COINS,
                 saturatingAdd(getLongValue(ProfileKeys::USER_COINS, 0), amount));
    addLeaderboardScore(amount);
}

void PlayerProfile::addLeaderboardScore(int64_t amount) {
    if (amount < 0) return;
    setLongValue(ProfileKeys::LEADERBOARD_SCORE,
                 saturatingAdd(getLongValue(ProfileKeys::LEADERBOARD_SCORE, 0), amount / 10));
    // The games service takes a 32-bit score; a larger one reports as its top value.
    const int64_t stored = getLongValue(ProfileKeys::LEADERBOARD_SCORE, 0);
    const int score = static_cast<int>(std::clamp<int64_t>(stored, std::numeric_limits<int>::min(),
                                                           std::numeric_limits<int>::max()));
    ProgressObserver* const observer = progressObserver.to;
    if (!observer) return;
    observer->scoreReached(score, LEADERBOARD_ID);
    if (score >= 1000) {
        observer->achievementReached(ACHIEVEMENT_ID_1000);
    } else if (score >= 500) {
        observer->achievementReached(ACHIEVEMENT_ID_500);
    } else if (score >= 100) {
        observer->achievementReached(ACHIEVEMENT_ID_100);
    }
}

namespace {

// ((50n - 25)^2 - 625) / 40 in 64 bits, stopping at the largest 32-bit total; the same as
// the 32-bit table up to level 1311, where the square still fits 32 bits.
uint32_t experienceNeeded(uint64_t level) {
    const uint64_t n = level == 0 ? 1u : level;
    // From here on the total is past 32 bits anyway; stopping early keeps the square in 64.
    if (n > 100000u) return std::numeric_limits<uint32_t>::max();
    const uint64_t root = 50u * n - 25u;
    return static_cast<uint32_t>(
        std::min<uint64_t>((root * root - 625u) / 40u, std::numeric_limits<uint32_t>::max()));
}

uint64_t storedLevel(const PlayerProfile& profile) {
    return profile.getLevel();
}

}  // namespace

unsigned PlayerProfile::experinceForLevel(unsigned level) const {
    return experienceNeeded(level);
}

int PlayerProfile::getExperienceForCoins(int64_t coins) const {
    // The magnitude is taken unsigned so that the most negative amount has one too.
    const uint64_t magnitude =
        coins < 0 ? 0 - static_cast<uint64_t>(coins) : static_cast<uint64_t>(coins);
    const double root = std::sqrt(static_cast<double>(magnitude / 100 + 1));
    return 3 * static_cast<int>(root) + 3;
}

bool PlayerProfile::isExperienceEnoughForLevelUp(int experience) const {
    if (getLevel() == LAST_LEVEL) return false;
    // In 64 bits: near the top of the range the sum must not wrap round to a small number.
    const int64_t total =
        int64_t{getExperience()} + int64_t{getExperienceMultiplier()} * experience;
    return total >= int64_t{experienceNeeded(storedLevel(*this) + 1)};
}

void PlayerProfile::addExperience(int experience) {
    // Stops at the largest 32-bit total instead of wrapping round to nothing.
    const int64_t sum = int64_t{getExperience()} + experience;
    const auto total =
        static_cast<uint32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<uint32_t>::max()));
    const uint32_t target = getUIntValue(ProfileKeys::TARGET_EXPERIENCE, 0);
    if (total >= target && getLevel() != LAST_LEVEL) {
        levelUp();
        setUIntValue(ProfileKeys::TARGET_EXPERIENCE, experienceNeeded(storedLevel(*this) + 1));
        setUIntValue(ProfileKeys::PREVIOUS_EXPERIENCE, target);
    }
    setExperience(total);
}

void PlayerProfile::levelUp() {
    // The last 32-bit level is the last level: one more would wrap round to level 0.
    if (getLevel() == LAST_LEVEL) return;
    setLevel(getLevel() + 1);
}

float PlayerProfile::getLevelProgress() const {
    const uint32_t target = getUIntValue(ProfileKeys::TARGET_EXPERIENCE, 0);
    const uint32_t total = getUIntValue(ProfileKeys::USER_EXPERIENCE, 0);
    const uint32_t previous = getUIntValue(ProfileKeys::PREVIOUS_EXPERIENCE, 0);
    if (total >= target) return 1.0f;
    // Both differences as signed 32-bit numbers; an empty span divides to infinity, i.e. 0.0.
    const auto left = static_cast<int32_t>(target - total);
    const auto span = static_cast<int32_t>(target - previous);
    if (span == 0) return left > 0 ? 0.0f : std::numeric_limits<float>::infinity();
    const float ratio = static_cast<float>(left) / static_cast<float>(span);
    return 1.0f - std::min(ratio, 1.0f);
}

RoundProgression PlayerProfile::progressionFor(int64_t coins, int experience) const {
    RoundProgression p;
    p.coins = coins;
    p.experience = experience;
    p.levelUp = isExperienceEnoughForLevelUp(experience);
    if (p.levelUp) {
        p.bonus = getNextLevelBonus();
        p.coins = saturatingAdd(p.coins, p.bonus);
    }
    return p;
}

void PlayerProfile::applyProgression(const RoundProgression& progression) {
    if (progression.coins == 0 && progression.experience == 0 && !progression.levelUp) return;
    addCoins(progression.coins);
    addExperience(progression.experience);
}

int64_t PlayerProfile::getNextLevelBonus() const {
    if (getLevel() == LAST_LEVEL) return 0;
    return (int64_t{getLevel()} + 1) * getLevelUpBonus();
}

int PlayerProfile::getLevelUpBonus() const {
    return BONUS_LEVEL_UP;
}
