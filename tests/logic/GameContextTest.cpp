// The game context: the singletons reach whichever context is current, a swap lets answers
// already queued for the main thread land where they were meant to, and a context that goes
// away while current hands the singletons back to the default one.
#include <gtest/gtest.h>

#include "Host/GameContext.h"
#include "Host/AudioManager.h"
#include "Logic/Profile/PlayerProfile.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace {

TEST(GameContext, SingletonsReachTheCurrentContext) {
    GameContext game;
    GameContext* before = GameContext::makeCurrent(&game);
    EXPECT_EQ(PlayerProfile::getInstance(), &game.profile());
    EXPECT_EQ(&GameContext::current(), &game);
    GameContext::makeCurrent(before);
    EXPECT_NE(PlayerProfile::getInstance(), &game.profile());
}

TEST(GameContext, ASwapFirstRunsWhatTheHostQueuedForTheOldContext) {
    GameContext first;
    GameContext second;
    GameContext* before = GameContext::makeCurrent(&first);
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(
        [] { PlayerProfile::getInstance()->addCoins(2500); });
    GameContext::makeCurrent(&second);
    EXPECT_EQ(first.profile().getCoins(), 2500);
    EXPECT_EQ(second.profile().getCoins(), 0);
    GameContext::makeCurrent(before);
}

TEST(GameContext, AContextDestroyedWhileCurrentLeavesTheDefault) {
    GameContext& fallback = GameContext::current();
    {
        GameContext shortLived;
        GameContext::makeCurrent(&shortLived);
        shortLived.setSpinningCount(5);
    }
    EXPECT_EQ(&GameContext::current(), &fallback);
    EXPECT_EQ(GameContext::current().getSpinningCount(), 0);
}

}  // namespace
