#include "Logic/Table/RoundsFile.h"

#include "Logic/Profile/PlayerProfile.h"

namespace {

// Two lines of the same round: a line written just before the game stopped, whose profile
// still held the round as pending.
bool sameRound(const RoundRecord& a, const RoundRecord& b) {
    return a.shoe == b.shoe && a.commitment == b.commitment && a.balanceBefore == b.balanceBefore &&
           a.playerCards == b.playerCards && a.bankerCards == b.bankerCards;
}

}  // namespace

bool keepSettledRound(RoundLedger& ledger, const std::string& roundsPath,
                      const std::string& pendingLine, int64_t credit,
                      const PlayerProfile& profile) {
    std::optional<RoundRecord> record = RoundLedger::parseRecord(pendingLine);
    if (!record) return false;
    record->credit = credit;
    record->balanceAfter = profile.getCoins();
    record->levelAfter = profile.getLevel();
    const std::string line = ledger.record(*record);
    const AppendedFile rounds = roundsFile(roundsPath);
    if (const auto last = rounds.lastLines(1); last && !last->empty())
        if (const auto written = RoundLedger::parseRecord(last->back());
            written && sameRound(*written, *record))
            return true;
    return rounds.append(line);
}
