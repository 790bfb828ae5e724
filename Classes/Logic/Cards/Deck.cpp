/*
 * Builds an ordered list of cards, deals from its front and shuffles it in a vector copy, because
 * swapping by position needs the random access a list lacks.
 */
#include "Logic/Cards/Deck.h"

#include <cstdio>
#include <utility>
#include <vector>

Deck::Deck() {
    appendOrderedDeck();
}

void Deck::appendOrderedDeck() {
    for (int suit = CardObject::SUITE_CLUBS; suit <= CardObject::SUITE_SPADES; ++suit)
        for (int value = CardObject::VALUE_2; value <= CardObject::VALUE_ACE; ++value)
            cards.emplace_back(suit, value);
}

CardObject Deck::DrawCard() {
    if (cards.empty()) {
        std::printf("%s", "Error: No cards in Deck!");
        std::fflush(stdout);
        return CardObject::NO_CARD;
    }
    CardObject card = cards.front();
    cards.pop_front();
    return card;
}

void Deck::Shuffle() {
    const auto n = static_cast<int32_t>(cards.size());
    const uint32_t passes = draw(8) + 4;
    std::vector<CardObject> shuffled(cards.begin(), cards.end());
    for (uint32_t pass = 0; pass < passes; ++pass) {
        for (int32_t i = 0; i < n; ++i) {
            // j lies in i..n-1, so places already filled in this pass stay put: with n = 52 and i
            // = 50, draw(2) gives 0 or 1 and j is 50 or 51.
            const auto j = i + static_cast<int32_t>(draw(static_cast<uint32_t>(n - i)));
            std::swap(shuffled[i], shuffled[j]);
        }
    }
    cards.assign(shuffled.begin(), shuffled.end());
}
