// What the scoreboard keeps of one round: who won, the pairs and whether a hand was a natural.
#pragma once

#include <span>

#include "Logic/Cards/CardObject.h"
#include "Logic/Table/BaccaratRules.h"

struct RoundOutcome {
    Outcome winner = Outcome::Tie;
    bool playerPair = false;  // the Player's first two cards have the same rank
    bool bankerPair = false;
    bool natural = false;  // either hand made 8 or 9 with its first two cards

    // Reads a finished round from both hands, each in dealing order.
    static RoundOutcome fromHands(std::span<const CardObject> player,
                                  std::span<const CardObject> banker);

    bool operator==(const RoundOutcome&) const = default;
};
