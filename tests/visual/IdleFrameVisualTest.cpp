// Pictures, text, bars, buttons and render targets mark the frame when they change what
// shows, so a frame is drawn exactly then, and the pixels left by the last drawn frame are
// what an idle screen shows.
#include <functional>
#include <string>

#include "VisualTestSupport.h"
#include "engine/actions/Actions.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

namespace engine {
namespace {

// Tells steps from draws: frame() advances the loop by one step, while the Director's counter
// rises only when a step really drew.
class IdleFrameVisualTest : public VisualTest {
  protected:
    // Frames drawn over the next `frames` steps.
    int drawsOver(int frames) {
        // The counter also holds the draws made before this call, so only the difference is used.
        const std::uint64_t before = Director::getInstance()->getDrawnFrames();
        for (int i = 0; i < frames; ++i) frame();
        return int(Director::getInstance()->getDrawnFrames() - before);
    }
    // Runs up to four steps until no mark is left, so that later counts start from an idle screen.
    // ASSERT_FALSE ends only this helper, not the test that called it, and it needs the void
    // return type.
    void settle() {
        for (int i = 0; i < 4 && Director::isFrameDirty(); ++i) frame();
        ASSERT_FALSE(Director::isFrameDirty());
    }
};

TEST_F(IdleFrameVisualTest, AnIdleScreenKeepsItsPixelsAndAChangeShowsInTheNextFrame) {
    auto* red = Sprite::create(writeSolid("red.png", 40, 40, {255, 0, 0, 255}));
    red->setPosition(50, 50);
    scene->addChild(red);
    frame();
    settle();
    // Thirty steps pass without a draw, so the two pixels read next can only come from the frame
    // drawn before them.
    EXPECT_EQ(drawsOver(30), 0);
    EXPECT_TRUE(near(pixel(50, 50), {255, 0, 0, 255})) << "the last drawn frame is still there";
    EXPECT_TRUE(near(pixel(150, 50), {0, 0, 0, 255}));

    red->setPosition(150, 50);
    EXPECT_EQ(drawsOver(1), 1);
    EXPECT_TRUE(near(pixel(150, 50), {255, 0, 0, 255}));
    // The old place must be cleared in the same single draw that shows the new one.
    EXPECT_TRUE(near(pixel(50, 50), {0, 0, 0, 255}));
}

struct VisualChange {
    const char* what;
    std::function<void()> apply;
};

TEST_F(IdleFrameVisualTest, PictureTextBarButtonAndTargetChangesAreDrawn) {
    const std::string redFile = writeSolid("red.png", 20, 20, {255, 0, 0, 255});
    const std::string blueFile = writeSolid("blue.png", 20, 20, {0, 0, 255, 255});
    auto* sprite = Sprite::create(redFile);
    sprite->setPosition(20, 20);
    scene->addChild(sprite);
    // The sprite that supplies this frame is never added to the scene, so the frame needs its own
    // holder until the table uses it. Both pictures are 20 x 20, so swapping them changes no size
    // that could mark the frame instead.
    const RefPtr<SpriteFrame> blueFrame(Sprite::create(blueFile)->getSpriteFrame());

    auto* bar = ProgressTimer::create(Sprite::create(redFile));
    // With the midpoint at the left and change only along x, the bar grows rightwards: 50 percent
    // of 20 units shows 10, and 80 percent shows 16.
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(50);
    bar->setPosition(60, 20);
    scene->addChild(bar);

    // The second picture is the pressed look. The touches below land on the button's centre at
    // (100, 20).
    auto* button = Button::create(redFile, blueFile);
    button->setPosition(100, 20);
    scene->addChild(button);

    auto* box = Layout::create();
    box->setContentSize({20, 20});
    // The box spans x 130..150 and y 10..30, so the check at (140, 20) reads its middle.
    box->setPosition({130, 10});
    scene->addChild(box);

    auto* target = RenderTexture::create(20, 20);
    target->setPosition(170, 20);
    scene->addChild(target);

    const std::string font = systemFontPath();
    Label* label = font.empty() ? nullptr : Label::createWithTTF("10", font, 16);
    if (label) {
        label->setPosition(100, 120);
        scene->addChild(label);
    }
    frame();
    // Building the scene marks the frame, and those draws must be over before single changes are
    // counted.
    settle();

    // The entries run in order and their effects stay: the release needs the press before it, and
    // the flip and blend act on the blue frame. Flipping a one-colour picture alters no pixel, yet
    // it still has to cause a draw.
    const VisualChange changes[] = {
        {"sprite frame of the same size", [&] { sprite->setSpriteFrame(blueFrame.get()); }},
        {"flip", [&] { sprite->setFlippedX(true); }},
        {"blend mode", [&] { sprite->setBlendMode(BlendMode::Additive); }},
        {"bar percentage", [&] { bar->setPercentage(80); }},
        {"button pressed",
         [&] {
             harness->touchDown({100, 20});
         }},
        {"button released",
         [&] {
             harness->touchUp({100, 20});
         }},
        {"button disabled", [&] { button->setEnabled(false); }},
        {"layout background",
         [&] {
             box->setBackgroundColor({0, 255, 0, 255});
         }},
        {"render target drawn into", [&] { target->visitNode(sprite); }},
        {"label text",
         [&] {
             if (label) label->setString(label->getString() == "10" ? "20" : "10");
         }},
    };
    for (const VisualChange& change : changes) {
        change.apply();
        EXPECT_EQ(drawsOver(1), 1) << change.what;
        // A change that kept marking the frame would pass the check above but fail here.
        EXPECT_EQ(drawsOver(3), 0) << change.what << ": nothing new after it";
    }
    // The sprite is additive by now, but blue added to a black background is still blue.
    EXPECT_TRUE(near(pixel(20, 20), {0, 0, 255, 255})) << "the new frame shows";
    EXPECT_TRUE(near(pixel(140, 20), {0, 255, 0, 255})) << "the layout's new background";

    // Each setter gets the value it already holds from the table, so it has to compare before
    // marking the frame.
    bar->setPercentage(80);
    sprite->setSpriteFrame(blueFrame.get());
    if (label) label->setString(label->getString());
    box->setBackgroundColor({0, 255, 0, 255});
    EXPECT_EQ(drawsOver(3), 0) << "the same values again change nothing";
}

TEST_F(IdleFrameVisualTest, AFrameAnimationIsDrawnOnEveryFrameChange) {
    auto* sprite = Sprite::create(writeSolid("red.png", 20, 20, {255, 0, 0, 255}));
    sprite->setPosition(50, 50);
    scene->addChild(sprite);
    const RefPtr<SpriteFrame> red(sprite->getSpriteFrame());
    // Both frames are held here because the animation is handed raw pointers, and the sprite that
    // made the blue one is not in the scene. Blue comes first in the list so that the animation
    // starts by changing the red sprite.
    const RefPtr<SpriteFrame> blue(
        Sprite::create(writeSolid("blue.png", 20, 20, {0, 0, 255, 255}))->getSpriteFrame());
    frame();
    settle();
    sprite->runAction(RepeatForever::create(
        Animate::create(Animation::create(std::vector<Ref*>{blue.get(), red.get()}, 0.1f))));
    // Every one of the 60 steps is expected to draw while the action repeats.
    EXPECT_EQ(drawsOver(60), 60);
    frame();
    const Color4B now = pixel(50, 50);
    // Which of the two pictures is up depends on the time that has passed, so both are accepted,
    // while black would mean that the sprite was lost.
    EXPECT_TRUE(near(now, {255, 0, 0, 255}) || near(now, {0, 0, 255, 255}));
}

}  // namespace
}  // namespace engine
