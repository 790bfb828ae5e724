// The roads drawn from their marks' sprites into a picture of the whole shoe: a picture built
// a round at a time equals one drawn whole, a road scrolled to its first column shows there
// what a fresh road shows, and a scrolled-back road stays where it was put while new rounds
// come.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "Logic/Cards/BaccaratDeck.h"
#include "Logic/Scoreboard/Scoreboard.h"
#include "TableFixture.h"
#include "Views/App/GameLanguage.h"
#include "Views/Scoreboard/RoadView.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"

namespace {

using Kind = RoadView::Kind;

// A shoe's worth of outcomes with every kind of cell: streaks, pairs, a lone tie, two ties on
// one cell and a run of twelve (a two-digit count).
std::vector<RoundOutcome> outcomes(int count) {
    std::vector<RoundOutcome> all;
    uint32_t seed = 7;
    for (int i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const uint32_t draw = seed >> 8, pick = draw % 100;
        RoundOutcome outcome;
        outcome.winner = pick < 46 ? Outcome::Banker : pick < 90 ? Outcome::Player : Outcome::Tie;
        if ((i >= 30 && i < 42) || i == 12 || i == 13) outcome.winner = Outcome::Tie;
        outcome.bankerPair = draw % 7 == 0;
        outcome.playerPair = draw % 9 == 0;
        all.push_back(outcome);
    }
    return all;
}

// A drawn table (for its renderer) with roads of its own laid over it at whole pixels.
class RoadPictures {
  public:
    RoadPictures() : t(drawn()) { shoe.Shuffle(); model.startShoe(shoe); }

    RoadView* add(Kind kind, int columns, float cell, engine::Vec2 at) {
        RoadView* road = RoadView::create(kind, columns, cell);
        road->setPosition(at);
        engine::Director::getInstance()->getRunningScene()->addChild(road, 100000);
        return road;
    }
    void frame() {
        engine::Director::markFrameDirty();
        t.game().step();
    }
    // The frame's pixels over a road, by column of its window and row.
    engine::Color4B pixel(const RoadView& road, float x, float y) {
        const engine::Vec2 at = road.convertToWorldSpace({x, y});
        return t.game().renderer()->readPixel(int(at.x), int(at.y));
    }
    struct Difference {
        double mean = 0.0;
        int largest = 0;
        double shareOff = 0.0;  // pixels off by more than 8 in a channel
    };
    // Pixel by pixel over a window of `columns` cells from its left edge.
    Difference compare(const RoadView& a, const RoadView& b, int columns) {
        Difference d;
        const float cell = a.getCell();
        long long sum = 0, off = 0, count = 0;
        for (float y = 0.5f; y < RoadGrid::ROWS * cell; y += 1.f) {
            for (float x = 0.5f; x < float(columns) * cell; x += 1.f) {
                const engine::Color4B p = pixel(a, x, y), q = pixel(b, x, y);
                const int channel = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g),
                                              std::abs(p.b - q.b)});
                sum += channel;
                off += channel > 8 ? 1 : 0;
                d.largest = std::max(d.largest, channel);
                ++count;
            }
        }
        d.mean = double(sum) / double(count);
        d.shareOff = double(off) / double(count);
        return d;
    }

    TableFixture t;
    BaccaratDeck shoe{8};
    Scoreboard model;

  private:
    static TableFixture::Options drawn() {
        TableFixture::Options options;
        options.draw = true;
        return options;
    }
};

struct RoadCase {
    Kind kind;
    const char* name;
    int used;  // columns of the 80 rounds' road, at least
};
const RoadCase ROADS[] = {
    {Kind::BeadPlate, "bead plate", 14},  {Kind::BigRoad, "big road", 20},
    {Kind::BigEyeBoy, "big eye boy", 10}, {Kind::SmallRoad, "small road", 10},
    {Kind::CockroachPig, "cockroach pig", 10},
};

TEST(RoadViewTest, ARoadBuiltRoundByRoundEqualsTheSameRoadDrawnWhole) {
    RoadPictures p;
    constexpr int COLUMNS = 60;
    constexpr float CELL = 11.f;
    std::vector<RoadView*> built;
    float y = 8.f;
    for (const RoadCase& road : ROADS) {
        built.push_back(p.add(road.kind, COLUMNS, CELL, {8.f, y}));
        y += 12 * CELL + 10.f;
    }
    const RoadPalette palette = RoadPalette::forSetting(false);
    for (const RoundOutcome& outcome : outcomes(80)) {
        p.model.addOutcome(outcome, p.shoe);
        for (RoadView* road : built) road->show(p.model.getRoads(), palette);
        p.frame();
    }
    // The same roads drawn at once, just below.
    std::vector<std::pair<RoadView*, RoadView*>> pairs;
    for (RoadView* road : built) {
        RoadView* whole = p.add(road->getKind(), COLUMNS, CELL,
                                road->getPosition() + engine::Vec2(0.f, 6 * CELL + 4.f));
        whole->show(p.model.getRoads(), palette);
        pairs.emplace_back(road, whole);
    }
    p.frame();
    const RoadMap& roads = p.model.getRoads();
    ASSERT_GE(roads.getBigRoad().size(), 30u);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        SCOPED_TRACE(ROADS[i].name);
        RoadView& incremental = *pairs[i].first;
        RoadView& whole = *pairs[i].second;
        ASSERT_GE(incremental.getUsedColumns(), ROADS[i].used);
        ASSERT_LE(incremental.getUsedColumns(), COLUMNS);
        // Drawn whole once, at its first draw; every round after placed only its own cells.
        EXPECT_EQ(incremental.getFullDrawCount(), 1);
        EXPECT_EQ(whole.getFullDrawCount(), 1);
        EXPECT_LT(incremental.getCellsDrawn(), whole.getCellsDrawn() + 20);
        EXPECT_GT(whole.getCellsDrawn(), 0);
        // Only soft edges may differ: where two neighbours' meet on a grid line (the order
        // they were drawn in shows) and round a cell drawn again for its ties.
        const RoadPictures::Difference d = p.compare(incremental, whole, COLUMNS);
        EXPECT_LT(d.mean, 0.5);
        EXPECT_LT(d.shareOff, 0.005);
        // And it is a road: its marks stand out from the paper.
        int marked = 0, all = 0;
        for (float x = 0.5f; x < float(whole.getUsedColumns()) * CELL; x += 1.f) {
            for (float h = 0.5f; h < 6 * CELL; h += 1.f, ++all) {
                const engine::Color4B c = p.pixel(whole, x, h);
                marked += std::abs(c.r - 250) + std::abs(c.g - 248) + std::abs(c.b - 240) > 90;
            }
        }
        EXPECT_GT(marked, all / 50) << marked << " of " << all;
    }
}

TEST(RoadViewTest, ScrolledToTheFirstColumnARoadShowsWhatAFreshRoadShows) {
    RoadPictures p;
    constexpr float CELL = 17.f;
    const RoadPalette palette = RoadPalette::forSetting(true);
    const std::vector<RoundOutcome> all = outcomes(80);
    const Kind kinds[] = {Kind::BeadPlate, Kind::BigRoad, Kind::BigEyeBoy};
    std::vector<RoadView*> longRoads, freshRoads;
    float y = 8.f;
    for (Kind kind : kinds) {
        longRoads.push_back(p.add(kind, 6, CELL, {8.f, y}));
        freshRoads.push_back(p.add(kind, 6, CELL, {140.f, y}));
        y += 6 * CELL + 8.f;
    }
    // Each fresh road stops once its second column begins: its first is then complete.
    for (int i = 0; i < 80; ++i) {
        p.model.addOutcome(all[std::size_t(i)], p.shoe);
        for (RoadView* road : longRoads) road->show(p.model.getRoads(), palette);
        for (RoadView* road : freshRoads)
            if (road->getUsedColumns() < 2) road->show(p.model.getRoads(), palette);
        if (i % 10 == 9) p.frame();
    }
    for (std::size_t k = 0; k < longRoads.size(); ++k) {
        SCOPED_TRACE(int(kinds[k]));
        RoadView& road = *longRoads[k];
        ASSERT_GT(road.getFirstColumn(), 0) << "the newest columns show first";
        EXPECT_TRUE(road.isAtNewest());
        EXPECT_FALSE(road.scrollBy(1)) << "nothing newer";
        EXPECT_TRUE(road.scrollBy(-1000));
        EXPECT_EQ(road.getFirstColumn(), 0);
        EXPECT_FALSE(road.isAtNewest());
        ASSERT_EQ(road.placeAt({CELL / 2, 6 * CELL - CELL / 2})->column, 0);
    }
    p.frame();
    for (std::size_t k = 0; k < longRoads.size(); ++k) {
        SCOPED_TRACE(int(kinds[k]));
        // The first column is complete on both; the long road's window shows no later cells
        // there either.
        const RoadPictures::Difference d = p.compare(*longRoads[k], *freshRoads[k], 1);
        EXPECT_LT(d.mean, 0.5);
        EXPECT_LT(d.shareOff, 0.002) << d.largest;
    }

    // Scrolled back, a road stays there as rounds come; at the newest end it follows them.
    RoadView& beads = *longRoads[0];
    ASSERT_TRUE(beads.scrollBy(2));
    const int pinned = beads.getFirstColumn();
    RoadView& big = *longRoads[1];
    big.scrollToNewest();
    const int bigFirst = big.getFirstColumn();
    for (int i = 0; i < 12; ++i) {
        RoundOutcome banker;
        banker.winner = i % 2 ? Outcome::Banker : Outcome::Player;
        p.model.addOutcome(banker, p.shoe);
    }
    beads.show(p.model.getRoads(), palette);
    big.show(p.model.getRoads(), palette);
    EXPECT_EQ(beads.getFirstColumn(), pinned);
    EXPECT_GE(big.getFirstColumn(), bigFirst + 11);
    EXPECT_TRUE(big.isAtNewest());
    // A new shoe starts every road over at its newest end.
    p.model.startShoe(p.shoe);
    beads.show(p.model.getRoads(), palette);
    EXPECT_EQ(beads.getFirstColumn(), 0);
    EXPECT_TRUE(beads.isAtNewest());
    EXPECT_EQ(beads.getMarkCount(), 0);
}

// The bead plate's letters are the language's own marks, drawn again when the language
// changes: each language's Banker bead differs from the English one but keeps a white letter
// on its disc.
TEST(RoadViewTest, EachLanguageWritesItsOwnMarks) {
    RoadPictures p;
    constexpr float CELL = 40.f;
    RoadView* beads = p.add(Kind::BeadPlate, 2, CELL, {20.f, 20.f});
    RoundOutcome banker;
    banker.winner = Outcome::Banker;
    p.model.addOutcome(banker, p.shoe);
    beads->show(p.model.getRoads(), RoadPalette::forSetting(false));
    // The white of the letter inside the disc, as a set of pixels.
    const auto letterPixels = [&] {
        std::vector<bool> white;
        for (float y = CELL * 5.15f; y < CELL * 5.85f; y += 1.f)
            for (float x = CELL * 0.15f; x < CELL * 0.85f; x += 1.f) {
                const engine::Color4B c = p.pixel(*beads, x, y);
                white.push_back(c.r > 200 && c.g > 200 && c.b > 200);
            }
        return white;
    };
    p.frame();
    const std::vector<bool> english = letterPixels();
    const int fullDraws = beads->getFullDrawCount();
    ASSERT_GT(std::count(english.begin(), english.end(), true), 20);
    const char* tags[] = {"zh-Hans", "zh-Hant", "ko", "ja", "th", "vi"};
    for (const char* tag : tags) {
        SCOPED_TRACE(tag);
        GameLanguage::apply(tag);
        beads->show(p.model.getRoads(), RoadPalette::forSetting(false));
        p.frame();
        const std::vector<bool> own = letterPixels();
        EXPECT_GT(std::count(own.begin(), own.end(), true), 20) << "a letter on the disc";
        EXPECT_NE(own, english);
    }
    EXPECT_EQ(beads->getFullDrawCount(), fullDraws + 6) << "drawn whole once per language";
    GameLanguage::apply("en");
    p.frame();
    EXPECT_EQ(letterPixels(), english);
}

}  // namespace
