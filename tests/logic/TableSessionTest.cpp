// A whole round's effect on the player without any view: the stakes charged and the round
// kept for the file at the deal, the settlement with its level-up and its ledger line, and
// the round counter that asks for a rating and shows an interstitial.
#include "Logic/Table/TableSession.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Host/GameContext.h"
#include "Logic/Cards/BaccaratDeck.h"
#include "TestSupport.h"
#include "hostsupport/RecordingHost.h"

namespace {

// The given cards on top, in dealing order, then twos of clubs; it never reshuffles.
class TopOfShoe : public BaccaratDeck {
  public:
    // The assignment replaces the eight decks the base constructor made. The top cards are pushed
    // in reverse because each push goes in front of the last: for 4H 6S 4D 10C, 10C is pushed
    // first and 4H last, which leaves 4H to be drawn first.
    explicit TopOfShoe(const std::vector<CardObject>& top) : BaccaratDeck(8) {
        cards.assign(300, CardObject(CardObject::SUITE_CLUBS, 2));
        for (auto it = top.rbegin(); it != top.rend(); ++it) cards.push_front(*it);
    }
    // Goes past BaccaratDeck to the plain Deck draw, since a reshuffle would lose the laid order.
    CardObject DrawCard() override { return Deck::DrawCard(); }
};

// Holds the player, ledger and counter that a test's sessions work on. The hooks and the ledger
// sink capture this fixture, so tests read their effects straight from its members.
class TableSessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // This guard ends with SetUp, so the fixed seed covers the profile's defaults but not the
        // test body.
        testsupport::SeededRandom seeded(3);
        profile.setDefaults();
        previous = GameContext::makeCurrent(&game);
        ledger.setSink(
            [this](const RoundRecord& r) { lines.push_back(RoundLedger::formatLine(r)); });
    }
    // Puts the earlier context back before the game member is destroyed, so the current context
    // never points at a dead object.
    void TearDown() override { GameContext::makeCurrent(previous); }

    TableSession::Hooks hooks() {
        TableSession::Hooks h;
        h.roundsCounted = [this] { return counted; };
        h.setRoundsCounted = [this](int32_t n) { counted = n; };
        h.save = [this] { ++saves; };
        // Records the level as it stands at the moment of the call, which lets a test prove that
        // the hook runs before the level changes.
        h.beforeLevelUp = [this] { levelsSeenBefore.push_back(profile.getLevel()); };
        return h;
    }

    // Player 4H 4D (a natural 8 and a pair) against Banker 6S 10C.
    void layPlayerPairNatural(BaccaratTable& table) {
        // Cards go Player, Banker, Player, Banker: the Player has 4 + 4 = 8 and the Banker 6 + 0 =
        // 6. The natural ends the round, so none of the filler twos is dealt.
        table.setShoe(std::make_unique<TopOfShoe>(std::vector<CardObject>{
            CardObject(CardObject::SUITE_HEARTS, 4), CardObject(CardObject::SUITE_SPADES, 6),
            CardObject(CardObject::SUITE_DIAMONDS, 4), CardObject(CardObject::SUITE_CLUBS, 10)}));
    }

    PlayerProfile profile;
    RecordingHost* host = new RecordingHost;  // owned by the context
    // Has to stay below host, because members are initialised in declaration order and this one
    // takes that pointer.
    GameContext game{std::unique_ptr<HostServices>(host)};
    GameContext* previous = nullptr;
    RoundLedger ledger;
    std::vector<std::string> lines;
    std::vector<int> levelsSeenBefore;
    int32_t counted = 0;
    int saves = 0;
};

TEST_F(TableSessionTest, ARoundWithAPairWinAndALevelUpLeavesItsLedgerLine) {
    // 15 experience for 1,500 staked keeps level 1; the settlement's 33 reach level 2.
    profile.setUIntValue("UserExperience", 109);
    TableSession session(profile, ledger, hooks());
    BaccaratTable table;
    layPlayerPairNatural(table);

    // Stakes go in the order Player, Banker, Tie, Player pair, Banker pair, here 1,500 in all.
    const TableSession::DealEffects dealt =
        session.deal(table, {500, 0, 0, 500, 500}, TableRules::NoCommission, "city1");
    EXPECT_FALSE(dealt.levelUp.reached);
    EXPECT_EQ(profile.getCoins(), 1000000 - 1500);
    EXPECT_EQ(profile.getExperience(), 124u);
    ASSERT_TRUE(profile.getPendingRound().has_value()) << "the file keeps the round";
    // The result is already known at the deal: 500 on the Player returns 1,000 and 500 on the
    // Player pair returns 6,000, stakes included. The Banker pair loses. No coins are credited
    // until settle.
    EXPECT_EQ(profile.getPendingRound()->credit, 1000 + 6000);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(lines.empty());

    const TableSession::SettlementEffects settled = session.settle(table);
    EXPECT_TRUE(settled.levelUp.reached);
    EXPECT_EQ(settled.levelUp.bonus, 20000);
    EXPECT_EQ(levelsSeenBefore, std::vector<int>{1}) << "told before the level is reached";
    // The level-up bonus is part of the credit, so the balance ends at 1,000,000 - 1,500 + 27,000
    // = 1,025,500, the "after" figure in the ledger line.
    EXPECT_EQ(settled.credit, 1000 + 6000 + 20000);
    EXPECT_FALSE(settled.showInterstitial);
    EXPECT_FALSE(settled.askForRating);
    EXPECT_FALSE(settled.shoeRevealed);
    EXPECT_EQ(profile.getLevel(), 2);
    EXPECT_EQ(profile.getCoins(), 1000000 - 1500 + 27000);
    EXPECT_FALSE(profile.getPendingRound().has_value());
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(counted, 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0],
              "round=1 theme=city1 before=1000000 stake_player=500 stake_banker=0 stake_tie=0 "
              "stake_player_pair=500 stake_banker_pair=500 deal_bonus=0 player=4H,4D "
              "banker=6S,10C winner=player credit=27000 after=1025500 level=2 shoe=0 "
              "commitment=- rules=no_commission");
}

TEST_F(TableSessionTest, TheRoundCounterAsksForARatingOnceAndShowsAnInterstitial) {
    struct Case {
        int32_t countedBefore;
        int64_t rateFlag;
        bool rating, interstitial;
        int32_t countedAfter;
    };
    // The counter goes up by one at settlement and is then tested. From 4 it becomes 5 and asks if
    // the flag is 0; from 7 it becomes 8, shows the interstitial and starts again at 0.
    const Case cases[] = {
        {4, 0, true, false, 5},   // the fifth round asks once
        {4, 1, false, false, 5},  // already asked
        {7, 0, false, true, 0},   // every eighth round
        {0, 0, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.countedBefore);
        // Only the counter and the flag are set afresh. Coins and experience carry over between
        // cases, so the checks below keep to the counter's effects.
        counted = c.countedBefore;
        profile.setShowRateWhenSpinning(TableSession::RATE_GAME_INDEX, c.rateFlag);
        TableSession session(profile, ledger, hooks());
        BaccaratTable table;
        layPlayerPairNatural(table);
        // The Banker stake loses to the Player's 8, so the rating question does not depend on a
        // win.
        session.deal(table, {0, 1000, 0, 0, 0}, TableRules::Standard, "city2");
        const TableSession::SettlementEffects settled = session.settle(table);
        EXPECT_EQ(settled.askForRating, c.rating);
        EXPECT_EQ(settled.showInterstitial, c.interstitial);
        EXPECT_EQ(counted, c.countedAfter);
        // Asking sets the flag to 1, which is what stops a second question; otherwise the flag
        // keeps its value.
        EXPECT_EQ(profile.getShowRateWhenSpinning(TableSession::RATE_GAME_INDEX),
                  c.rating ? 1 : c.rateFlag);
    }
}

}  // namespace
