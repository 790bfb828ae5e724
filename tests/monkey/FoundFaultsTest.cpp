// Faults the monkey found, each played again by hand so that it stays fixed.
#include <gtest/gtest.h>

#include "GameBaccarat/BaccaratGameScene.h"
#include "Profile/PlayerProfile.h"
#include "gamesupport/GameHarness.h"

namespace {

// Boots the game and sits down at the first table.
void openTable(GameHarness& game) {
    game.advance(3.5f);
    game.tap(game.centreOf("city1"));
    game.advance(2.5f);
    ASSERT_NE(game.findFirst<BaccaratGameScene>(), nullptr);
}

// Two fingers lifted in one frame, the first from "back" and the second from "deal": the
// deal charged the stakes, and the switch to the loading screen then threw the round away.
TEST(FoundFaults, LeavingTheTableAndDealingInOneFrameLosesNoCoins) {
    GameHarness::Options options;
    options.seed = 3;
    options.draw = false;
    GameHarness game(options);
    openTable(game);
    auto* table = game.findFirst<BaccaratGameScene>();
    ASSERT_NE(table, nullptr);
    const engine::Vec2 player = table->getBets().at(BaccaratGameScene::BET_PLAYER).centre();
    game.drag(GameHarness::centreOf(table->getTokens().at(0)), player);
    game.step();
    ASSERT_EQ(table->getBets().at(BaccaratGameScene::BET_PLAYER).token->getTotalValue(), 500);
    const int64_t before = game.profile().getCoins();

    game.touchDown(game.centreOf("back"), 0);
    game.touchDown(game.centreOf("deal"), 1);
    game.step();
    game.touchUp(game.centreOf("back"), 0);
    game.touchUp(game.centreOf("deal"), 1);
    game.advance(10.f);

    ASSERT_EQ(game.findFirst<BaccaratGameScene>(), nullptr) << "still at the table";
    EXPECT_EQ(game.profile().getCoins(), before);
}

}  // namespace
