// The top bar and the level-up overlay at a real table: the bar switched off for the length
// of a round, the shop landing in the table's scene, and a deal that raises the level
// showing the celebration with the level about to be reached.
#include <gtest/gtest.h>

#include "DialogTestSupport.h"
#include "Logic/Profile/ProfileKeys.h"
#include "Views/UI/CongratulationsView.h"
#include "Views/UI/PopupMenu.h"
#include "Views/UI/ShopView.h"
#include "Views/UI/TopBar.h"
#include "table/TableFixture.h"

namespace {

using dialogtest::inside;
using Table = BaccaratGameScene;

TEST(TableTopBar, OffDuringARoundWithNoSoundAndNoActionThenBack) {
    TableFixture t;
    TopBar* bar = t.game().findFirst<TopBar>();
    ASSERT_NE(bar, nullptr);
    t.dropChip(0, t.areaCentre(Table::BET_PLAYER));
    t.press("deal");
    // Asserted because without a running round the bar would be live, and the checks below would
    // say nothing about the switch.
    ASSERT_TRUE(t.table().isRoundInProgress());
    engine::Scene* scene = t.game().scene();
    // Drops sounds made while betting and dealing, so the zero counts below concern the bar's
    // buttons alone.
    t.game().clearSounds();
    for (const char* name : {"back", "buybutton", "settings"}) {
        SCOPED_TRACE(name);
        t.game().tap(GameHarness::centreOf(inside(bar, name)));
        t.game().advance(0.1f);
        EXPECT_EQ(dialogtest::tapSounds(t.game()), 0);
    }
    EXPECT_EQ(t.game().findFirst<ShopView>(), nullptr);
    EXPECT_EQ(t.game().findFirst<PopupMenu>(), nullptr);
    EXPECT_EQ(t.game().scene(), scene) << "back left the table mid-round";

    // Lets the round play out, for at most 20 s. The same button then opens the shop, which proves
    // that the bar was switched back on.
    ASSERT_TRUE(t.waitForControls(20.f));
    t.game().tap(GameHarness::centreOf(inside(bar, "buybutton")));
    auto* shop = t.game().findFirst<ShopView>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getParent(), t.game().scene());
    EXPECT_EQ(shop->getLocalZOrder(), 10000);
}

TEST(TableLevelUp, ADealThatRaisesALevelTwentyPlayerShowsMoscowAndIsGoneAt37Seconds) {
    TableFixture::Options options;
    // Fills the stored profile before the table starts. The experience is one point short of level
    // 21, so the smallest gain from a deal is enough to raise the level. The previous and target
    // values are set to match level 20, keeping the stored progress consistent.
    options.storedProfile = [](PlayerProfile& stored) {
        stored.setDefaults();
        stored.setLevel(20);
        stored.setUIntValue(ProfileKeys::PREVIOUS_EXPERIENCE, stored.experinceForLevel(20));
        stored.setUIntValue(ProfileKeys::TARGET_EXPERIENCE, stored.experinceForLevel(21));
        stored.setExperience(stored.experinceForLevel(21) - 1);
    };
    TableFixture t(options);
    t.dropChip(0, t.areaCentre(Table::BET_BANKER));
    t.press("deal");
    auto* view = t.game().findFirst<CongratulationsView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(dialogtest::textOf(view, "level"), "21");
    EXPECT_EQ(dialogtest::textOf(view, "tip"), "Got 210000 Coins, Unlocked Moscow");
    EXPECT_EQ(t.profile().getLevel(), 21);
    // The view is still there after 3.6 s and gone after 3.72 s, which pins its lifetime to a
    // window of 0.12 s.
    t.game().advance(3.6f);
    EXPECT_NE(t.game().findFirst<CongratulationsView>(), nullptr);
    t.game().advance(0.12f);
    EXPECT_EQ(t.game().findFirst<CongratulationsView>(), nullptr);
}

}  // namespace
