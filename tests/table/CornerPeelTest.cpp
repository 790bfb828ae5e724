// The squeeze's corner peel: the fold line square to the drag, the corner (and its index)
// shown first, the share revealed, and a drag from a card's corner that falls back short of
// half and turns the card past it, as the edge peel does.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileKeys.h"
#include "TableFixture.h"
#include "Views/Cards/BaccaratHand.h"
#include "Views/Cards/CardPeel.h"
#include "engine/render/Sprite.h"

namespace {

using engine::Vec2;
using Corner = CardPeel::Corner;
using Table = BaccaratGameScene;

float dot(const Vec2& a, const Vec2& b) {
    return a.x * b.x + a.y * b.y;
}

// Whether p lies in the convex polygon (either winding), its edges included.
bool inside(const std::vector<Vec2>& polygon, const Vec2& p) {
    int sign = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (std::abs(cross) < 1e-3f) continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return !polygon.empty();
}

TableFixture::Options squeezing() {
    TableFixture::Options options;
    options.storedProfile = [](PlayerProfile& stored) {
        stored.setDefaults();
        stored.setUIntValue(ProfileKeys::SETTINGS_SQUEEZE, 1);
    };
    return options;
}

TEST(CornerPeel, TheFoldIsSquareToTheDragAndTheCornerShowsFirst) {
    TableFixture t;  // the pictures load through the game's files
    CardPeel* peel = CardPeel::create("ui/Cards/7H.png", engine::Size(120.f, 168.f));
    ASSERT_NE(peel, nullptr);
    const float w = 120.f, h = 168.f;
    const struct {
        Corner corner;
        Vec2 drag;
        float depth;
        Vec2 foldA, foldB;  // either order
        float fraction;
    } cases[] = {
        // Diagonally from the bottom-left corner, 30 points: the fold cuts both edges at
        // 30 * sqrt 2 and leaves a right triangle of 900 square points.
        {Corner::BottomLeft, {1.f, 1.f}, 30.f, {42.4264f, 0.f}, {0.f, 42.4264f}, 900.f / (w * h)},
        {Corner::TopRight,
         {-1.f, -1.f},
         30.f,
         {w - 42.4264f, h},
         {w, h - 42.4264f},
         900.f / (w * h)},
        // Straight up from the bottom-right corner: an edge-like fold, 50 points up.
        {Corner::BottomRight, {0.f, 1.f}, 50.f, {0.f, 50.f}, {w, 50.f}, -1.f},
        // Towards the card's middle from the top-left corner.
        {Corner::TopLeft, {w / 2, -h / 2}, 40.f, {0.f, 0.f}, {0.f, 0.f}, -1.f},
        // A drag out of the card lifts along the edge it follows.
        {Corner::BottomLeft, {-1.f, 1.f}, 30.f, {0.f, 30.f}, {w, 30.f}, 30.f / h},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "corner " << int(c.corner) << " drag " << c.drag.x << "," << c.drag.y);
        peel->setCornerPeel(c.corner, c.drag, c.depth);
        ASSERT_TRUE(peel->isCornerPeel());
        const Vec2 from = peel->cornerPoint(c.corner);
        const auto [a, b] = peel->getFoldLine();
        const Vec2 d = peel->getDirection();
        const Vec2 drag = c.drag * (1.f / c.drag.length());
        if (c.drag.x * (from.x > 0 ? -1 : 1) >= 0 && c.drag.y * (from.y > 0 ? -1 : 1) >= 0) {
            EXPECT_GT(dot(d, drag), 0.99f) << "along the drag";
        }
        EXPECT_NEAR(dot(b - a, d), 0.f, 1e-3f) << "square to the drag";
        EXPECT_NEAR(dot(a - from, d), c.depth, 1e-3f) << "as far in as the finger";
        EXPECT_NEAR(dot(b - from, d), c.depth, 1e-3f);
        if (c.foldA.x != 0.f || c.foldA.y != 0.f || c.foldB.x != 0.f || c.foldB.y != 0.f) {
            const bool straight = a.distance(c.foldA) < 1.5f && b.distance(c.foldB) < 1.5f;
            const bool swapped = a.distance(c.foldB) < 1.5f && b.distance(c.foldA) < 1.5f;
            EXPECT_TRUE(straight || swapped) << a.x << "," << a.y << " " << b.x << "," << b.y;
        }
        if (c.fraction > 0) {
            EXPECT_NEAR(peel->getFraction(), c.fraction, 1e-3f);
        }
        // The corner and its index show; the card's middle does not yet.
        const std::vector<Vec2> shown = peel->getRevealedArea();
        const Vec2 index = from + Vec2(from.x > 0 ? -10.f : 10.f, from.y > 0 ? -12.f : 12.f);
        EXPECT_TRUE(inside(shown, from));
        EXPECT_TRUE(inside(shown, index));
        EXPECT_FALSE(inside(shown, Vec2(w / 2, h / 2)));
    }
    // Lifted all the way, the whole card shows; nothing at all at 0.
    peel->setCornerPeel(Corner::BottomLeft, {1.f, 1.f}, 1000.f);
    EXPECT_NEAR(peel->getFraction(), 1.f, 1e-4f);
    peel->setCornerPeel(Corner::BottomLeft, {1.f, 1.f}, 0.f);
    EXPECT_EQ(peel->getFraction(), 0.f);
    EXPECT_TRUE(peel->getRevealedArea().empty());
    // An edge peel after it is an edge peel again.
    peel->setPeel(CardPeel::Edge::Bottom, 42.f);
    EXPECT_FALSE(peel->isCornerPeel());
    EXPECT_NEAR(peel->getFraction(), 42.f / h, 1e-5f);
}

TEST(CornerPeel, ADragFromACornerFallsBackShortOfHalfAndTurnsTheCardPastIt) {
    TableFixture t(squeezing());
    t.stackShoe({card("7C"), card("6S"), card("KD"), card("10H")});
    t.dropChip(1, t.areaCentre(Table::BET_PLAYER));
    t.press("deal");
    t.game().advance(3.0f);
    BaccaratHand* player = t.table().getPlayerHand();
    ASSERT_TRUE(player->isSqueezeReady());
    engine::Sprite* sprite = player->getCardSprites().at(1);
    const engine::Size size = sprite->getContentSize();
    const auto world = [&](float x, float y) { return sprite->convertToWorldSpace(Vec2(x, y)); };

    // From just inside the top-right corner, a little way in along the diagonal.
    const Vec2 start(size.width - 6.f, size.height - 6.f);
    const Vec2 diagonal =
        Vec2(-size.width, -size.height) * (1.f / Vec2(size.width, size.height).length());
    t.game().touchDown(world(start.x, start.y));
    for (int i = 1; i <= 6; ++i) {
        const Vec2 at = start + diagonal * (10.f * float(i));
        t.game().touchMove(world(at.x, at.y));
        t.game().step();
    }
    const CardPeel* peel = player->getPeel();
    ASSERT_NE(peel, nullptr);
    EXPECT_TRUE(peel->isCornerPeel());
    EXPECT_EQ(peel->getCorner(), Corner::TopRight);
    EXPECT_GT(dot(peel->getDirection(), diagonal), 0.99f);
    EXPECT_GT(peel->getFraction(), 0.f);
    EXPECT_LT(peel->getFraction(), 0.5f);
    const Vec2 end = start + diagonal * 60.f;
    t.game().touchUp(world(end.x, end.y));
    EXPECT_FALSE(player->isCardOpen(1));
    t.game().advance(0.5f);
    EXPECT_EQ(player->getPeel()->getDepth(), 0.f) << "fallen back closed";

    // Past half the card's area it turns over.
    t.game().drag(world(6.f, 6.f), world(size.width * 0.8f, size.height * 0.8f), 8);
    EXPECT_TRUE(player->isCardOpen(1));
}

}  // namespace
