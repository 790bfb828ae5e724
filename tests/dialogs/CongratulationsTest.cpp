// The level-up celebration: its caption for the level being reached, its labels over the
// lobby, its own timeline, the callback once at the end, and touches passing through it.
#include <gtest/gtest.h>

#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileKeys.h"
#include "Logic/Support/Text.h"

#include "DialogTestSupport.h"
#include "Views/App/GameLanguage.h"
#include "Views/UI/CongratulationsView.h"
#include "Views/UI/PopupMenu.h"
#include "Views/UI/TopBar.h"
#include "engine/scene/Scene.h"

namespace {

using dialogtest::inside;
using dialogtest::textOf;

// The bonus is ten thousand coins for the level being reached, which is one above the argument:
// level 10 gives (10 + 1) * 10000 = 110000. An unlocked city is named at 10, 20 and 70, while 11
// and 80 show captions with none.
TEST(CongratulationsView, TipForLevelUpTable) {
    struct Case {
        int level;
        const char* tip;
    };
    const Case cases[] = {
        {1, "Got 20000 Coins"},
        {10, "Got 110000 Coins, Unlocked Caribbean"},
        {11, "Got 120000 Coins"},
        {20, "Got 210000 Coins, Unlocked Moscow"},
        {70, "Got 710000 Coins, Unlocked "},
    };
    for (const Case& c : cases) {
        const std::string tip = CongratulationsView::tipForLevelUp(c.level);
        // rfind with a start position of 0 can match only at the very front, so this is a prefix
        // test. That lets the row for 70 stop after "Unlocked " without fixing the city's name,
        // and the rest of a caption is not compared here.
        EXPECT_EQ(tip.rfind(c.tip, 0), 0u) << c.level << ": " << tip;
    }
    // Compared whole, unlike the table above: 80 is a multiple of ten too, yet nothing may follow
    // the coins.
    EXPECT_EQ(CongratulationsView::tipForLevelUp(80), "Got 810000 Coins");
    // The top of the stored range: the level being reached does not wrap round.
    EXPECT_EQ(CongratulationsView::tipForLevelUp(2147483647), "Got 21474836480000 Coins");
    // From here the level no longer fits a signed 32-bit int, and the product needs 64 bits:
    // (2147483648 + 1) * 10000 = 21474836490000.
    EXPECT_EQ(CongratulationsView::tipForLevelUp(2147483648u), "Got 21474836490000 Coins");
    // The highest level whose successor still fits 32 unsigned bits: 4294967295 * 10000 =
    // 42949672950000.
    EXPECT_EQ(CongratulationsView::tipForLevelUp(4294967294u), "Got 42949672950000 Coins");
}

// In the other languages the bonus is grouped as each writes numbers and the city is named
// as the lobby names it.
TEST(CongratulationsView, TipForLevelUpInThePlayersLanguage) {
    const struct {
        const char* language;
        unsigned level;
        const char* tip;
    } cases[] = {
        {"ko", 10, "110,000 코인 획득, 카리브 잠금 해제"},
        {"vi", 10, "Nhận 110.000 Xu, mở khóa CARIBE"},
        {"zh-Hans", 11, "获得120,000金币"},
        {"th", 11, "ได้รับ 120,000 เหรียญ"},
    };
    for (const auto& c : cases) {
        // The language is state shared by the whole process, so each row replaces the last one's
        // choice.
        Text::setLanguage(c.language);
        std::string tip = CongratulationsView::tipForLevelUp(c.level);
        // A caption may carry zero-width spaces, which don't show but would break the comparison.
        // U+200B takes three bytes in UTF-8, hence the 3. The position is assigned in the loop's
        // condition before the body uses it, and the loop ends once none is left.
        for (std::size_t at; (at = tip.find("\u200B")) != std::string::npos;) tip.erase(at, 3);
        EXPECT_EQ(tip, c.tip) << c.language;
    }
    // Back to English, because other tests in this process compare English captions.
    Text::setLanguage(Text::ENGLISH);
}

// Each celebration's title is written over its picture in the player's language, grown in
// with the picture.
TEST(CongratulationsView, EachKindsTitleIsInThePlayersLanguage) {
    const struct {
        CongratulationsView::CongratulationType kind;
        const char* language;
        const char* title;
    } cases[] = {
        {CongratulationsView::CONGRATULATION_LEVEL_UP, "en", "LEVEL UP!"},
        {CongratulationsView::CONGRATULATION_BIG_WIN, "en", "BIG WIN!"},
        {CongratulationsView::CONGRATULATION_BONUS, "en", "BONUS!"},
        {CongratulationsView::CONGRATULATION_LEVEL_UP, "ja", "レベルアップ！"},
        {CongratulationsView::CONGRATULATION_BIG_WIN, "zh-Hans", "大赢！"},
        {CongratulationsView::CONGRATULATION_BONUS, "ko", "보너스!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.title);
        // The language comes in through the stored profile, as it would for a returning player,
        // rather than by a direct call to Text. A new harness is built for each row, so each one
        // starts from its own profile.
        GameHarness game(dialogtest::storedPlayer([&c](PlayerProfile& p) {
            p.setStringValue(ProfileKeys::SETTINGS_LANGUAGE, c.language);
        }));
        dialogtest::openLobby(game);
        CongratulationsView* view = CongratulationsView::create(c.kind, {}, game.context());
        ASSERT_NE(view, nullptr);
        view->show(game.scene());
        EXPECT_EQ(textOf(view, "title"), c.title);
        // One second lets the growing and fading in finish. The opacity below is expected to be
        // full only after that.
        game.advance(1.f);
        engine::Node* title = inside(view, "title");
        ASSERT_NE(title, nullptr);
        // Being a child of the picture is what makes the title follow its scale, so the parent is
        // checked rather than the scale of the title itself.
        EXPECT_EQ(title->getParent(), inside(view, "character")) << "grows with its picture";
        EXPECT_EQ(title->getDisplayedOpacity(), 255);
    }
    GameLanguage::apply(Text::ENGLISH);
}

// The end is bracketed from both sides: the overlay must still stand 3.6 s after it is shown and
// be gone by 3.72 s, with its callback run exactly once.
TEST(CongratulationsView, LevelTwentyPlayerSeesTheOverlayUntil37Seconds) {
    GameHarness game(dialogtest::storedPlayer([](PlayerProfile& p) { p.setLevel(20); }));
    dialogtest::openLobby(game);
    // A counter rather than a flag, so that a second call would show up as 2.
    int finished = 0;
    CongratulationsView* view = CongratulationsView::create(
        CongratulationsView::CONGRATULATION_LEVEL_UP, [&finished] { ++finished; }, game.context());
    ASSERT_NE(view, nullptr);
    view->show(game.scene());
    EXPECT_EQ(view->getParent(), game.scene());
    EXPECT_EQ(view->getLocalZOrder(), 100);
    EXPECT_EQ(view->getPosition(), engine::Vec2(683, 384));
    // The profile still holds level 20. The view shows the one being reached, 21, and the
    // caption's bonus follows it: 21 * 10000 = 210000.
    EXPECT_EQ(textOf(view, "level"), "21");
    EXPECT_EQ(textOf(view, "tip"), "Got 210000 Coins, Unlocked Moscow");
    // The whole list is compared. This works because openLobby clears the sounds, leaving just
    // what was played since.
    EXPECT_EQ(game.playedEffects(), std::vector<std::string>{"music/SlotsSound/LevelUp.mp3"});

    // The second caption is the last in: 0.7 s wait and a 0.5 s fade.
    game.advance(1.25f);
    EXPECT_FLOAT_EQ(inside(view, "light")->getScale(), 1.f);
    EXPECT_FLOAT_EQ(inside(view, "character")->getScale(), 1.f);
    EXPECT_EQ(inside(view, "tip")->getOpacity(), 255);
    EXPECT_EQ(inside(view, "arrow")->getPosition(), inside(view, "light")->getPosition());

    // The argument is the time still to go, so the total since the view was shown comes to 3.6 s.
    game.advance(3.6f - 1.25f);
    EXPECT_EQ(finished, 0);
    EXPECT_NE(game.findFirst<CongratulationsView>(), nullptr);
    game.advance(0.12f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(game.findFirst<CongratulationsView>(), nullptr);
}

// With an empty callback the end of the timeline must skip the call, since invoking an empty
// std::function throws. The 3.8 s played here runs past the end, so that path is really taken.
TEST(CongratulationsView, LevelOnePlayerAndAnEmptyCallback) {
    GameHarness game(dialogtest::storedPlayer());
    dialogtest::openLobby(game);
    CongratulationsView* view = CongratulationsView::create(
        CongratulationsView::CONGRATULATION_LEVEL_UP, {}, game.context());
    view->show(game.scene());
    EXPECT_EQ(textOf(view, "level"), "2");
    EXPECT_EQ(textOf(view, "tip"), "Got 20000 Coins");
    game.advance(3.8f);
    EXPECT_EQ(game.findFirst<CongratulationsView>(), nullptr);
}

// Levels are unsigned 32-bit numbers: the level being reached is shown whole, never a wrap,
// up to the last one.
TEST(CongratulationsView, TheLevelAfterTheLargestStoredOneReadsWhole) {
    struct Case {
        uint32_t level;
        const char* next;
        const char* tip;
    };
    for (const Case c : {Case{2147483647u, "2147483648", "Got 21474836480000 Coins"},
                         Case{2147483648u, "2147483649", "Got 21474836490000 Coins"},
                         Case{4294967294u, "4294967295", "Got 42949672950000 Coins"}}) {
        SCOPED_TRACE(c.level);
        // The level goes in through the stored profile, so this also covers the way from the saved
        // value to the label, which the direct calls to tipForLevelUp do not.
        GameHarness game(dialogtest::storedPlayer([c](PlayerProfile& p) { p.setLevel(c.level); }));
        dialogtest::openLobby(game);
        CongratulationsView* view =
            CongratulationsView::create(CongratulationsView::CONGRATULATION_LEVEL_UP, {},
                                        game.context());
        ASSERT_NE(view, nullptr);
        view->show(game.scene());
        EXPECT_EQ(textOf(view, "level"), c.next);
        EXPECT_EQ(textOf(view, "tip"), c.tip);
    }
}

// The tap comes 1 s in, while the overlay is still up, and must reach the lobby's button beneath
// it. The open menu is the proof that it did.
TEST(CongratulationsView, TouchesPassThrough) {
    GameHarness game(dialogtest::storedPlayer());
    dialogtest::openLobby(game);
    CongratulationsView::create(CongratulationsView::CONGRATULATION_LEVEL_UP, {}, game.context())
        ->show(game.scene());
    game.advance(1.0f);
    game.tap(GameHarness::centreOf(inside(dialogtest::topBar(game), "settings")));
    EXPECT_NE(game.findFirst<PopupMenu>(), nullptr);
}

}  // namespace
