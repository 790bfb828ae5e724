// Frames in which nothing changed are not drawn; anything that changes what shows is drawn
// in the very next frame, and anything that moves is drawn every frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// Counts the start and the end of drawn frames separately, so a test can see that a skipped frame
// does neither.
class CountingRenderer : public Renderer {
  public:
    void beginFrame() override { ++begun; }
    void endFrame() override { ++presented; }
    void drawTriangles(const Texture*, const Vertex*, int, const int*, int, BlendMode) override {}
    void pushClip(const Rect&) override {}
    void popClip() override {}
    void flush() override {}

    int begun = 0;
    int presented = 0;
};

class IdleFrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The renderer is set before the scene runs, so the drawing of the very first frame
        // already reaches it and settle can use it up.
        harness.setRenderer(&renderer);
        scene = Scene::create();
        node = Node::create();
        node->setContentSize({40, 40});
        scene->addChild(node);
        harness.run(scene);
        harness.step();  // the first frame always draws
        settle();
    }
    // Steps until a frame is not drawn (at most a few frames), then starts counting.
    void settle() {
        // The flag is checked before each step, so a scene that is already at rest takes no step
        // at all. The limit of four keeps a scene that never rests from looping forever; the
        // assertion then reports it.
        for (int i = 0; i < 4 && Director::isFrameDirty(); ++i) harness.step();
        ASSERT_FALSE(Director::isFrameDirty());
        renderer.begun = 0;
        renderer.presented = 0;
    }
    // Draws in the next `frames` frames.
    int drawsOver(int frames) {
        // Works with the difference from the current count, so calls can follow each other without
        // a settle in between.
        const int before = renderer.begun;
        for (int i = 0; i < frames; ++i) harness.step();
        return renderer.begun - before;
    }

    Harness harness;
    CountingRenderer renderer;
    Scene* scene = nullptr;
    Node* node = nullptr;
};

TEST_F(IdleFrameTest, AnIdleSceneIsDrawnOnceAndThenNotAtAll) {
    Director* director = Director::getInstance();
    const std::uint64_t drawn = director->getDrawnFrames();
    const std::uint64_t total = director->getTotalFrames();
    // Two seconds of frames with nothing to show. The total count must still grow by 120, because
    // timers and actions depend on frames being run even when they are not drawn.
    EXPECT_EQ(drawsOver(120), 0);
    EXPECT_EQ(renderer.presented, 0) << "a skipped frame is not presented either";
    EXPECT_EQ(director->getDrawnFrames(), drawn);
    EXPECT_EQ(director->getTotalFrames(), total + 120) << "skipped frames still run";
}

TEST_F(IdleFrameTest, ARunningActionIsDrawnEveryFrameUntilItEnds) {
    // Half a second is 30 frames, and the node moves in each of them, the last one included, where
    // it reaches 100.
    node->runAction(MoveBy::create(0.5f, {100, 0}));
    EXPECT_EQ(drawsOver(30), 30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.f);
    // At most the frame in which the ended action was dropped, then nothing.
    EXPECT_LE(drawsOver(3), 1);
    EXPECT_EQ(drawsOver(60), 0);

    node->runAction(RepeatForever::create(RotateBy::create(1.f, 360.f)));
    // 200 frames take the one-second turn past three restarts, at 60, 120 and 180, so starting
    // over must not cost a draw.
    EXPECT_EQ(drawsOver(200), 200);
}

TEST_F(IdleFrameTest, AnActionOnANodeOutsideTheRunningSceneIsNotStepped) {
    Node* loose = Node::create();
    // The node has no parent, so this reference alone keeps it alive once the pool is emptied.
    RefPtr<Node> keep(loose);
    loose->runAction(RepeatForever::create(MoveBy::create(1.f, {10, 0})));
    EXPECT_EQ(drawsOver(30), 0);
}

// Actions of nodes that are not drawn keep stepping (a card's shadow waits hidden for its
// cue, a closed panel's shine turns) but draw nothing, until they reach what is drawn.
struct HiddenStep {
    // The panel and the drawn node are passed in because both are made anew for each case, after
    // the table of cases is built.
    const char* what;
    // What runs on a hidden node inside a hidden panel, beside a drawn node.
    std::function<Action*(Node* panel, Node* shown)> make;
    int draws;  // over the next second
};

TEST_F(IdleFrameTest, AnActionOfANodeThatIsNotDrawnDrawsOnlyWhenItReachesADrawnOne) {
    // Waits, then makes one call, so a case built with it can change what shows in a single frame
    // at most. Some cases capture it by reference, which holds because they are used up within
    // this test.
    auto after = [](float seconds, std::function<void()> then) {
        return Sequence::create({DelayTime::create(seconds), CallFunc::create(std::move(then))});
    };
    // The waits and effects end within the 60 frames counted, apart from the turn that goes on
    // forever. Showing the node alone gives 0, since its panel still hides it; showing the panel
    // gives 1, although the node inside stays hidden.
    const HiddenStep cases[] = {
        {"a turn forever",
         [](Node*, Node*) { return RepeatForever::create(RotateBy::create(0.5f, 90.f)); }, 0},
        {"a wait", [](Node*, Node*) { return DelayTime::create(0.5f); }, 0},
        {"a fade and a zoom",
         [](Node*, Node*) {
             return Sequence::create({FadeTo::create(0.3f, 10), ScaleTo::create(0.3f, 2.f)});
         },
         0},
        {"showing itself in the hidden panel",
         [](Node*, Node*) {
             return Sequence::create({DelayTime::create(0.5f), Show::create()});
         },
         0},
        {"showing its panel",
         [&](Node* panel, Node*) { return after(0.5f, [panel] { panel->setVisible(true); }); }, 1},
        {"moving a drawn node",
         [&](Node*, Node* shown) { return after(0.2f, [shown] { shown->setPositionX(7.f); }); }, 1},
        {"hiding a drawn node",
         [&](Node*, Node* shown) { return after(0.2f, [shown] { shown->setVisible(false); }); }, 1},
        {"taking a drawn node away",
         [&](Node*, Node* shown) { return after(0.2f, [shown] { shown->removeFromParent(); }); },
         1},
        {"putting a node under a drawn one",
         [&](Node*, Node* shown) {
             return after(0.2f, [shown] { shown->addChild(Node::create()); });
         },
         1},
    };
    for (const HiddenStep& c : cases) {
        SCOPED_TRACE(c.what);
        Node* panel = Node::create();
        panel->setVisible(false);
        Node* inside = Node::create();
        inside->setVisible(false);
        panel->addChild(inside);
        Node* shown = Node::create();
        shown->retain();  // one case takes it out of the tree
        scene->addChild(panel);
        scene->addChild(shown);
        // Adding the two nodes is itself a change that draws, as is the tidying up after the
        // previous case; both must be over before counting starts.
        settle();
        inside->runAction(c.make(panel, shown));
        EXPECT_EQ(drawsOver(60), c.draws);
        if (std::string(c.what) == "a turn forever") {
            // 90 degrees in half a second over 60 frames makes 180, which proves that the action
            // was stepped all along without being drawn.
            EXPECT_FLOAT_EQ(inside->getRotation(), 180.f) << "it kept turning";
            panel->setVisible(true);
            inside->setVisible(true);
            EXPECT_EQ(drawsOver(10), 10) << "once drawn it draws every frame";
        }
        panel->removeFromParent();
        // Repeating the removal does no harm in the case that already took the node out. The
        // reference taken above keeps the pointer valid until the release that follows.
        shown->removeFromParent();
        shown->release();
    }
}

// A change is applied twice, so it must set a fixed value or check first; one that added something
// each time would count as new the second time.
struct Change {
    const char* what;
    std::function<void(Node* node, Scene* scene)> apply;
};

TEST_F(IdleFrameTest, EveryKindOfChangeIsDrawnOnceAndTheSameValueAgainIsNot) {
    // The changes pile up on one node, so their order matters. From "visibility" on the node is
    // hidden, and setting its colour, opacity or children directly is still expected to draw once.
    const Change changes[] = {
        {"position", [](Node* n, Scene*) { n->setPosition(5, 6); }},
        {"anchor",
         [](Node* n, Scene*) {
             n->setAnchorPoint({0.5f, 0.5f});
         }},
        {"content size",
         [](Node* n, Scene*) {
             n->setContentSize({10, 12});
         }},
        {"scale", [](Node* n, Scene*) { n->setScale(2.f); }},
        {"skew", [](Node* n, Scene*) { n->setSkewX(10.f); }},
        {"rotation", [](Node* n, Scene*) { n->setRotation(30.f); }},
        {"ignore anchor", [](Node* n, Scene*) { n->setIgnoreAnchorPointForPosition(true); }},
        {"z order", [](Node* n, Scene*) { n->setLocalZOrder(3); }},
        {"visibility", [](Node* n, Scene*) { n->setVisible(false); }},
        {"colour",
         [](Node* n, Scene*) {
             n->setColor({10, 20, 30});
         }},
        {"opacity", [](Node* n, Scene*) { n->setOpacity(100); }},
        {"cascading", [](Node* n, Scene*) { n->setCascadeOpacityEnabled(true); }},
        {"a child added",
         [](Node* n, Scene*) {
             // The check by name makes the second call do nothing; without it another child would
             // be added and drawn.
             if (!n->getChildByName("kid")) n->addChild(Node::create(), 0, "kid");
         }},
        {"a child removed",
         [](Node* n, Scene*) {
             // Relies on the child left by the change before it. With no such child there would be
             // nothing to remove and no draw.
             if (Node* kid = n->getChildByName("kid")) kid->removeFromParent();
         }},
        {"scene resolution",
         [](Node*, Scene*) {
             Director::getInstance()->setDesignResolutionSize(1000, 700, ResolutionPolicy::ShowAll);
         }},
    };
    // Each change goes through three counts: one draw in the next frame, none in the five after
    // it, and none in five more once the same value has been set again.
    for (const Change& change : changes) {
        change.apply(node, scene);
        EXPECT_EQ(drawsOver(1), 1) << change.what;
        EXPECT_EQ(drawsOver(5), 0) << change.what << ": drawn again with nothing new";
        change.apply(node, scene);
        EXPECT_EQ(drawsOver(5), 0) << change.what << ": the same value again";
    }
}

TEST_F(IdleFrameTest, ATimerIsDrawnOnlyWhenItChangesSomething) {
    int fired = 0;
    node->schedule([&](float) { ++fired; }, 0.5f, "poll");
    EXPECT_EQ(drawsOver(60), 0);
    EXPECT_EQ(fired, 2);
    // The first timer keeps firing beside this one and still adds no draws, so the two draws come
    // from the moves at half a second and at one second.
    node->schedule([&](float) { node->setPositionX(node->getPositionX() + 1.f); }, 0.5f, "move");
    EXPECT_EQ(drawsOver(60), 2) << "one draw for each time it moved the node";
}

TEST_F(IdleFrameTest, SceneSwitchesRendererChangesAndForcedDrawsAllDraw) {
    Director* director = Director::getInstance();
    director->replaceScene(Scene::create());
    // The switch comes before drawing within a frame, so the new scene is already seen in the step
    // that enters it.
    EXPECT_EQ(drawsOver(1), 1);
    EXPECT_EQ(drawsOver(5), 0);

    CountingRenderer other;
    harness.setRenderer(&other);
    harness.step();
    EXPECT_EQ(other.begun, 1) << "a new target gets the picture at once";
    // The local renderer goes out of scope with this test, so the fixture's own is put back while
    // both exist. The settle after it also clears the counts for the exact checks below.
    harness.setRenderer(&renderer);
    settle();

    director->drawFrame();
    EXPECT_EQ(renderer.begun, 1) << "drawFrame draws whether or not anything changed";
    EXPECT_EQ(renderer.presented, 1);

    // Stopping and starting with no frame in between still has to draw once, though no node has
    // changed.
    director->stopAnimation();
    director->startAnimation();
    EXPECT_EQ(drawsOver(1), 1) << "coming back from the background draws";
}

TEST_F(IdleFrameTest, AFadeIsDrawnEveryFrameAndTheSceneAfterItRests) {
    Director* director = Director::getInstance();
    director->replaceScene(TransitionFade::create(0.5f, Scene::create()));
    // The first of the 30 steps switches to the fade and the other 29 run it, so its half second
    // is not quite over here. The extra 0.1 s lets it finish before the scene has to come to rest.
    EXPECT_EQ(drawsOver(30), 30);
    harness.advance(0.1f);
    settle();
    EXPECT_EQ(drawsOver(30), 0);
}

}  // namespace
