/*
 * Tests how the director fits a fixed design area into a frame, and when it enters, exits, steps
 * and draws scenes. The tests reach the one shared director through its instance, while a harness
 * sets its sizes and frame length and moves time on by whole frames. Scenes append to a shared
 * journal string as they enter and exit, so one string comparison checks both the set of events
 * and their order. A recording renderer stands at the far end of a frame and shows whether it was
 * drawn and how dark the fade was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TransitionFade.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// Counts frames and keeps the alpha of the last flat-colour quad (the fade's black).
class RecordingRenderer : public Renderer {
  public:
    void beginFrame() override { ++frames; }
    void endFrame() override {}
    // A draw with no texture and four vertices is taken to be the fade's quad. Each later match
    // overwrites the values, so after a frame they describe the last such quad drawn, and textured
    // draws leave them alone.
    void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int*,
                       int, BlendMode) override {
        if (!texture && vertexCount == 4) {
            lastOverlayAlpha = vertices[0].color.a;
            lastOverlayCorner = vertices[0].position;
        }
        ++draws;
    }
    void pushClip(const Rect&) override {}
    void popClip() override {}
    void flush() override {}

    int frames = 0;
    int draws = 0;
    // Starts at -1, outside the alpha range, so a test can tell that no quad was seen from a quad
    // with alpha 0.
    int lastOverlayAlpha = -1;
    Vec2 lastOverlayCorner;
};

// Writes its name when entering and leaving.
class NamedScene : public Scene {
  public:
    // The autorelease pool holds the new scene's first reference, so a caller that wants the scene
    // to outlast a frame must hand it to the director or keep a RefPtr. The journal is a borrowed
    // pointer and must be set before the scene enters, because onEnter writes through it.
    static NamedScene* create(const std::string& name, std::string* journal) {
        auto* scene = new NamedScene();
        scene->init();
        scene->setName(name);
        scene->journal = journal;
        scene->autorelease();
        return scene;
    }
    // The base class enters first, so the name is written once the scene's own entering is done;
    // onExit keeps the same order.
    void onEnter() override {
        Scene::onEnter();
        *journal += "+" + getName();
    }
    void onExit() override {
        Scene::onExit();
        *journal += "-" + getName();
    }

  private:
    std::string* journal = nullptr;
};

// One frame size and policy with the numbers expected from them. The visible origin and size are
// in design units, while designOriginInFrame is in frame pixels: it is positive where bars are
// left and negative where the design is cropped.
struct FitCase {
    const char* what;
    Size frame;
    ResolutionPolicy policy;
    float scale;
    Vec2 visibleOrigin;
    Size visibleSize;
    Vec2 designOriginInFrame;
};

TEST(DirectorFit, TheTwoPoliciesForPhoneFrames) {
    // Design 1366 x 768. 1920 x 1080 is a shade wider than the design: no border scales
    // by the height (1080 / 768 = 1.40625) and crops a third of a unit off each side.
    // 2340 x 1080 is far wider: show all scales by the height too and leaves bars.
    const FitCase cases[] = {
        {"no border 1920x1080",
         {1920, 1080},
         ResolutionPolicy::NoBorder,
         1.40625f,
         {1.f / 3.f, 0.f},
         {1365.3334f, 768.f},
         {-0.46875f, 0.f}},
        {"show all 2340x1080",
         {2340, 1080},
         ResolutionPolicy::ShowAll,
         1.40625f,
         {0.f, 0.f},
         {1366.f, 768.f},
         {209.53125f, 0.f}},
        {"show all 1024x768 (taller)",
         {1024, 768},
         ResolutionPolicy::ShowAll,
         1024.f / 1366.f,
         {0.f, 0.f},
         {1366.f, 768.f},
         {0.f, (768.f - 768.f * 1024.f / 1366.f) / 2.f}},
        {"no border 1024x768 (taller)",
         {1024, 768},
         ResolutionPolicy::NoBorder,
         1.f,
         {171.f, 0.f},
         {1024.f, 768.f},
         {-171.f, 0.f}},
        // Fixed height: the wide phone shows 149 units more on each side, no bars.
        {"fixed height 2340x1080",
         {2340, 1080},
         ResolutionPolicy::FixedHeight,
         1.40625f,
         {-149.f, 0.f},
         {1664.f, 768.f},
         {209.53125f, 0.f}},
        {"fixed height 1024x768 (narrower: crops like no border)",
         {1024, 768},
         ResolutionPolicy::FixedHeight,
         1.f,
         {171.f, 0.f},
         {1024.f, 768.f},
         {-171.f, 0.f}},
    };
    // A new harness for each case sets the sizes afresh, so no case depends on the one before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Harness harness({c.frame, {1366, 768}, c.policy, 1.f / 60.f});
        Director* d = Director::getInstance();
        // The design size is reported unchanged under each policy; cropping and widening show up
        // in the visible rectangle instead.
        EXPECT_EQ(d->getWinSize(), Size(1366, 768));
        EXPECT_NEAR(d->getFrameScale(), c.scale, 1e-5f);
        EXPECT_NEAR(d->getVisibleOrigin().x, c.visibleOrigin.x, 1e-3f);
        EXPECT_NEAR(d->getVisibleOrigin().y, c.visibleOrigin.y, 1e-3f);
        EXPECT_NEAR(d->getVisibleSize().width, c.visibleSize.width, 1e-3f);
        EXPECT_NEAR(d->getVisibleSize().height, c.visibleSize.height, 1e-3f);
        // Design point (0, 0) lands at half the difference between the frame and the scaled
        // design. For 1920 x 1080 with no border the design is 1366 * 1.40625 = 1920.9375 pixels
        // wide, so it starts at (1920 - 1920.9375) / 2 = -0.46875. For 2340 x 1080 the same width
        // leaves (2340 - 1920.9375) / 2 = 209.53125 on each side.
        const Vec2 origin = d->getDesignToFrameTransform().apply({0, 0});
        EXPECT_NEAR(origin.x, c.designOriginInFrame.x, 1e-3f);
        EXPECT_NEAR(origin.y, c.designOriginInFrame.y, 1e-3f);
        // The visible rectangle maps onto the frame edges exactly when nothing is padded.
        if (c.policy != ResolutionPolicy::ShowAll) {
            const Vec2 corner = d->getDesignToFrameTransform().apply(d->getVisibleOrigin());
            EXPECT_NEAR(corner.x, 0.f, 1e-3f);
            EXPECT_NEAR(corner.y, 0.f, 1e-3f);
        }
    }
}

// Window points count y down from the top and design points count it up from the bottom, so a
// conversion takes off the bar, divides by the scale and flips y. For the centre, (1170 -
// 209.53125) / 1.40625 = 683, and window y 0 becomes design y 768.
TEST(DirectorFit, WindowPixelsConvertToDesignUnits) {
    Harness harness({{2340, 1080}, {1366, 768}, ResolutionPolicy::ShowAll, 1.f / 60.f});
    Director* d = Director::getInstance();
    // The top-left pixel of the picture area is the design's top-left corner.
    const Vec2 topLeft = d->convertToGL({209.53125f, 0.f});
    EXPECT_NEAR(topLeft.x, 0.f, 1e-3f);
    EXPECT_NEAR(topLeft.y, 768.f, 1e-3f);
    const Vec2 centre = d->convertToGL({1170.f, 540.f});
    EXPECT_NEAR(centre.x, 683.f, 1e-3f);
    EXPECT_NEAR(centre.y, 384.f, 1e-3f);
    const Vec2 back = d->convertToUI({683.f, 384.f});
    EXPECT_NEAR(back.x, 1170.f, 1e-2f);
    EXPECT_NEAR(back.y, 540.f, 1e-2f);
}

// A bad call must be refused as a whole: the rejected design size comes with NoBorder, and the
// policy must still be ShowAll afterwards. The expected values are those a default harness starts
// with.
TEST(DirectorFit, BadSizesAreIgnored) {
    Harness harness;
    Director* d = Director::getInstance();
    d->setFrameSize({0, 100});
    d->setDesignResolutionSize(-1.f, 5.f, ResolutionPolicy::NoBorder);
    d->setAnimationInterval(-1.0);
    EXPECT_EQ(d->getFrameSize(), Size(1366, 768));
    EXPECT_EQ(d->getWinSize(), Size(1366, 768));
    EXPECT_EQ(d->getResolutionPolicy(), ResolutionPolicy::ShowAll);
    EXPECT_DOUBLE_EQ(d->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_TRUE(harness.hasLog("ignored"));
}

class DirectorTest : public ::testing::Test {
  protected:
    Harness harness;
    Director* director = Director::getInstance();
    std::string journal;
};

// replaceScene only notes the next scene. The running one stays in place until the step, which
// exits the old scene before it enters the new one, hence -A ahead of +B.
TEST_F(DirectorTest, ReplacementWaitsForTheSwitchStep) {
    auto* first = NamedScene::create("A", &journal);
    harness.run(first);
    EXPECT_EQ(journal, "+A") << "the first scene enters at once";
    auto* second = NamedScene::create("B", &journal);
    director->replaceScene(second);
    EXPECT_EQ(director->getRunningScene(), first);
    EXPECT_EQ(director->getNextScene(), second);
    harness.step();
    EXPECT_EQ(journal, "+A-A+B");
    EXPECT_EQ(director->getRunningScene(), second);
}

TEST_F(DirectorTest, ReplacementFromATimerHappensInTheSameFrame) {
    harness.run(NamedScene::create("A", &journal));
    auto* next = NamedScene::create("B", &journal);
    // The timer fires several frames later, and by then the pool would have let go of the new
    // scene; this reference keeps it alive until the director takes it.
    RefPtr<Scene> keep(next);
    director->getRunningScene()->scheduleOnce([&](float) { director->replaceScene(next); }, 0.1f,
                                              "go");
    // At 60 frames a second 0.1 s is 6 frames. The timer comes due in the sixth, and the switch
    // step of that same frame already sees the request, so no seventh frame is needed.
    const int frames = harness.advance(0.1f);
    EXPECT_EQ(frames, 6);
    EXPECT_EQ(director->getRunningScene(), next);
}

TEST_F(DirectorTest, FrameOrderIsTimersThenActionsThenSwitchThenDraw) {
    RecordingRenderer renderer;
    harness.setRenderer(&renderer);
    harness.run(NamedScene::create("A", &journal));
    std::string order;
    Node* node = Node::create();
    director->getRunningScene()->addChild(node);
    node->schedule([&](float) { order += "timer "; }, "t");
    // The call runs at the start of the sequence and the one-second wait follows, so a single
    // frame writes "action " once although the sequence repeats forever.
    node->runAction(RepeatForever::create(
        Sequence::create({CallFunc::create([&] { order += "action "; }), DelayTime::create(1.f)})));
    harness.step();
    EXPECT_EQ(order, "timer action ");
    EXPECT_EQ(renderer.frames, 1);
    EXPECT_EQ(director->getTotalFrames(), 1u);
    // Stopping halts the whole step, not just drawing: the timer and the action add nothing to the
    // order string either.
    director->stopAnimation();
    harness.step();
    EXPECT_EQ(renderer.frames, 1) << "a stopped loop draws nothing";
    EXPECT_EQ(order, "timer action ");
}

TEST_F(DirectorTest, FadeTransitionGoesThroughBlackAndHandsOver) {
    RecordingRenderer renderer;
    harness.setRenderer(&renderer);
    harness.run(NamedScene::create("A", &journal));
    auto* next = NamedScene::create("B", &journal);
    auto* fade = TransitionFade::create(1.f, next);
    ASSERT_NE(fade, nullptr);
    director->replaceScene(fade);
    // This step makes the fade the running scene and uses up none of its second. The old scene has
    // not exited, so the journal has no -A yet.
    harness.step();
    EXPECT_EQ(director->getRunningScene(), fade);
    EXPECT_EQ(journal, "+A+B") << "both run during the fade";
    harness.advance(0.25f);
    // The first half second darkens from 0 to 255 and the second half clears again, so a quarter
    // of a second in gives 255 / 2, about 128. One frame is worth 255 / 30 = 8.5, so a tolerance
    // of 2 still notices a fade that is one frame off.
    EXPECT_NEAR(renderer.lastOverlayAlpha, 128, 2);
    harness.advance(0.25f);
    EXPECT_NEAR(renderer.lastOverlayAlpha, 255, 2);
    harness.advance(0.25f);
    EXPECT_NEAR(renderer.lastOverlayAlpha, 128, 2);
    harness.advance(0.25f);
    EXPECT_EQ(director->getRunningScene(), next);
    EXPECT_EQ(journal, "+A+B-A") << "B is not entered twice";
    EXPECT_TRUE(next->isRunning());
    // The scene that was handed over must exit like any other running scene, and just once.
    harness.run(Scene::create());
    EXPECT_EQ(journal, "+A+B-A-B");
    EXPECT_EQ(TransitionFade::create(1.f, nullptr), nullptr);
}

TEST_F(DirectorTest, FadeReplacedHalfwayEndsBothScenes) {
    harness.run(NamedScene::create("A", &journal));
    director->replaceScene(TransitionFade::create(1.f, NamedScene::create("B", &journal)));
    harness.advance(0.3f);
    harness.run(NamedScene::create("C", &journal));
    // The fade owns the exit of both scenes while it runs, so cutting it off at 0.3 s must exit A
    // and B before C enters.
    EXPECT_EQ(journal, "+A+B-A-B+C");
    EXPECT_EQ(director->getRunningScene()->getName(), "C");
}

TEST_F(DirectorTest, ResetEndsTheSceneAndClearsEverything) {
    harness.run(NamedScene::create("A", &journal));
    int target = 0;
    // The address of a plain int is enough as a target, since the scheduler finds a timer by its
    // target and key. This timer belongs to no node, so ending the scene would not remove it; the
    // reset has to.
    director->getScheduler()->schedule([](float) {}, &target, 0.f, "x");
    director->reset();
    EXPECT_EQ(journal, "+A-A");
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_FALSE(director->getScheduler()->isScheduled("x", &target));
    EXPECT_EQ(director->getTotalFrames(), 0u);
}

}  // namespace
