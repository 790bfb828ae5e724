/*
 * Follows cards from single values up to the eight-deck shoe. Deck keeps its cards in an ordered
 * row and draws from the front, and BaccaratDeck adds several decks, a shuffle on filling and one
 * reshuffle at the half. Shuffles take their numbers from a source that tests can seed or replace,
 * which makes card orders repeatable. Errors are printed to standard output, so some tests capture
 * it around the one call they look at.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Logic/Cards/BaccaratDeck.h"
#include "Logic/Cards/CardObject.h"
#include "Logic/Cards/Deck.h"
#include "Logic/Support/Random.h"
#include "TestSupport.h"

namespace {

// Turns the row into text from front to back, the order in which the cards would be drawn.
std::vector<std::string> codesOf(const Deck& deck) {
    std::vector<std::string> codes;
    for (const CardObject& card : deck.getCards()) codes.push_back(card.getCardCode());
    return codes;
}

TEST(CardObjectTest, CodesValuesAndTheOpenFlag) {
    struct Case {
        int suit;
        int value;
        const char* code;
        int points;
    };
    // The ten keeps its value of 10, while J, Q and K count 0 and the ace counts 1. Sums are
    // reduced modulo ten elsewhere, so the ten does no harm there.
    const Case cases[] = {
        {0, 2, "2C", 2},  {2, 10, "10H", 10}, {1, 11, "JD", 0}, {1, 12, "QD", 0},
        {0, 13, "KC", 0}, {3, 14, "AS", 1},   {3, 9, "9S", 9},  {0, 0, "0C", 0},
    };
    for (const Case& c : cases) {
        const CardObject card(c.suit, c.value);
        EXPECT_EQ(card.getCardCode(), c.code);
        EXPECT_EQ(card.BaccaratValue(), c.points) << c.code;
        EXPECT_FALSE(card.isCardOpen());
    }
    CardObject card(CardObject::SUITE_HEARTS, CardObject::VALUE_QUEEN);
    card.setCardOpen(true);
    EXPECT_TRUE(card.isCardOpen());
    EXPECT_EQ(card.getSuite(), CardObject::SUITE_HEARTS);
    EXPECT_EQ(card.getValue(), CardObject::VALUE_QUEEN);
}

TEST(CardObjectTest, TextsOutsideTheKnownRanksAndSuits) {
    EXPECT_EQ(CardObject::valueToString(CardObject::VALUE_10), "10");
    // A value above the ace gives an empty text, but one below the ranks is written as a plain
    // number. That is why the empty card with value 0 reads "0C".
    EXPECT_EQ(CardObject::valueToString(static_cast<CardObject::CardValue>(15)), "");
    EXPECT_EQ(CardObject::valueToString(static_cast<CardObject::CardValue>(-3)), "-3");
    EXPECT_EQ(CardObject::suiteToString(static_cast<CardObject::CardSuite>(4)), "");
    EXPECT_EQ(CardObject::NO_CARD.getCardCode(), "0C");
    EXPECT_EQ(CardObject::NO_CARD.BaccaratValue(), 0);
    EXPECT_FALSE(CardObject::NO_CARD.isCardOpen());
}

TEST(DeckTest, AFreshDeckIsInSuitThenRankOrder) {
    Deck deck;
    std::vector<std::string> expected;
    for (const char* suit : {"C", "D", "H", "S"})
        for (const char* rank : {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"})
            expected.push_back(std::string(rank) + suit);
    EXPECT_EQ(codesOf(deck), expected);
    EXPECT_EQ(deck.DrawCard().getCardCode(), "2C");
    EXPECT_EQ(deck.getCardsCount(), 51);
}

TEST(DeckTest, ShuffleKeepsEveryCardAndFollowsTheSeed) {
    // The seed is set before the deck is built and shuffled, and the seeded object lives until the
    // codes are taken. Each call thus starts from the same state, and equal seeds must give equal
    // orders.
    auto shuffled = [](uint64_t seed) {
        testsupport::SeededRandom seeded(seed);
        Deck deck;
        deck.Shuffle();
        return codesOf(deck);
    };
    const std::vector<std::string> once = shuffled(11);
    EXPECT_EQ(once, shuffled(11));
    EXPECT_NE(once, codesOf(Deck()));
    // Sorting removes the order and leaves only which cards are there, so the comparison fails if
    // the shuffle loses or doubles one.
    std::vector<std::string> sorted = once, ordered = codesOf(Deck());
    std::sort(sorted.begin(), sorted.end());
    std::sort(ordered.begin(), ordered.end());
    EXPECT_EQ(sorted, ordered);
}

TEST(DeckTest, DrawingFromAnEmptyDeckSaysSoAndGivesNoCard) {
    Deck deck;
    for (int n = 0; n < 52; ++n) deck.DrawCard();
    // Capturing starts only after the 52 good draws, so the text can come from nothing but the
    // 53rd. The message has no line break at its end, and the comparison is exact.
    testing::internal::CaptureStdout();
    const CardObject card = deck.DrawCard();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error: No cards in Deck!");
    EXPECT_EQ(card, CardObject::NO_CARD);
    EXPECT_EQ(deck.getCardsCount(), 0);
}

TEST(BaccaratDeckTest, AnEightDeckShoeHoldsEightOfEveryCard) {
    testsupport::SeededRandom seeded(3);
    BaccaratDeck shoe(8);
    EXPECT_EQ(shoe.getCardsCount(), 416);
    EXPECT_EQ(shoe.getDecksNumber(), 8);
    std::map<std::string, int> counts;
    for (const CardObject& card : shoe.getCards()) ++counts[card.getCardCode()];
    EXPECT_EQ(counts.size(), 52u);
    for (const auto& [code, count] : counts) EXPECT_EQ(count, 8) << code;
}

TEST(BaccaratDeckTest, AWrongDeckCountIsRefusedAndLeavesOneOrderedDeck) {
    // 0 and 9 lie just outside the accepted counts and -1 covers negative ones. The constructor
    // does not throw: the shoe stays usable with the 52 cards of a plain deck, unshuffled.
    for (int decks : {0, 9, -1}) {
        testing::internal::CaptureStdout();
        BaccaratDeck shoe(decks);
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "Error: attempt set wrong decks number in shoe");
        EXPECT_EQ(codesOf(shoe), codesOf(Deck()));
        EXPECT_EQ(shoe.getDecksNumber(), 8);
        // With eight decks assumed, 52 cards are already under half: the first draw reshuffles.
        EXPECT_FALSE(shoe.isReshuffled());
        shoe.DrawCard();
        EXPECT_TRUE(shoe.isReshuffled());
    }
}

TEST(BaccaratDeckTest, ReshufflesOnceWhenHalfTheShoeIsDealt) {
    testsupport::SeededRandom seeded(5);
    BaccaratDeck shoe(8);
    // The check comes before a card is taken. The 208th draw still sees 209 cards and leaves the
    // order alone, while the next one sees 208, half of 416.
    for (int n = 0; n < 208; ++n) shoe.DrawCard();
    EXPECT_FALSE(shoe.isReshuffled());
    const std::vector<std::string> before = codesOf(shoe);
    // The 209th draw shuffles the 208 cards left before taking the front one.
    const CardObject drawn = shoe.DrawCard();
    EXPECT_TRUE(shoe.isReshuffled());
    std::vector<std::string> after = codesOf(shoe);
    // Putting the drawn card back in front rebuilds the shoe as it stood right after the
    // reshuffle. The order must differ from before, but once both lists are sorted the same 208
    // cards must be there.
    after.insert(after.begin(), drawn.getCardCode());
    EXPECT_NE(after, before);
    std::sort(after.begin(), after.end());
    std::vector<std::string> sortedBefore = before;
    std::sort(sortedBefore.begin(), sortedBefore.end());
    EXPECT_EQ(after, sortedBefore);
    // No later draw reshuffles: the rest comes off in the order now in the shoe.
    const std::vector<std::string> rest = codesOf(shoe);
    for (const std::string& code : rest) EXPECT_EQ(shoe.DrawCard().getCardCode(), code);
}

TEST(BaccaratDeckTest, AGivenRandomSourceAnswersEveryDrawOfBothShuffles) {
    // The game's own source would fail the test if the shoe ever fell back to it.
    baccarat::setRandomSource([]() -> uint32_t {
        // ADD_FAILURE does not return from the function, unlike the fatal assertions, which cannot
        // be used in a lambda that returns a value.
        ADD_FAILURE() << "the game's random source was used";
        return 0;
    });
    // Declared before the shoe, because the shoe's source writes into it by reference, first in
    // the constructor and again at the reshuffle.
    std::vector<uint32_t> bounds;
    const auto expectPasses = [](uint32_t passes, uint32_t n) {
        // The first question, with bound 8, sets the number of passes, and the answer 0 stands for
        // 4. Each pass then asks with bounds n, n - 1 and so on down to 1. For 416 cards that is 1
        // + 4 * 416 = 1665 questions, for 208 cards 833.
        std::vector<uint32_t> expected = {8};
        for (uint32_t pass = 0; pass < passes; ++pass)
            for (uint32_t left = n; left >= 1; --left) expected.push_back(left);
        return expected;
    };
    // Answering 0 everywhere: 4 passes that each swap every card with itself.
    BaccaratDeck shoe(8, [&](uint32_t bound) {
        bounds.push_back(bound);
        return 0u;
    });
    EXPECT_EQ(bounds, expectPasses(4, 416));
    for (int n = 0; n < 208; ++n) shoe.DrawCard();
    // Emptied so that the list below holds only what the reshuffle asks.
    bounds.clear();
    // With every card swapped with itself the shoe keeps the order in which it was built. The 208
    // cards drawn are exactly four decks, so the next card is the first of the fifth, the 2 of
    // clubs.
    EXPECT_EQ(shoe.DrawCard(), CardObject(CardObject::SUITE_CLUBS, CardObject::VALUE_2));
    EXPECT_EQ(bounds, expectPasses(4, 208));
    baccarat::setRandomSource(nullptr);
}

TEST(BaccaratDeckTest, PlaysWhileSixCardsRemainAndRunsDry) {
    testsupport::SeededRandom seeded(9);
    BaccaratDeck shoe(8);
    // 416 - 410 leaves six, the most cards one round can use. The reshuffle on the way changes the
    // order but not the count.
    for (int n = 0; n < 410; ++n) shoe.DrawCard();
    EXPECT_EQ(shoe.getCardsCount(), 6);
    EXPECT_TRUE(shoe.CanPlay());
    shoe.DrawCard();
    EXPECT_FALSE(shoe.CanPlay());
    // Empties the shoe, so the draw under capture is the first that finds no card. It has to
    // behave like that of a plain deck, with the same message and the empty card.
    for (int n = 0; n < 5; ++n) shoe.DrawCard();
    testing::internal::CaptureStdout();
    const CardObject card = shoe.DrawCard();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error: No cards in Deck!");
    EXPECT_EQ(card.getCardCode(), "0C");
    EXPECT_EQ(card.BaccaratValue(), 0);
}

TEST(BaccaratDeckTest, SetDecksNumberRefillsButKeepsTheReshuffleMark) {
    testsupport::SeededRandom seeded(2);
    BaccaratDeck shoe(1);
    EXPECT_EQ(shoe.getCardsCount(), 52);
    // One deck has its half at 26 cards. The 27th draw finds exactly 26 left and reshuffles, the
    // same limit as with eight decks.
    for (int n = 0; n < 27; ++n) shoe.DrawCard();
    EXPECT_TRUE(shoe.isReshuffled());
    shoe.setDecksNumber(2);
    EXPECT_EQ(shoe.getCardsCount(), 104);
    // The new fill of 104 cards does not clear the mark, so after a refill it still tells of the
    // reshuffle before it.
    EXPECT_TRUE(shoe.isReshuffled());
}

}  // namespace
