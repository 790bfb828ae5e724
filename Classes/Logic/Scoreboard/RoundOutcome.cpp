/*
 * Reduces two dealt hands to a winner, pair flags and a natural flag, leaving points and the
 * winning rule to BaccaratRules.
 */
#include "Logic/Scoreboard/RoundOutcome.h"

namespace {

bool isPair(std::span<const CardObject> hand) {
    return hand.size() >= 2 && hand[0].getValue() == hand[1].getValue();
}

// Only the opening two cards count: 2, 3 and 4 make 9 yet no natural. The size check keeps
// first(2) within the span.
bool hasNatural(std::span<const CardObject> hand) {
    return hand.size() >= 2 && BaccaratRules::isNatural(BaccaratRules::handPoints(hand.first(2)));
}

}  // namespace

RoundOutcome RoundOutcome::fromHands(std::span<const CardObject> player,
                                     std::span<const CardObject> banker) {
    RoundOutcome outcome;
    outcome.winner = BaccaratRules::roundWinner(BaccaratRules::handPoints(player),
                                                BaccaratRules::handPoints(banker));
    outcome.playerPair = isPair(player);
    outcome.bankerPair = isPair(banker);
    outcome.natural = hasNatural(player) || hasNatural(banker);
    return outcome;
}
