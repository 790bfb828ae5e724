// The Back key (Escape on the desktop, the back key on a phone) around the lobby: it presses
// the close button of the dialog on top, is ignored by the dialogs that have none, and with
// no dialog open asks "Leave the game?" where the game can end itself. Also the mouse wheel
// over the lobby's cities and the settings list.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "DialogTestSupport.h"
#include "Logic/Profile/ProfileKeys.h"
#include "Views/UI/BottomBar.h"
#include "Views/UI/ChestsView.h"
#include "Views/UI/CongratulationsView.h"
#include "Views/UI/LeaveGameAlert.h"
#include "Views/UI/MessageAlert.h"
#include "Views/UI/PopupMenu.h"
#include "Views/UI/SettingsView.h"
#include "Views/UI/ShopView.h"
#include "Views/UI/TopBar.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"

namespace {

using dialogtest::inside;
using engine::KeyCode;
using engine::Vec2;

// Goes through a real tap at the named button's centre, so the lobby must be open. No time is
// advanced afterwards: a caller that needs an opening or closing animation finished has to call
// advance() itself.
void tapTopBar(GameHarness& game, const char* button) {
    game.tap(GameHarness::centreOf(inside(dialogtest::topBar(game), button)));
}

// Takes the player's own way in: the top bar button brings up the popup menu, whose "settings"
// entry opens the dialog. After the 0.3 s the menu is gone too, so the settings are the one
// overlay left, which the table below asserts.
void openSettings(GameHarness& game) {
    tapTopBar(game, "settings");
    game.tap(GameHarness::centreOf(inside(game.findFirst<PopupMenu>(), "settings")));
    game.advance(0.3f);
}

// A dialog that is fading out is still in the scene and still counts, so let its fade finish
// before expecting a lower number.
int overlayCount(GameHarness& game) {
    return int(game.findAll<Overlay>().size());
}

// Every row gets a game of its own, opens one dialog, presses Back once and compares what is left:
// overlays, the profile file and the tap sounds.
TEST(BackKey, ClosesTheDialogOnTopAsItsCloseButtonWould) {
    struct Case {
        const char* what;
        std::function<void(GameHarness&)> open;
        // Whether closing this dialog must write the profile file; of the four rows only the
        // settings do.
        bool saves;
    };
    const Case cases[] = {
        {"popup menu", [](GameHarness& game) { tapTopBar(game, "settings"); }, false},
        {"settings", openSettings, true},
        {"shop",
         [](GameHarness& game) {
             tapTopBar(game, "buybutton");
             game.advance(0.4f);
         },
         false},
        {"coming-soon alert",
         [](GameHarness& game) {
             tapTopBar(game, "settings");
             game.tap(GameHarness::centreOf(inside(game.findFirst<PopupMenu>(), "about")));
             game.advance(0.3f);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness game(dialogtest::storedPlayer());
        dialogtest::openLobby(game);
        c.open(game);
        // Exactly one overlay before the key is pressed, so the zero checked later can only come
        // from Back having closed it.
        ASSERT_EQ(overlayCount(game), 1);
        // With the file deleted first, finding it again after the close proves that closing wrote
        // it; for the other rows it must stay missing.
        std::filesystem::remove(game.profilePath());
        // The taps that opened the dialog made sounds of their own. Clearing them leaves only what
        // Back causes to be counted.
        game.clearSounds();

        EXPECT_TRUE(game.pressKey(KeyCode::Back));
        game.advance(0.5f);
        EXPECT_EQ(overlayCount(game), 0) << "closed, and the lobby did not ask to leave";
        EXPECT_EQ(std::filesystem::exists(game.profilePath()), c.saves);
        // The popup menu has no close button: Back closes it as a tap outside does.
        EXPECT_EQ(dialogtest::tapSounds(game), std::string(c.what) == "popup menu" ? 0 : 1);
    }
}

// Two overlays are stacked here, the alert above the settings, and each Back may act only on the
// topmost, even while that one is already on its way out.
TEST(BackKey, StackedDialogsCloseFromTheTopAndAClosingOneIsNotClosedTwice) {
    GameHarness game(dialogtest::storedPlayer());
    dialogtest::openLobby(game);
    openSettings(game);
    auto* settings = game.findFirst<SettingsView>();
    ASSERT_NE(settings, nullptr);
    game.tap(GameHarness::centreOf(inside(settings, "FacebookConnect")));
    ASSERT_NE(game.findFirst<MessageAlert>(), nullptr);

    // Two presses with no time between them. If the second fell through to the settings, they
    // would be gone after the 0.5 s and the pointer comparison below would fail.
    game.pressKey(KeyCode::Back);
    game.pressKey(KeyCode::Back);  // the alert is fading: it still covers the settings
    game.advance(0.5f);
    EXPECT_EQ(game.findFirst<MessageAlert>(), nullptr);
    ASSERT_EQ(game.findFirst<SettingsView>(), settings);

    // The settings save at the press itself, not when the fade ends: the file is back before any
    // time is advanced. It is then deleted once more, so a second save by the repeated press would
    // show.
    std::filesystem::remove(game.profilePath());
    game.pressKey(KeyCode::Back);
    EXPECT_TRUE(std::filesystem::exists(game.profilePath()));
    std::filesystem::remove(game.profilePath());
    game.pressKey(KeyCode::Back);
    game.advance(0.5f);
    EXPECT_FALSE(std::filesystem::exists(game.profilePath())) << "saved once";
    EXPECT_EQ(overlayCount(game), 0);

    // The same key now finds no overlay to act on and reaches the lobby, which answers with its
    // question.
    game.pressKey(KeyCode::Back);
    EXPECT_NE(game.findFirst<LeaveGameAlert>(), nullptr) << "no dialog left: the lobby asks";
}

TEST(BackKey, TheChestOpeningAndTheLevelUpIgnoreIt) {
    GameHarness game(dialogtest::storedPlayer([](PlayerProfile& stored) {
        stored.setUIntValue(ProfileKeys::DAILY_BONUS_TIME, 5000);  // ahead of the clock: due
    }));
    dialogtest::openLobby(game);
    game.tap(GameHarness::centreOf(inside(dialogtest::bottomBar(game), "coin")));
    ASSERT_NE(game.findFirst<ChestsView>(), nullptr);
    // The key counts as handled although nothing closes. That is why the missing leave question is
    // checked as well: an ignored Back must not pass through to the lobby beneath.
    EXPECT_TRUE(game.pressKey(KeyCode::Back));
    game.advance(0.5f);
    EXPECT_NE(game.findFirst<ChestsView>(), nullptr);
    EXPECT_EQ(game.findFirst<LeaveGameAlert>(), nullptr);

    // The chests stay open after Back, so the lobby is opened anew before the second dialog is
    // tried.
    dialogtest::openLobby(game);
    CongratulationsView* view = CongratulationsView::create(
        CongratulationsView::CONGRATULATION_LEVEL_UP, nullptr, game.context());
    ASSERT_NE(view, nullptr);
    view->show(game.scene());
    EXPECT_TRUE(game.pressKey(KeyCode::Back));
    game.advance(0.5f);
    EXPECT_NE(game.findFirst<CongratulationsView>(), nullptr);
    EXPECT_EQ(game.findFirst<LeaveGameAlert>(), nullptr);
}

TEST(BackKey, AtTheLobbyAsksBeforeLeavingAndBackMeansStay) {
    GameHarness game(dialogtest::storedPlayer());
    dialogtest::openLobby(game);
    // The lambda returns a pointer, and ASSERT macros work only in functions returning void. So it
    // records a plain failure, and the ASSERT_NE after each call stops the test before a null
    // alert is used.
    auto ask = [&game]() -> LeaveGameAlert* {
        game.pressKey(KeyCode::Back);
        auto* alert = game.findFirst<LeaveGameAlert>();
        if (!alert) ADD_FAILURE() << "no Leave the game? alert";
        return alert;
    };

    LeaveGameAlert* alert = ask();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getParent(), game.scene());
    EXPECT_EQ(alert->getLocalZOrder(), 100);
    EXPECT_EQ(dialogtest::textOf(alert, "message"), "Leave the game?");
    game.pressKey(KeyCode::Back);
    game.advance(0.3f);
    EXPECT_EQ(game.findFirst<LeaveGameAlert>(), nullptr) << "Back is Stay";

    // The earlier alert has been removed from the scene, so its pointer must not be used again;
    // each round asks for a new one.
    alert = ask();
    ASSERT_NE(alert, nullptr);
    game.tap(GameHarness::centreOf(inside(alert, "stay")));
    game.advance(0.3f);
    EXPECT_EQ(game.findFirst<LeaveGameAlert>(), nullptr);
    EXPECT_EQ(game.quitRequests(), 0);

    // No advance() follows the first tap on "leave", so the alert is still there to receive the
    // second tap and the key. Neither may raise the count above 1.
    alert = ask();
    ASSERT_NE(alert, nullptr);
    game.tap(GameHarness::centreOf(inside(alert, "leave")));
    EXPECT_EQ(game.quitRequests(), 1);
    game.tap(GameHarness::centreOf(inside(alert, "leave")));
    game.pressKey(KeyCode::Back);
    EXPECT_EQ(game.quitRequests(), 1) << "asked once; the program ends before the next frame";
}

TEST(BackKey, WhereTheGameCannotEndItselfTheLobbyShowsNothing) {
    GameHarness::Options options = dialogtest::storedPlayer();
    // Set before the harness is built, since the options are handed over in its constructor.
    options.canQuit = false;
    GameHarness game(options);
    dialogtest::openLobby(game);
    EXPECT_TRUE(game.pressKey(KeyCode::Back)) << "handed to the host, which has the system act";
    game.advance(0.3f);
    EXPECT_EQ(overlayCount(game), 0);
    EXPECT_NE(game.findFirst<TopBar>(), nullptr);
}

// The steps build on one another: each expected offset starts from where the previous turn left
// the list, so reordering them changes the numbers.
TEST(MouseWheel, ScrollsTheCitiesUnderThePointerAndTheSettingsListOverThem) {
    GameHarness game(dialogtest::storedPlayer());
    dialogtest::openLobby(game);
    auto* cities = game.find<engine::ScrollView>("themes");
    ASSERT_NE(cities, nullptr);
    const Vec2 overCities = GameHarness::centreOf(cities);
    const float start = cities->getInnerContainerPosition().x;
    ASSERT_EQ(start, 0.f);

    // The turn is reported as handled even though the list is at its limit and does not move.
    EXPECT_TRUE(game.turnWheel(overCities, {0, 1}));
    EXPECT_EQ(cities->getInnerContainerPosition().x, 0.f) << "already at the first city";
    // A vertical wheel drives this sideways list: two notches down move the content two steps
    // left, to -2 steps.
    EXPECT_TRUE(game.turnWheel(overCities, {0, -2}));
    EXPECT_EQ(cities->getInnerContainerPosition().x, -2 * engine::ScrollView::WHEEL_STEP);
    // One notch back from -2 steps gives -1 step.
    EXPECT_TRUE(game.turnWheel(overCities, {-1, 0}));  // a sideways wheel to the left
    EXPECT_EQ(cities->getInnerContainerPosition().x, -engine::ScrollView::WHEEL_STEP);
    // The top bar lies outside the list, so the turn is not handled and the offset stays at -1
    // step.
    EXPECT_FALSE(game.turnWheel(GameHarness::centreOf(dialogtest::topBar(game)), {0, -1}));
    EXPECT_EQ(cities->getInnerContainerPosition().x, -engine::ScrollView::WHEEL_STEP);
    // Far more notches than there are cities: the offset stops where the content's right edge
    // meets the view's, at view width minus content width, a negative number.
    EXPECT_TRUE(game.turnWheel(overCities, {0, -1000}));
    const float end = cities->getInnerContainerPosition().x;
    EXPECT_EQ(end, cities->getContentSize().width - cities->getInnerContainerSize().width);

    openSettings(game);
    auto* settings = game.findFirst<SettingsView>();
    ASSERT_NE(settings, nullptr);
    engine::ScrollView* list = settings->getScrollView();
    const float top = list->getInnerContainerPosition().y;
    // On the upright list a notch down raises the content, so y grows by one step, while the
    // cities underneath keep their offset.
    EXPECT_TRUE(game.turnWheel(GameHarness::centreOf(list), {0, -1}));
    EXPECT_EQ(list->getInnerContainerPosition().y, top + engine::ScrollView::WHEEL_STEP);
    EXPECT_EQ(cities->getInnerContainerPosition().x, end);
    // Over the dialog's frame, and over the lobby around it, the wheel moves nothing.
    const Vec2 below = settings->getBackground()->convertToWorldSpace({480, 10});
    // Three notches back towards the start, a direction in which both lists have room: the
    // settings are one step down and the cities at their end. A turn that leaked through would
    // therefore show.
    EXPECT_TRUE(game.turnWheel(below, {0, 3}));
    EXPECT_TRUE(game.turnWheel({20, overCities.y}, {0, 3}));
    EXPECT_EQ(list->getInnerContainerPosition().y, top + engine::ScrollView::WHEEL_STEP);
    EXPECT_EQ(cities->getInnerContainerPosition().x, end);
}

}  // namespace
