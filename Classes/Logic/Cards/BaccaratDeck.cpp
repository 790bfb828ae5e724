/*
 * Fills and shuffles the shoe, deals from it with one reshuffle on the way, and tallies the cards
 * left by point value or by rank.
 */
#include "Logic/Cards/BaccaratDeck.h"

#include <cstdio>
#include <utility>

BaccaratDeck::BaccaratDeck(int decks) {
    setDecksNumber(decks);
}

BaccaratDeck::BaccaratDeck(int decks, baccarat::BoundedRandom source) {
    // The source must be in place first, since setDecksNumber already shuffles.
    setRandom(std::move(source));
    setDecksNumber(decks);
}

void BaccaratDeck::setDecksNumber(int n) {
    if (n < 1 || n > 8) {
        std::printf("%s", "Error: attempt set wrong decks number in shoe");
        std::fflush(stdout);
        return;
    }
    decksNumber = n;
    cards.clear();
    for (int deck = 0; deck < n; ++deck) appendOrderedDeck();
    Shuffle();
}

CardObject BaccaratDeck::DrawCard() {
    // Checked before the draw: with 8 decks (416 cards), the draw that finds 208 left shuffles
    // those first.
    if (!reshuffled && getCardsCount() <= decksNumber * 52 / 2) {
        Shuffle();
        reshuffled = true;
    }
    return Deck::DrawCard();
}

PointCounts BaccaratDeck::getPointCounts() const {
    PointCounts counts{};
    // The remainder puts tens, worth 10, in slot 0 with the pictures.
    for (const CardObject& card : cards)
        ++counts[static_cast<std::size_t>(card.BaccaratValue() % 10)];
    return counts;
}

RankCounts BaccaratDeck::getRankCounts() const {
    RankCounts counts{};
    for (const CardObject& card : cards)
        if (const int rank = rankIndex(card); rank >= 0) ++counts[static_cast<std::size_t>(rank)];
    return counts;
}

int rankIndex(const CardObject& card) {
    const int value = card.getValue();
    // The ace is the highest CardValue but takes index 0, so 2 maps to 1 and the king to 12.
    if (value == CardObject::VALUE_ACE) return 0;
    if (value >= CardObject::VALUE_2 && value <= CardObject::VALUE_KING) return value - 1;
    return -1;
}

int pointValueOfRank(int rank) {
    // Indexes 0 to 8 are ace to nine, worth 1 to 9; ten, jack, queen and king give 0.
    return rank < 9 ? rank + 1 : 0;
}

PointCounts pointCountsOf(const RankCounts& ranks) {
    PointCounts points{};
    for (std::size_t rank = 0; rank < ranks.size(); ++rank)
        points[static_cast<std::size_t>(pointValueOfRank(static_cast<int>(rank)))] += ranks[rank];
    return points;
}
