/*
 * Keeps a player's lifetime figures in the profile and works out recent form from ledger text.
 * recordRound adds one settled round to the stored counters, and totalsOf reads the same keys
 * back. readRecent stands apart from the profile: it parses the text from its end, settles the
 * newest rounds again from their cards and stakes, and gathers streaks and win counts in the same
 * pass. Sums of money go through clampedAdd, so they stop at the int64_t limits.
 */
#include "Logic/Stats/PlayerStats.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "Logic/Cards/CardObject.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileKeys.h"

namespace PlayerStats {

namespace {

constexpr std::size_t LAST_SHOWN = 50;
constexpr int NET_ROUNDS = 100;

// Compares against the limit less b before adding, because signed overflow is undefined behaviour;
// a sum out of range sticks at the nearer limit.
int64_t clampedAdd(int64_t a, int64_t b) {
    if (b > 0 && a > std::numeric_limits<int64_t>::max() - b)
        return std::numeric_limits<int64_t>::max();
    if (b < 0 && a < std::numeric_limits<int64_t>::min() - b)
        return std::numeric_limits<int64_t>::min();
    return a + b;
}

// What the rules read of a kept round, from its cards.
BaccaratRules::RoundFacts factsOf(const RoundRecord& round) {
    BaccaratRules::RoundFacts facts;
    facts.winner = round.winner;
    std::vector<CardObject> player, banker;
    for (const std::string& code : round.playerCards)
        if (const auto card = CardObject::fromCode(code)) player.push_back(*card);
    for (const std::string& code : round.bankerCards)
        if (const auto card = CardObject::fromCode(code)) banker.push_back(*card);
    facts.playerPoints = BaccaratRules::handPoints(player);
    facts.bankerPoints = BaccaratRules::handPoints(banker);
    facts.playerPair = player.size() >= 2 && BaccaratRules::isPair(player[0], player[1]);
    facts.bankerPair = banker.size() >= 2 && BaccaratRules::isPair(banker[0], banker[1]);
    return facts;
}

}  // namespace

int64_t recordNet(const RoundRecord& round) {
    // The line's credit may hold a level-up bonus; the rules give what the stakes alone made.
    return roundNet(round.stakes,
                    BaccaratRules::settleBets(factsOf(round), round.rules, round.stakes).credit);
}

// credit is what the round paid back, stakes included: 100 staked and 200 credited is a net of
// 100, 100 credited is 0, and nothing credited is -100. Negative stakes count as 0, so staked is
// never negative and -staked cannot overflow.
int64_t roundNet(const BaccaratRules::Stakes& stakes, int64_t credit) {
    int64_t staked = 0;
    for (int64_t stake : stakes) staked = clampedAdd(staked, std::max<int64_t>(0, stake));
    return clampedAdd(credit, -staked);
}

void recordRound(PlayerProfile& profile, const BaccaratRules::Stakes& stakes, int64_t credit,
                 uint32_t now) {
    using namespace ProfileKeys;
    // A missing STATS_ROUNDS marks the first round recorded here. WON_COUNTER and MAX_WIN are not
    // reset, so values they already hold carry on.
    if (!profile.getEntries().count(STATS_ROUNDS)) {
        profile.setUIntValue(STATS_SINCE, now);
        for (const char* key : {STATS_ROUNDS, STATS_LOST, STATS_PUSHED})
            profile.setUIntValue(key, 0);
        profile.setLongValue(STATS_NET, 0);
    }
    auto bump = [&profile](const char* key) {
        const uint32_t count = profile.getUIntValue(key, 0);
        // Stops at the largest value instead of wrapping round to 0.
        if (count < std::numeric_limits<uint32_t>::max()) profile.setUIntValue(key, count + 1);
    };
    bump(STATS_ROUNDS);
    const int64_t net = roundNet(stakes, credit);
    if (net > 0)
        bump(WON_COUNTER);
    else if (net < 0)
        bump(STATS_LOST);
    else
        bump(STATS_PUSHED);
    profile.setLongValue(STATS_NET, clampedAdd(profile.getLongValue(STATS_NET, 0), net));
    if (net > profile.getLongValue(MAX_WIN, 0)) profile.setLongValue(MAX_WIN, net);
}

Totals totalsOf(const PlayerProfile& profile) {
    using namespace ProfileKeys;
    Totals totals;
    totals.rounds = profile.getUIntValue(STATS_ROUNDS, 0);
    totals.won = profile.getUIntValue(WON_COUNTER, 0);
    totals.lost = profile.getUIntValue(STATS_LOST, 0);
    totals.pushed = profile.getUIntValue(STATS_PUSHED, 0);
    totals.net = profile.getLongValue(STATS_NET, 0);
    totals.biggestWin = profile.getLongValue(MAX_WIN, 0);
    totals.since = profile.getUIntValue(STATS_SINCE, 0);
    return totals;
}

RecentRounds readRecent(std::string_view text) {
    RecentRounds recent;
    // Newest first: from the file's end back to its start.
    std::vector<RoundRecord> newestFirst;
    // end is one past the current line. For "a\nb\n" it goes 4, 3, 1: an empty line, then "b",
    // then "a", where start is 0 and the loop stops.
    std::size_t end = text.size();
    while (end > 0) {
        std::size_t start = text.rfind('\n', end - 1);
        start = start == std::string_view::npos ? 0 : start + 1;
        std::string line(text.substr(start, end - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty())
            if (std::optional<RoundRecord> record = RoundLedger::parseRecord(line))
                newestFirst.push_back(std::move(*record));
        if (start == 0) break;
        end = start - 1;
    }
    recent.counted = static_cast<int>(newestFirst.size());
    for (std::size_t i = 0; i < newestFirst.size() && i < LAST_SHOWN; ++i)
        recent.last.push_back(newestFirst[i]);
    // Walking backwards in time does not change the length of a run, so the longest streaks come
    // out the same.
    int playerRun = 0, bankerRun = 0;
    for (std::size_t i = 0; i < newestFirst.size(); ++i) {
        const RoundRecord& round = newestFirst[i];
        // The net covers the newest 100 rounds at most, while the stake counts and streaks below
        // take in every parsed round.
        if (recent.netRounds < NET_ROUNDS) {
            recent.netLast100 = clampedAdd(recent.netLast100, recordNet(round));
            ++recent.netRounds;
        }
        if (round.stakes[BetAreas::BET_PLAYER] > 0) {
            ++recent.playerStaked;
            // The comparison adds 1 or 0; a tied round with this stake counts as staked but not
            // won.
            recent.playerWon += round.winner == Outcome::Player;
        }
        if (round.stakes[BetAreas::BET_BANKER] > 0) {
            ++recent.bankerStaked;
            recent.bankerWon += round.winner == Outcome::Banker;
        }
        // A tie breaks neither streak, as on the big road.
        if (round.winner == Outcome::Player) {
            ++playerRun;
            bankerRun = 0;
        } else if (round.winner == Outcome::Banker) {
            ++bankerRun;
            playerRun = 0;
        }
        recent.longestPlayerStreak = std::max(recent.longestPlayerStreak, playerRun);
        recent.longestBankerStreak = std::max(recent.longestBankerStreak, bankerRun);
    }
    return recent;
}

}  // namespace PlayerStats
