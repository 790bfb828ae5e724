#include "Logic/Stats/PlayerStats.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileKeys.h"

namespace PlayerStats {

namespace {

constexpr std::size_t LAST_SHOWN = 50;
constexpr int NET_ROUNDS = 100;

int64_t clampedAdd(int64_t a, int64_t b) {
    if (b > 0 && a > std::numeric_limits<int64_t>::max() - b)
        return std::numeric_limits<int64_t>::max();
    if (b < 0 && a < std::numeric_limits<int64_t>::min() - b)
        return std::numeric_limits<int64_t>::min();
    return a + b;
}

template <class T>
bool number(const std::string& text, T& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

std::vector<std::string> cards(const std::string& text) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from <= text.size() && !text.empty()) {
        const std::size_t comma = text.find(',', from);
        out.push_back(
            text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return out;
}

}  // namespace

int64_t recordNet(const RoundRecord& round) {
    // The line's credit may hold a level-up bonus; the rules give what the stakes alone made.
    return roundNet(round.stakes, BaccaratRules::settleBets(round.winner, round.stakes).credit);
}

int64_t roundNet(const BaccaratRules::Stakes& stakes, int64_t credit) {
    int64_t staked = 0;
    for (int64_t stake : stakes) staked = clampedAdd(staked, std::max<int64_t>(0, stake));
    return clampedAdd(credit, -staked);
}

void recordRound(PlayerProfile& profile, const BaccaratRules::Stakes& stakes, int64_t credit,
                 uint32_t now) {
    using namespace ProfileKeys;
    if (!profile.getEntries().count(STATS_ROUNDS)) {
        profile.setUIntValue(STATS_SINCE, now);
        for (const char* key : {STATS_ROUNDS, STATS_LOST, STATS_PUSHED})
            profile.setUIntValue(key, 0);
        profile.setLongValue(STATS_NET, 0);
    }
    auto bump = [&profile](const char* key) {
        const uint32_t count = profile.getUIntValue(key, 0);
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

bool parseRecord(const std::string& line, RoundRecord& record) {
    const auto fields = RoundLedger::parseLine(line);
    if (!fields) return false;
    int found = 0;
    for (const auto& [key, value] : *fields) {
        bool ok = true;
        if (key == "round") {
            ok = number(value, record.round);
        } else if (key == "theme") {
            record.theme = value;
        } else if (key == "before") {
            ok = number(value, record.balanceBefore);
        } else if (key == "stake_player") {
            ok = number(value, record.stakes[BaccaratBetTypes::BET_PLAYER]);
            found += ok;
        } else if (key == "stake_banker") {
            ok = number(value, record.stakes[BaccaratBetTypes::BET_BANKER]);
            found += ok;
        } else if (key == "stake_tie") {
            ok = number(value, record.stakes[BaccaratBetTypes::BET_TIE]);
            found += ok;
        } else if (key == "deal_bonus") {
            ok = number(value, record.dealBonus);
        } else if (key == "player") {
            record.playerCards = cards(value);
        } else if (key == "banker") {
            record.bankerCards = cards(value);
        } else if (key == "winner") {
            bool known = false;
            for (auto type : {BaccaratBetTypes::BET_PLAYER, BaccaratBetTypes::BET_BANKER,
                              BaccaratBetTypes::BET_TIE})
                if (value == RoundLedger::winnerName(type)) {
                    record.winner = type;
                    known = true;
                }
            ok = known;
            found += ok;
        } else if (key == "credit") {
            ok = number(value, record.credit);
            found += ok;
        } else if (key == "after") {
            ok = number(value, record.balanceAfter);
        } else if (key == "level") {
            ok = number(value, record.levelAfter);
        } else if (key == "shoe") {
            ok = number(value, record.shoe);
        } else if (key == "commitment") {
            record.commitment = value;
        }
        if (!ok) return false;
    }
    // The fields the figures read: the three stakes, the winner and the credit.
    return found == 5;
}

RecentRounds readRecent(std::string_view text) {
    RecentRounds recent;
    // Newest first: from the file's end back to its start.
    std::vector<RoundRecord> newestFirst;
    std::size_t end = text.size();
    while (end > 0) {
        std::size_t start = text.rfind('\n', end - 1);
        start = start == std::string_view::npos ? 0 : start + 1;
        std::string line(text.substr(start, end - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        RoundRecord record;
        if (!line.empty() && parseRecord(line, record)) newestFirst.push_back(std::move(record));
        if (start == 0) break;
        end = start - 1;
    }
    recent.counted = static_cast<int>(newestFirst.size());
    for (std::size_t i = 0; i < newestFirst.size() && i < LAST_SHOWN; ++i)
        recent.last.push_back(newestFirst[i]);
    int playerRun = 0, bankerRun = 0;
    for (std::size_t i = 0; i < newestFirst.size(); ++i) {
        const RoundRecord& round = newestFirst[i];
        if (recent.netRounds < NET_ROUNDS) {
            recent.netLast100 = clampedAdd(recent.netLast100, recordNet(round));
            ++recent.netRounds;
        }
        if (round.stakes[BaccaratBetTypes::BET_PLAYER] > 0) {
            ++recent.playerStaked;
            recent.playerWon += round.winner == BaccaratBetTypes::BET_PLAYER;
        }
        if (round.stakes[BaccaratBetTypes::BET_BANKER] > 0) {
            ++recent.bankerStaked;
            recent.bankerWon += round.winner == BaccaratBetTypes::BET_BANKER;
        }
        // A tie breaks neither streak, as on the big road.
        if (round.winner == BaccaratBetTypes::BET_PLAYER) {
            ++playerRun;
            bankerRun = 0;
        } else if (round.winner == BaccaratBetTypes::BET_BANKER) {
            ++bankerRun;
            playerRun = 0;
        }
        recent.longestPlayerStreak = std::max(recent.longestPlayerStreak, playerRun);
        recent.longestBankerStreak = std::max(recent.longestBankerStreak, bankerRun);
    }
    return recent;
}

}  // namespace PlayerStats
