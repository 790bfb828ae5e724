// The scoreboard's work once per round: the exact odds of the next round (a fresh 8-deck shoe
// is the most cards, so the slowest count), and rebuilding the roads of 80 rounds, with the
// heap allocations each makes.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "Logic/Cards/BaccaratDeck.h"
#include "Logic/Scoreboard/RoadMap.h"
#include "Logic/Scoreboard/Scoreboard.h"
#include "Logic/Scoreboard/ShoeOdds.h"
#include "Logic/Support/Random.h"
#include "support/CountingAllocator.h"

namespace {

void BM_OddsOfAFreshEightDeckShoe(benchmark::State& state) {
    const ShoeOdds::Composition shoe = ShoeOdds::freshShoe(8);
    for (auto _ : state) {
        ShoeOdds::NextRoundOdds odds = ShoeOdds::nextRound(shoe);
        benchmark::DoNotOptimize(odds);
    }
}
BENCHMARK(BM_OddsOfAFreshEightDeckShoe)->Unit(benchmark::kMicrosecond);

// What the table pays when input comes back: read the shoe's cards, then count.
void BM_OddsFromAHalfDealtShoe(benchmark::State& state) {
    BaccaratDeck shoe(8);
    for (int i = 0; i < 200; ++i) shoe.DrawCard();
    for (auto _ : state) {
        ShoeOdds::NextRoundOdds odds = ShoeOdds::nextRound(ShoeOdds::compositionOf(shoe));
        benchmark::DoNotOptimize(odds);
    }
}
BENCHMARK(BM_OddsFromAHalfDealtShoe)->Unit(benchmark::kMicrosecond);

// What the table counts since the pairs are on the felt: the shoe's cards by rank.
void BM_OddsByRankFromAHalfDealtShoe(benchmark::State& state) {
    BaccaratDeck shoe(8);
    for (int i = 0; i < 200; ++i) shoe.DrawCard();
    for (auto _ : state) {
        ShoeOdds::NextRoundOdds odds = ShoeOdds::nextRound(ShoeOdds::rankCompositionOf(shoe));
        benchmark::DoNotOptimize(odds);
    }
}
BENCHMARK(BM_OddsByRankFromAHalfDealtShoe)->Unit(benchmark::kMicrosecond);

RoundOutcome outcomeOf(uint32_t draw) {
    RoundOutcome outcome;
    const uint32_t pick = draw % 100;
    outcome.winner = pick < 46 ? Outcome::Banker : pick < 91 ? Outcome::Player : Outcome::Tie;
    outcome.playerPair = draw % 13 == 0;
    outcome.bankerPair = draw % 11 == 0;
    outcome.natural = draw % 3 == 0;
    return outcome;
}

void BM_RoadsOfEightyRoundsRebuilt(benchmark::State& state) {
    RoundOutcome outcomes[80];
    uint32_t seed = 2024;
    for (RoundOutcome& outcome : outcomes) {
        seed = seed * 1664525u + 1013904223u;
        outcome = outcomeOf(seed >> 8);
    }
    RoadMap roads;
    long long allocations = 0;
    for (auto _ : state) {
        const bench::AllocationWindow window;
        roads.clear();
        for (const RoundOutcome& outcome : outcomes) roads.addRound(outcome);
        benchmark::DoNotOptimize(roads.getBigRoad().data());
        allocations += window.allocations();
    }
    state.counters["allocations_per_rebuild"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RoadsOfEightyRoundsRebuilt)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
