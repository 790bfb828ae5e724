// Writes a picture of every bar and dialog over its scene into <build>/screenshots/, drawn
// off-screen with the real renderer: the lobby's bottom bar in both states, the popup
// menu, settings at the top and the bottom of its list, the shop with a row chosen, a chest
// opening and its result, the three alerts and the level-up overlay at full size.
#include <gtest/gtest.h>

#include <filesystem>

#include "DialogTestSupport.h"
#include "Host/HostConstants.h"
#include "Logic/Profile/ProfileKeys.h"
#include "Logic/Support/Text.h"
#include "Views/UI/BottomBar.h"
#include "Views/UI/ChestsView.h"
#include "Views/UI/CongratulationsView.h"
#include "Views/UI/MessageAlert.h"
#include "Views/UI/PopupMenu.h"
#include "Views/UI/RatemeAlert.h"
#include "Views/UI/SettingsView.h"
#include "Views/UI/ShopView.h"
#include "Views/UI/TopBar.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/ScrollView.h"

namespace {

using dialogtest::inside;

// Passing true as the last argument turns drawing on, which storedPlayer otherwise leaves to its
// caller. The edit runs on a profile already filled with defaults, so only the level and the stamp
// are chosen here. The seed of 3 replaces the one storedPlayer sets.
GameHarness::Options player(int level, uint32_t bonusStamp) {
    GameHarness::Options options = dialogtest::storedPlayer(
        [level, bonusStamp](PlayerProfile& stored) {
            stored.setLevel(level);
            stored.setUIntValue(ProfileKeys::DAILY_BONUS_TIME, bonusStamp);
        },
        true);
    options.seed = 3;
    return options;
}

// Without a host the clock reads 0: a stamp of 0 waits an hour, any later one offers the coin.
constexpr uint32_t WAITING = 0;
// This stamp lies ahead of a clock that reads 0, and a clock that stands before its stamp offers
// the coin at once.
constexpr uint32_t DUE = 5000;

// The pictures are not compared with stored ones: a test passes if the file is written and is
// larger than 10000 bytes, a rough guard against an empty picture. The name is joined straight on
// to the directory, which must therefore end in a separator.
void shoot(GameHarness& game, const std::string& name) {
    const std::string path = GameHarness::screenshotDir() + name;
    // A failure leaves here, before file_size is asked about a file that may not exist, which
    // would throw.
    ASSERT_TRUE(game.screenshot(path)) << path;
    EXPECT_GT(std::filesystem::file_size(path), 10000u) << path;
}

TEST(DialogScreenshots, LobbyBars) {
    GameHarness game(player(12, DUE));
    dialogtest::openLobby(game);
    game.advance(1.3f);  // the shines turn a little
    shoot(game, "dialog-lobby-bonus-due.png");

    // The stamp is part of the stored profile a game starts from, so the other state of the bar
    // gets a game of its own.
    GameHarness waiting(player(12, WAITING));
    dialogtest::openLobby(waiting);
    shoot(waiting, "dialog-lobby-bonus-waiting.png");
}

// On a 19.5:9 phone at 400 dpi COLLECT BONUS grows to a thumb's size and lifts the coin and
// the row of cities.
TEST(DialogScreenshots, LobbyBonusDueOnAPhone) {
    GameHarness::Options options = player(12, DUE);
    // 2340 / 1080 is the same shape as 19.5 / 9, about 2.17 to 1.
    options.frameSize = {2340, 1080};
    options.dpi = 400;
    GameHarness game(options);
    dialogtest::openLobby(game);
    game.advance(1.3f);
    shoot(game, "dialog-lobby-bonus-due-phone.png");
}

TEST(DialogScreenshots, PopupMenuAndSettings) {
    GameHarness game(player(5, WAITING));
    dialogtest::openLobby(game);
    game.tap(GameHarness::centreOf(inside(dialogtest::topBar(game), "settings")));
    shoot(game, "dialog-popup-menu.png");

    game.tap(GameHarness::centreOf(inside(game.findFirst<PopupMenu>(), "settings")));
    game.advance(0.3f);
    auto* view = game.findFirst<SettingsView>();
    ASSERT_NE(view, nullptr);
    // Tapped so that the picture shows the list after a setting was touched, not just as it
    // opened.
    game.tap(GameHarness::centreOf(inside(view, "SettingsSounds")));
    game.advance(0.3f);
    shoot(game, "dialog-settings-top.png");

    const engine::Vec2 middle = GameHarness::centreOf(view->getScrollView());
    // Dragging from the middle by a positive 300 moves the list on to its end.
    game.drag(middle, middle + engine::Vec2(0, 300), 10);
    // The list may still be moving when the drag ends, so it gets time to settle before the
    // picture.
    game.advance(1.5f);
    shoot(game, "dialog-settings-bottom.png");
}

TEST(DialogScreenshots, ShopWithARowChosen) {
    GameHarness game(player(5, WAITING));
    dialogtest::openLobby(game);
    game.tap(GameHarness::centreOf(inside(dialogtest::topBar(game), "buybutton")));
    game.advance(0.3f);
    auto* shop = game.findFirst<ShopView>();
    ASSERT_NE(shop, nullptr);
    // The row is chosen but the buy button is left alone, so no purchase is started for this
    // picture.
    game.tap(GameHarness::centreOf(inside(shop, IAP3_STRING_ID)));
    shoot(game, "dialog-shop-selected.png");
}

// Three moments of one chest: untouched, 0.3 s after the tap while it opens, and 0.3 + 1.9 = 2.2 s
// after it, when the result is up.
TEST(DialogScreenshots, ChestOpeningAndResult) {
    GameHarness game(player(3, DUE));
    dialogtest::openLobby(game);
    game.tap(GameHarness::centreOf(inside(dialogtest::bottomBar(game), "coin")));
    auto* chests = game.findFirst<ChestsView>();
    ASSERT_NE(chests, nullptr);
    shoot(game, "dialog-chests.png");
    game.tap(GameHarness::centreOf(chests->getChestButtons()[1]));
    game.advance(0.3f);
    shoot(game, "dialog-chest-opening.png");
    game.advance(1.9f);
    shoot(game, "dialog-chest-result.png");
}

TEST(DialogScreenshots, Alerts) {
    GameHarness game(player(5, WAITING));
    dialogtest::openLobby(game);
    MessageAlert::create(MCONSTANTS_TEXT_COMING_SOON, game.context())->show(game.scene());
    shoot(game, "dialog-message-alert.png");

    // Running a new lobby replaces the scene along with the alert on it. Without that the next
    // alert would be drawn over the last.
    dialogtest::openLobby(game);
    RatemeAlert::create(Text::get("alert.rateme"), game.context())->show(game.scene());
    shoot(game, "dialog-rateme-alert.png");

    dialogtest::openLobby(game);
    // This alert is not created by the test: the lobby raises it itself in answer to the Back key.
    game.pressKey(engine::KeyCode::Back);
    shoot(game, "dialog-leave-game-alert.png");
}

// In each language: the lobby with the coin due, the menu, the settings and the language list
// over it, the shop, a chest's result and the leave alert, as "lang-<tag>-<screen>.png".
TEST(DialogScreenshots, EveryLanguage) {
    for (const Text::Catalogue& catalogue : Text::catalogues()) {
        const std::string tag(catalogue.tag);
        GameHarness::Options options = player(12, DUE);
        // Copied out before the member is replaced, since the new function still needs the old
        // one. The old one has to run first: it fills in the defaults, the level and the stamp,
        // and the language is then set on top of them.
        const auto stored = options.storedProfile;
        options.storedProfile = [stored, tag](PlayerProfile& profile) {
            stored(profile);
            profile.setStringValue(ProfileKeys::SETTINGS_LANGUAGE, tag);
        };
        // One game for each language, because the language is read from the stored profile. All
        // the screens below are then taken in turn from this one game.
        GameHarness game(options);
        const std::string prefix = "lang-" + tag + "-";
        dialogtest::openLobby(game);
        game.advance(1.3f);
        shoot(game, prefix + "lobby.png");

        game.tap(GameHarness::centreOf(inside(dialogtest::topBar(game), "settings")));
        shoot(game, prefix + "menu.png");
        game.tap(GameHarness::centreOf(inside(game.findFirst<PopupMenu>(), "settings")));
        game.advance(0.3f);
        auto* view = game.findFirst<SettingsView>();
        ASSERT_NE(view, nullptr);
        shoot(game, prefix + "settings.png");
        const engine::Vec2 middle = GameHarness::centreOf(view->getScrollView());
        game.drag(middle, middle + engine::Vec2(0, 300), 10);
        game.advance(1.5f);
        shoot(game, prefix + "settings-bottom.png");
        // The drag above left the list at its end, while the language row is wanted next. The list
        // is put back and one step is run, so the row's position is up to date when its centre is
        // worked out for the tap.
        view->getScrollView()->jumpToTop();
        game.step();
        // The row's node carries the name of the profile key it edits.
        game.tap(GameHarness::centreOf(inside(view, ProfileKeys::SETTINGS_LANGUAGE)));
        game.advance(0.3f);
        shoot(game, prefix + "languages.png");

        // A new lobby clears away the settings and the language list, which would otherwise cover
        // the button tapped next. The same is done before each of the screens that follow.
        dialogtest::openLobby(game);
        game.tap(GameHarness::centreOf(inside(dialogtest::topBar(game), "buybutton")));
        game.advance(0.3f);
        auto* shop = game.findFirst<ShopView>();
        ASSERT_NE(shop, nullptr);
        game.tap(GameHarness::centreOf(inside(shop, IAP3_STRING_ID)));
        shoot(game, prefix + "shop.png");

        dialogtest::openLobby(game);
        game.tap(GameHarness::centreOf(inside(dialogtest::bottomBar(game), "coin")));
        auto* chests = game.findFirst<ChestsView>();
        ASSERT_NE(chests, nullptr);
        game.tap(GameHarness::centreOf(chests->getChestButtons()[1]));
        // As long as the two waits of the single chest test together, 0.3 + 1.9 s, so the result
        // is showing.
        game.advance(2.2f);
        shoot(game, prefix + "chest-result.png");

        dialogtest::openLobby(game);
        game.pressKey(engine::KeyCode::Back);
        shoot(game, prefix + "leave-alert.png");
        dialogtest::openLobby(game);
        // Here the message alert comes from tapping the bar's own button, so its text is the one
        // the game picks in this language.
        game.tap(GameHarness::centreOf(inside(dialogtest::bottomBar(game), "profile")));
        shoot(game, prefix + "message-alert.png");
        dialogtest::openLobby(game);
        RatemeAlert::create(Text::get("alert.rateme"), game.context())->show(game.scene());
        shoot(game, prefix + "rateme-alert.png");
    }
}

TEST(DialogScreenshots, LevelUpAtFullSize) {
    GameHarness game(player(20, WAITING));
    dialogtest::openLobby(game);
    CongratulationsView::create(CongratulationsView::CONGRATULATION_LEVEL_UP, {}, game.context())
        ->show(game.scene());
    // The last caption is fully in after 0.7 + 0.5 = 1.2 s and the overlay stays beyond 3.6 s, so
    // at 1.3 s it is complete and not yet leaving.
    game.advance(1.3f);
    shoot(game, "dialog-level-up.png");
}

}  // namespace
