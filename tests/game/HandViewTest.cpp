// A dealt hand on the table: where and when its cards fly, flip and settle, the points
// plate, and the sweep at the end of a round.
#include <gtest/gtest.h>

#include <cmath>

#include "Views/Cards/BaccaratHand.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "gamesupport/GameHarness.h"

namespace {

using engine::Vec2;

// The seven and the eight add up to 15, which counts as 5 because a hand keeps just the last
// digit.
const CardObject SEVEN(CardObject::SUITE_HEARTS, CardObject::VALUE_7);
const CardObject EIGHT(CardObject::SUITE_SPADES, CardObject::VALUE_8);
const CardObject KING(CardObject::SUITE_CLUBS, CardObject::VALUE_KING);

// The Player hand's place on the table; frames of 1/100 s make the times easy to read.
class HandViewTest : public ::testing::Test {
  protected:
    // The hand is created on an empty model; cards added to the model later appear only when the
    // view is told to hit.
    void SetUp() override {
        GameHarness::Options options;
        options.draw = false;
        options.frameTime = 0.01f;
        game = std::make_unique<GameHarness>(options);
        engine::Scene* table = engine::Scene::create();
        hand = BaccaratHand::create(model);
        hand->setPosition(483, 423);
        table->addChild(hand);
        game->run(table);
        game->clearSounds();
    }

    // The view drops its sprites when the hand is removed, and at() then throws, so a test that
    // follows a swept card must hold its own reference.
    engine::Sprite* card(int i) const { return hand->getCardSprites().at(std::size_t(i)); }
    // Start of every flight: above the middle of the top edge, in the hand's space.
    Vec2 start() const { return Vec2(683 - 483, 768 + cardHeight() / 2 - 423); }
    // Cards fly at a fixed speed, 0.25 s for every 500 points. From (200, 415) to the hand's
    // origin is about 461 points, so the flight takes about 0.23 s.
    float flight() const {
        const Vec2 s = start();
        return std::sqrt(s.x * s.x + s.y * s.y) / 500 * 0.25f;
    }
    float cardWidth() const { return 100.f; }
    float cardHeight() const { return 140.f; }
    // Compares texture pointers, which relies on the cache returning the same texture for the same
    // path.
    bool showsFace(int i, const CardObject& c) const {
        return card(i)->getTexture() == engine::TextureCache::getInstance()->addImage(
                                            "ui/Cards/" + c.getCardCode() + ".png");
    }

    // Deals `c` into the model and shows it.
    void hit(const CardObject& c, float delay, std::function<void()> onDone, bool keepClosed) {
        // The model must have the card first: the view's Hit is not given one and takes it from
        // the model.
        model.Hit(c);
        hand->Hit(delay, std::move(onDone), keepClosed);
    }

    Hand model;  // outlives the harness, and so the view
    std::unique_ptr<GameHarness> game;
    BaccaratHand* hand = nullptr;
};

// Follows two cards through flight, landing, flip and recentring. The row is 100 wide with one
// card and 140 with two, since the second adds only 40, and it is shifted left by half its width
// each time: -50, then -70.
TEST_F(HandViewTest, TwoCardsDealtOneSecondApartLandInTheirPlacesAndTheRowRecentres) {
    hit(SEVEN, 0.f, nullptr, false);
    hit(EIGHT, 1.0f, nullptr, false);
    EXPECT_EQ(hand->getPoints(), 5);  // counted before either lands
    ASSERT_EQ(hand->getCardSprites().size(), 2u);
    EXPECT_EQ(card(0)->getContentSize(), engine::Size(cardWidth(), cardHeight()));
    EXPECT_EQ(card(1)->getPosition(), start());

    // The times below assume a flight well under the one-second gap between the cards, so a
    // changed speed or layout fails here first.
    const float t = flight();
    ASSERT_GT(t, 0.2f);
    ASSERT_LT(t, 0.3f);
    game->advance(t / 2);
    EXPECT_LT(card(0)->getPositionY(), start().y - 10.f);  // on its way
    EXPECT_EQ(card(1)->getPosition(), start());            // waits its second

    game->advance(t / 2 + 0.02f);
    const Vec2 first(cardWidth() * 0.5f, 0.f);
    // Only x is checked here, because the flip that begins on landing lifts the card in y.
    EXPECT_NEAR(card(0)->getPositionX(), first.x, 0.01f);
    // Landed and lifting for the flip.
    EXPECT_TRUE(showsFace(0, SEVEN) || card(0)->getScaleX() < 1.f);
    // Long enough for the whole flip, after which scale, lean and position must be exactly back at
    // rest.
    game->advance(0.3f);
    EXPECT_EQ(card(0)->getPosition(), first);
    EXPECT_TRUE(showsFace(0, SEVEN));
    EXPECT_EQ(card(0)->getScaleX(), 1.f);
    EXPECT_EQ(card(0)->getSkewY(), 0.f);
    EXPECT_EQ(hand->getCardRow()->getPosition(), Vec2(-cardWidth() * 1.0f / 2, 0));
    // The plate counts every card of the hand, the one still waiting included.
    EXPECT_EQ(hand->getPointsLabel()->getString(), "5");

    // Advances to an absolute time, 1.01 s after the start, whatever the steps so far have added
    // up to.
    game->advance(1.0f - game->elapsed() + 0.01f);  // just after the second card's start
    EXPECT_LT(card(1)->getPositionY(), start().y);
    game->advance(t + 0.3f);
    // The second card lies 40 to the right of the first and 1 higher, at (90, 1), which is why the
    // row becomes 1.4 cards wide and 1.01 cards high.
    const Vec2 second(cardWidth() * 0.9f, cardWidth() * 0.01f);
    EXPECT_NEAR(card(1)->getPositionX(), second.x, 0.001f);
    EXPECT_NEAR(card(1)->getPositionY(), second.y, 0.001f);
    EXPECT_TRUE(showsFace(1, EIGHT));
    EXPECT_NEAR(hand->getCardRow()->getPositionX(), -cardWidth() * 1.4f / 2, 0.001f);
    EXPECT_NEAR(hand->getRowSize().width, cardWidth() * 1.4f, 0.001f);
    EXPECT_NEAR(hand->getRowSize().height, cardHeight() * 1.01f, 0.001f);
    EXPECT_EQ(hand->getPointsLabel()->getString(), "5");
    EXPECT_EQ(game->playedEffects(),
              (std::vector<std::string>{"music/Sounds/sendcard.mp3", "music/Sounds/sendcard.mp3"}));
}

// The sound belongs to the start of the flight, not to the call: one at the first frame, still one
// at 0.99 s, and the second by 1.02 s.
TEST_F(HandViewTest, SecondSendSoundComesAtItsDelay) {
    hit(SEVEN, 0.f, nullptr, false);
    hit(EIGHT, 1.0f, nullptr, false);
    game->step();
    EXPECT_EQ(game->playedEffects().size(), 1u);
    game->advance(0.98f);
    EXPECT_EQ(game->playedEffects().size(), 1u);
    game->advance(0.03f);
    EXPECT_EQ(game->playedEffects().size(), 2u);
}

// A flip lasts about 0.24 s. In the first half the card narrows and leans one way; at the midpoint
// the picture changes to the face, and it then leans the other way while widening again.
TEST_F(HandViewTest, FlipNarrowsLiftsAndLeansThenShowsTheFace) {
    // Kept closed on landing, so that the flip starts exactly when openCard is called.
    hit(KING, 0.f, nullptr, true);
    game->advance(flight() + 0.2f);
    ASSERT_FALSE(hand->isCardOpen(0));
    const Vec2 landed = card(0)->getPosition();

    hand->openCard(0);
    // The card counts as open from the call on, before its face can be seen.
    EXPECT_TRUE(hand->isCardOpen(0));
    // Raised above its neighbours while it turns and put back to 0 at the end.
    EXPECT_EQ(card(0)->getLocalZOrder(), 1);
    game->advance(0.06f);  // halfway through the first half
    EXPECT_LT(card(0)->getScaleX(), 1.f);
    EXPECT_LT(card(0)->getSkewY(), 0.f);
    EXPECT_GT(card(0)->getPositionY(), landed.y);
    EXPECT_FALSE(showsFace(0, KING));
    // Now 0.14 s into the flip, just past the change of picture at 0.12 s.
    game->advance(0.08f);  // past the midpoint
    EXPECT_TRUE(showsFace(0, KING));
    EXPECT_GT(card(0)->getSkewY(), 0.f);
    game->advance(0.12f);
    EXPECT_EQ(card(0)->getScaleX(), 1.f);
    EXPECT_EQ(card(0)->getSkewY(), 0.f);
    EXPECT_EQ(card(0)->getPosition(), landed);
    EXPECT_EQ(card(0)->getLocalZOrder(), 0);
}

// The plate's text and the hand's points are separate: the model already counts 7, but the label
// stays at 0 so that it does not give away the hidden card.
TEST_F(HandViewTest, KeptClosedCardStaysFaceDownAndLeavesThePointsText) {
    hit(SEVEN, 0.f, nullptr, true);
    game->advance(flight() + 0.5f);
    EXPECT_FALSE(hand->isCardOpen(0));
    EXPECT_EQ(card(0)->getTexture(),
              engine::TextureCache::getInstance()->addImage("ui/Cards/card.png"));
    EXPECT_EQ(hand->getPointsLabel()->getString(), "0");
    EXPECT_EQ(hand->getPoints(), 7);
}

// Index 0 is open already, -1 lies before the first card, 1 just past the last and 5 far beyond. A
// flip begun by mistake would show as a running action.
TEST_F(HandViewTest, OpeningAnOpenCardOrAnIndexOutsideDoesNothing) {
    hit(SEVEN, 0.f, nullptr, false);
    game->advance(flight() + 0.5f);
    const std::size_t children = hand->getCardRow()->getChildrenCount();
    for (int index : {0, -1, 1, 5}) {
        hand->openCard(index);
        EXPECT_EQ(hand->getCardRow()->getChildrenCount(), children) << index;
        EXPECT_EQ(card(0)->getNumberOfRunningActions(), 0u) << index;
    }
}

// Done comes at about 0.73 s: 0.23 s of flight and half a second more. The flip runs inside that
// half second and does not add to it.
TEST_F(HandViewTest, DoneRunsHalfASecondAfterLandingNotAfterTheFlip) {
    // Stays negative if the callback never runs.
    double doneAt = -1;
    hit(
        SEVEN, 0.f, [&] { doneAt = game->elapsed(); }, false);
    game->advance(flight() + 0.6f);
    ASSERT_GE(doneAt, 0);
    // The callback can only run on a frame, so it may be up to one frame of 0.01 s late.
    EXPECT_NEAR(doneAt, flight() + 0.5f, 0.011f);
}

// Points and sprite list are emptied by the call itself, while the cards stay visible and still
// until the delay is over. A new round can thus be counted while the old cards are still on the
// table.
TEST_F(HandViewTest, RemovingEmptiesAtOnceAndSweepsTheCardsAfterTheDelay) {
    hit(SEVEN, 0.f, nullptr, false);
    hit(KING, 0.f, nullptr, false);
    game->advance(flight() + 0.5f);
    hand->showPoints(true);
    EXPECT_TRUE(hand->getPointsPlate()->isVisible());
    // Keeps the sprite alive after the view and the row have let go of it, so its parent can still
    // be read at the end.
    engine::RefPtr<engine::Sprite> first(card(0));

    hand->removeCards(1.5f, true);
    EXPECT_EQ(hand->getPoints(), 0);
    EXPECT_TRUE(hand->getCardSprites().empty());
    EXPECT_TRUE(hand->getPointsPlate()->isVisible()) << "the points read until the sweep";
    const Vec2 resting = first->getPosition();
    game->advance(1.45f);
    EXPECT_EQ(first->getPosition(), resting);
    EXPECT_EQ(first->getParent(), hand->getCardRow());
    EXPECT_TRUE(hand->getPointsPlate()->isVisible());
    game->advance(0.2f);
    EXPECT_FALSE(hand->getPointsPlate()->isVisible()) << "gone with the cards";
    // Heading for beyond the top-left corner.
    const Vec2 world = hand->getCardRow()->convertToWorldSpace(first->getPosition());
    // The card rested at x 463, that is 483 - 70 + 50, so it has moved at least 80 to the left by
    // now.
    EXPECT_LT(world.x, 383.f);
    EXPECT_GT(world.y, 423.f);
    game->advance(0.12f);
    EXPECT_EQ(first->getParent(), nullptr);
}

// The plate adds 15 on each side, hence 30 to both width and height. The label sits 3 left of and
// 3 above the plate's middle, and setting the text does not show the plate.
TEST_F(HandViewTest, PlateFitsItsTextWithFifteenPointsAllRound) {
    hand->setPoints("8");
    const engine::Size label = hand->getPointsLabel()->getContentSize();
    EXPECT_EQ(hand->getPointsPlate()->getContentSize(),
              engine::Size(label.width + 30, label.height + 30));
    EXPECT_EQ(hand->getPointsLabel()->getPosition(),
              Vec2((label.width + 30) / 2 - 3, (label.height + 30) / 2 + 3));
    EXPECT_FALSE(hand->getPointsPlate()->isVisible());
}

}  // namespace
