// The daily bonus chests, opened from the lobby's glowing coin: the stamp saved at the tap,
// the coins credited when the result shows, the dialog gone about 4 s after the tap, one
// chest per visit, and the odds by level. Without a host the clock reads 0, so a stored
// stamp after it is a clock that went back: the coin is offered.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "DialogTestSupport.h"
#include "Logic/Support/Random.h"
#include "Logic/Profile/ProfileKeys.h"
#include "Views/UI/BottomBar.h"
#include "Views/UI/ChestsView.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

namespace {

using dialogtest::inside;
using dialogtest::storedPlayer;

constexpr uint32_t STAMP_AHEAD_OF_CLOCK = 5000;

GameHarness::Options bonusDue(uint32_t level = 1) {
    return storedPlayer([level](PlayerProfile& stored) {
        stored.setLevel(level);
        stored.setUIntValue(ProfileKeys::DAILY_BONUS_TIME, STAMP_AHEAD_OF_CLOCK);
    });
}

int countSounds(const GameHarness& game, const std::string& name) {
    const auto effects = game.playedEffects();
    return int(std::count_if(effects.begin(), effects.end(), [&name](const std::string& file) {
        return file.find(name) != std::string::npos;
    }));
}

ChestsView* openChests(GameHarness& game) {
    dialogtest::openLobby(game);
    BottomBar* bar = dialogtest::bottomBar(game);
    if (!bar || !bar->isCollectShown()) {
        ADD_FAILURE() << "the bonus coin is not offered";
        return nullptr;
    }
    game.tap(GameHarness::centreOf(inside(bar, "coin")));
    return game.findFirst<ChestsView>();
}

// A source that always draws `value`, for picking the chest's outcome.
void drawAlways(uint32_t value) {
    baccarat::setRandomSource([value] { return value; });
}

TEST(ChestsView, OpeningCreditsAndSavesAt156AndIsGoneAbout406AfterTheTap) {
    GameHarness game(bonusDue());
    ChestsView* chests = openChests(game);
    ASSERT_NE(chests, nullptr);
    EXPECT_EQ(chests->getParent(), game.scene());
    EXPECT_EQ(chests->getLocalZOrder(), 100);
    const int64_t before = game.profile().getCoins();
    drawAlways(2);  // 2 of 0..4: the middle prize

    game.tap(GameHarness::centreOf(chests->getChestButtons()[1]));
    // Nothing is spent at the tap: a kill now leaves the chest unopened.
    EXPECT_EQ(dialogtest::savedProfile(game).getUIntValue(ProfileKeys::DAILY_BONUS_TIME, 99),
              STAMP_AHEAD_OF_CLOCK);
    EXPECT_EQ(countSounds(game, "music/SlotsSound/ChestOpen"), 1);

    game.advance(1.55f);
    EXPECT_EQ(game.profile().getCoins(), before);
    EXPECT_EQ(dialogtest::savedProfile(game).getUIntValue(ProfileKeys::DAILY_BONUS_TIME, 99),
              STAMP_AHEAD_OF_CLOCK);
    game.advance(0.02f);
    EXPECT_EQ(game.profile().getCoins(), before + 20000);
    EXPECT_EQ(countSounds(game, "music/SlotsSound/CoinDrop"), 1);
    engine::Node* reward = inside(chests->getChests()[1], "reward");
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(dialogtest::textOf(reward, "amount"), "20000");
    // The coins and the clock's time as the new stamp, in one save.
    EXPECT_EQ(dialogtest::savedProfile(game).getCoins(), before + 20000);
    EXPECT_EQ(dialogtest::savedProfile(game).getUIntValue(ProfileKeys::DAILY_BONUS_TIME, 99), 0u);

    game.advance(4.0f - 1.57f);
    EXPECT_NE(game.findFirst<ChestsView>(), nullptr);
    game.advance(0.1f);
    EXPECT_EQ(game.findFirst<ChestsView>(), nullptr);
    // The bar noticed the new stamp and counts down.
    EXPECT_FALSE(dialogtest::bottomBar(game)->isCollectShown());
}

TEST(ChestsView, ASecondChestCannotBeOpened) {
    GameHarness game(bonusDue());
    ChestsView* chests = openChests(game);
    ASSERT_NE(chests, nullptr);
    game.tap(GameHarness::centreOf(chests->getChestButtons()[0]));
    game.advance(0.2f);
    game.tap(GameHarness::centreOf(chests->getChestButtons()[2]));
    game.advance(1.5f);
    game.tap(GameHarness::centreOf(chests->getChestButtons()[1]));
    game.advance(0.5f);
    EXPECT_EQ(countSounds(game, "music/SlotsSound/ChestOpen"), 1);
    EXPECT_EQ(countSounds(game, "music/SlotsSound/CoinDrop"), 1);
    EXPECT_NE(inside(chests->getChests()[0], "reward"), nullptr);
    EXPECT_EQ(inside(chests->getChests()[1], "reward"), nullptr);
    EXPECT_EQ(inside(chests->getChests()[2], "reward"), nullptr);
    game.advance(2.0f);
    EXPECT_EQ(game.findFirst<ChestsView>(), nullptr);
}

TEST(ChestsView, TapsOutsideTheChestsDoNothing) {
    GameHarness game(bonusDue());
    ChestsView* chests = openChests(game);
    ASSERT_NE(chests, nullptr);
    game.clearSounds();
    engine::Sprite* chest = chests->getChests()[0];
    const engine::Vec2 centre = GameHarness::centreOf(chest);
    const float quarter = chest->getContentSize().width * 0.4f;
    // The chest's own edge (outside its button), the dialog's corner, and the city row and
    // the bars outside the dialog.
    for (const engine::Vec2& p :
         {centre - engine::Vec2(quarter, 0), GameHarness::centreOf(chests) + engine::Vec2(0, 150),
          engine::Vec2(60, 300), engine::Vec2(20, 20), engine::Vec2(1340, 740)}) {
        game.tap(p);
        game.advance(0.5f);
    }
    EXPECT_EQ(game.findFirst<ChestsView>(), chests);
    EXPECT_TRUE(game.playedEffects().empty());
    EXPECT_EQ(game.profile().getUIntValue(ProfileKeys::DAILY_BONUS_TIME, 0), STAMP_AHEAD_OF_CLOCK);
    EXPECT_TRUE(game.stdoutText().empty()) << "a city was opened below the dialog";
}

struct OddsCase {
    int level;
    uint32_t drawn;  // raw value of the random source
    int reward;
};

class ChestOddsTest : public ::testing::TestWithParam<OddsCase> {};

TEST_P(ChestOddsTest, RewardByDrawAndLevel) {
    GameHarness game(bonusDue(GetParam().level));
    ChestsView* chests = openChests(game);
    ASSERT_NE(chests, nullptr);
    const int64_t before = game.profile().getCoins();
    drawAlways(GetParam().drawn);
    game.tap(GameHarness::centreOf(chests->getChestButtons()[0]));
    game.advance(1.6f);
    EXPECT_EQ(game.profile().getCoins(), before + GetParam().reward);
    EXPECT_EQ(dialogtest::textOf(chests->getChests()[0], "amount"),
              std::to_string(GetParam().reward));
}

// 2^32 mod 5 is 1, so a raw 0 would be drawn again; 5 gives 0, 4 gives 4.
INSTANTIATE_TEST_SUITE_P(Draws, ChestOddsTest,
                         ::testing::Values(OddsCase{1, 5, 10000}, OddsCase{1, 1, 20000},
                                           OddsCase{1, 3, 20000}, OddsCase{1, 4, 40000},
                                           OddsCase{7, 5, 70000}, OddsCase{7, 2, 140000},
                                           OddsCase{7, 9, 280000}));

TEST(ChestsView, AnEmptyRewardPlaysTheEmptyBoxAndCreditsNothing) {
    GameHarness game(bonusDue(0));
    ChestsView* chests = openChests(game);
    ASSERT_NE(chests, nullptr);
    const int64_t before = game.profile().getCoins();
    game.tap(GameHarness::centreOf(chests->getChestButtons()[2]));
    // Four frames instead of eight: the result comes 0.28 s earlier.
    game.advance(1.3f);
    EXPECT_EQ(countSounds(game, "music/SlotsSound/EmptyBox"), 1);
    EXPECT_EQ(countSounds(game, "music/SlotsSound/CoinDrop"), 0);
    EXPECT_EQ(game.profile().getCoins(), before);
    EXPECT_EQ(dialogtest::textOf(chests->getChests()[2], "amount"), "0");
}

// Levels are unsigned 32-bit numbers and the reward is base x level in 64 bits, up to the
// last level; its many digits shrink to fit the picture on one line.
TEST(ChestsView, AHugeStoredLevelGivesTheWholeRewardShrunkToFit) {
    struct Case {
        uint32_t level;
        int64_t reward;
    };
    for (const Case c : {Case{1000000u, 40000000000}, Case{2147483648u, 85899345920000},
                         Case{4294967295u, 171798691800000}}) {
        SCOPED_TRACE(c.level);
        GameHarness game(bonusDue(c.level));
        ChestsView* chests = openChests(game);
        ASSERT_NE(chests, nullptr);
        const int64_t before = game.profile().getCoins();
        drawAlways(4);  // the top prize: 40000 x level
        game.tap(GameHarness::centreOf(chests->getChestButtons()[0]));
        game.advance(1.6f);
        EXPECT_EQ(game.profile().getCoins(), before + c.reward);
        auto* amount = dynamic_cast<engine::Label*>(inside(chests->getChests()[0], "amount"));
        ASSERT_NE(amount, nullptr);
        EXPECT_EQ(amount->getString(), std::to_string(c.reward));
        EXPECT_EQ(amount->getLines().size(), 1u);
        EXPECT_LT(amount->getRenderedFontScale(), 86.f);
    }
}

}  // namespace
