// An ordered pile of cards, front first: the front card is the next one drawn.
#pragma once

#include <list>
#include <utility>

#include "Logic/Cards/CardObject.h"
#include "Logic/Support/Random.h"

class Deck {
  public:
    // The 52 cards in order: clubs, diamonds, hearts, spades, each from 2 up to the ace.
    Deck();
    virtual ~Deck() = default;

    // Removes and returns the front card; an empty deck says so on standard output and
    // gives CardObject::NO_CARD.
    virtual CardObject DrawCard();
    // Between 4 and 11 full Fisher-Yates passes over all cards.
    void Shuffle();
    // Where the shuffles' bounded draws come from; empty (the default) means the game's
    // baccarat::arc4random_uniform.
    void setRandom(baccarat::BoundedRandom source) { random = std::move(source); }

    int getCardsCount() const { return static_cast<int>(cards.size()); }
    const std::list<CardObject>& getCards() const { return cards; }

  protected:
    // Appends one ordered 52-card deck at the back.
    void appendOrderedDeck();

    std::list<CardObject> cards;

  private:
    uint32_t draw(uint32_t upperBound) const {
        return random ? random(upperBound) : baccarat::arc4random_uniform(upperBound);
    }

    baccarat::BoundedRandom random;
};
