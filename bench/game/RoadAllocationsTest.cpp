// The roads' marks allocate nothing: once a road has its picture, each round's new cells are
// placed from the sprites into storage kept from the rounds before. Counted with the
// benchmarks' counting allocator, down to SDL's own mallocs, on the real game's renderer.
#include <gtest/gtest.h>

#include "GameStage.h"
#include "Logic/Cards/BaccaratDeck.h"
#include "Logic/Scoreboard/Scoreboard.h"
#include "Views/Scoreboard/RoadView.h"
#include "Views/Table/BaccaratGameScene.h"
#include "engine/scene/Director.h"
#include "support/CountingAllocator.h"

namespace {

TEST(RoadAllocationsTest, EachRoundsMarksAreDrawnWithoutAllocating) {
    bench::GameStage stage;
    stage.openTable("city1");
    ASSERT_NE(stage.table(), nullptr);
    Scoreboard model;
    BaccaratDeck shoe(8);
    model.startShoe(shoe);
    const RoadView::Kind kinds[] = {RoadView::Kind::BeadPlate, RoadView::Kind::BigRoad,
                                    RoadView::Kind::BigEyeBoy, RoadView::Kind::SmallRoad,
                                    RoadView::Kind::CockroachPig};
    std::vector<RoadView*> roads;
    float y = 10.f;
    for (RoadView::Kind kind : kinds) {
        // Wide enough for the shoe, so the picture never grows.
        RoadView* road = RoadView::create(kind, 90, 12.f);
        road->setPosition(10.f, y);
        stage.table()->addChild(road, 1000);
        roads.push_back(road);
        y += 6 * 12.f + 6.f;
    }
    const RoadPalette palette = RoadPalette::forSetting(true);
    uint32_t seed = 5;
    long long allocations = 0;
    int cells = 0;
    for (int round = 0; round < 80; ++round) {
        seed = seed * 1664525u + 1013904223u;
        const uint32_t draw = seed >> 8, pick = draw % 100;
        RoundOutcome outcome;
        outcome.winner = pick < 46 ? Outcome::Banker : pick < 90 ? Outcome::Player : Outcome::Tie;
        outcome.bankerPair = draw % 7 == 0;
        outcome.playerPair = draw % 9 == 0;
        model.addOutcome(outcome, shoe);
        const int cellsBefore = [&] {
            int sum = 0;
            for (RoadView* road : roads) sum += road->getCellsDrawn();
            return sum;
        }();
        // The first rounds make the pictures, the sprites and the storage.
        const bench::AllocationWindow window;
        for (RoadView* road : roads) road->show(model.getRoads(), palette);
        bench::GameStage::frame(true);
        if (round < 10) continue;
        allocations += window.allocations();
        for (RoadView* road : roads) cells += road->getCellsDrawn();
        cells -= cellsBefore;
    }
    // The same frames without the roads changing: what the table's own frames allocate
    // (a timer's text, say) now and then.
    long long idle = 0;
    for (int frame = 10; frame < 80; ++frame) {
        const bench::AllocationWindow window;
        bench::GameStage::frame(true);
        idle += window.allocations();
    }
    for (RoadView* road : roads) EXPECT_EQ(road->getFullDrawCount(), 1) << int(road->getKind());
    EXPECT_GT(cells, 100) << "cells placed in the counted rounds";
    EXPECT_LE(allocations, idle + 4) << "over " << cells << " cells; idle frames " << idle;
}

}  // namespace
