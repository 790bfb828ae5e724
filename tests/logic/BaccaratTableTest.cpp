/*
 * Plays whole rounds through BaccaratTable and checks the record each one leaves. A stacked shoe
 * fixes the card order, so the hands, third cards, pairs and settlement can be worked out by hand.
 * A round runs from deal, which draws and settles, to finishRound, which replaces a shoe too short
 * for another round. The last test takes the stakes out of a profile and then pays the result in,
 * which is the order the coins move in.
 */
#include "Logic/Table/BaccaratTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Support/Random.h"

namespace {

// Short names for the outcomes, to keep the expected rows readable.
struct Bet {
    using BaccaratBetType = Outcome;
    static constexpr Outcome BET_PLAYER = Outcome::Player;
    static constexpr Outcome BET_BANKER = Outcome::Banker;
    static constexpr Outcome BET_TIE = Outcome::Tie;
};

// A shoe whose next cards are the given ones (values, hearts), then `rest` twos of clubs;
// it never reshuffles, so the cards come in exactly this order.
class StackedShoe : public BaccaratDeck {
  public:
    StackedShoe(std::initializer_list<int> top, int rest) : BaccaratDeck(8) {
        // The base constructor has already filled the shoe with eight decks. The assign throws
        // those cards away and leaves the filler, which the given cards then go in front of.
        cards.assign(static_cast<std::size_t>(rest), CardObject(CardObject::SUITE_CLUBS, 2));
        // Cards are drawn from the front and each one is put at the front, so the list is walked
        // backwards. For {4, 10, 5} the 5 goes in first and the 4 last, which makes the 4 the
        // first card drawn.
        for (auto it = std::rbegin(top); it != std::rend(top); ++it)
            cards.emplace_front(CardObject::SUITE_HEARTS, *it);
    }
    // Calls Deck's draw directly and so skips the reshuffle of BaccaratDeck. That one would strike
    // at the first draw, because a shoe of about a hundred cards is under half of the eight decks
    // it was built for.
    CardObject DrawCard() override { return Deck::DrawCard(); }
};

// Writes the cards in dealing order with a P or B for the hand, so one string comparison checks
// the order, the owner and the card together.
std::string codes(const BaccaratRound& round) {
    std::string text;
    for (const DealtCard& dealt : round.cards)
        text += (text.empty() ? "" : " ") + std::string(dealt.hand == Side::Player ? "P" : "B") +
                dealt.card.getCardCode();
    return text;
}

struct DealCase {
    std::initializer_list<int> top;  // shoe order: P1 B1 P2 B2, then thirds
    const char* dealt;
    bool natural, playerDrew, bankerDrew;
    int player, banker;
    Bet::BaccaratBetType winner;
};

TEST(BaccaratTableTest, DealsAWholeRoundByTheDrawingRules) {
    // Worked through for the second case: the player has 2 + 1 = 3 and draws a 2 for 5, then the
    // banker has 2 + 2 = 4, draws a 5 and wins with 9. In the third case the player's 3 + 8 = 11
    // counts as 1 and loses to the banker's standing 3.
    const DealCase cases[] = {
        // A natural stops both hands.
        {{4, 10, 5, 7, 2, 2}, "P4H B10H P5H B7H", true, false, false, 9, 7, Bet::BET_PLAYER},
        // Player 3 draws a 2; banker 4 draws against a 2.
        {{2, 2, 14, 2, 2, 5}, "P2H B2H PAH B2H P2H B5H", false, true, true, 5, 9, Bet::BET_BANKER},
        // Player 3 draws an 8; banker 3 stands against an 8.
        {{2, 2, 14, 14, 8, 9}, "P2H B2H PAH BAH P8H", false, true, false, 1, 3, Bet::BET_BANKER},
        // Player stands on 7; banker 5 draws.
        {{3, 2, 4, 3, 2, 9}, "P3H B2H P4H B3H B2H", false, false, true, 7, 7, Bet::BET_TIE},
        // Both stand on 6 and 7.
        {{3, 3, 3, 4, 9, 9}, "P3H B3H P3H B4H", false, false, false, 6, 7, Bet::BET_BANKER},
    };
    for (const DealCase& c : cases) {
        BaccaratTable table(std::make_unique<StackedShoe>(c.top, 100));
        const BaccaratRound& round = table.deal({0, 0, 0});
        SCOPED_TRACE(c.dealt);
        EXPECT_EQ(codes(round), c.dealt);
        EXPECT_EQ(round.natural, c.natural);
        EXPECT_EQ(round.playerDrew, c.playerDrew);
        EXPECT_EQ(round.bankerDrew, c.bankerDrew);
        EXPECT_EQ(round.playerPoints, c.player);
        EXPECT_EQ(round.bankerPoints, c.banker);
        EXPECT_EQ(round.winner, c.winner);
        // The hands hold the same cards as the record.
        EXPECT_EQ(table.getPlayerHand().getCardCount() + table.getBankerHand().getCardCount(),
                  static_cast<int>(round.cards.size()));
        // Each case stacks six cards on 100 twos. A round that stops after four cards leaves 102,
        // one that uses all six leaves 100.
        EXPECT_EQ(round.cardsLeft, 100 + 6 - static_cast<int>(round.cards.size()));
    }
}

TEST(BaccaratTableTest, ThirdCardIndicesFollowTheDealingOrder) {
    BaccaratTable both(
        std::make_unique<StackedShoe>(std::initializer_list<int>{2, 2, 14, 2, 2, 5}, 10));
    // The first four cards take indices 0 to 3, so the player's third card is at 4 and the
    // banker's after it at 5.
    EXPECT_EQ(both.deal({}).playerThirdIndex(), 4);
    EXPECT_EQ(both.currentRound().bankerThirdIndex(), 5);
    BaccaratTable bankerOnly(
        std::make_unique<StackedShoe>(std::initializer_list<int>{3, 2, 4, 3, 2}, 10));
    // The player stands on 3 + 4 = 7, which gives -1 for no third card, and the banker's third
    // card moves up to index 4.
    EXPECT_EQ(bankerOnly.deal({}).playerThirdIndex(), -1);
    EXPECT_EQ(bankerOnly.currentRound().bankerThirdIndex(), 4);
}

TEST(BaccaratTableTest, PairsAreTheFirstTwoCardsOfOneRank) {
    // Player 5 5 (pair), banker K Q (no pair: ranks differ though both count 0).
    BaccaratTable table(
        std::make_unique<StackedShoe>(std::initializer_list<int>{5, 13, 5, 12, 9, 9}, 10));
    // Cards alternate between the hands, so the top 5, 13, 5, 12 gives the player 5 5 and the
    // banker K Q.
    const BaccaratRound& round = table.deal({});
    EXPECT_TRUE(round.playerPair);
    EXPECT_FALSE(round.bankerPair);
    BaccaratTable other(
        std::make_unique<StackedShoe>(std::initializer_list<int>{2, 12, 3, 12, 9, 9}, 10));
    EXPECT_FALSE(other.deal({}).playerPair);
    EXPECT_TRUE(other.currentRound().bankerPair);
}

TEST(BaccaratTableTest, SettlementIsTheRulesOnTheRoundsStakes) {
    BaccaratTable table(
        std::make_unique<StackedShoe>(std::initializer_list<int>{3, 3, 3, 4, 9, 9}, 10));
    // The player stands on 6 and the banker on 7. The Banker stake is above the 32-bit range, so a
    // narrower type anywhere between the stake and the credit would show in the sums below.
    const BaccaratRound& round = table.deal({1000, 3000000000LL, 10});
    ASSERT_EQ(round.winner, Bet::BET_BANKER);
    EXPECT_EQ(round.totalStake(), 3000001010LL);
    EXPECT_EQ(round.settlement.credit, 3000000000LL + 2850000000LL);
    EXPECT_EQ(round.settlement.lost, 1010);
}

TEST(BaccaratTableTest, ALowShoeIsReplacedWhenTheRoundEnds) {
    // Eight cards: a six-card round leaves two, too few for another round.
    BaccaratTable table(
        std::make_unique<StackedShoe>(std::initializer_list<int>{2, 2, 14, 2, 2, 5}, 2));
    const Shoe* first = &table.getShoe();
    table.deal({});
    // Dealing leaves the same shoe in place even though it is now too short. The change waits for
    // finishRound, so the cards of the round can still be shown against the shoe they came from.
    EXPECT_EQ(&table.getShoe(), first);
    EXPECT_EQ(table.getShoeRoundCount(), 1);
    // True reports that the shoe was replaced. The count of rounds in the shoe starts again at 0
    // and the shoe count goes up, but the list of rounds keeps its entry across the change.
    EXPECT_TRUE(table.finishRound());
    EXPECT_NE(&table.getShoe(), first);
    EXPECT_EQ(table.getShoe().getCardsCount(), 416);
    EXPECT_EQ(table.getShoeRoundCount(), 0);
    EXPECT_EQ(table.getShoeCount(), 2);
    EXPECT_EQ(table.getRounds().size(), 1u);

    // A shoe that cannot play at all is replaced before the deal.
    table.setShoe(std::make_unique<StackedShoe>(std::initializer_list<int>{}, 3));
    // Three cards are fewer than the six a round may need, so the new shoe comes before the first
    // card and the round's cards are missing from a full 416. With that many left, finishRound
    // then has nothing to replace.
    table.deal({});
    EXPECT_EQ(table.getShoe().getCardsCount(),
              416 - static_cast<int>(table.currentRound().cards.size()));
    EXPECT_FALSE(table.finishRound());
}

TEST(BaccaratTableTest, TheMidShoeReshuffleIsMarkedOnItsRound) {
    // A fixed seed makes the run repeatable, as the number of cards in each round depends on the
    // shuffle.
    baccarat::seedRandomSource(7);
    BaccaratTable table;
    int marked = 0;
    // Plays the first shoe to its end, because the count changes only when finishRound replaces
    // it. A shoe reshuffles once, at its half, so exactly one round may carry the mark.
    while (table.getShoeCount() == 1) {
        if (table.deal({}).shoeReshuffled) ++marked;
        table.finishRound();
    }
    // The random source is shared by the whole program, so it is reset here and not left seeded
    // for later tests.
    baccarat::setRandomSource(nullptr);
    EXPECT_EQ(marked, 1);
}

TEST(BaccaratTableTest, TheTwoMomentsMoveCoinsAndExperienceByTheProfilesRules) {
    PlayerProfile profile;
    profile.setDefaults();
    profile.setLongValue("UserCoins", 100000);
    BaccaratTable table(
        std::make_unique<StackedShoe>(std::initializer_list<int>{3, 3, 3, 4, 9, 9}, 10));
    const BaccaratRound& round = table.deal({0, 10000, 0});

    // The first moment takes the whole stake, and experience is earned on the amount staked. The
    // bonus is read from the result and not assumed to be zero, so the check holds whether or not
    // one is granted.
    const RoundProgression out = BaccaratTable::stakeProgression(profile, round);
    EXPECT_EQ(out.coins, -10000 + out.bonus);
    EXPECT_EQ(out.experience, profile.getExperienceForCoins(10000));
    // Applied before the settlement is computed, since that call reads the profile and must see it
    // with the stake already taken.
    profile.applyProgression(out);
    EXPECT_EQ(profile.getCoins(), 90000 + out.bonus);

    const RoundProgression in = BaccaratTable::settlementProgression(profile, round);
    // The coins are the full credit, 10000 of stake plus 9500 won, but experience counts the 9500
    // alone. The stake has already earned its share at the first moment.
    EXPECT_EQ(in.coins, 19500 + in.bonus);
    EXPECT_EQ(in.experience, profile.getExperienceForCoins(9500));
    profile.applyProgression(in);
    EXPECT_EQ(profile.getCoins(), 109500 + out.bonus + in.bonus);
}

}  // namespace
