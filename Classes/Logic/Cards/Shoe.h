// What the table deals from: the ordinary shuffled shoe, the verifiable one, or a test's
// stacked one.
#pragma once

#include <array>

#include "Logic/Cards/CardObject.h"

// Cards by baccarat point value 0..9 (tens and pictures count 0).
using PointCounts = std::array<int, 10>;
// Cards by rank: A, 2, 3, 4, 5, 6, 7, 8, 9, 10, J, Q, K (index 0 the ace).
using RankCounts = std::array<int, 13>;

// A card's place in RankCounts; -1 for a card of no rank (CardObject::NO_CARD).
int rankIndex(const CardObject& card);
// The point value (0..9) of the cards counted at RankCounts index `rank`.
int pointValueOfRank(int rank);
PointCounts pointCountsOf(const RankCounts& ranks);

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
    // The same cards by rank, which pairs are read from.
    virtual RankCounts getRankCounts() const = 0;
};
