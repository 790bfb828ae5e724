/*
 * Feeds each round into the roads and the counts, then works out the next round's odds from the
 * shoe as it now stands. A new shoe first moves the finished one's roads and counts aside, then
 * starts from zero. Both halves of a round raise the revision, so a view redraws after either.
 */
#include "Logic/Scoreboard/Scoreboard.h"

#include <algorithm>
#include <utility>

int ShoeStatistics::wins(Outcome outcome) const {
    switch (outcome) {
        case Outcome::Player:
            return playerWins;
        case Outcome::Banker:
            return bankerWins;
        case Outcome::Tie:
            return ties;
    }
    return 0;
}

double ShoeStatistics::share(Outcome outcome) const {
    return rounds == 0 ? 0.0 : static_cast<double>(wins(outcome)) / rounds;
}

void Scoreboard::updateOdds(const Shoe& shoe) {
    statistics.cardsLeft = shoe.getCardsCount();
    odds = ShoeOdds::nextRound(ShoeOdds::rankCompositionOf(shoe));
    ++revision;
}

void Scoreboard::startShoe(const Shoe& shoe) {
    if (statistics.rounds > 0) {
        // Swapped, not copied: both maps keep the storage reserved for a whole shoe.
        std::swap(roads, lastRoads);
        lastStatistics = statistics;
    }
    // After a swap, roads holds what lastRoads held, so those rounds must go before new ones
    // arrive.
    roads.clear();
    statistics = {};
    shoeCardsAtStart = shoe.getCardsCount();
    if (shoe.isReshuffled()) statistics.reshuffleRound = 0;
    updateOdds(shoe);
}

void Scoreboard::addRound(const RoundOutcome& outcome, const Shoe& shoe) {
    addOutcome(outcome, shoe);
    updateOdds(shoe);
}

void Scoreboard::addOutcome(const RoundOutcome& outcome, const Shoe& shoe) {
    roads.addRound(outcome);
    ++statistics.rounds;
    switch (outcome.winner) {
        case Outcome::Player:
            ++statistics.playerWins;
            break;
        case Outcome::Banker:
            ++statistics.bankerWins;
            break;
        case Outcome::Tie:
            ++statistics.ties;
            break;
    }
    statistics.bankerPairs += outcome.bankerPair ? 1 : 0;
    statistics.playerPairs += outcome.playerPair ? 1 : 0;
    statistics.naturals += outcome.natural ? 1 : 0;
    // Tests whether a round is set, not its value, so a 0 from startShoe also keeps later rounds
    // from replacing it.
    if (!statistics.reshuffleRound && shoe.isReshuffled()) {
        statistics.reshuffleRound = statistics.rounds;
        // The shoe reshuffles before the first draw that finds half of it or less left.
        const int half = shoe.getDecksNumber() * 52 / 2;
        // cardsLeft still holds the count before this round, so it must be refreshed only
        // afterwards. With 8 decks, 416 cards at the start and 210 left, min(210, 208) gives 208
        // dealt.
        statistics.cardsDealtBeforeReshuffle =
            shoeCardsAtStart - std::min(statistics.cardsLeft, half);
    }
    statistics.cardsLeft = shoe.getCardsCount();
    ++revision;
}
