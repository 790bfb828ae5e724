/*
 * Runs the engine's actions on nodes in a live scene and checks where they end, where they stand
 * on the way and on which frame they fire. The fixture starts a scene holding one node at (10,
 * 20); a test gives a node its actions and then moves time on through the harness, in single
 * frames or in longer stretches. Callbacks in the sequences note a frame counter kept by the test,
 * so timing is compared in whole frames of 1/60 s. Easing curves are checked as plain functions
 * without a scene, and animation through a node that records each frame it is handed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/Harness.h"

using namespace engine;

namespace {

class ActionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = Scene::create();
        // The scene has to be running before actions are started, since actions on a node outside
        // a running scene stand still.
        harness.run(scene);
        node = Node::create();
        node->setPosition(10, 20);
        scene->addChild(node);
    }
    Harness harness;
    // Plain pointers that own nothing: the running scene is held by the harness, and the node by
    // its parent scene.
    Scene* scene = nullptr;
    Node* node = nullptr;
};

// The action comes from a function, not as a ready object, so it is created right before it is run
// and no frame can pass while nothing holds it.
struct EndStateCase {
    const char* what;
    std::function<Action*()> make;
    std::function<bool(const Node*)> check;
};

TEST_F(ActionsTest, EachActionEndsWhereItSays) {
    const EndStateCase cases[] = {
        {"MoveTo",
         [] {
             // Neither 0.3 nor 0.7 is exact in binary, yet the check uses equality: the last
             // update must land on the target itself and not on a sum that comes close.
             return MoveTo::create(0.3f, {0.3f, 0.7f});
         },
         [](const Node* n) { return n->getPosition() == Vec2(0.3f, 0.7f); }},
        {"MoveBy",
         [] {
             return MoveBy::create(0.3f, {5, -5});
         },
         [](const Node* n) {
             // From (10, 20) by (5, -5) gives (15, 15). A tolerance is used because a relative
             // move is built from differences and may carry rounding.
             return std::abs(n->getPositionX() - 15) < 1e-4f &&
                    std::abs(n->getPositionY() - 15) < 1e-4f;
         }},
        {"ScaleTo", [] { return ScaleTo::create(0.2f, 1.7f); },
         [](const Node* n) { return n->getScaleX() == 1.7f && n->getScaleY() == 1.7f; }},
        {"ScaleTo xy", [] { return ScaleTo::create(0.2f, 0.5f, 2.f); },
         [](const Node* n) { return n->getScaleX() == 0.5f && n->getScaleY() == 2.f; }},
        {"SkewTo", [] { return SkewTo::create(0.2f, 10.f, -4.f); },
         [](const Node* n) { return n->getSkewX() == 10.f && n->getSkewY() == -4.f; }},
        {"RotateBy", [] { return RotateBy::create(0.25f, 270.f); },
         [](const Node* n) { return n->getRotation() == 270.f; }},
        {"FadeOut", [] { return FadeOut::create(0.1f); },
         [](const Node* n) { return n->getOpacity() == 0; }},
        {"FadeTo", [] { return FadeTo::create(0.1f, 77); },
         [](const Node* n) { return n->getOpacity() == 77; }},
        {"FadeIn after FadeOut",
         [] {
             return Sequence::create({FadeOut::create(0.1f), FadeIn::create(0.1f)});
         },
         [](const Node* n) { return n->getOpacity() == 255; }},
        {"Hide", [] { return Hide::create(); }, [](const Node* n) { return !n->isVisible(); }},
        {"Show after Hide",
         [] {
             return Sequence::create({Hide::create(), Show::create()});
         },
         [](const Node* n) { return n->isVisible(); }},
        {"Spawn",
         [] {
             // The children end at 0.5 s and 0.2 s, so the check also shows that the shorter one
             // keeps its end state while the longer one runs on.
             return Spawn::create({MoveTo::create(0.5f, {1, 2}), ScaleTo::create(0.2f, 3.f)});
         },
         [](const Node* n) { return n->getPosition() == Vec2(1, 2) && n->getScale() == 3.f; }},
        {"eased MoveTo",
         [] {
             return EaseSineOut::create(MoveTo::create(0.5f, {40, 50}));
         },
         [](const Node* n) { return n->getPosition() == Vec2(40, 50); }},
        {"eased Sequence",
         [] {
             // The curve bends the time of the whole sequence, so both moves must still be passed
             // through and the last one completed.
             return EaseSineInOut::create(
                 Sequence::create({MoveTo::create(0.2f, {1, 1}), MoveTo::create(0.2f, {9, 9})}));
         },
         [](const Node* n) { return n->getPosition() == Vec2(9, 9); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own node with default scale, opacity and visibility, so no case
        // inherits the end state of another.
        Node* target = Node::create();
        target->setPosition(10, 20);
        scene->addChild(target);
        target->runAction(c.make());
        // Longer than the longest action in the table, which takes 0.5 s.
        harness.advance(0.6f);
        EXPECT_TRUE(c.check(target));
        EXPECT_EQ(target->getNumberOfRunningActions(), 0u) << "finished actions are dropped";
    }
}

TEST_F(ActionsTest, HalfwayStateIsInterpolated) {
    node->runAction(MoveTo::create(1.f, {110, 20}));
    node->runAction(FadeTo::create(1.f, 55));
    harness.advance(0.5f);
    // Both actions run side by side on one node: x is halfway from 10 to 110, and opacity halfway
    // from 255 to 55, which is 155.
    EXPECT_NEAR(node->getPositionX(), 60.f, 1e-3f);
    EXPECT_EQ(node->getOpacity(), 155);
}

TEST_F(ActionsTest, SequenceCarriesLeftoverTimeSoTimingsAddUp) {
    // A 0.1 s fade, a 0.25 s wait, then a call: at 1/60 s frames the call runs on frame 21,
    // the first frame whose cumulative time reaches 0.35 s.
    int callFrame = 0;
    // Declared outside the loop because the callback captures it by reference. Counting starts at
    // 1, so a callFrame of 0 can mean that the call has not happened yet.
    int frame = 0;
    node->setOpacity(0);
    node->runAction(Sequence::create({FadeIn::create(0.1f), DelayTime::create(0.25f),
                                      CallFunc::create([&] { callFrame = frame; })}));
    for (frame = 1; frame <= 30 && callFrame == 0; ++frame) {
        harness.step();
        if (frame == 6) {
            EXPECT_EQ(node->getOpacity(), 255) << "the fade ends on frame 6";
        }
    }
    // 6 frames of fade and 15 of waiting make 21. A sequence that began each child one frame after
    // the last had ended would call later.
    EXPECT_EQ(callFrame, 21);
}

TEST_F(ActionsTest, LeftoverCarriesAcrossALongFrame) {
    // One 0.25 s frame through three 0.1 s moves: two finish and the third is half done.
    node->setPosition(0, 0);
    node->runAction(Sequence::create({MoveBy::create(0.1f, {10, 0}), MoveBy::create(0.1f, {10, 0}),
                                      MoveBy::create(0.1f, {10, 0})}));
    harness.step(0.25f);
    EXPECT_NEAR(node->getPositionX(), 25.f, 1e-3f);
}

TEST_F(ActionsTest, RepeatForeverKeepsTheRhythm) {
    std::vector<int> calls;
    int frame = 0;
    node->runAction(RepeatForever::create(Sequence::create(
        {DelayTime::create(0.5f), CallFunc::create([&] { calls.push_back(frame); })})));
    for (frame = 1; frame <= 120; ++frame) harness.step();
    // Half a second is 30 frames. Time lost at each restart would add up and push the later calls
    // off these multiples.
    EXPECT_EQ(calls, (std::vector<int>{30, 60, 90, 120}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

// A stepped action moves only at its steps, to where the plain one is at that moment, and
// holds still between them, whatever the frame times.
TEST_F(ActionsTest, ASteppedActionLandsWhereThePlainOneIsAtEachStep) {
    struct Frames {
        const char* what;
        std::vector<float> times;
    };
    std::vector<float> jittery;
    // Three frames take 0.0150 + 2 × 0.0175 = 0.05 s, so the 60 uneven frames last one second in
    // all, the same as the other two runs.
    for (int i = 0; i < 60; ++i) jittery.push_back(i % 3 == 0 ? 0.0150f : 0.0175f);
    const Frames runs[] = {
        {"60 Hz", std::vector<float>(60, 1.f / 60.f)},
        {"120 Hz", std::vector<float>(120, 1.f / 120.f)},
        {"a window's wandering frames", jittery},
    };
    for (const Frames& run : runs) {
        SCOPED_TRACE(run.what);
        Node* plain = Node::create();
        Node* stepped = Node::create();
        scene->addChild(plain);
        scene->addChild(stepped);
        // 360 degrees in 5 s is 72 a second, or about 2.4 per step of 1/30 s, so each step shows
        // clearly as a changed rotation.
        plain->runAction(RepeatForever::create(RotateBy::create(5.f, 360.f)));
        stepped->runAction(
            Stepped::create(RepeatForever::create(RotateBy::create(5.f, 360.f)), 1.f / 30.f));
        int moves = 0;
        float last = 0.f, since = 0.f;
        for (float dt : run.times) {
            harness.step(dt);
            since += dt;
            // Exact equality is meant: between steps the rotation must not be touched at all. The
            // 0.02 s of slack is a little more than the longest frame, 0.0175 s.
            if (stepped->getRotation() == last) {
                EXPECT_LT(since, 1.f / 30.f + 0.02f) << "a step is at most a frame late";
                continue;
            }
            ++moves;
            since = 0.f;
            last = stepped->getRotation();
            // The comparison is with the plain node at this very frame, so a step that comes late
            // must catch up to the current time, not to the nominal step time.
            EXPECT_NEAR(stepped->getRotation(), plain->getRotation(), 1e-3f);
        }
        EXPECT_NEAR(float(moves), 30.f, 4.f) << "30 steps a second";
        // The rotations never end by themselves, so the nodes are taken out before the next run
        // adds its own pair.
        plain->removeFromParent();
        stepped->removeFromParent();
    }
    // It ends with its action, handing on the time left.
    node->runAction(Stepped::create(MoveBy::create(0.1f, {10, 0}), 1.f / 30.f));
    harness.advance(0.2f);
    EXPECT_EQ(node->getPosition(), Vec2(20, 20));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, SpawnEndsWithItsLongestChild) {
    auto* spawn = Spawn::create({DelayTime::create(0.2f), DelayTime::create(0.5f)});
    EXPECT_FLOAT_EQ(spawn->getDuration(), 0.5f);
    int callFrame = 0, frame = 0;
    node->runAction(Sequence::create({spawn, CallFunc::create([&] { callFrame = frame; })}));
    for (frame = 1; frame <= 40; ++frame) harness.step();
    // The call waits for the 0.5 s child, which ends on frame 30; following the shorter child
    // would give frame 12.
    EXPECT_EQ(callFrame, 30);
}

TEST_F(ActionsTest, BadDurationsCountAsZero) {
    // NaN is neither below nor above zero, so a plain test for a negative duration would let it
    // through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto* move = MoveTo::create(nan, {5, 5});
    auto* fade = FadeOut::create(-3.f);
    EXPECT_EQ(move->getDuration(), 0.f);
    EXPECT_EQ(fade->getDuration(), 0.f);
    EXPECT_EQ(DelayTime::create(-1.f)->getDuration(), 0.f);
    // Two actions of no length must both finish within the single frame that follows, each still
    // applying its end state.
    node->runAction(Sequence::create({move, fade}));
    harness.step();
    EXPECT_EQ(node->getPosition(), Vec2(5, 5));
    EXPECT_EQ(node->getOpacity(), 0);
    // A repeated action of no length runs once a frame instead of spinning.
    int calls = 0;
    node->runAction(RepeatForever::create(Sequence::create({CallFunc::create([&] { ++calls; })})));
    // 0.05 s is three frames, hence three calls. Without the limit of one run per frame, a repeat
    // that uses up no time would loop endlessly inside the first update.
    harness.advance(0.05f);
    EXPECT_EQ(calls, 3);
}

TEST_F(ActionsTest, StopByTagAndActionsWaitForARunningNode) {
    Action* tagged = node->runAction(MoveBy::create(1.f, {100, 0}));
    // The tag can be set after the start because runAction returns the same action the node is
    // running.
    tagged->setTag(4);
    EXPECT_EQ(node->getActionByTag(4), tagged);
    harness.step();
    node->stopActionByTag(4);
    // Read after the stop: the node keeps the distance covered in the first frame and goes neither
    // on nor back.
    const float x = node->getPositionX();
    harness.step();
    EXPECT_EQ(node->getPositionX(), x);

    Node* loose = Node::create();
    // Without a parent nothing else would hold this node while frames pass, so the test keeps its
    // own reference.
    RefPtr<Node> keep(loose);
    loose->runAction(MoveTo::create(0.1f, {50, 50}));
    harness.advance(1.f);
    EXPECT_EQ(loose->getPosition(), Vec2(0, 0)) << "not in a running scene yet";
    scene->addChild(loose);
    // The full 0.1 s is still needed here, because the second spent outside the scene did not
    // count towards the move.
    harness.advance(0.1f);
    EXPECT_EQ(loose->getPosition(), Vec2(50, 50));
}

struct EaseCase {
    const char* what;
    float (*curve)(float);
    float atQuarter;
    float atHalf;
};

TEST(Easing, CurvesAreFixedAtTheEndsAndShapedBetween) {
    // 1.5707964 is half of pi and 0.7853982 a quarter, so the expected values follow the formulas:
    // sine in is 1 - cos(t × pi/2), sine out is sin(t × pi/2), and sine in-out is (1 - cos(t ×
    // pi)) / 2.
    const EaseCase cases[] = {
        {"linear", easing::linear, 0.25f, 0.5f},
        {"sine in", easing::sineIn, 1.f - std::cos(0.25f * 1.5707964f), 1.f - std::cos(0.7853982f)},
        {"sine out", easing::sineOut, std::sin(0.25f * 1.5707964f), std::sin(0.7853982f)},
        {"sine in-out", easing::sineInOut, 0.5f * (1.f - std::cos(0.25f * 3.1415927f)), 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Equality at the ends matters, as an eased action could otherwise stop just short of its
        // target.
        EXPECT_EQ(c.curve(0.f), 0.f);
        EXPECT_EQ(c.curve(1.f), 1.f);
        EXPECT_NEAR(c.curve(0.25f), c.atQuarter, 1e-6f);
        EXPECT_NEAR(c.curve(0.5f), c.atHalf, 1e-6f);
        EXPECT_EQ(c.curve(-1.f), 0.f) << "clamped";
        EXPECT_EQ(c.curve(2.f), 1.f) << "clamped";
        float previous = 0.f;
        // A hundred samples that may stay level but never drop: an eased move must not run
        // backwards on its way.
        for (int i = 1; i <= 100; ++i) {
            const float value = c.curve(static_cast<float>(i) / 100.f);
            EXPECT_GE(value, previous);
            previous = value;
        }
    }
    EXPECT_LT(easing::sineIn(0.5f), 0.5f) << "starts slow";
    EXPECT_GT(easing::sineOut(0.5f), 0.5f) << "starts fast";
}

// Shows frames by recording them, as a sprite would.
class FrameRecorder : public Node, public FrameDisplay {
  public:
    // The node is autoreleased like the engine's own, so it has to be given a parent before frames
    // pass.
    static FrameRecorder* create() {
        auto* node = new FrameRecorder();
        node->autorelease();
        return node;
    }
    void displayAnimationFrame(Ref* frame) override { shown.push_back(frame); }
    std::vector<Ref*> shown;
};

TEST_F(ActionsTest, AnimateShowsEachFrameForItsDelayAndKeepsTheLast) {
    std::vector<Ref*> frames;
    // Plain nodes serve as frames, since the display receives them only as Ref pointers and the
    // test compares nothing but identity.
    for (int i = 0; i < 4; ++i) frames.push_back(Node::create());
    auto* recorder = FrameRecorder::create();
    scene->addChild(recorder);
    // Held for the whole test because two actions share it, with frames passing between them.
    RefPtr<Animation> animation(Animation::create(frames, 0.1f));
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.4f);
    recorder->runAction(Animate::create(animation.get()));
    harness.advance(0.05f);
    // Several updates have passed in 0.05 s but only one frame was handed over: the display is
    // told when the picture changes, not on each update.
    ASSERT_EQ(recorder->shown.size(), 1u);
    EXPECT_EQ(recorder->shown[0], frames[0]);
    harness.advance(0.1f);
    EXPECT_EQ(recorder->shown.back(), frames[1]);
    harness.advance(1.f);
    // Comparing whole lists shows that each frame came once and in order, and that the end neither
    // repeats the last frame nor returns to the first.
    EXPECT_EQ(recorder->shown, frames);

    // On a node that cannot show frames it just takes its time.
    int done = 0;
    // The fixture's node is no FrameDisplay, so there is nothing to show the frames on, yet the
    // sequence must still wait 0.4 s before its call.
    node->runAction(
        Sequence::create({Animate::create(animation.get()), CallFunc::create([&] { ++done; })}));
    harness.advance(0.5f);
    EXPECT_EQ(done, 1);
    // A missing animation gives no action at all, so the caller gets null back rather than an
    // action with nothing to play.
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}

}  // namespace
