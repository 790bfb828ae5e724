// What the table deals from: the ordinary shuffled shoe, the verifiable one, or a test's
// stacked one.
#pragma once

#include "Cards/CardObject.h"

class Shoe {
  public:
    virtual ~Shoe() = default;

    // True while a whole round (at most 6 cards) can still be dealt.
    virtual bool CanPlay() const = 0;
    virtual CardObject DrawCard() = 0;
    // Cards not dealt yet.
    virtual int getCardsCount() const = 0;
    // True once the shoe's one reshuffle, before the second half, has happened.
    virtual bool isReshuffled() const = 0;
};
