// The cards of one hand, in the order they were dealt (index 0 first).
#pragma once

#include <vector>

#include "Logic/Cards/CardObject.h"

class Hand {
  public:
    void Hit(CardObject card) { cards.push_back(card); }
    const std::vector<CardObject>& getCards() const { return cards; }
    int getCardCount() const { return static_cast<int>(cards.size()); }
    void clear() { cards.clear(); }

  protected:
    std::vector<CardObject> cards;
};
