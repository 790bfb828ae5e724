// The table's keys: each presses its button the way a tap does (sound included), and does
// nothing while that button is off; Back leaves an idle table and is ignored mid-round.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "TableFixture.h"
#include "Views/App/LoadingSplash.h"
#include "Views/Lobby/BaccaratSelectThemeScene.h"
#include "Views/Scoreboard/ScoreboardView.h"
#include "Views/UI/ChestsView.h"
#include "Views/UI/CongratulationsView.h"
#include "Views/UI/FairnessPanel.h"
#include "Views/UI/LeaveGameAlert.h"
#include "Views/UI/MessageAlert.h"
#include "Views/UI/PopupMenu.h"
#include "Views/UI/RatemeAlert.h"
#include "Views/UI/SettingsView.h"
#include "Views/UI/ShopView.h"
#include "Views/UI/TopBar.h"

namespace {

using Table = BaccaratGameScene;
using engine::KeyCode;

// Dealt in turn to Player and Banker: 7 and a king make 7, 6 and a ten make 6. Both hands stand,
// so the round ends after four cards and Player wins.
const std::vector<CardObject> PLAYER_7_BANKER_6 = {card("7C"), card("6S"), card("KD"), card("10H")};

// Counts only the button sound among the effects played since the last clearSounds, so chips and
// cards do not disturb the count.
int taps(const GameHarness& game) {
    const auto effects = game.playedEffects();
    return int(std::count(effects.begin(), effects.end(), "music/SlotsSound/TapBt.mp3"));
}

TEST(TableKeys, EachKeyPressesItsButtonAsATapWould) {
    // A key, the table it needs and the change that proves it worked. The setup may be left empty
    // for keys that work on a fresh table.
    struct Case {
        KeyCode key;
        std::function<void(TableFixture&)> before;
        std::function<bool(TableFixture&)> pressed;
    };
    auto betOnPlayer = [](TableFixture& t) { t.dropChip(1, t.areaCentre(Table::BET_PLAYER)); };
    // The bet is on Banker and the stacked cards let Player win, so the stake is lost and the area
    // is empty. The 500 that R must bring back can then only come from the rebet.
    auto afterARound = [](TableFixture& t) {
        t.stackShoe(PLAYER_7_BANKER_6);
        t.dropChip(0, t.areaCentre(Table::BET_BANKER));
        ASSERT_TRUE(t.dealAndFinish());
    };
    auto dealt = [](TableFixture& t) { return t.table().isRoundInProgress(); };
    const Case cases[] = {
        {KeyCode::Space, betOnPlayer, dealt},
        {KeyCode::Enter, betOnPlayer, dealt},
        {KeyCode::Backspace, betOnPlayer,
         [](TableFixture& t) { return t.stakeOn(Table::BET_PLAYER) == 0; }},
        {KeyCode::R, afterARound,
         [](TableFixture& t) { return t.stakeOn(Table::BET_BANKER) == 500; }},
        {KeyCode::H, {}, [](TableFixture& t) { return t.table().isHistoryOpened(); }},
        {KeyCode::Tab,
         {},
         [](TableFixture& t) { return t.table().getScoreboardView()->isBoardOpen(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.key));
        TableFixture t;
        // Calling an empty std::function throws, so cases without a setup are skipped here.
        if (c.before) c.before(t);
        // The change must not be there yet, or the check after the key would prove nothing.
        ASSERT_FALSE(c.pressed(t));
        // Placing chips and dealing in the setup may have made the same sound, so the count starts
        // just before the key.
        t.game().clearSounds();
        EXPECT_TRUE(t.game().pressKey(c.key));
        t.game().advance(0.6f);
        EXPECT_TRUE(c.pressed(t));
        EXPECT_GE(taps(t.game()), 1) << "the button's own press, with its sound";
        EXPECT_NE(t.game().findFirst<Table>(), nullptr);
    }
}

// Keys 1 to 4 pick the tray's chips from the lowest up on every screen shape, so a replay
// can bet by key and tap the areas, which keep their place.
TEST(TableKeys, DigitKeysSelectTheTrayChipsFromTheLowestUpOnEveryShape) {
    // A wide, a nearly square and a very wide frame, so that a layout which moves the tray cannot
    // change which chip a digit picks.
    for (const engine::Size frame :
         {engine::Size(1366, 768), engine::Size(2048, 1536), engine::Size(2560, 1080)}) {
        SCOPED_TRACE(frame.width);
        TableFixture::Options options;
        options.frameSize = frame;
        TableFixture t(options);
        const KeyCode keys[] = {KeyCode::Digit1, KeyCode::Digit2, KeyCode::Digit3, KeyCode::Digit4};
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_TRUE(t.game().pressKey(keys[i]));
            EXPECT_EQ(t.table().getSelectedChip(), t.table().getTokens().at(i));
        }
        // Pressing the key of the chip already selected must not switch it off.
        EXPECT_TRUE(t.game().pressKey(KeyCode::Digit4));
        EXPECT_EQ(t.table().getSelectedChip(), t.table().getTokens().at(3)) << "stays selected";
        // Shows that the selection is what gets bet: the lowest chip puts 500 on Player, the third
        // puts 2000 on Banker. The short wait lets the chips arrive before the stakes are read.
        t.game().pressKey(KeyCode::Digit1);
        t.game().tap(t.areaCentre(Table::BET_PLAYER));
        t.game().pressKey(KeyCode::Digit3);
        t.game().tap(t.areaCentre(Table::BET_BANKER));
        t.game().advance(0.2f);
        EXPECT_EQ(t.stakeOn(Table::BET_PLAYER), 500);
        EXPECT_EQ(t.stakeOn(Table::BET_BANKER), 2000);
    }
}

TEST(TableKeys, MidRoundOnlyTheTabKeyActsAndBackIsIgnored) {
    TableFixture t;
    t.stackShoe(PLAYER_7_BANKER_6);
    t.dropChip(1, t.areaCentre(Table::BET_PLAYER));
    // Only presses the button and does not play the round out, so the keys below meet a round
    // still under way.
    t.press("deal");
    ASSERT_TRUE(t.table().isRoundInProgress());
    t.game().clearSounds();
    for (KeyCode key : {KeyCode::Back, KeyCode::Space, KeyCode::Backspace, KeyCode::R}) {
        t.game().pressKey(key);
        t.game().step();
    }
    // No button was pressed at all. This is counted before H and Tab, which do act during a round
    // and bring the sound with them.
    EXPECT_EQ(taps(t.game()), 0);
    EXPECT_EQ(t.stakeOn(Table::BET_PLAYER), 1000);
    EXPECT_EQ(t.game().findFirst<LoadingSplash>(), nullptr);
    t.game().pressKey(KeyCode::H);
    EXPECT_TRUE(t.table().isHistoryOpened()) << "the results tab slides during a round too";
    t.game().pressKey(KeyCode::Tab);
    EXPECT_TRUE(t.table().getScoreboardView()->isBoardOpen()) << "so does the scoreboard";

    ASSERT_TRUE(t.finishSettlement());
    ASSERT_EQ(t.rounds().size(), 1u);
    EXPECT_EQ(t.rounds()[0].stakes[Table::BET_PLAYER], 1000);
    // Back is ignored until the round is fully over, so the controls have to be on again before it
    // is tried.
    ASSERT_TRUE(t.waitForControls());
    t.game().pressKey(KeyCode::Back);
    t.game().step();
    EXPECT_NE(t.game().findFirst<LoadingSplash>(), nullptr) << "the round is over: Back leaves";
}

TEST(TableKeys, BackAtTheIdleTableGoesToTheLobbyAndClosesADialogFirst) {
    TableFixture t;
    RatemeAlert* alert = RatemeAlert::create("rate?", t.game().context());
    ASSERT_NE(alert, nullptr);
    // Shown on top of the table, so the first Back has a dialog to close. Only the second one may
    // reach the table and start the way out.
    alert->show(&t.table());
    EXPECT_TRUE(t.game().pressKey(KeyCode::Back));
    t.game().advance(0.3f);
    EXPECT_EQ(t.game().findFirst<RatemeAlert>(), nullptr);
    EXPECT_EQ(t.game().findFirst<LoadingSplash>(), nullptr) << "one Back, one dialog";

    EXPECT_TRUE(t.game().pressKey(KeyCode::Back));
    t.game().step();
    LoadingSplash* splash = t.game().findFirst<LoadingSplash>();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->getTargetScene(), LoadingSplash::TARGET_SELECT_THEME);
    // Long enough for the loading screen to finish and put the lobby in its place.
    t.game().advance(2.2f);
    EXPECT_NE(t.game().findFirst<BaccaratSelectThemeScene>(), nullptr);
}

// What a key played on the table would change.
struct TableState {
    // Two snapshots are equal only if every field is. stateOf fills the fields by position, so a
    // new field needs its value at the same place there.
    std::size_t rounds = 0;
    int64_t coins = 0;
    int64_t stake = 0;
    bool roundInProgress = false;
    bool historyOpen = false;
    bool boardOpen = false;
    std::size_t boardRounds = 0;
    bool operator==(const TableState&) const = default;
};

TableState stateOf(TableFixture& t) {
    return {t.rounds().size(),
            t.profile().getCoins(),
            t.table().getStakeTotal(),
            t.table().isRoundInProgress(),
            t.table().isHistoryOpened(),
            t.table().getScoreboardView()->isBoardOpen(),
            t.table().getHistory().size()};
}

TEST(TableKeys, NoTableKeyActsWhileADialogIsUp) {
    struct Dialog {
        const char* name;
        std::function<engine::Node*(TableFixture&)> open;
    };
    // Shows any kind of dialog on the table and hands it back as a plain node. A dialog that could
    // not be created passes through as null, for the caller's assertion to catch.
    auto onTable = [](TableFixture& t, auto* dialog) -> engine::Node* {
        if (dialog) dialog->show(&t.table());
        return dialog;
    };
    const Dialog dialogs[] = {
        {"rate us",
         [&](TableFixture& t) {
             return onTable(t, RatemeAlert::create("rate?", t.game().context()));
         }},
        {"popup menu",
         [](TableFixture& t) -> engine::Node* {
             t.press("settings");
             return t.game().findFirst<PopupMenu>();
         }},
        {"settings",
         [&](TableFixture& t) { return onTable(t, SettingsView::create({}, t.game().context())); }},
        {"shop",
         [](TableFixture& t) -> engine::Node* {
             t.press("buybutton");
             return t.game().findFirst<ShopView>();
         }},
        {"fairness panel",
         [](TableFixture& t) -> engine::Node* {
             t.press("fairness");
             return t.game().findFirst<FairnessPanel>();
         }},
        {"chests",
         [&](TableFixture& t) {
             return onTable(
                 t, ChestsView::create(ChestsView::BONUS_TYPE_DAILY, {}, t.game().context()));
         }},
        {"message",
         [&](TableFixture& t) {
             return onTable(t, MessageAlert::create("hi", t.game().context()));
         }},
        {"leave game",
         [&](TableFixture& t) { return onTable(t, LeaveGameAlert::create(t.game().context())); }},
        {"level up",
         [&](TableFixture& t) {
             return onTable(
                 t, CongratulationsView::create(CongratulationsView::CONGRATULATION_LEVEL_UP, {},
                                                t.game().context()));
         }},
    };
    const KeyCode tableKeys[] = {KeyCode::Space, KeyCode::Enter, KeyCode::R, KeyCode::Backspace,
                                 KeyCode::Tab,   KeyCode::H,     KeyCode::N};
    for (const Dialog& d : dialogs) {
        SCOPED_TRACE(d.name);
        // A new table for each dialog, so that nothing one of them leaves behind can hide or cause
        // a change under the next.
        TableFixture t;
        // A finished round to rebet and a stack to deal or clear: every key could act.
        t.stackShoe(PLAYER_7_BANKER_6);
        t.dropChip(0, t.areaCentre(Table::BET_BANKER));
        ASSERT_TRUE(t.dealAndFinish());
        t.dropChip(1, t.areaCentre(Table::BET_PLAYER));
        engine::Node* dialog = d.open(t);
        ASSERT_NE(dialog, nullptr);
        t.game().advance(0.3f);
        // Taken after the dialog has opened, so whatever opening it does to the table is not
        // blamed on a key.
        const TableState before = stateOf(t);
        t.game().clearSounds();
        for (KeyCode key : tableKeys) {
            SCOPED_TRACE(int(key));
            EXPECT_TRUE(t.game().pressKey(key)) << "the dialog takes the key";
            // Gives a deal, a rebet or a sliding tab time to show before the table is compared;
            // the comparison after each key tells which one got through.
            t.game().advance(0.4f);
            EXPECT_TRUE(stateOf(t) == before) << "the table moved under the dialog";
        }
        // Covers all the keys together, and would also catch a button that was pressed without
        // changing the table.
        EXPECT_EQ(taps(t.game()), 0);
    }
}

}  // namespace
