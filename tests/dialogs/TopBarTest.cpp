// The top bar as the player meets it in the lobby: the balance and level panels catching up
// with the profile, the level fill's fixed ends, the press feedback of its buttons, and a
// bar switched off by the table.
#include <gtest/gtest.h>

#include "DialogTestSupport.h"
#include "Logic/Profile/ProfileKeys.h"
#include "Logic/Support/FormatWithCommas.h"
#include "Views/UI/CoinsPanel.h"
#include "Views/UI/ExperiencePanel.h"
#include "Views/UI/PopupMenu.h"
#include "Views/UI/ShopView.h"
#include "Views/UI/TopBar.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

namespace {

using dialogtest::inside;
using dialogtest::openLobby;
using dialogtest::storedPlayer;
using dialogtest::textOf;

TEST(CoinsPanel, ShowsTheNewBalanceWithCommasWithinHalfASecond) {
    GameHarness game(storedPlayer());
    openLobby(game);
    auto* panel = game.findFirst<CoinsPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(textOf(panel, "balance"), "1,000,000");

    // Changes only the stored value. One frame later the old text must still stand, and half a
    // second must be enough for the panel to look again, so a polling interval above 0.5 s would
    // fail here.
    game.profile().setLongValue(ProfileKeys::USER_COINS, 1234567);
    game.step();
    EXPECT_EQ(textOf(panel, "balance"), "1,000,000") << "the panel polls, it is not told";
    game.advance(0.5f);
    EXPECT_EQ(textOf(panel, "balance"), "1,234,567");

    // A balance past 32 bits still formats whole.
    game.profile().setLongValue(ProfileKeys::USER_COINS, 5000000000LL);
    game.advance(0.5f);
    EXPECT_EQ(textOf(panel, "balance"), "5,000,000,000");
}

// However long the balance, the number stays right of the coin icon and inside the panel,
// shrinking no further than 24 of its 36 points, then abbreviating.
TEST(CoinsPanel, LongBalancesShrinkThenAbbreviateBesideTheCoin) {
    struct Case {
        long long coins;
        const char* text;  // null: the whole number with commas
    };
    // Abbreviated values are cut to one decimal, not rounded: 9,223,372,036,854,775,807 divided by
    // a billion is 9,223,372,036.854..., shown with .8 where rounding would give .9. The last
    // entry is the smallest 64-bit value, written as a subtraction because its positive
    // counterpart does not fit in a long long literal.
    const Case cases[] = {
        {1234567890LL, nullptr},
        {12345678901234LL, "12,345,678,901.2K"},
        {1234567890123456LL, "1,234,567,890.1M"},
        {9223372036854775807LL, "9,223,372,036.8B"},
        {-9223372036854775807LL - 1, "-9,223,372,036.8B"},
    };
    GameHarness game(storedPlayer());
    openLobby(game);
    auto* panel = game.findFirst<CoinsPanel>();
    ASSERT_NE(panel, nullptr);
    auto* balance = dynamic_cast<engine::Label*>(inside(panel, "balance"));
    ASSERT_NE(balance, nullptr);
    // One panel goes through all the cases, so each balance must be laid out correctly whatever
    // scale the one before it left behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        game.profile().setLongValue(ProfileKeys::USER_COINS, c.coins);
        game.advance(0.5f);
        EXPECT_EQ(balance->getString(), c.text ? c.text : FormatWithCommas(c.coins));
        const engine::Rect box = balance->getBoundingBox();  // in the panel's picture
        EXPECT_GE(box.getMinX(), 56.f) << "clear of the coin icon";
        EXPECT_LE(box.getMaxX(), panel->getContentSize().width) << balance->getString();
        // The smallest allowed scale is 24 / 36, about 0.667; the hundredth of a point absorbs
        // float rounding.
        EXPECT_GE(balance->getScale() * 36.f, 24.f - 0.01f);
    }
}

// Points of the fill that show, for the level panel of the lobby.
float shownPoints(GameHarness& game) {
    auto* panel = game.findFirst<ExperiencePanel>();
    auto* fill = dynamic_cast<engine::ProgressTimer*>(inside(panel, "fill"));
    // ASSERT macros return without a value and cannot be used in a function that returns a float,
    // so the failure is recorded by hand and 0 handed back.
    if (!fill) {
        ADD_FAILURE() << "no level fill";
        return 0;
    }
    return fill->getPercentage() / 100.f * fill->getSprite()->getContentSize().width;
}

// The width of the whole fill picture, however much of it shows, or 0 when there is no fill.
float fillWidth(GameHarness& game) {
    auto* fill =
        dynamic_cast<engine::ProgressTimer*>(inside(game.findFirst<ExperiencePanel>(), "fill"));
    return fill ? fill->getSprite()->getContentSize().width : 0.f;
}

// The visible part is 28 + progress × (width - 37), where 37 is the 28 points kept at the start
// plus the 9 left empty at the end.
TEST(ExperiencePanel, FillKeepsTwentyEightPointsAtTheStartAndNinePointsEmptyAtTheEnd) {
    GameHarness game(storedPlayer());
    openLobby(game);
    PlayerProfile& profile = game.profile();
    // Level 20 spans 2,500 points of experience.
    const unsigned start = profile.experinceForLevel(20);
    const unsigned target = profile.experinceForLevel(21);
    // Level, previous and target experience have to agree, because progress is measured from the
    // previous value to the target.
    profile.setLevel(20);
    profile.setUIntValue(ProfileKeys::PREVIOUS_EXPERIENCE, start);
    profile.setUIntValue(ProfileKeys::TARGET_EXPERIENCE, target);

    profile.setExperience(start);
    game.advance(0.5f);
    EXPECT_EQ(textOf(game.findFirst<ExperiencePanel>(), "levelnumber"), "20");
    EXPECT_NEAR(shownPoints(game), 28.f, 0.01f);

    // One point below the target is 2,499 of 2,500, not quite full progress. The empty part is
    // therefore 9 points plus 1/2,500 of the movable width, which is why a narrow range is checked
    // rather than exactly 9.
    profile.setExperience(target - 1);
    game.advance(0.5f);
    const float empty = fillWidth(game) - shownPoints(game);
    EXPECT_GE(empty, 9.f - 0.01f);
    EXPECT_LT(empty, 9.5f);

    // Half-way, the fill sits half-way between its two fixed ends.
    profile.setExperience(start + (target - start) / 2);
    game.advance(0.5f);
    EXPECT_NEAR(shownPoints(game), 28.f + (fillWidth(game) - 37.f) / 2, 0.05f);
}

TEST(ExperiencePanel, FillFormulaTable) {
    struct Case {
        float width, progress, percent;
    };
    // For width 100 at half progress: 28 + 0.5 × (100 - 37) = 59.5 points, which is also 59.5
    // percent. For width 137 at full progress, 28 + 100 = 128 points show.
    const Case cases[] = {
        {137, 0, 100.f * 28 / 137}, {137, 1, 100.f * 128 / 137}, {100, 0.5f, 59.5f}};
    for (const Case& c : cases)
        EXPECT_NEAR(ExperiencePanel::fillPercentage(c.width, c.progress), c.percent, 1e-3)
            << c.width << " " << c.progress;
}

TEST(TopBar, SettingsHangsThePopupMenuFromItsButtonAndShopOpensOverTheScene) {
    GameHarness game(storedPlayer());
    openLobby(game);
    TopBar* bar = dialogtest::topBar(game);
    ASSERT_NE(bar, nullptr);
    auto* settings = dynamic_cast<engine::Button*>(inside(bar, "settings"));
    ASSERT_NE(settings, nullptr);

    game.tap(GameHarness::centreOf(settings));
    auto* menu = game.findFirst<PopupMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getParent(), settings);
    EXPECT_EQ(dialogtest::tapSounds(game), 1);
    // The pressed tint must be gone once the tap is over, even though the menu now hangs from this
    // very button.
    EXPECT_EQ(settings->getColor(), engine::Color3B(255, 255, 255));

    // Starts again from a newly opened lobby, so the menu from the first half is not in the way.
    // The bar is looked up afresh because the earlier pointers belong to the previous lobby.
    openLobby(game);
    game.tap(GameHarness::centreOf(inside(dialogtest::topBar(game), "buybutton")));
    auto* shop = game.findFirst<ShopView>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getParent(), game.scene());
    EXPECT_EQ(shop->getLocalZOrder(), 10000);
}

TEST(TopBar, PressingShopAndSlidingOffTintsItBackAndOpensNothing) {
    GameHarness game(storedPlayer());
    openLobby(game);
    auto* shopButton = dynamic_cast<engine::Button*>(inside(dialogtest::topBar(game), "buybutton"));
    ASSERT_NE(shopButton, nullptr);
    const engine::Vec2 at = GameHarness::centreOf(shopButton);

    // Press and release are sent separately, so the state while the finger is down can be seen:
    // the tint and the sound come with the press, not with the release.
    game.touchDown(at);
    EXPECT_EQ(shopButton->getColor(), engine::Color3B(178, 178, 178));
    EXPECT_EQ(dialogtest::tapSounds(game), 1);
    // 300 points down is well outside the button, so the release there counts as a cancel. The
    // sound count stays at 1, showing that cancelling adds no second sound.
    game.touchMove(at + engine::Vec2(0, -300));
    game.touchUp(at + engine::Vec2(0, -300));
    game.advance(0.5f);
    EXPECT_EQ(shopButton->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(game.findFirst<ShopView>(), nullptr);
    EXPECT_EQ(dialogtest::tapSounds(game), 1);
}

TEST(TopBar, BackCallsTheLobbysHandler) {
    GameHarness game(storedPlayer());
    openLobby(game);
    game.tap(GameHarness::centreOf(inside(dialogtest::topBar(game), "back")));
    game.advance(0.1f);
    // The lobby's back rebuilds it behind the loading screen.
    EXPECT_EQ(dialogtest::topBar(game), nullptr);
}

TEST(TopBar, DisabledBarGivesNoSoundAndNoAction) {
    GameHarness game(storedPlayer());
    openLobby(game);
    TopBar* bar = dialogtest::topBar(game);
    bar->setEnabled(false);
    engine::Scene* lobby = game.scene();
    for (const char* name : {"back", "buybutton", "settings"}) {
        SCOPED_TRACE(name);
        game.tap(GameHarness::centreOf(inside(bar, name)));
        // Waits long enough for a delayed action to show itself before the checks, since a tap's
        // effect need not come in the same frame.
        game.advance(0.5f);
        // The count is never cleared between buttons, so zero here covers all the taps so far.
        EXPECT_EQ(dialogtest::tapSounds(game), 0);
        EXPECT_EQ(game.scene(), lobby);
        EXPECT_EQ(game.findFirst<ShopView>(), nullptr);
        EXPECT_EQ(game.findFirst<PopupMenu>(), nullptr);
    }
    // Switching the bar on again and getting the menu from the same kind of tap proves that the
    // taps were well aimed and only the switch held them back.
    bar->setEnabled(true);
    game.tap(GameHarness::centreOf(inside(bar, "settings")));
    EXPECT_NE(game.findFirst<PopupMenu>(), nullptr);
}

}  // namespace
