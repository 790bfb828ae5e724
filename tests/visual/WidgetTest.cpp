// Buttons and scroll views driven through the real touch dispatcher, frame by frame.
#include <algorithm>
#include <vector>

#include "VisualTestSupport.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace {

using Type = Widget::TouchEventType;

// The recorders hold references to events and clicks, so these live in the fixture, which is still
// there when TearDown destroys the scene. Each test gets a fresh fixture and starts with both
// empty.
class WidgetTest : public VisualTest {
  protected:
    // A button with a recorder of its events and clicks.
    Button* recorded(Button* button, std::vector<Type>& events, int& clicks) {
        button->addTouchEventListener([&events](Ref*, Type t) { events.push_back(t); });
        button->addClickEventListener([&clicks](Ref*) { ++clicks; });
        return button;
    }
    // The position is the centre of the 20x20 picture: a button at (100, 80) covers x 90..110 and
    // y 70..90. The scene holds the button once it is added.
    Button* redButton(Vec2 at) {
        auto* b = Button::create(writeSolid("red.png", 20, 20, {255, 0, 0, 255}));
        b->setPosition(at);
        scene->addChild(b);
        return b;
    }
    std::vector<Type> events;
    int clicks = 0;
};

TEST_F(WidgetTest, PressAndReleaseInsideIsAClick) {
    Button* b = recorded(redButton({100, 80}), events, clicks);
    harness->touchDown({105, 85});
    EXPECT_TRUE(b->isHighlighted());
    harness->touchMove({106, 84});
    harness->touchUp({106, 84});
    // One entry per touch call, in order; the click is counted separately and does not show up
    // among the events.
    EXPECT_EQ(events, (std::vector<Type>{Type::BEGAN, Type::MOVED, Type::ENDED}));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b->isHighlighted());
}

TEST_F(WidgetTest, ReleaseOutsideIsCancelledAndComingBackCounts) {
    Button* b = recorded(redButton({100, 80}), events, clicks);
    harness->touchDown({100, 80});
    // 40 beyond the right edge at 110. The button still hears the move, since a press it has
    // claimed stays with it; where the finger is at release decides between ENDED and CANCELED.
    harness->touchMove({150, 80});
    EXPECT_FALSE(b->isHighlighted()) << "the finger left the button";
    harness->touchUp({150, 80});
    EXPECT_EQ(events, (std::vector<Type>{Type::BEGAN, Type::MOVED, Type::CANCELED}));
    EXPECT_EQ(clicks, 0);

    // Cleared so that the check on the last event sees the second press. clicks is not reset, and
    // going from 0 to 1 shows that only this press counted.
    events.clear();
    harness->touchDown({100, 80});
    harness->touchMove({150, 80});
    harness->touchMove({101, 81});
    harness->touchUp({101, 81});
    EXPECT_EQ(events.back(), Type::ENDED);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, TouchesOutsideAreNotClaimed) {
    recorded(redButton({100, 80}), events, clicks);
    harness->tap({120, 80});  // 10 beyond the right edge at 110
    EXPECT_TRUE(events.empty());
}

TEST_F(WidgetTest, DisabledOrHiddenButtonLetsTheTouchThroughToWhatIsBelow) {
    std::vector<Type> belowEvents;
    int belowClicks = 0;
    Button* below = recorded(redButton({100, 80}), belowEvents, belowClicks);
    // Same place as the one below but added later, so it lies on top and is offered the touch
    // first.
    Button* top = recorded(redButton({100, 80}), events, clicks);

    harness->tap({100, 80});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(belowClicks, 0) << "the top button swallows what it claims";

    top->setEnabled(false);
    harness->tap({100, 80});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(belowClicks, 1);

    top->setEnabled(true);
    auto* holder = Node::create();
    scene->addChild(holder);
    // Leaving the old parent gives up that parent's reference, so the button is retained until the
    // holder has taken it over.
    top->retain();
    top->removeFromParentAndCleanup(false);
    holder->addChild(top);
    top->release();
    // The button itself stays visible and enabled; only its parent is hidden.
    holder->setVisible(false);
    harness->tap({100, 80});
    EXPECT_EQ(clicks, 1) << "an invisible ancestor hides the button from touches";
    EXPECT_EQ(belowClicks, 2);
    (void)below;
}

TEST_F(WidgetTest, DisablingDuringAPressCancelsIt) {
    Button* b = recorded(redButton({100, 80}), events, clicks);
    harness->touchDown({100, 80});
    b->setEnabled(false);
    harness->touchUp({100, 80});
    // Exactly one CANCELED: the release after the disabling must not add a second one or an ENDED.
    // The list is read only at the end, so the test does not tell which of the two calls sent it.
    EXPECT_EQ(events, (std::vector<Type>{Type::BEGAN, Type::CANCELED}));
    EXPECT_EQ(clicks, 0);
}

// Red, blue and grey stand for normal, pressed and disabled, so one pixel at the centre tells
// which picture is drawn. A frame has to be stepped after each change before the pixel is read.
TEST_F(WidgetTest, PictureButtonShowsPressedAndDisabledPictures) {
    auto* b = Button::create(writeSolid("n.png", 20, 20, {255, 0, 0, 255}),
                             writeSolid("p.png", 20, 20, {0, 0, 255, 255}),
                             writeSolid("d.png", 20, 20, {90, 90, 90, 255}));
    b->setPosition(100, 80);
    scene->addChild(b);
    frame();
    EXPECT_TRUE(near(pixel(100, 80), {255, 0, 0, 255}));
    harness->touchDown({100, 80});
    frame();
    EXPECT_TRUE(near(pixel(100, 80), {0, 0, 255, 255}));
    EXPECT_EQ(b->getPictureScale(), 1.f) << "a pressed picture replaces the zoom";
    EXPECT_TRUE(near(pixel(111, 80), {0, 0, 0, 255}));
    harness->touchUp({100, 80});
    b->setEnabled(false);
    frame();
    EXPECT_TRUE(near(pixel(100, 80), {90, 90, 90, 255}));
}

TEST_F(WidgetTest, ButtonWithoutPressedPictureZoomsWhilePressed) {
    Button* b = redButton({100, 80});  // x 90..110
    frame();
    // The button covers x from 90 up to 110, so pixel 110 is the first one outside it. Pressed,
    // the width is 20 * 1.1 = 22, which spans 89 to 111 and takes this pixel in.
    EXPECT_TRUE(near(pixel(110, 80), {0, 0, 0, 255}));
    harness->touchDown({100, 80});
    frame();
    EXPECT_FLOAT_EQ(b->getPictureScale(), 1.1f);
    EXPECT_TRUE(near(pixel(110, 80), {255, 0, 0, 255})) << "110 % covers 89..111";
    EXPECT_EQ(b->getContentSize(), Size(20, 20)) << "the hit area does not grow";
    harness->touchUp({100, 80});
    // The zoom scale is what a press adds to 1, so 0 leaves the size unchanged and pixel 110
    // black.
    b->setZoomScale(0);
    harness->touchDown({100, 80});
    frame();
    EXPECT_TRUE(near(pixel(110, 80), {0, 0, 0, 255}));
}

TEST_F(WidgetTest, TintingColoursThePicture) {
    Button* b = redButton({100, 80});
    b->setColor({128, 128, 128});
    frame();
    // Tinting multiplies per channel: red 255 * 128 / 255 gives 128, while green and blue stay 0.
    EXPECT_TRUE(near(pixel(100, 80), {128, 0, 0, 255}));
}

TEST_F(WidgetTest, ButtonWithoutPicturesIsAnInvisibleHitArea) {
    auto* b = recorded(Button::create(), events, clicks);
    b->setScale9Enabled(true);
    b->setContentSize({60, 40});
    b->setPosition(100, 80);  // x 70..130, y 60..100
    scene->addChild(b);
    frame();
    EXPECT_TRUE(near(pixel(100, 80), {0, 0, 0, 255}));
    // Two units inside the left and bottom edges, so the whole content size takes touches. The
    // next tap, at x 65, is 5 outside and leaves the count at 1.
    harness->tap({72, 62});
    EXPECT_EQ(clicks, 1);
    harness->tap({65, 62});
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, NineSliceButtonStretchesToItsContentSize) {
    auto* b = Button::create(writeSolid("n.png", 12, 12, {0, 255, 0, 255}));
    b->setScale9Enabled(true);
    b->setContentSize({80, 30});
    b->setPosition(100, 80);
    scene->addChild(b);
    frame();
    // 80x30 around (100, 80) covers x 60..140 and y 65..95. The two green points lie near opposite
    // ends, far outside the 12x12 picture at its own size, and x 145 is just past the edge.
    EXPECT_TRUE(near(pixel(62, 80), {0, 255, 0, 255}));
    EXPECT_TRUE(near(pixel(138, 92), {0, 255, 0, 255}));
    EXPECT_TRUE(near(pixel(145, 80), {0, 0, 0, 255}));
}

// A 100 high window onto content 300 high. The inner container's y runs from 100 - 300 = -200,
// where the top of the content shows, to 0, where the bottom shows; dragging up the screen raises
// it.
class ScrollViewTest : public WidgetTest {
  protected:
    void SetUp() override {
        // Must come first, because it creates the scene that the view is added to.
        WidgetTest::SetUp();
        view = ScrollView::create();
        view->setDirection(ScrollView::Direction::Vertical);
        view->setContentSize({100, 100});
        view->setPosition(50, 30);  // x 50..150, y 30..130
        view->setInnerContainerSize({100, 300});
        scene->addChild(view);
    }
    float innerY() const { return view->getInnerContainerPosition().y; }
    // Moves in equal steps with a frame after each, so steps sets both the speed and the distance
    // per move. The release is at the point of the last move and adds no distance.
    void drag(Vec2 from, Vec2 by, int steps) {
        harness->touchDown(from);
        for (int i = 1; i <= steps; ++i) {
            harness->touchMove(from + by * (float(i) / float(steps)));
            frame();
        }
        harness->touchUp(from + by);
    }
    ScrollView* view = nullptr;
};

TEST_F(ScrollViewTest, StartsWithTheTopOfItsContentShowing) {
    EXPECT_EQ(innerY(), -200);
    view->jumpToBottom();
    EXPECT_EQ(innerY(), 0);
    view->jumpToTop();
    EXPECT_EQ(innerY(), -200);
}

TEST_F(ScrollViewTest, DragMovesTheContentAndStopsAtTheEndsWithoutBounce) {
    view->setInertiaScrollEnabled(false);
    // -200 + 50 = -150: a drag that starts on the view itself loses nothing to the drag threshold,
    // unlike one that starts on a button.
    drag({100, 60}, {0, 50}, 5);
    EXPECT_NEAR(innerY(), -150, 0.01);
    drag({100, 60}, {0, 400}, 8);
    EXPECT_EQ(innerY(), 0) << "clamped at the bottom end";
    // Split in three because a touch has to start inside the view, y 30..130. Together they ask
    // for -270 from 0, more than the 200 there is to scroll.
    drag({100, 120}, {0, -90}, 3);
    drag({100, 120}, {0, -90}, 3);
    drag({100, 120}, {0, -90}, 3);
    EXPECT_EQ(innerY(), -200) << "clamped at the top end";
    EXPECT_EQ(view->getInnerContainerPosition().x, 0) << "a vertical view never moves sideways";
}

TEST_F(ScrollViewTest, BouncePastAnEndSpringsBack) {
    view->setBounceEnabled(true);
    view->setInertiaScrollEnabled(false);
    // The content is already at its top end, so following the finger fully would give -240.
    drag({100, 120}, {0, -40}, 4);
    EXPECT_LT(innerY(), -200);
    EXPECT_GT(innerY(), -240) << "past the end it follows at reduced speed";
    // Time for the spring to finish. It has to land on the end exactly, as the next check allows
    // no tolerance.
    harness->advance(1.5f);
    EXPECT_EQ(innerY(), -200);
    EXPECT_FALSE(view->isAutoScrolling());
}

// Inertia is left at its default here. The content is let go at about -140, well short of the
// bottom end, so it has room to glide.
TEST_F(ScrollViewTest, ReleasedWhileMovingItGlidesThenStops) {
    drag({100, 40}, {0, 60}, 4);  // 15 per frame
    const float released = innerY();
    harness->step();
    harness->step();
    EXPECT_GT(innerY(), released) << "inertia carries on";
    harness->advance(3.f);
    const float settled = innerY();
    // Another half second without any change shows that the glide has ended and not merely slowed
    // down.
    harness->advance(0.5f);
    EXPECT_EQ(innerY(), settled);
    EXPECT_LE(settled, 0.f);
}

TEST_F(ScrollViewTest, DraggingFromAButtonScrollsAndCancelsTheButton) {
    auto* b =
        recorded(Button::create(writeSolid("r.png", 60, 40, {255, 0, 0, 255})), events, clicks);
    b->setPosition(50, 260);  // inner coordinates: near the top, which shows first
    view->addChild(b);
    EXPECT_EQ(b->getParent(), view->getInnerContainer());
    // World position (50 + 50, 30 - 200 + 260) = (100, 90), inside the view.
    const Vec2 onButton = b->convertToWorldSpaceAR({0, 0});

    harness->tap(onButton);
    EXPECT_EQ(clicks, 1) << "a plain tap still reaches the button";

    // The tap has left its own BEGAN and ENDED behind, which would spoil the counts below.
    events.clear();
    view->setInertiaScrollEnabled(false);
    drag(onButton, {0, 30}, 6);
    // Moves below the drag threshold still reach the button; then the scroll takes over.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.front(), Type::BEGAN);
    EXPECT_EQ(events.back(), Type::CANCELED);
    EXPECT_EQ(std::count(events.begin(), events.end(), Type::CANCELED), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), Type::ENDED), 0);
    EXPECT_EQ(clicks, 1);
    // The content starts to follow only once the threshold is passed, so that distance is lost.
    // The takeover can only happen at a move, and moves are 30 / 6 = 5 apart, hence the tolerance
    // of just over 5.
    EXPECT_NEAR(innerY(), -200 + 30 - ScrollView::DRAG_THRESHOLD, 5.1);
}

TEST_F(ScrollViewTest, ButtonsScrolledOutOfTheViewHearNothing) {
    auto* b =
        recorded(Button::create(writeSolid("r.png", 60, 40, {255, 0, 0, 255})), events, clicks);
    b->setPosition(50, 20);  // inner bottom: 180 below the view's bottom edge at first
    view->addChild(b);
    harness->tap(b->convertToWorldSpaceAR({0, 0}));
    EXPECT_EQ(clicks, 0);
    view->jumpToBottom();
    // The position is converted again because the jump has moved the button: with the inner
    // container at 0 it is at y 30 + 20 = 50, inside the view.
    harness->tap(b->convertToWorldSpaceAR({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, ClipsItsContentToTheViewport) {
    auto* tall = Sprite::create(writeSolid("w.png", 100, 300, {255, 255, 255, 255}));
    // With its corner at the origin the sprite fills the inner container, y -170..130 in the
    // world. Without clipping, the pixel at y 25 would be white.
    tall->setAnchorPoint({0, 0});
    view->addChild(tall);
    view->setScrollBarEnabled(false);
    frame();
    EXPECT_TRUE(near(pixel(100, 80), {255, 255, 255, 255}));
    EXPECT_TRUE(near(pixel(100, 135), {0, 0, 0, 255}));
    EXPECT_TRUE(near(pixel(100, 25), {0, 0, 0, 255}));
}

TEST_F(ScrollViewTest, ScrollBarShowsOnlyWhenThereIsSomethingToScroll) {
    EXPECT_TRUE(view->isScrollBarShown());
    // One unit more than the view is enough to scroll; at exactly 100 there is nothing left and
    // the bar goes.
    view->setInnerContainerSize({100, 101});
    EXPECT_TRUE(view->isScrollBarShown());
    view->setInnerContainerSize({100, 100});
    EXPECT_FALSE(view->isScrollBarShown());
    view->setInnerContainerSize({100, 50});
    EXPECT_EQ(view->getInnerContainerSize(), Size(100, 100)) << "never smaller than the view";
    // Long content again, so that only the switch can be what hides the bar.
    view->setInnerContainerSize({100, 300});
    view->setScrollBarEnabled(false);
    EXPECT_FALSE(view->isScrollBarShown());
}

TEST_F(ScrollViewTest, HorizontalRowNarrowerThanTheViewDoesNotScroll) {
    view->setDirection(ScrollView::Direction::Horizontal);
    view->setInnerContainerSize({80, 100});
    drag({100, 80}, {-60, 0}, 4);
    // Inertia is still on, so a glide after the release would show up within this second.
    harness->advance(1.f);
    EXPECT_EQ(view->getInnerContainerPosition().x, 0);
}

}  // namespace
}  // namespace engine
