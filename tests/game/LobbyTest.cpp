// The lobby as a player meets it: which cities are locked and what their bubbles say, the
// sideways row, the tap feedback, and a tap on an open city leading to its loading screen.
#include <gtest/gtest.h>

#include <string>

#include "Logic/Profile/PlayerProfile.h"
#include "Views/App/LoadingSplash.h"
#include "Views/Lobby/BaccaratSelectThemeScene.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "gamesupport/GameHarness.h"

namespace {

using engine::Button;

// A launched game with a stored player of `level`, showing a freshly built lobby.
GameHarness::Options atLevel(uint32_t level) {
    GameHarness::Options options;
    options.draw = false;
    // Captures the level by value, since the callback is kept in the options and runs after this
    // function has returned. The defaults go in first so that they cannot overwrite the level.
    options.storedProfile = [level](PlayerProfile& stored) {
        stored.setDefaults();
        stored.setLevel(level);
    };
    return options;
}

// Replaces the launch scene with a lobby built from the profile as it is now, then forgets the
// sounds and printed lines so far, so that a test sees only what its own touches cause. Change the
// profile before calling this if the lobby is to show it.
void openLobby(GameHarness& game) {
    game.run(BaccaratSelectThemeScene::createScene(game.context()));
    game.clearSounds();
    game.clearStdout();
}

// The same string serves as the button's node name and as the theme handed to the loading screen.
std::string cityName(int chapter) {
    return "city" + std::to_string(chapter);
}

// A player level and how many cities it opens, counted from city1 without gaps.
struct LockCase {
    uint32_t level;
    int unlockedCities;
};

class LobbyLockTest : public ::testing::TestWithParam<LockCase> {};

// City n opens at level (n - 1) * 10 + 1. Level 20 therefore opens two cities, because the third
// needs 21, and level 71 opens the eighth and last.
TEST_P(LobbyLockTest, CitiesAboveThePlayersLevelAreLockedWithTheirLevel) {
    GameHarness game(atLevel(GetParam().level));
    openLobby(game);
    for (int chapter = 1; chapter <= 8; ++chapter) {
        SCOPED_TRACE(cityName(chapter));
        auto* button = game.find<Button>(cityName(chapter));
        ASSERT_NE(button, nullptr);
        const bool unlocked = chapter <= GetParam().unlockedCities;
        EXPECT_EQ(button->isEnabled(), unlocked);
        // Searched from this button and not from the whole scene, because the locked cities share
        // the same child names.
        auto* bubble = engine::Harness::find(button, "lock_text");
        EXPECT_EQ(button->getChildByName("lock") != nullptr, !unlocked);
        if (unlocked) {
            EXPECT_EQ(bubble, nullptr);
            // An open city has neither lock nor bubble, so the position checks below would have
            // nothing to look at.
            continue;
        }
        auto* text = dynamic_cast<engine::Label*>(bubble);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getString(), "Needs level " + std::to_string((chapter - 1) * 10 + 1));
        // The lock in the corner, the bubble beside it.
        engine::Node* lock = button->getChildByName("lock");
        EXPECT_EQ(lock->getPosition(), engine::Vec2(10, 10));
        EXPECT_EQ(lock->getLocalZOrder(), 1);
        engine::Node* pop = button->getChildByName("lock_pop");
        ASSERT_NE(pop, nullptr);
        // The two tens cancel out in x, so the bubble starts at the lock's width: a lock 60 wide
        // and 40 high would put it at (60, 30).
        EXPECT_EQ(pop->getPosition(), engine::Vec2(10 + lock->getContentSize().width - 10,
                                                   10 + lock->getContentSize().height / 2));
    }
}

// 20 and 21 sit on either side of the third city's threshold. 2147483648 is one more than a signed
// 32-bit integer can hold; handled as signed it would turn negative and lock the whole row, so the
// largest levels must still open all eight.
INSTANTIATE_TEST_SUITE_P(Levels, LobbyLockTest,
                         ::testing::Values(LockCase{1, 1}, LockCase{20, 2}, LockCase{21, 3},
                                           LockCase{30, 3}, LockCase{71, 8},
                                           LockCase{2147483647u, 8}, LockCase{2147483648u, 8},
                                           LockCase{4294967295u, 8}));

// The star on the top bar shows the level whole, up to the ten digits of the last one,
// drawn smaller rather than running past the star.
TEST(LobbyTest, TheStarShowsEveryLevelWholeInsideIt) {
    for (const uint32_t level : {1u, 71u, 2147483648u, 4294967295u}) {
        SCOPED_TRACE(level);
        GameHarness game(atLevel(level));
        openLobby(game);
        auto* number = game.find<engine::Label>("levelnumber");
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->getString(), std::to_string(level));
        // A long number has to shrink, not wrap: a second line would also keep it narrower than
        // the star.
        EXPECT_EQ(number->getLines().size(), 1u);
        engine::Node* star = game.find("star");
        ASSERT_NE(star, nullptr);
        EXPECT_LT(number->getContentSize().width, star->getContentSize().width);
        EXPECT_NEAR(number->getPositionX(), star->getPositionX() + star->getContentSize().width / 2,
                    2.f);
        // 1 and 71 must keep the full size of 22, while the two ten-digit levels must come out
        // smaller.
        if (level < 1000)
            EXPECT_FLOAT_EQ(number->getRenderedFontScale(), 22.f);
        else
            EXPECT_LT(number->getRenderedFontScale(), 22.f) << "ten digits at full size";
    }
}

TEST(LobbyTest, RowOfEightScrollsSidewaysWithoutABar) {
    GameHarness game(atLevel(1));
    openLobby(game);
    auto* row = game.find<engine::ScrollView>("themes");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getDirection(), engine::ScrollView::Direction::Horizontal);
    EXPECT_FALSE(row->isScrollBarEnabled());
    EXPECT_EQ(row->getPosition(), engine::Vec2(0, 140));
    EXPECT_EQ(row->getContentSize().width, 1366.f);
    EXPECT_EQ(row->getContentSize().height, 456.f);

    // Buttons from x = 15, each 15 after the last.
    const float width = game.find("city1")->getContentSize().width;
    // The distance between buttons is cut to a whole number before it is multiplied: a width of
    // 300.6 gives int(315.6) = 315, which puts city3 at 15 + 2 * 315 = 645. Cutting after the
    // multiplication would let the positions drift apart.
    for (int chapter = 1; chapter <= 8; ++chapter) {
        engine::Node* button = game.find(cityName(chapter));
        EXPECT_EQ(button->getPositionX(), 15 + (chapter - 1) * int(width + 15));
        EXPECT_EQ(button->getPositionY(), 228.f);
    }
    const int rowWidth = 15 + 8 * int(width + 15);
    // If the row fitted the screen there would be nothing to scroll, and the drag below would
    // prove nothing.
    ASSERT_GT(rowWidth, 1366);
    EXPECT_EQ(row->getInnerContainerSize().width, float(rowWidth));

    const engine::Vec2 before = row->getInnerContainerPosition();
    // Sweeps 400 to the left and then gives the row two seconds to settle. Only a shift of more
    // than 100 is asked for, so the exact scrolling distance stays free.
    game.drag({900, 300}, {500, 300});
    game.advance(2.f);
    EXPECT_LT(row->getInnerContainerPosition().x, before.x - 100.f);
    EXPECT_EQ(row->getInnerContainerPosition().y, before.y);
    // A sweep across the row is a scroll, not a tap.
    EXPECT_TRUE(game.stdoutText().empty());
}

TEST(LobbyTest, EnteringStartsTheHomeMusic) {
    GameHarness game(atLevel(1));
    openLobby(game);
    // The clearing in openLobby() empties the list of effects but leaves the current music, so
    // this still sees what the lobby started.
    EXPECT_EQ(game.audio().getMusicFile(), "music/BackgroundMusic/Home.mp3");
    EXPECT_TRUE(game.audio().isMusicPlaying());
}

TEST(LobbyTest, TapOnALockedCityPlaysNothingAndDoesNothing) {
    GameHarness game(atLevel(1));
    openLobby(game);
    engine::Scene* lobby = game.scene();
    game.tap(game.centreOf("city2"));
    // A scene change only takes effect with a step, so without this one the check for an unchanged
    // lobby would pass too early.
    game.step();
    EXPECT_TRUE(game.playedEffects().empty());
    EXPECT_TRUE(game.stdoutText().empty());
    EXPECT_EQ(game.scene(), lobby);
    EXPECT_EQ(engine::Director::getInstance()->getNextScene(), nullptr);
}

TEST(LobbyTest, PressGreysTheCityAndPlaysTheTapSoundAReleaseOutsideOnlyRestoresIt) {
    GameHarness game(atLevel(1));
    openLobby(game);
    auto* city = game.find<Button>("city1");
    const engine::Vec2 centre = game.centreOf(city);
    // Grey and sound belong to the press itself, so both are checked while the finger is still
    // down.
    game.touchDown(centre);
    EXPECT_EQ(city->getColor(), engine::Color3B(178, 178, 178));
    EXPECT_EQ(game.playedEffects(), std::vector<std::string>{"music/SlotsSound/TapBt.mp3"});

    // Straight down off the button: too small a sideways move to scroll the row.
    game.touchMove(centre + engine::Vec2(0, -260));
    // Lifting the finger off the button must cancel the tap: the colour comes back, but nothing is
    // printed and no loading screen follows.
    game.touchUp(centre + engine::Vec2(0, -260));
    game.step();
    EXPECT_EQ(city->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_TRUE(game.stdoutText().empty());
    EXPECT_EQ(game.findFirst<LoadingSplash>(), nullptr);
}

TEST(LobbyTest, TapOnTheThirdCityPrintsItAndOpensItsLoadingScreen) {
    GameHarness game(atLevel(21));
    openLobby(game);
    // The printed line, the sound and the restored colour are checked before the next step, while
    // the lobby is still the running scene. The step after them brings in the splash.
    game.tap(game.centreOf("city3"));
    EXPECT_EQ(game.stdoutLines(), std::vector<std::string>{"Theme selected: city3"});
    EXPECT_EQ(game.playedEffects(), std::vector<std::string>{"music/SlotsSound/TapBt.mp3"});
    EXPECT_EQ(game.find<Button>("city3")->getColor(), engine::Color3B(255, 255, 255));

    game.step();
    auto* splash = game.findFirst<LoadingSplash>();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->getTargetScene(), LoadingSplash::TARGET_GAME);
    EXPECT_EQ(splash->getTheme(), "city3");
}

TEST(LobbyTest, BackRebuildsTheLobbyBehindTheLoadingScreen) {
    GameHarness game(atLevel(1));
    openLobby(game);
    ASSERT_NE(game.find("back"), nullptr);  // the top bar's
    // Back leads from the lobby to the lobby again, by way of a splash with no theme.
    game.tap(game.centreOf("back"));
    game.step();
    auto* splash = game.findFirst<LoadingSplash>();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->getTargetScene(), LoadingSplash::TARGET_SELECT_THEME);
    EXPECT_EQ(splash->getTheme(), "");

    // A level gained meanwhile shows in the rebuilt lobby.
    game.profile().setLevel(11);
    // Runs out the splash's two seconds. The lobby is built only then, so it reads level 11, which
    // is exactly what city2 needs: (2 - 1) * 10 + 1.
    game.advance(2.05f);
    auto* city2 = game.find<Button>("city2");
    ASSERT_NE(city2, nullptr);
    EXPECT_TRUE(city2->isEnabled());
}

TEST(LobbyTest, BarsSitOnTopOfTheRow) {
    GameHarness game(atLevel(1));
    openLobby(game);
    auto* lobby = game.findFirst<BaccaratSelectThemeScene>();
    int bars = 0;
    for (engine::Node* child : lobby->getChildren()) {
        // The bars are recognised by their z-order of 90 alone, so another child given that order
        // would be counted as a bar. The row and the rest are skipped.
        if (child->getLocalZOrder() != 90) continue;
        ++bars;
        EXPECT_EQ(child->getPositionX(), 683.f);
        EXPECT_TRUE(child->getPositionY() == 768.f || child->getPositionY() == 0.f);
    }
    EXPECT_EQ(bars, 2);
}

TEST(LobbyTest, LaunchReachesTheLobbyAfterTheLogo) {
    GameHarness game(atLevel(1));
    // Two seconds of logo and one of fade, with 0.1 s to spare. openLobby() is left out because
    // the way from launch to lobby is what is being tested.
    game.advance(3.1f);
    EXPECT_NE(game.findFirst<BaccaratSelectThemeScene>(), nullptr);
    EXPECT_EQ(game.find<Button>("city1")->isEnabled(), true);
}

}  // namespace
