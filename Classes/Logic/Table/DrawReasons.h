// Why each hand of a round drew its third card or stood, read from the round's cards under
// the drawing rules of BaccaratRules, and the line the round view shows for it:
//
//   const DrawReasons::Reasons why = DrawReasons::of(round.cards);
//   for (const std::string& line : DrawReasons::lines(why)) ...
//   // "Player drew on 3: the Player draws on 0 to 5"
//   // "Banker drew on 5: the Player's third card was a 4"
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Logic/Table/BaccaratTable.h"

namespace DrawReasons {

// Which rule decided a hand.
enum class Rule {
    Natural,            // an 8 or 9 on either hand's first two cards: neither draws
    PlayerTotal,        // the Player's own two-card total
    BankerPlayerStood,  // the Banker's total alone, the Player having stood
    BankerAlways,       // a Banker total that draws (or stands) whatever the Player drew
    BankerAgainstCard,  // a Banker total whose draw turns on the Player's third card
};

struct HandReason {
    Rule rule = Rule::Natural;
    bool drew = false;
    int total = 0;  // the hand's two-card total
};

struct Reasons {
    int playerTotal = 0;  // both hands' two-card totals
    int bankerTotal = 0;
    bool natural = false;  // no third cards: one line for both hands
    HandReason player;
    // Empty when the round's cards lack the Player's third card the rules call for.
    std::optional<HandReason> banker;
    // The Player's third card when drawn.
    std::optional<CardObject> playerThird;
};

// The reasons for a round's cards in dealing order (P1 B1 P2 B2, then the thirds); nothing
// when either hand has fewer than two cards.
std::optional<Reasons> of(std::span<const DealtCard> cards);

// The lines in the current language: one for a natural, else the Player's then the Banker's.
std::vector<std::string> lines(const Reasons& reasons);

// A card as the Banker's line names it, with its value where that is not its face ("a King
// (0)", "an Ace (1)", "a 4").
std::string cardName(const CardObject& card);

}  // namespace DrawReasons
