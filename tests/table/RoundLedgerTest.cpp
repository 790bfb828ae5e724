// The ledger line: its fields, in their fixed order, read back by key.
#include <gtest/gtest.h>

#include "Logic/Table/RoundLedger.h"

namespace {

TEST(RoundLedgerTest, LineHoldsEveryFieldInOrder) {
    RoundRecord r;
    r.round = 3;
    r.theme = "city2";
    r.balanceBefore = 1000000;
    // The five stakes run Player, Banker, Tie, Player pair, Banker pair, as the stake_ fields of
    // the expected line show, so 500 here comes out as stake_tie.
    r.stakes = {1000, 0, 500, 200, 0};
    r.dealBonus = 20000;
    r.playerCards = {"7C", "KD"};
    r.bankerCards = {"6S", "10H", "2D"};
    r.winner = Outcome::Player;
    r.credit = 2000;
    // Worked from the values above: 1,000,000 less 1,700 staked, plus the 20,000 deal bonus, plus
    // the 2,000 credit, is 1,020,300.
    r.balanceAfter = 1020300;
    r.levelAfter = 2;
    r.shoe = 17;
    r.commitment = std::string(64, 'a');
    const std::string line = RoundLedger::formatLine(r);
    EXPECT_EQ(line,
              "round=3 theme=city2 before=1000000 stake_player=1000 stake_banker=0 stake_tie=500 "
              "stake_player_pair=200 stake_banker_pair=0 deal_bonus=20000 player=7C,KD "
              "banker=6S,10H,2D winner=player credit=2000 after=1020300 level=2 shoe=17 "
              "commitment=" +
                  std::string(64, 'a') + " rules=standard");
    const auto fields = RoundLedger::parseLine(line);
    ASSERT_TRUE(fields.has_value());
    // The five stakes count as a field each, which puts level at index 14 and shoe at 15; a field
    // added or moved ahead of them shifts these indexes.
    ASSERT_EQ(fields->size(), 18u);
    EXPECT_EQ((*fields)[0], (std::pair<std::string, std::string>{"round", "3"}));
    EXPECT_EQ((*fields)[14], (std::pair<std::string, std::string>{"level", "2"}));
    EXPECT_EQ((*fields)[15], (std::pair<std::string, std::string>{"shoe", "17"}));
    // Left unset, the rules were written as standard; they are the last field, so back() finds
    // them.
    r.rules = TableRules::NoCommission;
    EXPECT_EQ(RoundLedger::parseLine(RoundLedger::formatLine(r))->back(),
              (std::pair<std::string, std::string>{"rules", "no_commission"}));
    EXPECT_EQ(r.balanceAfter, r.balanceBefore - r.totalStake() + r.dealBonus + r.credit);
}

TEST(RoundLedgerTest, OddThemeNamesStayOneWordAndBadLinesAreRefused) {
    RoundRecord r;
    // A space parts the fields and an equals sign parts key from value, so each is written as an
    // underscore to keep the line readable by parseLine.
    r.theme = "my city=1";
    r.winner = Outcome::Tie;
    const std::string line = RoundLedger::formatLine(r);
    EXPECT_NE(line.find("theme=my_city_1 "), std::string::npos) << line;
    EXPECT_NE(line.find("winner=tie"), std::string::npos);
    EXPECT_NE(line.find("player=- banker=-"), std::string::npos);
    // A shoe laid by hand has no commitment; the line still has one word per field.
    EXPECT_NE(line.find(" shoe=0 commitment=-"), std::string::npos) << line;
    EXPECT_TRUE(RoundLedger::parseLine(line).has_value());
    // One word without an equals sign spoils the whole line, even after a good field; an empty key
    // does the same.
    EXPECT_FALSE(RoundLedger::parseLine("round=1 oops").has_value());
    EXPECT_FALSE(RoundLedger::parseLine("=1").has_value());
}

TEST(RoundLedgerTest, RecordNumbersRoundsAndReachesTheSink) {
    RoundLedger ledger;
    std::vector<int> seen;
    ledger.setSink([&seen](const RoundRecord& r) { seen.push_back(r.round); });
    // Both records go in alike; the numbers 1 and 2 that the sink sees are given by the ledger
    // itself.
    ledger.record({});
    ledger.record({});
    ledger.setSink(nullptr);
    ledger.record({});  // counted, written nowhere
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(ledger.getRoundCount(), 3);
    ledger.resetCount();
    EXPECT_EQ(ledger.getRoundCount(), 0);
}

}  // namespace
