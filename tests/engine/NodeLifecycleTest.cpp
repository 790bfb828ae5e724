/*
 * Tests what happens to a node, and to the actions, timers and listeners tied to it, when it
 * enters, leaves or is destroyed, including from inside its own callbacks. Nodes are counted by
 * reference: a new one is held by the autorelease pool until a frame ends, then by its parent or
 * by a RefPtr. A global counter goes up in a node's destructor, so the tests can tell when it was
 * freed and that it was freed once. Many tests therefore step a frame first to empty the pool,
 * then remove a node and look at the counter.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// Shared by all tests in this process, so SetUp sets it to zero before each one.
int destroyed = 0;

class Counted : public Node {
  public:
    // The caller gets a pointer it does not own. The node must be given to a parent or a RefPtr
    // before the next step ends, or the pool frees it.
    static Counted* create() {
        auto* node = new Counted();
        node->autorelease();
        return node;
    }
    ~Counted() override { ++destroyed; }
};

// Adds and removes siblings from inside its own onEnter: the parent's walk must survive.
class Meddler : public Node {
  public:
    static Meddler* create() {
        auto* node = new Meddler();
        node->autorelease();
        return node;
    }
    void onEnter() override {
        Node::onEnter();
        // Needs a parent, which holds because a node inside a tree has one when it enters. The
        // victim is looked up by name, so finding none is fine.
        if (Node* victim = getParent()->getChildByName("victim")) victim->removeFromParent();
        getParent()->addChild(Node::create(), 0, "late");
    }
};

class NodeLifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        destroyed = 0;
        scene = Scene::create();
        harness.run(scene);
    }
    Harness harness;
    Scene* scene = nullptr;
};

TEST_F(NodeLifecycleTest, EnterAndExitFollowTheRunningScene) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    EXPECT_FALSE(child->isRunning());
    scene->addChild(parent);
    EXPECT_TRUE(child->isRunning());
    // Without cleanup the node still has to leave the running state, and its child with it.
    parent->removeFromParentAndCleanup(false);
    EXPECT_FALSE(child->isRunning());
}

TEST_F(NodeLifecycleTest, ChangingSiblingsDuringEnterIsSafe) {
    Node* parent = Node::create();
    // The meddler is added ahead of the victim, so it enters first and removes a sibling the
    // parent's walk has yet to reach. The late child is added during that same walk and must end
    // up running too.
    parent->addChild(Meddler::create());
    parent->addChild(Counted::create(), 0, "victim");
    scene->addChild(parent);
    harness.step();
    EXPECT_EQ(destroyed, 1);
    ASSERT_NE(parent->getChildByName("late"), nullptr);
    EXPECT_TRUE(parent->getChildByName("late")->isRunning());
}

TEST_F(NodeLifecycleTest, RemovingTwiceIsHarmless) {
    Counted* node = Counted::create();
    scene->addChild(node);
    node->removeFromParent();
    // The pool's reference keeps the pointer valid for these repeated calls. The node has no
    // parent by then, and the scene no longer has it as a child, so both calls have nothing to do.
    node->removeFromParent();
    scene->removeChild(node);
    EXPECT_EQ(destroyed, 0) << "still held by the pool this frame";
    harness.step();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(NodeLifecycleTest, CleanupStopsActionsTimersAndListeners) {
    Node* node = Node::create();
    scene->addChild(node);
    int ticks = 0;
    int touches = 0;
    node->runAction(MoveBy::create(1.f, {100, 0}));
    node->schedule([&](float) { ++ticks; }, "tick");
    RefPtr<EventListenerTouchOneByOne> listener(EventListenerTouchOneByOne::create());
    // The count is above zero after the increment, so the listener claims each touch it gets.
    listener->onTouchBegan = [&](Touch*, Event*) { return ++touches > 0; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener.get(), node);
    harness.step();
    harness.tap({1, 1});
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    // Removal drops the scene's reference, and the pool was emptied by the step above, so without
    // this one the node would be gone before the checks.
    RefPtr<Node> keep(node);
    node->removeFromParent();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(node->isScheduled("tick"));
    EXPECT_FALSE(listener->isRegistered());
    // Coming back into the scene must not revive what cleanup stopped, so both counts stay at 1
    // after another frame and tap.
    scene->addChild(node);
    harness.step();
    harness.tap({1, 1});
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(touches, 1);
}

// Tearing down many nodes, one by one and in any order, stops exactly their own actions
// and timers: every survivor keeps moving and ticking, whatever the lists went through.
TEST_F(NodeLifecycleTest, TearingDownManyNodesLeavesTheOthersRunning) {
    constexpr int COUNT = 300;
    std::vector<Node*> nodes;
    std::vector<int> ticks(COUNT, 0);
    // Each node gets two actions and two timers, so taking a node out has to find several entries
    // in the shared lists without disturbing its neighbours' entries. The one-off timer adds 1000,
    // which keeps it apart from the ticks in a single number.
    for (int i = 0; i < COUNT; ++i) {
        Node* node = Node::create();
        scene->addChild(node);
        node->runAction(MoveBy::create(1.f, {60, 0}));
        node->runAction(RepeatForever::create(RotateBy::create(1.f, 90.f)));
        node->schedule([&ticks, i](float) { ++ticks[i]; }, "tick");
        node->scheduleOnce([&ticks, i](float) { ticks[i] += 1000; }, 0.25f, "once");
        nodes.push_back(node);
    }
    harness.step();
    // Every third node, from the back, then one from the middle a second time.
    for (int i = COUNT - 1; i >= 0; i -= 3) nodes[std::size_t(i)]->removeFromParent();
    // 299 - 150 = 149 is not a multiple of three, so the loop above left this node in place and
    // its pointer is still good. It is one more to go, which the test for "gone" below counts in.
    nodes[150]->removeFromParent();
    harness.advance(0.5f);
    for (int i = 0; i < COUNT; ++i) {
        const bool gone = (COUNT - 1 - i) % 3 == 0 || i == 150;
        // Removed nodes may already be freed, so for them the tick count is read and the pointer
        // is left alone. They ticked once, in the step before the removal.
        if (gone) {
            EXPECT_EQ(ticks[std::size_t(i)], 1) << i;
            continue;
        }
        // One tick from the first step, 30 from the half second, and 1000 from the one-off timer
        // at 0.25 s. The position agrees: 31 frames at 60 units a second make 31.
        EXPECT_EQ(ticks[std::size_t(i)], 1031) << i;
        EXPECT_EQ(nodes[std::size_t(i)]->getNumberOfRunningActions(), 2u) << i;
        EXPECT_NEAR(nodes[std::size_t(i)]->getPositionX(), 31.f, 1e-3f) << i;
        EXPECT_TRUE(nodes[std::size_t(i)]->isScheduled("tick")) << i;
        EXPECT_FALSE(nodes[std::size_t(i)]->isScheduled("once")) << i;
    }
}

TEST_F(NodeLifecycleTest, RemovalWithoutCleanupPausesAndReaddingResumes) {
    Node* node = Node::create();
    scene->addChild(node);
    int ticks = 0;
    node->runAction(MoveBy::create(1.f, {60, 0}));
    node->schedule([&](float) { ++ticks; }, "tick");
    harness.advance(0.5f);
    RefPtr<Node> keep(node);
    node->removeFromParentAndCleanup(false);
    // Five seconds outside the scene must count for nothing: the node still has 30 ticks and
    // stands at 30. The second half second then carries on from there to 60.
    harness.advance(5.f);
    EXPECT_EQ(ticks, 30);
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3f);
    scene->addChild(node);
    harness.advance(0.5f);
    EXPECT_EQ(ticks, 60);
    EXPECT_NEAR(node->getPositionX(), 60.f, 1e-3f);
}

// Three ways out: an action made for it, a call within a sequence, and a repeating timer. In the
// two sequences a further action is waiting, and it must not run once the node has been removed.
TEST_F(NodeLifecycleTest, ANodeMayRemoveItselfFromItsOwnCallbacks) {
    Counted* byAction = Counted::create();
    Counted* byCall = Counted::create();
    Counted* byTimer = Counted::create();
    for (Node* n :
         {static_cast<Node*>(byAction), static_cast<Node*>(byCall), static_cast<Node*>(byTimer)}) {
        scene->addChild(n);
    }
    byAction->runAction(
        Sequence::create({DelayTime::create(0.1f), RemoveSelf::create(),
                          CallFunc::create([] { FAIL() << "ran after removal"; })}));
    byCall->runAction(Sequence::create(
        {CallFunc::create([byCall] { byCall->removeFromParent(); }), MoveBy::create(1.f, {1, 1})}));
    byTimer->schedule(
        [byTimer](float) {
            // The node dies here, inside its own timer; nothing may touch it afterwards.
            byTimer->removeFromParent();
        },
        0.05f, "bye");
    // 0.2 s is 12 frames, enough for the wait of 0.1 s and the timer at 0.05 s, with frames left
    // over in which a leftover action or timer would show.
    harness.advance(0.2f);
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeLifecycleTest, DestroyingAParentInsideItsChildsActionIsSafe) {
    Counted* parent = Counted::create();
    Counted* child = Counted::create();
    parent->addChild(child);
    scene->addChild(parent);
    // The call removes the parent and with it the very child whose sequence is being stepped. The
    // fade after it must not start, and the parent's own move has to go as well.
    child->runAction(Sequence::create(
        {CallFunc::create([parent] { parent->removeFromParent(); }), FadeOut::create(1.f)}));
    parent->runAction(MoveBy::create(1.f, {5, 5}));
    harness.advance(0.1f);
    EXPECT_EQ(destroyed, 2);
}

TEST_F(NodeLifecycleTest, CallbacksOwningTheirNodeAreFreedSafely) {
    // The node's own timer and call hold the only lasting references to it.
    Counted* node = Counted::create();
    scene->addChild(node);
    RefPtr<Node> self(node);
    // The timer and the call below hold references to the node that holds them. This ring does not
    // come apart by itself; the cleanup on removal breaks it by dropping both callbacks.
    node->schedule([self](float) {}, 0.5f, "holds");
    node->scheduleUpdate();
    node->runAction(Sequence::create({DelayTime::create(5.f), CallFunc::create([self] {})}));
    self.reset();
    harness.step();
    EXPECT_EQ(destroyed, 0);
    node->removeFromParent();
    // The step above emptied the pool, so the node is freed during the removal itself. The further
    // step shows that nothing is freed twice.
    EXPECT_EQ(destroyed, 1);
    harness.step();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(NodeLifecycleTest, SceneReplacementExitsAndFreesTheOldTree) {
    Counted* node = Counted::create();
    scene->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "alive");
    harness.step();
    EXPECT_EQ(ticks, 1);
    harness.run(Scene::create());
    // No step lies between the switch and this check: the old scene's tree is freed as the new one
    // takes over.
    EXPECT_EQ(destroyed, 1);
    // Set to zero so that any tick counted from here on would come from the freed node's timer.
    ticks = 0;
    harness.step();
    EXPECT_EQ(ticks, 0);
}

}  // namespace
