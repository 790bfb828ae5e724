// The player's own figures: all-time totals kept in the profile (rounds, won / lost / pushed by
// the round's net, the biggest win and the net of every round), and the recent ones read from
// the rounds file (ledger lines, newest last): net over the last 100 rounds, how often Player
// and Banker won when staked on, the longest Banker and Player streaks and the last 50 rounds.
//
//   PlayerStats::recordRound(profile, round.stakes, round.settlement.credit, now);
//   const RecentRounds recent = PlayerStats::readRecent(fileText);
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Logic/Table/BaccaratRules.h"
#include "Logic/Table/RoundLedger.h"

class PlayerProfile;

namespace PlayerStats {

// A round's net: what the rules paid back less what was staked (level-up bonuses aside).
int64_t roundNet(const BaccaratRules::Stakes& stakes, int64_t credit);
// The net of a ledger line's round, from its stakes and cards under the rules it names.
int64_t recordNet(const RoundRecord& round);

// Adds one settled round to the profile's totals. A profile that has none yet (a new player's,
// or one made before the totals were kept) starts them at 0 and notes `now` (seconds since
// 1970) as the day they count from.
void recordRound(PlayerProfile& profile, const BaccaratRules::Stakes& stakes, int64_t credit,
                 uint32_t now);

struct Totals {
    uint32_t rounds = 0;
    uint32_t won = 0;
    uint32_t lost = 0;
    uint32_t pushed = 0;
    int64_t net = 0;
    int64_t biggestWin = 0;
    uint32_t since = 0;  // when the totals started (0: no round yet)
};
Totals totalsOf(const PlayerProfile& profile);

struct RecentRounds {
    std::vector<RoundRecord> last;  // up to 50, newest first
    int counted = 0;                // rounds the figures below read (up to the file's whole)
    int64_t netLast100 = 0;
    int netRounds = 0;  // how many rounds netLast100 sums (up to 100)
    int playerStaked = 0, playerWon = 0;
    int bankerStaked = 0, bankerWon = 0;
    int longestPlayerStreak = 0, longestBankerStreak = 0;
};
// Reads the rounds file's text from its end; lines that do not parse are skipped.
RecentRounds readRecent(std::string_view fileText);

}  // namespace PlayerStats
