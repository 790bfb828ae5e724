/*
 * Times building a shoe and dealing it to the last card, for the plain deck and for FairShoe, then
 * building a FairShoe for a single draw. Each shoe is made inside the timed loop, so its
 * construction counts too.
 */
#include <benchmark/benchmark.h>

#include "Logic/Cards/BaccaratDeck.h"
#include "Logic/Fairness/FairShoe.h"
#include "Logic/Support/Random.h"

namespace {

// Needs getCardsLeft to fall with each draw, or the loop never ends; an empty shoe draws nothing.
void dealAll(auto& shoe) {
    while (shoe.getCardsLeft() > 0) benchmark::DoNotOptimize(shoe.DrawCard());
}

// Gives the deck's count the name dealAll calls, so one loop deals both kinds.
struct PlainShoe {
    BaccaratDeck deck{FAIR_SHOE_DECKS};
    int getCardsLeft() const { return deck.getCardsCount(); }
    CardObject DrawCard() { return deck.DrawCard(); }
};

void BM_OrdinaryShoeDealtOut(benchmark::State& state) {
    baccarat::seedRandomSource(1);
    for (auto _ : state) {
        PlainShoe shoe;
        dealAll(shoe);
    }
    // The seeded source would otherwise carry over into the next benchmark.
    baccarat::setRandomSource(nullptr);
}
BENCHMARK(BM_OrdinaryShoeDealtOut);

void BM_VerifiableShoeDealtOut(benchmark::State& state) {
    baccarat::seedRandomSource(1);
    for (auto _ : state) {
        FairShoe shoe(1, "0123456789abcdef");
        dealAll(shoe);
    }
    baccarat::setRandomSource(nullptr);
}
BENCHMARK(BM_VerifiableShoeDealtOut);

// What the table pays inside one frame: the seed, its commitment and the first card.
void BM_VerifiableShoeFirstCard(benchmark::State& state) {
    for (auto _ : state) {
        FairShoe shoe(1, "0123456789abcdef");
        benchmark::DoNotOptimize(shoe.DrawCard());
    }
}
BENCHMARK(BM_VerifiableShoeFirstCard);

}  // namespace

BENCHMARK_MAIN();
