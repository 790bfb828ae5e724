// The ledger of finished rounds: one line per round for QA, support and the monkey test, so
// that a played session can be checked line by line and two replays compared byte for byte.
//
// A line is space-separated key=value fields, always in this order:
//   round=N            rounds finished in this run, from 1 (every table counts)
//   theme=cityK        the table's theme name
//   before=C           balance just before the deal was charged
//   stake_player=S     stake on the Player area (0 when empty)
//   stake_banker=S     stake on the Banker area
//   stake_tie=S        stake on the Tie area
//   stake_player_pair=S  stake on the Player Pair area
//   stake_banker_pair=S  stake on the Banker Pair area
//   deal_bonus=B       level-up bonus credited together with the stakes at the deal (0: none)
//   player=7H,KD       the Player's cards in dealing order (card codes)
//   banker=6S,10C,2D   the Banker's cards in dealing order
//   winner=W           player, banker or tie
//   credit=C           what the settlement paid back, a settlement level-up bonus included
//   after=C            balance after the settlement
//   level=L            player level after the settlement
//   shoe=N             the number of the verifiable shoe dealt from (0: a shoe laid by a test)
//   commitment=H       that shoe's commitment, shown before its first card ("-" for none)
//   rules=R            standard or no_commission: how the round was paid
// For every line: after = before - (all stakes) + deal_bonus + credit. Readers take fields
// by key; a line of an older file without the pair stakes or the rules means 0 and standard.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Logic/Table/BaccaratRules.h"

struct RoundRecord {
    int round = 0;
    std::string theme;
    int64_t balanceBefore = 0;
    BaccaratRules::Stakes stakes{};  // by area
    int64_t dealBonus = 0;
    std::vector<std::string> playerCards;
    std::vector<std::string> bankerCards;
    Outcome winner = Outcome::Tie;
    int64_t credit = 0;
    int64_t balanceAfter = 0;
    uint32_t levelAfter = 0;
    uint64_t shoe = 0;
    std::string commitment;
    TableRules rules = TableRules::Standard;

    int64_t totalStake() const { return BaccaratRules::totalStake(stakes); }
};

class RoundLedger {
  public:
    using Sink = std::function<void(const RoundRecord&)>;

    // Where finished rounds go (the desktop's --ledger file, or a test); empty: nowhere.
    void setSink(Sink sink);
    // Numbers the record (this ledger's next round number), hands it to the sink and gives
    // its line (formatLine), the one rounds.txt keeps.
    std::string record(RoundRecord record);
    // Rounds recorded since the ledger was made (or since resetCount).
    int getRoundCount() const { return roundCount; }
    void resetCount() { roundCount = 0; }

    // The line for one record, without the line break.
    static std::string formatLine(const RoundRecord& record);
    // The fields of a line in the order they appear; nullopt when a word is not key=value.
    static std::optional<std::vector<std::pair<std::string, std::string>>> parseLine(
        const std::string& line);

    // A line read back by key (fields it does not know are skipped); nullopt when a field
    // this ledger writes is missing or unreadable.
    static std::optional<RoundRecord> parseRecord(const std::string& line);

    static const char* winnerName(Outcome winner);
    // Reads a winner's name back; false for anything else.
    static bool parseWinnerName(const std::string& text, Outcome& winner);
    // A hand's "player=" or "banker=" value as card codes ("-": none).
    static std::vector<std::string> splitCards(const std::string& value);

  private:
    Sink sink;
    int roundCount = 0;
};
