// What the table's scoreboard shows for the current shoe: the five roads, the shoe's counts
// and the exact odds of the next round; and the roads and counts of the shoe before it, kept
// until this one ends in turn. Views only draw it: they compare getRevision() with
// the one they drew and redraw when it moved, so an idle frame costs nothing.
//
//   Scoreboard board;
//   board.startShoe(shoe);              // when the table opens and for each new shoe
//   board.addRound(outcome, shoe);      // once per round, after its outcome is shown
#pragma once

#include <cstdint>
#include <optional>

#include "Logic/Cards/Shoe.h"
#include "Logic/Scoreboard/RoadMap.h"
#include "Logic/Scoreboard/RoundOutcome.h"
#include "Logic/Scoreboard/ShoeOdds.h"

struct ShoeStatistics {
    int rounds = 0;
    int bankerWins = 0;
    int playerWins = 0;
    int ties = 0;
    int bankerPairs = 0;
    int playerPairs = 0;
    int naturals = 0;  // rounds in which either hand was a natural
    int cardsLeft = 0;
    // The round (from 1) in whose deal the shoe reshuffled what was left of it, 0 when that
    // happened before the first round, empty while it has not happened.
    std::optional<int> reshuffleRound;
    // Cards dealt from this shoe before the reshuffle.
    int cardsDealtBeforeReshuffle = 0;

    int wins(Outcome outcome) const;
    // Of all rounds, ties included; 0 before the first round.
    double share(Outcome outcome) const;
};

class Scoreboard {
  public:
    // Starts over for this shoe: empty roads and counts, its cards and the odds of its first
    // round. The shoe that ends here becomes the last shoe, unless it saw no round (a shoe
    // replaced before its first deal leaves the last shoe as it was).
    void startShoe(const Shoe& shoe);
    // Adds a finished round. `shoe` is the shoe it was dealt from, as it stands after the round.
    void addRound(const RoundOutcome& outcome, const Shoe& shoe);
    // addRound in its two halves, for a table that shows the outcome before it has time for
    // the odds: the roads and counts (cheap), then the next round's odds from the shoe.
    void addOutcome(const RoundOutcome& outcome, const Shoe& shoe);
    void updateOdds(const Shoe& shoe);

    const RoadMap& getRoads() const { return roads; }
    const ShoeStatistics& getStatistics() const { return statistics; }
    const ShoeOdds::NextRoundOdds& getOdds() const { return odds; }
    // The shoe before this one, as it ended; empty roads and counts until a shoe has ended.
    bool hasLastShoe() const { return lastStatistics.rounds > 0; }
    const RoadMap& getLastRoads() const { return lastRoads; }
    const ShoeStatistics& getLastStatistics() const { return lastStatistics; }
    // Moves on at every change of what the board shows.
    uint64_t getRevision() const { return revision; }

  private:
    RoadMap roads;
    ShoeStatistics statistics;
    RoadMap lastRoads;
    ShoeStatistics lastStatistics;
    ShoeOdds::NextRoundOdds odds;
    int shoeCardsAtStart = 0;
    uint64_t revision = 0;
};
