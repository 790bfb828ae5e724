/*
 * Checks which listeners hear a touch, in what order, and when a touch ends early. `SetUp` runs an
 * empty scene, tests add nodes with `add`, and `listen` attaches a listener that writes its name
 * and phase into `heard`. The harness then sends touches through the dispatcher, and the resulting
 * string shows both order and omissions. A listener that returns true from its began callback
 * claims the touch and receives its later phases.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/Harness.h"

using namespace engine;

namespace {

class TouchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = Scene::create();
        harness.run(scene);
    }

    // A listener on `node` that writes "<name><phase>" into `heard` (B, M, E, C).
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claims,
                                       bool swallows) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        // The name is captured by value because the listener outlives this call. `this` is
        // captured for `heard`, which the fixture keeps for the whole test.
        listener->onTouchBegan = [this, name, claims](Touch*, Event*) {
            heard += name + "B ";
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { heard += name + "M "; };
        listener->onTouchEnded = [this, name](Touch*, Event*) { heard += name + "E "; };
        listener->onTouchCancelled = [this, name](Touch*, Event*) { heard += name + "C "; };
        dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }
    // The parent's reference keeps the node alive, so tests can use the raw pointer for as long as
    // the node stays attached.
    Node* add(Node* parent, int z) {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }
    static EventDispatcher& dispatcher() { return *Director::getInstance()->getEventDispatcher(); }

    Harness harness;
    Scene* scene = nullptr;
    std::string heard;
};

// Touch order is draw order reversed. The nodes draw as back, below, front, overlay, so the
// overlay hears first. No one claims the touch, so each listener gets the began and no one gets an
// end.
TEST_F(TouchTest, WhatIsDrawnOnTopHearsFirst) {
    Node* back = add(scene, 0);
    Node* front = add(scene, 1);
    Node* overlay = add(front, 0);
    Node* below = add(front, -1);  // drawn before `front` itself
    listen(back, "back", false, false);
    listen(front, "front", false, false);
    listen(overlay, "overlay", false, false);
    listen(below, "below", false, false);
    harness.tap({5, 5});
    EXPECT_EQ(heard, "overlayB frontB belowB backB ");
}

// `front` hears the began first but declines it, so the move and the end go to `back` alone.
TEST_F(TouchTest, ClaimingListenerGetsTheRestOfTheTouch) {
    Node* back = add(scene, 0);
    Node* front = add(scene, 1);
    listen(back, "back", true, false);
    listen(front, "front", false, false);
    harness.touchDown({1, 1});
    harness.touchMove({2, 2});
    harness.touchUp({3, 3});
    EXPECT_EQ(heard, "frontB backB backM backE ");
}

// Swallowing takes effect with a claim: `front` does both, so `back` never learns of the touch.
// With swallowing off both claim it and both hear the end, front first. A disabled listener is
// passed over and blocks nothing.
TEST_F(TouchTest, SwallowingHidesTheBeganFromListenersBelow) {
    Node* back = add(scene, 0);
    Node* front = add(scene, 1);
    listen(back, "back", true, false);
    auto* top = listen(front, "front", true, true);
    harness.tap({1, 1});
    EXPECT_EQ(heard, "frontB frontE ");
    heard.clear();
    top->setSwallowTouches(false);
    harness.tap({1, 1});
    EXPECT_EQ(heard, "frontB backB frontE backE ");
    heard.clear();
    top->setEnabled(false);
    harness.tap({1, 1});
    EXPECT_EQ(heard, "backB backE ");
}

// Negative priorities run before the scene graph listeners and positive ones after them, whatever
// the order of adding: "late" is registered first here and still hears last.
TEST_F(TouchTest, FixedPrioritiesSurroundTheSceneGraph) {
    listen(add(scene, 0), "graph", false, false);
    for (auto [name, priority] : {std::pair<const char*, int>{"late", 5}, {"early", -5}}) {
        auto* listener = EventListenerTouchOneByOne::create();
        // Before C++20 a lambda cannot capture a structured binding by name, so the label is
        // copied into an ordinary variable.
        std::string label = name;
        listener->onTouchBegan = [this, label](Touch*, Event*) {
            heard += label + "B ";
            return false;
        };
        dispatcher().addEventListenerWithFixedPriority(listener, priority);
    }
    harness.tap({1, 1});
    EXPECT_EQ(heard, "earlyB graphB lateB ");
}

TEST_F(TouchTest, CancelReachesTheClaimingListener) {
    listen(add(scene, 0), "a", true, true);
    harness.touchDown({1, 1});
    harness.touchCancel({1, 1});
    harness.touchUp({1, 1});  // the touch is over: nothing more
    EXPECT_EQ(heard, "aB aC ");
}

// Each finger id has its own claim, so lifting finger 1 leaves finger 0 held. A second down for
// finger 0 first cancels the old touch (aC) and then begins a new one (aB). An up for an id that
// never went down is ignored, and no touch is left active at the end.
TEST_F(TouchTest, FingersAreTrackedApartAndARepeatedDownCancelsTheOld) {
    listen(add(scene, 0), "a", true, false);
    harness.touchDown({1, 1}, 0);
    harness.touchDown({2, 2}, 1);
    harness.touchUp({2, 2}, 1);
    harness.touchMove({1, 1}, 0);
    harness.touchDown({3, 3}, 0);  // a lost "up" for finger 0
    harness.touchUp({3, 3}, 0);
    harness.touchUp({3, 3}, 7);  // never went down
    EXPECT_EQ(heard, "aB aB aE aM aC aB aE ");
    EXPECT_EQ(dispatcher().getActiveTouchCount(), 0u);
}

// At the end, the previous location is that of the last move, (20, 15), while the start stays
// where the finger first went down.
TEST_F(TouchTest, TouchLocationsAreTracked) {
    Vec2 start, previous, now;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchEnded = [&](Touch* t, Event*) {
        start = t->getStartLocation();
        previous = t->getPreviousLocation();
        now = t->getLocation();
    };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, add(scene, 0));
    harness.touchDown({10, 10}, 3);
    harness.touchMove({20, 15}, 3);
    harness.touchUp({30, 40}, 3);
    EXPECT_EQ(start, Vec2(10, 10));
    EXPECT_EQ(previous, Vec2(20, 15));
    EXPECT_EQ(now, Vec2(30, 40));
}

TEST_F(TouchTest, NodesOutsideTheRunningSceneOrHiddenHearNothing) {
    Node* loose = Node::create();
    // The node has no parent, so this reference keeps it alive and the test depends only on its
    // being outside the scene.
    RefPtr<Node> keep(loose);
    listen(loose, "loose", true, false);
    Node* hiddenParent = add(scene, 0);
    listen(add(hiddenParent, 0), "hidden", true, false);
    // Hiding the parent silences the child's listener too, although the child itself is still
    // marked visible.
    hiddenParent->setVisible(false);
    harness.tap({1, 1});
    EXPECT_EQ(heard, "");
}

// Both nodes claim the touch, b first because its z is higher. Removal ends their part in it
// silently, with no cancelled phase, whether or not cleanup was asked for.
TEST_F(TouchTest, NodeRemovedWhileHoldingATouchHearsNoMore) {
    Node* withCleanup = add(scene, 0);
    Node* withoutCleanup = add(scene, 1);
    listen(withCleanup, "a", true, false);
    listen(withoutCleanup, "b", true, false);
    harness.touchDown({1, 1});
    // Without a parent the node would be freed like the other one. Held here, it shows that a live
    // node outside the scene hears nothing either.
    RefPtr<Node> keep(withoutCleanup);
    withCleanup->removeFromParent();
    withoutCleanup->removeFromParentAndCleanup(false);
    harness.step();  // `withCleanup` is freed here
    harness.touchMove({2, 2});
    harness.touchUp({2, 2});
    EXPECT_EQ(heard, "bB aB ");
}

TEST_F(TouchTest, ListenerMayRemoveItselfAndItsNodeFromItsCallback) {
    Node* node = add(scene, 0);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    // The callback removes the listener that is running it and then that listener's node. The
    // dispatcher must keep both usable until the call returns, and must still deliver the end to
    // "below", which also claimed the touch.
    listener->onTouchEnded = [listener, node](Touch*, Event*) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
        node->removeFromParent();
    };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    listen(add(scene, -1), "below", true, false);
    harness.tap({1, 1});
    harness.step();
    // Only the node of "below" is left, and the second tap reaches it as before.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(heard, "belowB belowE ");
    heard.clear();
    harness.tap({1, 1});
    EXPECT_EQ(heard, "belowB belowE ");
}

// Running a new scene cancels the touches held in the old one, so a listener that saw a began also
// learns that it is over. The later up finds no active touch and adds nothing.
TEST_F(TouchTest, ReplacingTheSceneCancelsHeldTouches) {
    listen(add(scene, 0), "old", true, true);
    harness.touchDown({1, 1});
    harness.run(Scene::create());
    harness.touchUp({1, 1});
    EXPECT_EQ(heard, "oldB oldC ");
}

}  // namespace
