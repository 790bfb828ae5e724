// The popup menu and the settings dialog: reached from the top bar as a player does, its
// switch rows those of the settings table, the switches applying at once and being recorded
// (the scoreboard's odds at a real table), closing saving once, the privacy policy, the
// coming-soon entries and the list's own scroll bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "DialogTestSupport.h"
#include "Host/AudioManager.h"
#include "Host/HostConstants.h"
#include "Logic/Profile/ProfileKeys.h"
#include "Logic/Profile/SettingsTable.h"
#include "Views/Scoreboard/ScoreboardView.h"
#include "Views/UI/MessageAlert.h"
#include "Views/UI/PopupMenu.h"
#include "Views/UI/ScrollBar.h"
#include "Views/UI/SettingsView.h"
#include "Views/UI/SwitchControl.h"
#include "Views/UI/TopBar.h"
#include "engine/platform/Application.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "table/TableFixture.h"

namespace {

using dialogtest::inside;
using engine::Vec2;

// Takes the player's own path, lobby to top bar to popup menu to dialog. It returns null when the
// menu or the dialog is not found, so every caller asserts on the result before using it.
SettingsView* openSettings(GameHarness& game) {
    dialogtest::openLobby(game);
    game.tap(GameHarness::centreOf(inside(dialogtest::topBar(game), "settings")));
    PopupMenu* menu = game.findFirst<PopupMenu>();
    if (!menu) {
        ADD_FAILURE() << "no popup menu";
        return nullptr;
    }
    game.tap(GameHarness::centreOf(inside(menu, "settings")));
    // Other tests here find the menu gone after 0.25 s, so 0.3 s leaves the dialog alone on the
    // scene when this returns.
    game.advance(0.3f);
    // The sounds and log lines made on the way in are dropped, so a test that reads them
    // afterwards sees only what it caused itself.
    game.clearSounds();
    game.clearLog();
    return game.findFirst<SettingsView>();
}

// The music and notification rows lie below the first screen of the list.
void scrollToBottom(GameHarness& game, SettingsView* view) {
    // Jumping rather than dragging leaves no inertia or bounce to wait for. A row must be in view
    // before it is tapped, because a tap is sent to a point on the screen and not to a node.
    view->getScrollView()->jumpToBottom();
    game.step();
}

// The callback edits the profile before the harness is built from these options, so the 0 is
// already stored when the game starts.
GameHarness::Options musicOffInProfile() {
    return dialogtest::storedPlayer(
        [](PlayerProfile& stored) { stored.setUIntValue(ProfileKeys::SETTINGS_MUSIC, 0); });
}

TEST(PopupMenu, SettingsEntryOpensTheDialogOnTheSceneAndTheMenuFadesAway) {
    GameHarness game(dialogtest::storedPlayer());
    SettingsView* view = openSettings(game);
    ASSERT_NE(view, nullptr);
    // The dialog hangs on the scene and not on the menu that opened it, so it outlives the menu.
    // Its place, (683, 384), is the middle of a 1366 by 768 scene.
    EXPECT_EQ(view->getParent(), game.scene());
    EXPECT_EQ(view->getLocalZOrder(), 100);
    EXPECT_EQ(view->getPosition(), Vec2(683, 384));
    EXPECT_EQ(game.findFirst<PopupMenu>(), nullptr);
}

TEST(PopupMenu, AboutShowsTheComingSoonAlertOnTheSceneAndRateAsksTheHost) {
    GameHarness game(dialogtest::storedPlayer());
    dialogtest::openLobby(game);
    TopBar* bar = dialogtest::topBar(game);
    game.tap(GameHarness::centreOf(inside(bar, "settings")));
    game.tap(GameHarness::centreOf(inside(game.findFirst<PopupMenu>(), "about")));
    auto* alert = game.findFirst<MessageAlert>();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getParent(), game.scene()) << "centred on the scene, not under the button";
    EXPECT_EQ(alert->getPosition(), Vec2(683, 384));

    // The second half starts from the lobby again instead of going on beneath the alert, and it
    // looks the top bar up afresh because the pointer held in bar was found in the earlier lobby.
    dialogtest::openLobby(game);
    game.tap(GameHarness::centreOf(inside(dialogtest::topBar(game), "settings")));
    game.tap(GameHarness::centreOf(inside(game.findFirst<PopupMenu>(), "rate_us")));
    EXPECT_EQ(game.host().count(HostCall::RateApp), 1);
    game.advance(0.25f);
    EXPECT_EQ(game.findFirst<PopupMenu>(), nullptr);
}

TEST(PopupMenu, ATouchEndingOutsideClosesIt) {
    GameHarness game(dialogtest::storedPlayer());
    dialogtest::openLobby(game);
    game.tap(GameHarness::centreOf(inside(dialogtest::topBar(game), "settings")));
    ASSERT_NE(game.findFirst<PopupMenu>(), nullptr);
    // This point lies off the menu but over a city of the lobby. A menu that closed and still let
    // the touch through would therefore leave a trace on stdout, which the last check looks for.
    game.tap(Vec2(300, 300));
    game.advance(0.25f);
    EXPECT_EQ(game.findFirst<PopupMenu>(), nullptr);
    EXPECT_TRUE(game.stdoutText().empty()) << "the tap reached a city below";
}

TEST(SettingsView, MusicSwitchOpensAsStoredAndEachTapAppliesAndRecords) {
    GameHarness game(musicOffInProfile());
    AudioManager* audio = AudioManager::getInstance();
    // Checked before the dialog exists: the stored 0 has to be applied when the game starts, not
    // when the switch is first shown.
    EXPECT_EQ(audio->getMusicVolume(), 0.f);
    SettingsView* view = openSettings(game);
    ASSERT_NE(view, nullptr);
    scrollToBottom(game, view);
    auto* music = dynamic_cast<SwitchControl*>(inside(view, "SettingsMusic"));
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->getState()) << "the switch does not show the stored 0";
    // The knob rests at the off end.
    EXPECT_EQ(music->getKnob()->getPosition().x, music->getKnob()->getContentSize().width / 2);

    game.tap(GameHarness::centreOf(music));
    EXPECT_TRUE(music->getState());
    EXPECT_EQ(audio->getMusicVolume(), 1.f);
    EXPECT_TRUE(game.audio().isMusicPlaying());
    // The second argument is the value returned for a missing key. 9 is neither 0 nor 1, so a tap
    // that recorded nothing fails here instead of passing by chance. The other profile checks use
    // 9 in the same way.
    EXPECT_EQ(game.profile().getUIntValue(ProfileKeys::SETTINGS_MUSIC, 9), 1u);

    game.tap(GameHarness::centreOf(music));
    EXPECT_FALSE(music->getState());
    EXPECT_EQ(audio->getMusicVolume(), 0.f);
    EXPECT_EQ(game.profile().getUIntValue(ProfileKeys::SETTINGS_MUSIC, 9), 0u);
}

// Only a stored 1 or a missing key shows as on. The 7 case pins down that another non-zero number
// counts as off, so the state is not a plain test for non-zero.
TEST(SettingsView, EverySwitchShowsWhatTheProfileHolds) {
    struct Case {
        const char* stored;  // nullptr: the key is absent
        bool on;
    };
    for (const Case& c :
         {Case{"0", false}, Case{"1", true}, Case{nullptr, true}, Case{"7", false}}) {
        // Each case gets a harness of its own, since the stored profile is fixed when the harness
        // is built. The values go in as strings, so they take the same route as text read from a
        // profile.
        GameHarness game(dialogtest::storedPlayer([&c](PlayerProfile& stored) {
            if (!c.stored) return;
            for (const char* key : {ProfileKeys::SETTINGS_SOUNDS, ProfileKeys::SETTINGS_MUSIC,
                                    ProfileKeys::SETTINGS_NOTIFICATION})
                stored.setStringValue(key, c.stored);
        }));
        SettingsView* view = openSettings(game);
        ASSERT_NE(view, nullptr);
        // The states are only read and nothing is tapped, so the rows further down need no
        // scrolling.
        for (const char* name : {"SettingsSounds", "SettingsMusic", "SettingsNotification"}) {
            auto* toggle = dynamic_cast<SwitchControl*>(inside(view, name));
            ASSERT_NE(toggle, nullptr) << name;
            EXPECT_EQ(toggle->getState(), c.on)
                << name << " stored " << (c.stored ? c.stored : "-");
        }
    }
}

// Only the back of the switch's state shows: an OFF switch shows no sliver of ON beside its
// knob, and flipping it swaps the two at once.
TEST(SettingsView, ASwitchShowsOnlyTheBackOfItsState) {
    GameHarness game(dialogtest::storedPlayer());
    SettingsView* view = openSettings(game);
    ASSERT_NE(view, nullptr);
    auto* sounds = dynamic_cast<SwitchControl*>(inside(view, "SettingsSounds"));
    ASSERT_NE(sounds, nullptr);
    // The switch is on by default, so the first pass sets the state it already has and the next
    // two flip it each way. A word left visible from the state before would fail in the second or
    // third pass.
    for (bool state : {true, false, true}) {
        sounds->setState(state, true);
        game.advance(0.2f);
        EXPECT_EQ(inside(sounds, "on")->isVisible(), state);
        EXPECT_EQ(inside(sounds, "off")->isVisible(), !state);
        // The knob covers the end the state's word is not on.
        const float knobX = sounds->getKnob()->getPositionX();
        // Equality of two booleans: the knob must be right of the middle when the switch is on,
        // and must not be when it is off.
        EXPECT_EQ(knobX > sounds->getContentSize().width / 2, state);
    }
}

TEST(SettingsView, SoundsAndNotificationSwitches) {
    GameHarness game(dialogtest::storedPlayer());
    SettingsView* view = openSettings(game);
    ASSERT_NE(view, nullptr);
    // Nothing is stored for this switch, so it opens on and the first tap turns it off: volume 0,
    // recorded 0. The second tap, at the end, has to bring both back to 1.
    game.tap(GameHarness::centreOf(inside(view, "SettingsSounds")));
    EXPECT_EQ(AudioManager::getInstance()->getSoundsVolume(), 0.f);
    EXPECT_EQ(game.profile().getUIntValue(ProfileKeys::SETTINGS_SOUNDS, 9), 0u);
    scrollToBottom(game, view);
    game.tap(GameHarness::centreOf(inside(view, "SettingsNotification")));
    EXPECT_EQ(game.profile().getUIntValue(ProfileKeys::SETTINGS_NOTIFICATION, 9), 0u);
    // The Sounds row was scrolled away to reach Notifications, so the list goes back to the top
    // before that row is tapped again.
    view->getScrollView()->jumpToTop();
    game.step();
    game.tap(GameHarness::centreOf(inside(view, "SettingsSounds")));
    EXPECT_EQ(AudioManager::getInstance()->getSoundsVolume(), 1.f);
    EXPECT_EQ(game.profile().getUIntValue(ProfileKeys::SETTINGS_SOUNDS, 9), 1u);
}

// Only Squeeze is stored as 1, so among the three rows one opens on and two open off, and both
// directions of a first tap are covered.
TEST(SettingsView, TablePreferencesSitBelowSoundsOpenAsStoredAndRecordEachTap) {
    GameHarness game(dialogtest::storedPlayer(
        [](PlayerProfile& stored) { stored.setUIntValue(ProfileKeys::SETTINGS_SQUEEZE, 1); }));
    SettingsView* view = openSettings(game);
    ASSERT_NE(view, nullptr);
    engine::ScrollView* list = view->getScrollView();
    const float top = list->getInnerContainerSize().height;
    // 620 + 5 * 85 = 1045, the inner height the scroll bar test below also counts on. Adding a row
    // to the table changes both numbers.
    EXPECT_EQ(top, 620.f + 5 * 85.f) << "one row height per new row";
    const engine::Node* sounds = inside(view, "SettingsSounds");
    ASSERT_NE(sounds, nullptr);
    // Positions count upwards from the bottom of the inner container, so the distance from the top
    // is the height less y: 620 - 365 + 85 = 340, which puts Sounds at 1045 - 340 = 705.
    EXPECT_EQ(top - sounds->getPositionY(), 620.f - 365.f + 85.f)
        << "Sounds keeps its distance from the top, under the Language row";
    EXPECT_EQ(inside(view, "SettingsMusic")->getPositionY(), 195.f);

    struct Row {
        const char* key;
        bool storedOn;
    };
    const Row rows[] = {{ProfileKeys::SETTINGS_FAST_DEAL, false},
                        {ProfileKeys::SETTINGS_SQUEEZE, true},
                        {ProfileKeys::SETTINGS_COLOUR_BLIND, false}};
    // Row positions are relative to the inner container, so the jump to the bottom inside the loop
    // does not disturb the comparison. From 705 the three rows are expected at 620, 535 and 450.
    float above = sounds->getPositionY();
    for (const Row& row : rows) {
        auto* toggle = dynamic_cast<SwitchControl*>(inside(view, row.key));
        ASSERT_NE(toggle, nullptr) << row.key;
        EXPECT_EQ(toggle->getPositionY(), above - 85.f) << row.key << " is the next row down";
        above = toggle->getPositionY();
        EXPECT_EQ(toggle->getState(), row.storedOn) << row.key << " opens as stored";

        // A row lower in the list is brought into view before it is tapped, as a player would.
        if (GameHarness::centreOf(toggle).y < GameHarness::centreOf(list).y - 200) {
            list->jumpToBottom();
            game.step();
        }
        // The centre is worked out anew at each tap, because a jump of the list moves the switch
        // on the screen. Two taps bring the row back to its stored state and make it record both a
        // 0 and a 1.
        game.tap(GameHarness::centreOf(toggle));
        EXPECT_EQ(toggle->getState(), !row.storedOn) << row.key;
        EXPECT_EQ(game.profile().getUIntValue(row.key, 9), row.storedOn ? 0u : 1u) << row.key;
        game.tap(GameHarness::centreOf(toggle));
        EXPECT_EQ(game.profile().getUIntValue(row.key, 9), row.storedOn ? 1u : 0u) << row.key;
    }
    EXPECT_EQ(AudioManager::getInstance()->getSoundsVolume(), 1.f) << "no audio switch moved";
}

TEST(SettingsView, TheSwitchRowsAreTheSettingsTablesRowsInItsOrder) {
    GameHarness game(dialogtest::storedPlayer());
    SettingsView* view = openSettings(game);
    ASSERT_NE(view, nullptr);
    engine::ScrollView* list = view->getScrollView();
    std::vector<const SwitchControl*> switches;
    // Captions are matched to switches by an exactly equal height, so a label must be given the
    // same y as its switch. A row without a label yields an empty string from the map and fails
    // the comparison by text.
    std::map<float, std::string> captionAt;
    for (engine::Node* child : list->getInnerContainer()->getChildren()) {
        if (auto* toggle = dynamic_cast<const SwitchControl*>(child)) switches.push_back(toggle);
        if (auto* label = dynamic_cast<const engine::Label*>(child))
            captionAt[label->getPositionY()] = label->getString();
    }
    // Sorted from the top down by position, so the test does not depend on the order in which the
    // dialog adds its children.
    std::sort(switches.begin(), switches.end(), [](const SwitchControl* a, const SwitchControl* b) {
        return a->getPositionY() > b->getPositionY();
    });
    // The switch rows in the table's order; the Language row is a chooser, not a switch.
    std::vector<const Settings::Setting*> switchRows;
    for (std::size_t i = 0; i < Settings::ROW_COUNT; ++i)
        if (Settings::rowAt(i).value == Settings::Value::Switch)
            switchRows.push_back(&Settings::rowAt(i));
    // This has to stop the test, not just report, because the loop below uses one index for both
    // lists.
    ASSERT_EQ(switches.size(), switchRows.size());
    const engine::Node* chooser = inside(view, ProfileKeys::SETTINGS_LANGUAGE);
    ASSERT_NE(chooser, nullptr);
    // With seven switches the topmost is at 195 + 6 * 85 = 705, so the Language chooser stands at
    // 790.
    EXPECT_EQ(chooser->getPositionY(), switches.front()->getPositionY() + 85.f) << "on top";
    EXPECT_EQ(captionAt[chooser->getPositionY()], "Language");
    std::vector<std::string> captions;
    for (std::size_t i = 0; i < switches.size(); ++i) {
        const Settings::Setting& row = *switchRows[i];
        // Each switch node carries its profile key as its name, which is what lets the tests find
        // a row by its ProfileKeys constant.
        EXPECT_EQ(switches[i]->getName(), row.key) << "row " << i;
        EXPECT_EQ(captionAt[switches[i]->getPositionY()], row.label) << "beside " << row.key;
        if (i > 0) {
            EXPECT_EQ(switches[i - 1]->getPositionY() - switches[i]->getPositionY(), 85.f)
                << row.key;
        }
        captions.push_back(captionAt[switches[i]->getPositionY()]);
    }
    EXPECT_EQ(switches.back()->getPositionY(), 195.f) << "the lowest row stays where it was";
    // The base height of 620 already covers three rows, and each further one adds 85. Eight rows,
    // seven switches and the chooser, give 620 + 5 * 85 = 1045.
    EXPECT_EQ(list->getInnerContainerSize().height, 620.f + float(Settings::ROW_COUNT - 3) * 85.f);
    EXPECT_EQ(captions, (std::vector<std::string>{"Sounds", "Fast deal", "Squeeze cards",
                                                  "Colour-blind marks", "Scoreboard odds",
                                                  "Notifications", "Background music"}));
    EXPECT_EQ(inside(view, ProfileKeys::TABLE_NO_COMMISSION), nullptr) << "a choice with no row";
}

// Played at a real table: the settings opened from its top bar, the odds switched off and on
// again, the board following within its half-second poll, and the choice kept for the next visit.
TEST(SettingsView, ScoreboardOddsHidesTheBoardsOddsBlockAtTheTableAndIsKept) {
    {
        // The braces around this half destroy the first table and its game before the second
        // fixture is built further down.
        TableFixture::Options drawn;
        drawn.draw = true;
        TableFixture t(drawn);
        ScoreboardView* board = t.table().getScoreboardView();
        ASSERT_NE(board, nullptr);
        engine::Node* odds = board->getOddsValues()->getParent();
        ASSERT_EQ(odds->getName(), "scoreboardOddsBlock");
        EXPECT_TRUE(odds->isVisible()) << "on when nothing is stored";
        t.press("scoreboard");
        t.game().advance(1.f);
        ASSERT_TRUE(board->isBoardOpen());

        GameHarness& game = t.game();
        // The steps of openSettings are repeated here because that helper begins by opening the
        // lobby, which would leave the table.
        game.tap(GameHarness::centreOf(inside(game.findFirst<TopBar>(), "settings")));
        game.tap(GameHarness::centreOf(inside(game.findFirst<PopupMenu>(), "settings")));
        game.advance(0.3f);
        SettingsView* view = game.findFirst<SettingsView>();
        ASSERT_NE(view, nullptr);
        scrollToBottom(game, view);
        auto* toggle = dynamic_cast<SwitchControl*>(inside(view, ProfileKeys::SETTINGS_SHOW_ODDS));
        ASSERT_NE(toggle, nullptr);
        EXPECT_TRUE(toggle->getState());

        game.tap(GameHarness::centreOf(toggle));
        EXPECT_FALSE(toggle->getState());
        EXPECT_EQ(game.profile().getUIntValue(ProfileKeys::SETTINGS_SHOW_ODDS, 9), 0u);
        // Counted after the tap and before the board's next poll, so a redraw of the roads caused
        // by hiding the odds would show up as a higher count.
        const int bakes = board->getBoard()->getBakeCount();
        game.advance(0.6f);
        EXPECT_FALSE(odds->isVisible());
        EXPECT_FALSE(board->isOddsShown());
        EXPECT_TRUE(board->getStatisticsValues()->getParent()->isVisible()) << "only the odds go";
        // The odds are a picture over the board's: hiding them leaves the roads' picture be.
        EXPECT_FALSE(board->getOddsPicture()->isVisible());
        EXPECT_EQ(board->getBoard()->getBakeCount(), bakes) << "the roads were drawn again";

        game.tap(GameHarness::centreOf(toggle));
        game.advance(0.6f);
        EXPECT_TRUE(odds->isVisible());
        // The third tap leaves the switch off again, so it is a 0 that closing the dialog has to
        // write. The check reads the saved profile and not the one in memory.
        game.tap(GameHarness::centreOf(toggle));
        game.tap(GameHarness::centreOf(inside(view, "close")));
        EXPECT_EQ(dialogtest::savedProfile(game).getUIntValue(ProfileKeys::SETTINGS_SHOW_ODDS, 9),
                  0u);
    }

    // The second visit is given its 0 directly and does not read the first table's file. The key
    // is set after setDefaults, so the defaults cannot replace it.
    TableFixture::Options stored;
    stored.storedProfile = [](PlayerProfile& profile) {
        profile.setDefaults();
        profile.setUIntValue(ProfileKeys::SETTINGS_SHOW_ODDS, 0);
    };
    TableFixture next(stored);
    ASSERT_NE(next.table().getScoreboardView(), nullptr);
    EXPECT_FALSE(next.table().getScoreboardView()->isOddsShown()) << "hidden from the opening";
}

TEST(SettingsView, SwitchFlipsOnceForATouchThatBeginsOnItAndNeverForOneBesideIt) {
    GameHarness game(dialogtest::storedPlayer());
    SettingsView* view = openSettings(game);
    ASSERT_NE(view, nullptr);
    auto* sounds = dynamic_cast<SwitchControl*>(inside(view, "SettingsSounds"));
    const Vec2 centre = GameHarness::centreOf(sounds);

    // The touch begins on the switch, moves away in 20 steps and ends far outside it. The switch
    // opens on, so one flip ends off, while a second flip on the way or at the release would end
    // on again.
    game.drag(centre, Vec2(100, 700), 20);
    EXPECT_FALSE(sounds->getState());
    game.advance(0.2f);
    // The knob slid to the off end.
    EXPECT_EQ(sounds->getKnob()->getPosition().x, sounds->getKnob()->getContentSize().width / 2);

    // Half the width plus 6 is just past the right edge. A touch that begins there must leave the
    // switch off.
    game.tap(centre + Vec2(sounds->getContentSize().width / 2 + 6, 0));
    EXPECT_FALSE(sounds->getState());
}

TEST(SettingsView, ClosingTwiceQuicklySavesOnceAndCloses) {
    GameHarness game(dialogtest::storedPlayer());
    SettingsView* view = openSettings(game);
    ASSERT_NE(view, nullptr);
    scrollToBottom(game, view);
    game.tap(GameHarness::centreOf(inside(view, "SettingsNotification")));
    // The point is kept, so the second tap lands on the same spot without looking the button up in
    // a dialog that is already closing.
    const Vec2 close = GameHarness::centreOf(inside(view, "close"));

    game.tap(close);
    EXPECT_EQ(dialogtest::savedProfile(game).getUIntValue(ProfileKeys::SETTINGS_NOTIFICATION, 9),
              0u);
    // With the file removed, a second save would have to create it again, so its mere existence
    // after the next tap tells the two apart. The second tap comes 0.05 s after the first, before
    // the dialog has gone.
    std::filesystem::remove(game.profilePath());
    game.advance(0.05f);
    game.tap(close);
    EXPECT_FALSE(std::filesystem::exists(game.profilePath())) << "saved a second time";
    game.advance(0.2f);
    EXPECT_EQ(game.findFirst<SettingsView>(), nullptr);
}

TEST(SettingsView, ASwitchChangedAndLeftOpenIsSavedWhenTheAppGoesToTheBackground) {
    GameHarness game(dialogtest::storedPlayer());
    SettingsView* view = openSettings(game);
    ASSERT_NE(view, nullptr);
    game.tap(GameHarness::centreOf(inside(view, "SettingsSounds")));
    // The fallback 9 comes back because the saved file does not hold the key yet: a tap changes
    // the profile in memory, and the file follows on closing or on going to the background.
    EXPECT_EQ(dialogtest::savedProfile(game).getUIntValue(ProfileKeys::SETTINGS_SOUNDS, 9), 9u)
        << "a switch alone does not save";
    game.toBackground();
    EXPECT_EQ(dialogtest::savedProfile(game).getUIntValue(ProfileKeys::SETTINGS_SOUNDS, 9), 0u);
    game.toForeground();
    EXPECT_EQ(game.findFirst<SettingsView>(), view);
}

TEST(SettingsView, OutsideTapIsSwallowedAndDoesNotClose) {
    GameHarness game(dialogtest::storedPlayer());
    SettingsView* view = openSettings(game);
    ASSERT_NE(view, nullptr);
    engine::Scene* lobby = game.scene();
    // The back button lies outside the dialog and would leave the lobby if the touch reached it.
    // The half second gives such a change time to happen before the scene is compared.
    game.tap(GameHarness::centreOf(inside(dialogtest::topBar(game), "back")));
    game.advance(0.5f);
    EXPECT_EQ(game.findFirst<SettingsView>(), view);
    EXPECT_EQ(game.scene(), lobby);
}

TEST(SettingsView, PrivacyPolicyOpensTheAddressInTheBrowser) {
    GameHarness game(dialogtest::storedPlayer());
    std::vector<std::string> opened;
    // The recorder stands in for the browser and returns true, as an opener that succeeded.
    engine::Application::setUrlOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    SettingsView* view = openSettings(game);
    ASSERT_NE(view, nullptr);
    // Below the first screen of the list: drag it up.
    engine::ScrollView* list = view->getScrollView();
    const Vec2 middle = GameHarness::centreOf(list);
    game.drag(middle, middle + Vec2(0, 300), 10);
    game.advance(1.0f);
    game.tap(GameHarness::centreOf(inside(view, "PrivacyPolicy")));
    // The opener is set for the whole application, and the recorder refers to a local vector, so
    // it is taken out before that vector goes out of scope.
    engine::Application::setUrlOpener({});
    EXPECT_EQ(opened, std::vector<std::string>{PRIVACY_POLICY_URL});
    // rfind with a start position of 0 can match only at the beginning, so this checks the prefix.
    EXPECT_EQ(std::string(PRIVACY_POLICY_URL).rfind("https://", 0), 0u);
}

TEST(SettingsView, EachInviteSharesTheGameOnItsChannel) {
    GameHarness game(dialogtest::storedPlayer());
    SettingsView* view = openSettings(game);
    ASSERT_NE(view, nullptr);
    // The invite row is on the list's first screen.
    game.host().clear();
    for (const char* name : {"InviteWhatsapp", "InviteEMail", "InviteSMS"})
        game.tap(GameHarness::centreOf(inside(view, name)));
    // The last field is the channel: 0, 1 and 2 in the order of the taps. Comparing the whole list
    // also fails on an extra call, a missing one or a changed order.
    const std::vector<HostCallRecord> expected = {
        {HostCall::ShareTheGame, MCONSTANTS_TEXT_SHARE_GAME, MCONSTANTS_TEXT_SUBJECT, 0},
        {HostCall::ShareTheGame, MCONSTANTS_TEXT_SHARE_GAME, MCONSTANTS_TEXT_SUBJECT, 1},
        {HostCall::ShareTheGame, MCONSTANTS_TEXT_SHARE_GAME, MCONSTANTS_TEXT_SUBJECT, 2}};
    EXPECT_EQ(game.host().calls(), expected);
}

TEST(PopupMenu, MoreGamesOpensTheMakersStorePageThroughTheHost) {
    GameHarness game(dialogtest::storedPlayer());
    dialogtest::openLobby(game);
    game.tap(GameHarness::centreOf(inside(dialogtest::topBar(game), "settings")));
    game.tap(GameHarness::centreOf(inside(game.findFirst<PopupMenu>(), "more_games")));
    // The whole record is compared, so the opening of the page must be the only call made to the
    // host since the game started.
    EXPECT_EQ(game.host().calls(),
              (std::vector<HostCallRecord>{{HostCall::OpenUrl, MORE_GAMES_URL, {}, 0}}));
}

TEST(SettingsView, ComingSoonEntriesShowTheAlertAboveTheDialog) {
    GameHarness game(dialogtest::storedPlayer());
    SettingsView* view = openSettings(game);
    ASSERT_NE(view, nullptr);
    // The lowest switch on the first screen of the list, clear of the alert.
    auto* squeeze = dynamic_cast<SwitchControl*>(inside(view, ProfileKeys::SETTINGS_SQUEEZE));
    game.tap(GameHarness::centreOf(inside(view, "FacebookConnect")));
    auto* alert = game.findFirst<MessageAlert>();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getParent(), game.scene());
    // The alert takes every touch until it is closed.
    game.tap(GameHarness::centreOf(squeeze));
    // Squeeze opens off with nothing stored. The first tap on it closes the alert and must not
    // flip it, and the second, at the same point, must, which shows that the alert alone was
    // holding the touch back.
    EXPECT_FALSE(squeeze->getState());
    game.advance(0.3f);
    EXPECT_EQ(game.findFirst<MessageAlert>(), nullptr) << "that tap ended outside the alert";
    game.tap(GameHarness::centreOf(squeeze));
    EXPECT_TRUE(squeeze->getState());
}

TEST(SettingsView, ListOpensAtTheTopAndTheKnobFollowsItToTheBottom) {
    GameHarness game(dialogtest::storedPlayer());
    SettingsView* view = openSettings(game);
    ASSERT_NE(view, nullptr);
    engine::ScrollView* list = view->getScrollView();
    auto* bar = dynamic_cast<ScrollBar*>(inside(view, "scrollbar"));
    ASSERT_NE(bar, nullptr);
    // At the top the inner container is shifted down by what does not fit: 1045 - 462 = 583. At
    // the bottom its position is 0.
    EXPECT_EQ(list->getInnerContainerPosition().y, -(1045.f - 462.f));
    EXPECT_TRUE(bar->isVisible());
    // The knob's position is its top edge: 462 at the top of the track, and the knob's own height
    // when its lower edge rests on the bottom.
    EXPECT_FLOAT_EQ(bar->getKnob()->getPositionY(), 462.f);

    const Vec2 middle = GameHarness::centreOf(list);
    // Two drags of 300 make 600, more than the 583 there is to scroll, so the second one pushes
    // past the end. The 1.5 s after each lets the list settle before the final positions are read.
    for (int i = 0; i < 2; ++i) {
        game.drag(middle, middle + Vec2(0, 300), 10);
        // While it bounces past the end the knob stays in the track.
        EXPECT_GE(bar->getKnob()->getPositionY() - bar->getKnob()->getContentSize().height, -0.01f);
        EXPECT_LE(bar->getKnob()->getPositionY(), 462.01f);
        game.advance(1.5f);
    }
    EXPECT_NEAR(list->getInnerContainerPosition().y, 0.f, 0.01f);
    EXPECT_NEAR(bar->getKnob()->getPositionY(), bar->getKnob()->getContentSize().height, 0.01f);
}

struct FitCase {
    float inner;
    bool shown;
};

// Runs the scroll bar on a bare list, outside the settings dialog, with the inner height as the
// only thing that varies.
class ScrollBarFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(ScrollBarFitTest, HiddenWhileTheContentFits) {
    GameHarness game(dialogtest::storedPlayer());
    engine::Scene* scene = engine::Scene::create();
    engine::ScrollView* list = engine::ScrollView::create();
    list->setContentSize(engine::Size(200, 300));
    list->setInnerContainerSize(engine::Size(200, GetParam().inner));
    scene->addChild(list);
    ScrollBar* bar =
        ScrollBar::create(list, "ui/MainMenu/scrollbar_area.png", "ui/MainMenu/scrollbar_knob.png");
    scene->addChild(bar);
    // The scene has to run for a frame before the bar is asked whether it is visible.
    game.run(scene);
    game.step();
    EXPECT_EQ(bar->isVisible(), GetParam().shown) << GetParam().inner;
}

// The list is 300 high: content of exactly 300 fits and hides the bar, and one unit more is enough
// to show it.
INSTANTIATE_TEST_SUITE_P(Heights, ScrollBarFitTest,
                         ::testing::Values(FitCase{300, false}, FitCase{301, true},
                                           FitCase{620, true}));

}  // namespace
