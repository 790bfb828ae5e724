/*
 * Checks when scheduled callbacks fire, in what order, and how they stop. Each test registers
 * callbacks with the director's scheduler under a target address, and keyed timers also under a
 * name. `harness.step` runs one frame and `harness.advance` runs frames for a stretch of time,
 * after which counters or strings show what fired. Pausing, node timers, work queued by other
 * threads and a stopped loop follow the same pattern.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "support/Harness.h"

using namespace engine;

namespace {

class SchedulerTest : public ::testing::Test {
  protected:
    Harness harness;
    // Members are built in declaration order, so the harness already exists when this reference is
    // taken.
    Scheduler& scheduler = *Director::getInstance()->getScheduler();
    int target = 0;  // any address will do as a target
};

// The timer fires at 0.5, 1.0 and 1.5 seconds, three times within 1.6. The callback receives the
// 0.5 interval, not the length of the frame that triggered it.
TEST_F(SchedulerTest, KeyedTimerFiresOnItsInterval) {
    std::vector<float> fired;
    scheduler.schedule([&](float dt) { fired.push_back(dt); }, &target, 0.5f, "poll");
    EXPECT_TRUE(scheduler.isScheduled("poll", &target));
    harness.advance(1.6f);  // 96 frames
    // Stops the test on a mismatch, because `fired[0]` below must exist.
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_FLOAT_EQ(fired[0], 0.5f);
    scheduler.unschedule("poll", &target);
    harness.advance(1.f);
    EXPECT_EQ(fired.size(), 3u);
    EXPECT_FALSE(scheduler.isScheduled("poll", &target));
}

// A frame of 1.2 holds two intervals of 0.5 and leaves 0.2. The next 0.3 completes the third, so
// no time is lost between frames.
TEST_F(SchedulerTest, LongFrameFiresAsOftenAsTheIntervalFitsAndCarriesTheRest) {
    int fired = 0;
    scheduler.schedule([&](float) { ++fired; }, &target, 0.5f, "poll");
    harness.step(1.2f);
    EXPECT_EQ(fired, 2);
    harness.step(0.3f);  // 0.2 carried + 0.3
    EXPECT_EQ(fired, 3);
}

// Key and target together identify a timer, so the same key on another target is a separate one.
// An interval of 0 fires on every frame. `other` serves both as the counter and as the second
// target address.
TEST_F(SchedulerTest, SchedulingAKeyAgainReplacesIt) {
    int first = 0, second = 0;
    scheduler.schedule([&](float) { ++first; }, &target, 0.f, "k");
    scheduler.schedule([&](float) { ++second; }, &target, 0.f, "k");
    int other = 0;
    scheduler.schedule([&](float) { ++other; }, &other, 0.f, "k");  // same key, other target
    harness.step();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(other, 1);
}

// The first callback changes the timer list while the scheduler is walking it. The running timer
// must get through its own removal, and a victim removed before its turn must not fire in that
// same frame.
TEST_F(SchedulerTest, CallbacksMayUnscheduleThemselvesAndOthers) {
    int self = 0, victim = 0, late = 0;
    scheduler.schedule(
        [&](float) {
            ++self;
            scheduler.unschedule("self", &target);
            scheduler.unschedule("victim", &target);
            scheduler.schedule([&](float) { ++late; }, &target, 0.f, "late");
        },
        &target, 0.f, "self");
    scheduler.schedule([&](float) { ++victim; }, &target, 0.f, "victim");
    harness.step();
    EXPECT_EQ(self, 1);
    EXPECT_EQ(victim, 0);
    EXPECT_EQ(late, 0) << "scheduled during the frame: starts with the next";
    harness.step();
    EXPECT_EQ(self, 1);
    EXPECT_EQ(late, 1);
}

// Nothing fires at 0.2 because the delay is 0.25. After firing the key is gone, so it no longer
// counts as scheduled.
TEST_F(SchedulerTest, ScheduleOnceFiresOnce) {
    int fired = 0;
    scheduler.scheduleOnce([&](float) { ++fired; }, &target, 0.25f, "once");
    harness.advance(0.2f);
    EXPECT_EQ(fired, 0);
    harness.advance(1.f);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(scheduler.isScheduled("once", &target));
}

// Lower priorities run first and ties keep the order of insertion: b at -5, a and c at 0, d at 3.
// d removes itself during its own call, so the first frame gives "bacd" and the second "bac".
TEST_F(SchedulerTest, UpdatesRunByPriorityThenInsertion) {
    std::string order;
    int a = 0, b = 0, c = 0, d = 0;
    scheduler.scheduleUpdate(&a, 0, [&](float) { order += 'a'; });
    scheduler.scheduleUpdate(&b, -5, [&](float) { order += 'b'; });
    scheduler.scheduleUpdate(&c, 0, [&](float) { order += 'c'; });
    scheduler.scheduleUpdate(&d, 3, [&](float) {
        order += 'd';
        scheduler.unscheduleUpdate(&d);
    });
    harness.step();
    harness.step();
    EXPECT_EQ(order, "bacdbac");
}

TEST_F(SchedulerTest, PausedTargetsNeitherFireNorGainTime) {
    int fired = 0;
    scheduler.schedule([&](float) { ++fired; }, &target, 0.5f, "t");
    harness.advance(0.4f);
    scheduler.pauseTarget(&target);
    harness.advance(5.f);
    EXPECT_EQ(fired, 0);
    scheduler.resumeTarget(&target);
    harness.advance(0.1f);
    EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, NodeTimersAndUpdatesWaitUntilTheNodeRuns) {
    struct Counter : Node {
        int updates = 0;
        void update(float) override { ++updates; }
    };
    // `new` gives one reference and the `RefPtr` adds a second, so the release below brings the
    // count to one. This node never enters the pool and survives the step before it is added to a
    // scene.
    RefPtr<Counter> node(new Counter());
    node->release();  // the RefPtr holds the only reference
    int ticks = 0;
    node->scheduleUpdate();
    node->schedule([&](float) { ++ticks; }, 0.f, "t");
    // The node is outside any running scene, so its update and timer are registered but must not
    // fire yet.
    harness.step();
    EXPECT_EQ(node->updates, 0);
    Scene* scene = Scene::create();
    scene->addChild(node.get());
    harness.run(scene);
    harness.step();
    EXPECT_EQ(node->updates, 1);
    EXPECT_EQ(ticks, 1);
}

// Four threads queue 25 functions each, 100 in all. `ran` can be a plain int because the queued
// functions run one after another on the thread that steps the harness.
TEST_F(SchedulerTest, FunctionsFromOtherThreadsRunOnTheMainThreadNextFrame) {
    const auto mainThread = std::this_thread::get_id();
    int ran = 0;
    bool onMain = false;
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&] {
            for (int j = 0; j < 25; ++j) {
                scheduler.performFunctionInMainThread([&] {
                    ++ran;
                    onMain = std::this_thread::get_id() == mainThread;
                });
            }
        });
    }
    // Joining first guarantees that all 100 are queued before the frame, and `ran` still at 0
    // shows that queuing does not call them.
    for (auto& t : threads) t.join();
    EXPECT_EQ(ran, 0);
    harness.step();
    EXPECT_EQ(ran, 100);
    EXPECT_TRUE(onMain);
}

// Stopping the animation holds back timers only. Queued functions still run each step, so work
// handed over by other threads is not stuck until the loop restarts.
TEST_F(SchedulerTest, StoppedLoopStillRunsQueuedFunctionsButNoTimers) {
    int fired = 0, queued = 0;
    scheduler.schedule([&](float) { ++fired; }, &target, 0.f, "t");
    Director::getInstance()->stopAnimation();
    scheduler.performFunctionInMainThread([&] { ++queued; });
    harness.step();
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(queued, 1);
    Director::getInstance()->startAnimation();
    harness.step();
    EXPECT_EQ(fired, 1);
}

}  // namespace
