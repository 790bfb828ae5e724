// Faults the monkey found, each played again by hand so that it stays fixed.
#include <gtest/gtest.h>

#include "Logic/Profile/PlayerProfile.h"
#include "Views/Table/BaccaratGameScene.h"
#include "engine/render/Sprite.h"
#include "gamesupport/GameHarness.h"

namespace {

// Boots the game and sits down at the first table.
void openTable(GameHarness& game) {
    game.advance(3.5f);
    game.tap(game.centreOf("city1"));
    game.advance(2.5f);
    ASSERT_NE(game.findFirst<BaccaratGameScene>(), nullptr);
}

// A table (seed 3, nothing drawn) with the smallest tray chip dropped on `area`.
struct TableWithChip {
    explicit TableWithChip(BaccaratGameScene::BetArea area) : game(options()) {
        openTable(game);
        table = game.findFirst<BaccaratGameScene>();
        if (!table) return;
        const engine::Vec2 centre = table->getBets().at(area).centre();
        game.drag(GameHarness::centreOf(table->getTokens().at(0)), centre);
        game.step();
    }
    static GameHarness::Options options() {
        GameHarness::Options o;
        o.seed = 3;
        o.draw = false;
        return o;
    }

    GameHarness game;
    BaccaratGameScene* table = nullptr;
};

// Two fingers lifted in one frame, the first from "back" and the second from "deal": the
// deal charged the stakes, and the switch to the loading screen then threw the round away.
TEST(FoundFaults, LeavingTheTableAndDealingInOneFrameLosesNoCoins) {
    TableWithChip t(BaccaratGameScene::BET_PLAYER);
    GameHarness& game = t.game;
    BaccaratGameScene* table = t.table;
    ASSERT_NE(table, nullptr);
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

// The last chip of a stack flies home as the stack itself; while it flew it still took
// touches as a stack, so a tap on "clear" under its path went to the chip instead.
TEST(FoundFaults, AChipFlyingHomeTakesNoTouches) {
    TableWithChip t(BaccaratGameScene::BET_BANKER);
    GameHarness& game = t.game;
    BaccaratGameScene* table = t.table;
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->getBets().at(BaccaratGameScene::BET_BANKER).token, nullptr);

    // A one-chip stack popped right over the clear button, as a stack caught in flight is.
    const engine::Vec2 clear = game.centreOf("clear");
    CoinToken* chip = CoinToken::create(500, CoinToken::TOKEN_TYPE_STACK, CoinToken::TOKEN_SKIN_0,
                                        table->getTokens().at(0));
    ASSERT_NE(chip, nullptr);
    table->getBackground()->addChild(chip);
    chip->setPosition(table->getBackground()->convertToNodeSpace(clear));
    ASSERT_TRUE(chip->popToken());
    game.step();

    game.tap(clear);
    EXPECT_EQ(table->getBets().at(BaccaratGameScene::BET_BANKER).token, nullptr)
        << "the tap on clear went to the flying chip";
}

}  // namespace
