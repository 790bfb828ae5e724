// The rules of baccarat as pure decisions on small integers: card and hand points, naturals,
// the third-card rules, the winner and what each bet area pays.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "Logic/Cards/CardObject.h"

// A bet area, and the outcome of a round (the area that wins); areas are always walked in
// this order. The table scene takes the names over by deriving from this struct (or with
// `using enum BaccaratBetTypes::BaccaratBetType;`), so that BaccaratGameScene::BET_PLAYER
// and BaccaratGameScene::BaccaratBetType name the same things as here.
struct BaccaratBetTypes {
    enum BaccaratBetType : int32_t { BET_PLAYER = 0, BET_BANKER = 1, BET_TIE = 2 };
    static constexpr int BET_TYPES_COUNT = 3;
};

namespace BaccaratRules {

using BaccaratBetType = BaccaratBetTypes::BaccaratBetType;

// Sum of the cards' points modulo 10, open or not; no cards total 0.
int handPoints(std::span<const CardObject> cards);

bool isNatural(int twoCardTotal);
bool playerDrawsThirdCard(int playerTotal);
bool bankerDrawsAfterPlayerStood(int bankerTotal);
// thirdCardValue is the BaccaratValue of the Player's third card (a ten is 10, a picture 0).
bool bankerDrawsAfterPlayerDrew(int bankerTotal, int thirdCardValue);
BaccaratBetType roundWinner(int playerTotal, int bankerTotal);

// Amount won per coin staked: Player 1.0, Banker 0.95, Tie 8.0.
float payoutRatio(BaccaratBetType area);
// truncate(ratio x stake) in single precision, exactly as the table has always paid, for
// every stake that fits 32 bits; larger stakes are paid exactly in hundredths of a percent
// and stop at the largest 64-bit amount instead of overflowing.
int64_t winningsFor(float ratio, int64_t stake);

enum class BetFate {
    NoStake,  // the area was empty and takes no part
    Won,      // stake and winnings go back to the player
    Pushed,   // a tie returns Player and Banker stakes
    Lost,     // the stake goes to the house
};

struct AreaSettlement {
    BetFate fate = BetFate::NoStake;
    int64_t stake = 0;
    int64_t winnings = 0;

    bool goesToPlayer() const { return fate == BetFate::Won || fate == BetFate::Pushed; }
};

struct Settlement {
    std::array<AreaSettlement, BaccaratBetTypes::BET_TYPES_COUNT> areas{};
    int64_t credit = 0;    // everything given back: winning stake and winnings, pushed stakes
    int64_t winnings = 0;  // the winnings alone
    int64_t lost = 0;      // stakes taken by the house
};

using Stakes = std::array<int64_t, BaccaratBetTypes::BET_TYPES_COUNT>;
using Ratios = std::array<float, BaccaratBetTypes::BET_TYPES_COUNT>;

// Stakes by area in type order; an area with 0 (or less) is empty. The sums are 64-bit and
// stop at the largest amount rather than wrap.
Settlement settleBets(BaccaratBetType winner, const Stakes& stakes);
Settlement settleBets(BaccaratBetType winner, const Stakes& stakes, const Ratios& ratios);

}  // namespace BaccaratRules
