// The exact odds of the next round from the cards left in the shoe. Every card dealt is face
// up, so the player knows the shoe's make-up as well as the house does.
//
// Counts every ordered sequence of the next six cards (always six, whether or not the round
// uses them all) with their multiplicities, so the numbers can be checked against published
// tables. From the ten point values alone it counts who wins; from the thirteen ranks it also
// counts the pairs and the Banker's winning sixes, which the side bets and the no-commission
// table pay on. Every count fits 64 bits for any shoe of up to 8 decks.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Logic/Cards/Shoe.h"
#include "Logic/Table/BaccaratRules.h"

namespace ShoeOdds {

constexpr int POINT_VALUES = 10;
constexpr int RANKS = 13;
constexpr int MAX_DECKS = 8;
constexpr int CARDS_PER_ROUND = 6;

// How many cards of each point value 0..9 a shoe holds (tens and pictures count as 0).
using Composition = std::array<int, POINT_VALUES>;
// How many cards of each rank A, 2, ..., 10, J, Q, K a shoe holds.
using RankComposition = RankCounts;

Composition freshShoe(int decks);
RankComposition freshRanks(int decks);
Composition compositionOf(const Shoe& shoe);
RankComposition rankCompositionOf(const Shoe& shoe);

// Why a composition cannot be counted (fewer than six cards, a negative count, more of a
// value or rank than eight decks hold), or "" when it can.
std::string refusal(const Composition& shoe);
std::string refusal(const RankComposition& shoe);

struct NextRoundOdds {
    // Ordered six-card sequences won by each side, and all of them.
    uint64_t banker = 0;
    uint64_t player = 0;
    uint64_t tie = 0;
    uint64_t total = 0;
    // Counted from ranks only (ranksKnown): the sequences whose Player's first two cards (1st
    // and 3rd) share a rank, the same for the Banker's (2nd and 4th), and those the Banker
    // wins with a total of 6.
    bool ranksKnown = false;
    uint64_t playerPair = 0;
    uint64_t bankerPair = 0;
    uint64_t bankerSix = 0;
    // Every sequence by what the bet areas read of it: [winner class][player pair][banker
    // pair], the winner class 0 Player, 1 Banker on another total, 2 Banker on 6, 3 Tie.
    std::array<std::array<std::array<uint64_t, 2>, 2>, 4> byFacts{};

    uint64_t wins(Outcome outcome) const;
    // 0 when nothing was counted.
    double probability(Outcome outcome) const;
    // The chance that a bet on this area wins, and what it loses on average per coin staked
    // under `rules` (negative when it favours the player), from the area's own settlement.
    // The pair areas need the ranks; with point values alone they read 0.
    double winChance(BetArea area, TableRules rules = TableRules::Standard) const;
    double houseEdge(BetArea area, TableRules rules = TableRules::Standard) const;
};

// All zeros for a composition that refusal() turns down.
NextRoundOdds nextRound(const Composition& shoe);
NextRoundOdds nextRound(const RankComposition& shoe);

}  // namespace ShoeOdds
