// Everything the game remembers about the player between runs: a map of text keys to decimal
// text, typed accessors over it, and the progression rules (coins, experience, levels,
// leaderboard) that work on its keys. All of it runs on the main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "Logic/Profile/ProfileEntries.h"

class ProgressObserver;

// What a round dealt but not yet settled will credit: the settlement's coins (without any
// level-up bonus, which is decided when it is applied) and its experience.
struct PendingRound {
    int64_t credit = 0;
    int experience = 0;

    std::string text() const;
    // "<credit> <experience>" with a credit of 0 or more and an experience of 0 or more.
    static std::optional<PendingRound> parse(std::string_view text);
    bool operator==(const PendingRound&) const = default;
};

// What one movement of a round does to the profile: coins and experience, and, when that
// experience reaches the next level, the level-up bonus that comes with it (in `coins`).
struct RoundProgression {
    int64_t coins = 0;  // signed: a deal's is minus the stakes (plus a bonus)
    int experience = 0;
    bool levelUp = false;
    int64_t bonus = 0;
};

class PlayerProfile {
  public:
    // The current game context's profile (the host layer keeps the contexts).
    static PlayerProfile* getInstance();

    // A separate, empty store (each game context holds one).
    PlayerProfile() = default;

    // Store primitives. A missing key and empty text both give the caller's default; other
    // text is read like atoi/atol (white space, sign, digits), so text without digits reads 0.
    std::string getStringValue(std::string_view key, std::string defaultValue) const;
    uint32_t getUIntValue(std::string_view key, uint32_t defaultValue) const;
    int64_t getLongValue(std::string_view key, int64_t defaultValue) const;
    // Unsigned values are stored as the signed text of their 32-bit pattern ("%d").
    void setUIntValue(std::string key, uint32_t value);
    void setLongValue(std::string key, int64_t value);
    void setStringValue(std::string key, std::string value);
    // The new-player values; other keys are left as they are.
    void setDefaults();

    // Every stored value, in the byte-wise key order the file uses.
    const ProfileEntries& getEntries() const { return entries; }
    uint8_t getVersion() const { return version; }

    // Bare file names inside the engine's writable directory. A failed save leaves the
    // previous file whole; a missing or unusable file loads the new-player values.
    void Save(std::string name) const;
    void Load(std::string name);
    // Save for a full path (the file-only entries included), through the session's check.
    void saveToPath(const std::string& fullPath) const;

    // The round between its deal and its settlement: every save carries it (only the file
    // holds it, never the entries) until it is cleared, and a load brings it back.
    // ledgerLine is the round's line for rounds.txt as written at the deal (empty: none),
    // kept in an entry of its own beside it.
    void setPendingRound(std::optional<PendingRound> round, std::string ledgerLine = {}) {
        pendingRound = round;
        pendingRoundLine = pendingRound ? std::move(ledgerLine) : std::string();
    }
    const std::optional<PendingRound>& getPendingRound() const { return pendingRound; }
    const std::string& getPendingRoundLine() const { return pendingRoundLine; }
    // Credits a round that a load brought back, as its settlement would have (a level-up
    // bonus included), and forgets it. True when there was one; the caller saves.
    // credited, when given, receives what was credited.
    bool settlePendingRound(RoundProgression* credited = nullptr);

    // The verifiable shoe in play's fairness line, seed included: carried by every save like
    // the pending round, never among the entries; empty when no shoe is in play.
    void setShoeInPlay(std::string line) { shoeInPlay = std::move(line); }
    const std::string& getShoeInPlay() const { return shoeInPlay; }

    // Levels are unsigned 32-bit numbers (stored as the signed text of their pattern); the
    // last one is final: no level-up and no bonus past it.
    static constexpr uint32_t LAST_LEVEL = UINT32_MAX;
    uint32_t getLevel() const;
    void setLevel(uint32_t level);
    unsigned getExperience() const;
    void setExperience(unsigned experience);
    int64_t getLeaderboardScore() const;
    // The rate-prompt flag of one game of the family (this game is index 3).
    int64_t getShowRateWhenSpinning(int game) const;
    void setShowRateWhenSpinning(int game, int64_t value);

    // Progression.
    int64_t getCoins() const;
    // A signed amount; spending has no lower limit here. Feeds the leaderboard.
    void addCoins(int64_t amount);
    // Hears every score and achievement a gain reaches, and every save; null: no one does.
    void setProgressObserver(ProgressObserver* observer) { progressObserver.to = observer; }
    void addLeaderboardScore(int64_t amount);
    // Total experience needed to stand at level (0 counts as 1).
    unsigned experinceForLevel(unsigned level) const;
    int getExperienceForCoins(int64_t coins) const;
    int getExperienceMultiplier() const { return 1; }
    bool isExperienceEnoughForLevelUp(int experience) const;
    // Levels up at most once per call, however far the total passes the target; never past
    // the last level.
    void addExperience(int experience);
    void levelUp();
    float getLevelProgress() const;
    int getLevelUpBonus() const;
    // The coins for reaching the level after this one, in 64 bits; none at the last level,
    // which has no level after it.
    int64_t getNextLevelBonus() const;
    // The progression rules applied to a movement, from the profile as it stands now.
    RoundProgression progressionFor(int64_t coins, int experience) const;
    // Adds the coins and the experience (nothing at all for an empty movement).
    void applyProgression(const RoundProgression& progression);
    int getDailyBonusMultiplier() const { return 1; }
    void generateRandomSlotsJackpot();

  private:
    friend struct ProfileFileAccess;

    ProfileEntries entries;
    uint8_t version = 2;
    std::optional<PendingRound> pendingRound;

    // Who listens belongs to one profile object, not to what it stores: a copy starts with no
    // observer, and assigning stored values (profile = PlayerProfile()) keeps the one wired.
    struct ObserverLink {
        ProgressObserver* to = nullptr;
        ObserverLink() = default;
        ObserverLink(const ObserverLink&) {}
        ObserverLink& operator=(const ObserverLink&) { return *this; }
    };
    ObserverLink progressObserver;
    std::string pendingRoundLine;
    std::string shoeInPlay;
};
