// A revealed shoe held against the rounds it dealt: the order recomputed from the seed and
// the client text, compared card by card with the cards of the ledger lines (rounds.txt, or
// any --ledger file) that name the shoe's commitment. baccarat-verify --rounds and the
// fairness panel's CHECK both use it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Logic/Fairness/ServerSeed.h"

struct ShoeCheck {
    int rounds = 0;         // lines that name the shoe
    int cards = 0;          // their cards
    bool match = false;     // every card is the order's at its place (and there is one)
    int firstMismatch = 0;  // counting from 1; 0 when none
    std::string expected;   // the order's card there, and the card the round dealt
    std::string dealt;

    // "rounds=N cards=M match=yes", or "... match=no first_mismatch=K expected=CODE
    // dealt=CODE", or "rounds=0 cards=0 match=no".
    std::string line() const;
};

// A round's cards in dealing order: Player 1st, Banker 1st, Player 2nd, Banker 2nd, then the
// Player's third if any, then the Banker's third if any. Nothing for a line without two
// cards a hand, or with more than three.
std::optional<std::vector<std::string>> roundDealingOrder(const std::string& ledgerLine);

// Why the lines could not be checked, for the fairness panel to tell in the player's language.
struct ShoeCheckFault {
    enum class Kind { UnreadableLine, TooManyCards };
    Kind kind = Kind::UnreadableLine;
    int number = 0;  // the unreadable line's number (from 1), or the cards that name the shoe
    // As baccarat-verify writes it: "line 7 names the shoe but its cards are unreadable".
    std::string text() const;
};

// Checks the lines that name seed's commitment. An error (a naming line whose cards cannot
// be read, or more cards than one shoe holds) gives nothing and says why in fault or error.
std::optional<ShoeCheck> checkShoeRounds(const std::vector<std::string>& ledgerLines,
                                         const ServerSeed& seed, std::string_view clientText,
                                         ShoeCheckFault& fault);
std::optional<ShoeCheck> checkShoeRounds(const std::vector<std::string>& ledgerLines,
                                         const ServerSeed& seed, std::string_view clientText,
                                         std::string& error);

// True when the client text is "<client seed>:<shoe number>" for this shoe.
bool clientTextFitsShoe(std::string_view clientText, uint64_t shoe);
