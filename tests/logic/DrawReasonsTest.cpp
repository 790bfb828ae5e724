// Why a round's hands drew or stood: each rule's line for a table of rounds, and over every
// pair of two-card totals and every third card, the reasons agree with the cards the table
// deals by the drawing rules.
#include "Logic/Table/DrawReasons.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Logic/Support/Text.h"

namespace {

// Cards from codes in dealing order: "P4H B10H P5H B7H".
std::vector<DealtCard> laid(const std::string& codes) {
    std::vector<DealtCard> cards;
    std::size_t at = 0;
    while (at < codes.size()) {
        std::size_t end = codes.find(' ', at);
        if (end == std::string::npos) end = codes.size();
        const std::string word = codes.substr(at, end - at);
        const std::optional<CardObject> card = CardObject::fromCode(word.substr(1));
        if (!card)
            ADD_FAILURE() << "not a card: " << word;
        else
            cards.push_back({*card, word[0] == 'P' ? Side::Player : Side::Banker});
        at = end + 1;
    }
    return cards;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : " | ") + line;
    return text;
}

TEST(DrawReasons, EachRuleSaysWhyTheHandDrewOrStood) {
    const struct {
        const char* cards;
        const char* lines;
    } cases[] = {
        {"P4H B10H P5H B7H", "No third cards: the Player has a natural 9"},
        {"P2H B4H P3H B4H", "No third cards: the Banker has a natural 8"},
        {"P9H B4H PKH B5H", "No third cards: the Player has a natural 9, the Banker a natural 9"},
        // The Banker's natural stops a Player who would have drawn on 0.
        {"PKH B8H PQH BJH", "No third cards: the Banker has a natural 8"},
        {"P3H B2H P4H B3H B2H",
         "Player stood on 7: the Player stands on 6 or 7 | Banker drew on 5: with the Player "
         "standing, the Banker draws on 0 to 5"},
        {"P3H B3H P3H B3H",
         "Player stood on 6: the Player stands on 6 or 7 | Banker stood on 6: with the Player "
         "standing, the Banker stands on 6 or 7"},
        {"P2H B2H PKH BKH P5H B9H",
         "Player drew on 2: the Player draws on 0 to 5 | Banker drew on 2: the Banker always "
         "draws on 0 to 2"},
        {"P2H B3H P3H B4H P9H",
         "Player drew on 5: the Player draws on 0 to 5 | Banker stood on 7: the Banker always "
         "stands on 7"},
        {"P2H B2H PAH BAH P8H",
         "Player drew on 3: the Player draws on 0 to 5 | Banker stood on 3: the Player's third "
         "card was an 8"},
        {"P2H B2H PAH BAH PKH B5H",
         "Player drew on 3: the Player draws on 0 to 5 | Banker drew on 3: the Player's third "
         "card was a King (0)"},
        {"PAH B2H PAH B2H PAH",
         "Player drew on 2: the Player draws on 0 to 5 | Banker stood on 4: the Player's third "
         "card was an Ace (1)"},
        {"P2H B2H P2H B3H P4H B2H",
         "Player drew on 4: the Player draws on 0 to 5 | Banker drew on 5: the Player's third "
         "card was a 4"},
        {"P2H B3H P2H B3H P6H B2H",
         "Player drew on 4: the Player draws on 0 to 5 | Banker drew on 6: the Player's third "
         "card was a 6"},
        {"P2H B3H P2H B3H P10H",
         "Player drew on 4: the Player draws on 0 to 5 | Banker stood on 6: the Player's third "
         "card was a 10 (0)"},
    };
    for (const auto& c : cases) {
        const std::vector<DealtCard> cards = laid(c.cards);
        const std::optional<DrawReasons::Reasons> why = DrawReasons::of(cards);
        ASSERT_TRUE(why) << c.cards;
        EXPECT_EQ(joined(DrawReasons::lines(*why)), c.lines) << c.cards;
    }
}

TEST(DrawReasons, RoundsWithoutTheCardsTheRulesReadHaveNoReason) {
    EXPECT_FALSE(DrawReasons::of(laid("P2H B3H P4H")));
    EXPECT_FALSE(DrawReasons::of({}));
    // The Player drew by the rules but the third card is missing: the Banker's 4 turns on
    // it, so only the Player's line is said.
    const std::optional<DrawReasons::Reasons> why = DrawReasons::of(laid("P2H B2H P2H B2H"));
    ASSERT_TRUE(why);
    EXPECT_EQ(joined(DrawReasons::lines(*why)), "Player drew on 4: the Player draws on 0 to 5");
}

// A shoe whose next cards are the given ones, then twos; it never reshuffles.
class StackedShoe : public BaccaratDeck {
  public:
    explicit StackedShoe(const std::vector<CardObject>& top) : BaccaratDeck(8) {
        cards.assign(20, CardObject(CardObject::SUITE_CLUBS, 2));
        for (auto it = top.rbegin(); it != top.rend(); ++it) cards.push_front(*it);
    }
    CardObject DrawCard() override { return Deck::DrawCard(); }
};

// A card of `points` (0 is a ten or a king, alternating so both show up).
CardObject cardOf(int points, bool king = false) {
    if (points == 0)
        return {CardObject::SUITE_SPADES, king ? CardObject::VALUE_KING : CardObject::VALUE_10};
    if (points == 1) return {CardObject::SUITE_SPADES, CardObject::VALUE_ACE};
    return {CardObject::SUITE_SPADES, points};
}

TEST(DrawReasons, EveryTotalAndThirdCardAgreesWithTheTableDealtByTheRules) {
    int againstCard = 0;
    for (int player = 0; player <= 9; ++player)
        for (int banker = 0; banker <= 9; ++banker)
            for (int third = 0; third <= 9; ++third) {
                // Player 1, Banker 1, Player 2, Banker 2: totals `player` and `banker`, the
                // second card carrying the points so every first card is a ten or a king.
                const bool king = (player + banker + third) % 2 == 1;
                const std::vector<CardObject> top = {cardOf(0, king),     cardOf(0, !king),
                                                     cardOf(player),      cardOf(banker),
                                                     cardOf(third, king), cardOf(4)};
                BaccaratTable table(std::make_unique<StackedShoe>(top));
                const BaccaratRound& round = table.deal({0, 0, 0});
                SCOPED_TRACE(testing::Message() << "Player " << player << ", Banker " << banker
                                                << ", third " << third);
                const std::optional<DrawReasons::Reasons> why = DrawReasons::of(round.cards);
                ASSERT_TRUE(why);
                ASSERT_TRUE(why->banker);
                EXPECT_EQ(why->playerTotal, player);
                EXPECT_EQ(why->bankerTotal, banker);
                EXPECT_EQ(why->natural, round.natural);
                EXPECT_EQ(why->player.drew, round.playerDrew);
                EXPECT_EQ(why->banker->drew, round.bankerDrew);

                const std::vector<std::string> lines = DrawReasons::lines(*why);
                ASSERT_EQ(lines.size(), round.natural ? 1u : 2u);
                if (round.natural) {
                    EXPECT_EQ(lines[0].rfind("No third cards", 0), 0u) << lines[0];
                    continue;
                }
                EXPECT_EQ(lines[0].rfind(std::string("Player ") +
                                             (round.playerDrew ? "drew on " : "stood on ") +
                                             std::to_string(player) + ":",
                                         0),
                          0u)
                    << lines[0];
                EXPECT_EQ(lines[1].rfind(std::string("Banker ") +
                                             (round.bankerDrew ? "drew on " : "stood on ") +
                                             std::to_string(banker) + ":",
                                         0),
                          0u)
                    << lines[1];
                // Only a Banker on 3 to 6 after the Player drew names the third card, and
                // then with its points.
                const bool namesCard = lines[1].find("third card was") != std::string::npos;
                EXPECT_EQ(namesCard, round.playerDrew && banker >= 3 && banker <= 6);
                if (namesCard) {
                    ++againstCard;
                    EXPECT_NE(lines[1].find(DrawReasons::cardName(round.cards[4].card)),
                              std::string::npos);
                }
                EXPECT_EQ(lines[1].find("always draws") != std::string::npos,
                          round.playerDrew && banker <= 2);
                EXPECT_EQ(lines[1].find("always stands") != std::string::npos,
                          round.playerDrew && banker == 7);
                EXPECT_EQ(lines[1].find("with the Player standing") != std::string::npos,
                          !round.playerDrew);
            }
    // Player 0 to 5 against Banker 3 to 6, every third card.
    EXPECT_EQ(againstCard, 6 * 4 * 10);
}

TEST(DrawReasons, TheLinesAndTheCardsNameFollowTheLanguage) {
    const std::vector<DealtCard> cards = laid("P2H B2H PAH BAH PKH B5H");
    const std::optional<DrawReasons::Reasons> why = DrawReasons::of(cards);
    ASSERT_TRUE(why);
    Text::setLanguage("ja");
    const std::string text = joined(DrawReasons::lines(*why));
    Text::setLanguage(Text::ENGLISH);
    EXPECT_EQ(text,
              "プレイヤーは3でドロー：プレイヤーは0〜5でカードを引きます | "
              "バンカーは3でドロー：プレイヤーの3枚目はキング(0)");
}

}  // namespace
