/*
 * Completes the stored line of a round dealt in an earlier run, and rebuilds a shoe's rounds from
 * ledger lines. Both paths read through RoundLedger::parseRecord. keepSettledRound takes the
 * balance and level from the profile as it stands, so the credit must have been applied before the
 * call; keptRoundsOf opens no file and keeps the order of the lines it is given.
 */
#include "Logic/Table/RoundsFile.h"

#include "Logic/Cards/CardObject.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Table/BaccaratTable.h"

namespace {

// Two lines of the same round: a line written just before the game stopped, whose profile
// still held the round as pending.
bool sameRound(const RoundRecord& a, const RoundRecord& b) {
    // The round number is left out because the ledger assigns it afresh: the same round may stand
    // in the file as round=41 and come back as round=1. The fields compared are fixed at the deal.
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
    // The counter and the sink get the round even when the file already holds it; the check below
    // holds back just the append.
    const std::string line = ledger.record(*record);
    const AppendedFile rounds = roundsFile(roundsPath);
    if (const auto last = rounds.lastLines(1); last && !last->empty())
        if (const auto written = RoundLedger::parseRecord(last->back());
            written && sameRound(*written, *record))
            return true;
    return rounds.append(line);
}

std::vector<BaccaratRound> keptRoundsOf(const std::vector<std::string>& lines,
                                        const std::string& commitment, uint64_t shoe) {
    std::vector<BaccaratRound> rounds;
    // Cards in the rounds accepted so far: after a first round of 5 cards the next has firstCard
    // 6. A skipped line adds nothing.
    int dealt = 0;
    for (const std::string& line : lines) {
        const std::optional<RoundRecord> record = RoundLedger::parseRecord(line);
        if (!record || record->commitment != commitment) continue;
        BaccaratRound round;
        std::vector<CardObject> player, banker;
        bool readable = record->playerCards.size() >= 2 && record->bankerCards.size() >= 2;
        for (const std::string& code : record->playerCards)
            if (const auto card = CardObject::fromCode(code)) player.push_back(*card);
        for (const std::string& code : record->bankerCards)
            if (const auto card = CardObject::fromCode(code)) banker.push_back(*card);
        // A code that cannot be read is not pushed, so a hand shorter than its list of codes gives
        // it away. The minimum of two cards also protects the pair checks below, which index cards
        // 0 and 1.
        readable = readable && player.size() == record->playerCards.size() &&
                   banker.size() == record->bankerCards.size() && player.size() <= 3 &&
                   banker.size() <= 3;
        if (!readable) continue;
        // Dealing order: Player 1, Banker 1, Player 2, Banker 2, then the thirds.
        for (std::size_t i = 0; i < 3; ++i) {
            if (i < player.size()) round.cards.push_back({player[i], Side::Player});
            if (i < banker.size()) round.cards.push_back({banker[i], Side::Banker});
        }
        // Points and pairs are worked out again from the cards, while the winner and credit are
        // taken as the line states them.
        round.playerPoints = BaccaratRules::handPoints(player);
        round.bankerPoints = BaccaratRules::handPoints(banker);
        round.winner = record->winner;
        round.rules = record->rules;
        round.playerPair = BaccaratRules::isPair(player[0], player[1]);
        round.bankerPair = BaccaratRules::isPair(banker[0], banker[1]);
        round.stakes = record->stakes;
        round.settlement.credit = record->credit;
        round.shoeNumber = shoe;
        round.firstCard = dealt + 1;
        dealt += static_cast<int>(round.cards.size());
        rounds.push_back(std::move(round));
    }
    return rounds;
}
