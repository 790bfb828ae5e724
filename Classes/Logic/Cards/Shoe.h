// What the table deals from: the ordinary shuffled shoe, the verifiable one, or a test's
// stacked one.
#pragma once

#include <array>

#include "Logic/Cards/CardObject.h"

// Cards by baccarat point value 0..9 (tens and pictures count 0).
using PointCounts = std::array<int, 10>;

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
    virtual int getDecksNumber() const = 0;
    // The cards not dealt yet by point value: every dealt card is face up, so a player
    // knows this as well as the shoe does.
    virtual PointCounts getPointCounts() const = 0;
};
