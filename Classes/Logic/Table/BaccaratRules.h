// The rules of baccarat as pure decisions on small integers: card and hand points, naturals,
// the third-card rules, the winner, and the table's bet areas with what each one pays.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "Logic/Cards/CardObject.h"

// Whose cards: the hand a card is dealt to.
enum class Side : uint8_t { Player, Banker };
// Who won a round.
enum class Outcome : uint8_t { Player, Banker, Tie };
// The table's payout rules: the standard 5 % commission on Banker wins, or none with a
// Banker six paying half.
enum class TableRules : uint8_t { Standard, NoCommission };

// A bet area of the felt. Stakes and settlements are arrays indexed by area, and every walk
// over the areas goes through BaccaratRules::BET_AREAS in this order. The table scene takes the
// names over by deriving from this struct, so BaccaratGameScene::BET_PLAYER is an area.
struct BetAreas {
    enum BetArea : int32_t {
        BET_PLAYER = 0,
        BET_BANKER = 1,
        BET_TIE = 2,
        BET_PLAYER_PAIR = 3,
        BET_BANKER_PAIR = 4,
    };
    static constexpr int BET_AREA_COUNT = 5;
};
using BetArea = BetAreas::BetArea;

namespace BaccaratRules {

// Sum of the cards' points modulo 10, open or not; no cards total 0.
int handPoints(std::span<const CardObject> cards);

bool isNatural(int twoCardTotal);
bool playerDrawsThirdCard(int playerTotal);
bool bankerDrawsAfterPlayerStood(int bankerTotal);
// thirdCardValue is the BaccaratValue of the Player's third card (a ten is 10, a picture 0).
bool bankerDrawsAfterPlayerDrew(int bankerTotal, int thirdCardValue);
Outcome roundWinner(int playerTotal, int bankerTotal);
// Two cards of the same rank (7 and 7, king and king; a ten and a king are not a pair).
bool isPair(const CardObject& first, const CardObject& second);

// The standard Banker's 0.95 in single precision: truncate(ratio x stake) exactly as the
// table has always paid, for every stake that fits 32 bits; larger stakes are paid exactly in
// hundredths of a percent. Whole ratios (1, 8, 11) are paid exactly at every stake. Every
// result stops at the largest 64-bit amount instead of overflowing.
int64_t winningsFor(float ratio, int64_t stake);
// stake x times, exact, stopping at the 64-bit limits.
int64_t timesStake(int64_t stake, int64_t times);

enum class BetFate {
    NoStake,  // the area was empty and takes no part
    Won,      // stake and winnings go back to the player
    Pushed,   // a tie returns Player and Banker stakes
    Lost,     // the stake goes to the house
};

// What an area's settlement reads of a finished round.
struct RoundFacts {
    Outcome winner = Outcome::Tie;
    int playerPoints = 0;
    int bankerPoints = 0;
    bool playerPair = false;
    bool bankerPair = false;
};

struct AreaResult {
    BetFate fate = BetFate::NoStake;
    int64_t winnings = 0;
};

// One bet area: its names, what it pays under each rule set and how a round decides it.
struct BetAreaRow {
    BetArea id;
    const char* ledgerKey;  // the stake's field in a ledger line
    const char* label;      // the felt's name for it
    const char* name;       // its name in running text ("Player Pair")
    // The felt's pays text, by TableRules (Standard, NoCommission).
    std::array<const char*, 2> pays;
    // Decides a positive stake.
    AreaResult (*settle)(const RoundFacts& round, TableRules rules, int64_t stake);

    const char* paysText(TableRules rules) const { return pays[static_cast<int>(rules)]; }
};

extern const std::array<BetAreaRow, BetAreas::BET_AREA_COUNT> BET_AREAS;
const BetAreaRow& betArea(BetArea id);

// The rules' own names: "standard" / "no_commission" in a ledger line, and the felt's line.
const char* rulesName(TableRules rules);
// Reads a ledger's rules name; false for anything else.
bool parseRulesName(const char* text, TableRules& rules);
// The rule line the felt shows under the active rules, one or two short lines.
const char* rulesLine(TableRules rules);

struct AreaSettlement {
    BetFate fate = BetFate::NoStake;
    int64_t stake = 0;
    int64_t winnings = 0;

    bool goesToPlayer() const { return fate == BetFate::Won || fate == BetFate::Pushed; }
};

struct Settlement {
    std::array<AreaSettlement, BetAreas::BET_AREA_COUNT> areas{};
    int64_t credit = 0;    // everything given back: winning stake and winnings, pushed stakes
    int64_t winnings = 0;  // the winnings alone
    int64_t lost = 0;      // stakes taken by the house
};

using Stakes = std::array<int64_t, BetAreas::BET_AREA_COUNT>;

// The sum of the stakes, stopping at the largest amount rather than wrapping.
int64_t totalStake(const Stakes& stakes);

// Stakes by area; an area with 0 (or less) is empty. The sums are 64-bit and stop at the
// largest amount rather than wrap.
Settlement settleBets(const RoundFacts& round, TableRules rules, const Stakes& stakes);

}  // namespace BaccaratRules
