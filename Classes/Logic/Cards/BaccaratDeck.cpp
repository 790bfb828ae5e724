#include "Logic/Cards/BaccaratDeck.h"

#include <cstdio>
#include <utility>

BaccaratDeck::BaccaratDeck(int decks) {
    setDecksNumber(decks);
}

BaccaratDeck::BaccaratDeck(int decks, baccarat::BoundedRandom source) {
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
    if (!reshuffled && getCardsCount() <= decksNumber * 52 / 2) {
        Shuffle();
        reshuffled = true;
    }
    return Deck::DrawCard();
}

PointCounts BaccaratDeck::getPointCounts() const {
    PointCounts counts{};
    for (const CardObject& card : cards)
        ++counts[static_cast<std::size_t>(card.BaccaratValue() % 10)];
    return counts;
}
