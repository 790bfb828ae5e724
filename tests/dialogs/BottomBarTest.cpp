// The lobby's bottom bar without a host clock (it reads 0): the two states of the centre
// piece, the countdown's format, and the side buttons. The countdown against a moving
// host clock is in the sandbox host tests.
#include <gtest/gtest.h>

#include "DialogTestSupport.h"
#include "Logic/Profile/ProfileKeys.h"
#include "Views/UI/BottomBar.h"
#include "Views/UI/ChestsView.h"
#include "Views/UI/MessageAlert.h"
#include "Views/UI/PlayerPage.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Layout.h"

namespace {

using dialogtest::inside;
using dialogtest::storedPlayer;

TEST(BottomBar, TimeStringTable) {
    struct Case {
        uint32_t seconds;
        const char* text;
    };
    // The rows sit on the carries: 3599 is 59 minutes 59 seconds, one below the hour, and 61 is
    // one minute and one second. 360000 / 3600 is 100, so hours may take three digits and do not
    // wrap into days.
    const Case cases[] = {{3600, "01:00:00"}, {3599, "00:59:59"}, {59, "00:00:59"},
                          {0, "00:00:00"},    {61, "00:01:01"},   {360000, "100:00:00"}};
    for (const Case& c : cases) EXPECT_EQ(BottomBar::getTimeString(c.seconds), c.text);
}

// Stamp and clock are both 0, so no time has passed and the full 3600 s remain, shown as 01:00:00.
TEST(BottomBar, StampAtTheClockWaitsAnHourAndHidesTheCoin) {
    GameHarness game(storedPlayer(
        [](PlayerProfile& stored) { stored.setUIntValue(ProfileKeys::DAILY_BONUS_TIME, 0); }));
    dialogtest::openLobby(game);
    BottomBar* bar = dialogtest::bottomBar(game);
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isCollectShown());
    EXPECT_EQ(dialogtest::textOf(bar, "timer"), "01:00:00");
    EXPECT_TRUE(inside(bar, "timer")->isVisible());
    EXPECT_FALSE(inside(bar, "collect")->isVisible());
    EXPECT_FALSE(inside(bar, "coinslot")->isVisible());

    // Where the coin or its COLLECT BONUS button would be, a tap does nothing.
    for (const char* name : {"coin", "collect"}) {
        // A hidden node still has a position, so its centre can be tapped; the hidden button must
        // not react.
        game.tap(GameHarness::centreOf(inside(bar, name)));
        game.advance(0.5f);
        EXPECT_EQ(game.findFirst<ChestsView>(), nullptr) << name;
    }
}

// Stamp 10 is later than the clock's 0, which makes the bonus due at once without moving any
// clock.
TEST(BottomBar, TheCollectBonusButtonOpensTheChestsLikeTheCoin) {
    GameHarness game(storedPlayer(
        [](PlayerProfile& stored) { stored.setUIntValue(ProfileKeys::DAILY_BONUS_TIME, 10); }));
    dialogtest::openLobby(game);
    BottomBar* bar = dialogtest::bottomBar(game);
    // The piece must be a real button and not just a picture or a label that happens to carry the
    // name.
    ASSERT_NE(dynamic_cast<engine::Button*>(inside(bar, "collect")), nullptr);
    game.tap(GameHarness::centreOf(inside(bar, "collect")));
    EXPECT_NE(game.findFirst<ChestsView>(), nullptr);
}

// A stamp in the future counts as due. Waiting for the clock to catch up with it could keep the
// player from the coin for far longer than the hour.
TEST(BottomBar, AClockSetBackBeforeTheStampOffersTheCoin) {
    GameHarness game(storedPlayer(
        [](PlayerProfile& stored) { stored.setUIntValue(ProfileKeys::DAILY_BONUS_TIME, 10); }));
    dialogtest::openLobby(game);
    BottomBar* bar = dialogtest::bottomBar(game);
    EXPECT_TRUE(bar->isCollectShown());
    EXPECT_FALSE(inside(bar, "timer")->isVisible());
    EXPECT_TRUE(inside(bar, "collect")->isVisible());
    game.tap(GameHarness::centreOf(inside(bar, "coin")));
    EXPECT_NE(game.findFirst<ChestsView>(), nullptr);
}

TEST(BottomBar, CoinAreaClipsTheShinesAtItsBottomEdge) {
    GameHarness game(storedPlayer());
    dialogtest::openLobby(game);
    auto* area = dynamic_cast<engine::Layout*>(inside(dialogtest::bottomBar(game), "coinarea"));
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->isClippingEnabled());
    EXPECT_EQ(area->getContentSize(), engine::Size(510, 255));
    // Both shines keep turning, in opposite directions.
    int turning = 0;
    // The coin is left out by name, so the two children counted are the shines, each with exactly
    // one action running.
    for (engine::Node* child : area->getChildren())
        if (child->getName() != "coin" && child->getNumberOfRunningActions() == 1) ++turning;
    EXPECT_EQ(turning, 2);
}

// One row of the button table: the button's node name in the bar, and the one host call its tap
// must make.
struct SideCase {
    const char* name;
    HostCall call;
};

// Empty because each test builds its own harness; the base class only supplies GetParam().
class BottomBarButtonTest : public ::testing::TestWithParam<SideCase> {};

TEST_P(BottomBarButtonTest, AsksTheHost) {
    GameHarness game(storedPlayer());
    dialogtest::openLobby(game);
    game.tap(GameHarness::centreOf(inside(dialogtest::bottomBar(game), GetParam().name)));
    // Compares the whole list of calls, so a second call, a different one or one with arguments
    // fails as well.
    EXPECT_EQ(game.host().calls(), (std::vector<HostCallRecord>{{GetParam().call, {}, {}, 0}}))
        << GetParam().name;
    EXPECT_EQ(dialogtest::tapSounds(game), 1);
}

// Each value becomes a separate test, numbered from 0 in this order, so inserting a row renumbers
// those after it.
INSTANTIATE_TEST_SUITE_P(Buttons, BottomBarButtonTest,
                         ::testing::Values(SideCase{"gifts", HostCall::RateApp},
                                           SideCase{"leaderboard", HostCall::ShowLeaderboards},
                                           SideCase{"stats", HostCall::PlayRewardedVideo}));

TEST(BottomBar, ProfileOpensThePlayerPageCentredOnTheSceneAndBackClosesIt) {
    GameHarness game(storedPlayer());
    dialogtest::openLobby(game);
    game.tap(GameHarness::centreOf(inside(dialogtest::bottomBar(game), "profile")));
    EXPECT_EQ(game.findFirst<MessageAlert>(), nullptr) << "no more \"coming soon\"";
    auto* page = game.findFirst<PlayerPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getParent(), game.scene());
    // Half of a 1366 x 768 scene: 1366 / 2 = 683 and 768 / 2 = 384. A different scene size needs
    // different numbers here.
    EXPECT_EQ(page->getPosition(), engine::Vec2(683, 384));
    EXPECT_EQ(dialogtest::textOf(page, "rounds"), "Rounds played 0");
    EXPECT_TRUE(game.pressKey(engine::KeyCode::Back));
    // Long enough for the page to finish closing; until then it could still be found in the scene.
    game.advance(0.3f);
    EXPECT_EQ(game.findFirst<PlayerPage>(), nullptr);
}

}  // namespace
