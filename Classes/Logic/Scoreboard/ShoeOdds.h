// The exact odds of the next round from the cards left in the shoe. Every card dealt is face
// up, so the player knows the shoe's make-up as well as the house does.
//
// Counts every ordered sequence of the next six cards (always six, whether or not the round
// uses them all) over the ten point values with their multiplicities, so the numbers can be
// checked against published tables. Every count fits 64 bits for any shoe of up to 8 decks.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Logic/Cards/Shoe.h"
#include "Logic/Table/BaccaratRules.h"

namespace ShoeOdds {

constexpr int POINT_VALUES = 10;
constexpr int MAX_DECKS = 8;
constexpr int CARDS_PER_ROUND = 6;

// How many cards of each point value 0..9 a shoe holds (tens and pictures count as 0).
using Composition = std::array<int, POINT_VALUES>;

Composition freshShoe(int decks);
Composition compositionOf(const Shoe& shoe);

// Why a composition cannot be counted (fewer than six cards, a negative count, more of a
// value than eight decks hold), or "" when it can.
std::string refusal(const Composition& shoe);

struct NextRoundOdds {
    using BaccaratBetType = BaccaratBetTypes::BaccaratBetType;

    // Ordered six-card sequences won by each side, and all of them.
    uint64_t banker = 0;
    uint64_t player = 0;
    uint64_t tie = 0;
    uint64_t total = 0;

    uint64_t wins(BaccaratBetType outcome) const;
    // 0 when nothing was counted.
    double probability(BaccaratBetType outcome) const;
    // What a bet on this area loses on average per coin staked, at the table's payout ratios
    // (a tie returns Player and Banker stakes); negative when the bet favours the player.
    double houseEdge(BaccaratBetType area) const;
};

// All zeros for a composition that refusal() turns down.
NextRoundOdds nextRound(const Composition& shoe);

}  // namespace ShoeOdds
