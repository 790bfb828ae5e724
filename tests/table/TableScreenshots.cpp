// Pictures of the table to be looked at (not compared): a selected tray chip, the stake
// total with bets on two areas, the round's net rising mid-animation, a card half peeled,
// all five areas staked on three screen shapes, the no-commission felt and the board's odds.
#include <gtest/gtest.h>

#include <filesystem>

#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileKeys.h"
#include "Logic/Support/Text.h"
#include "Logic/Table/RoundsFile.h"
#include "TableFixture.h"
#include "Views/App/GameLanguage.h"
#include "Views/Cards/BaccaratHand.h"
#include "Views/UI/PlayerPage.h"
#include "Views/UI/RulesView.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ScrollView.h"

namespace {

using Table = BaccaratGameScene;
using engine::Vec2;

// Saves one picture and checks it is worth looking at. The assert comes first because file_size
// throws when the file is missing. A fatal failure here returns only from this helper, so the
// calling test carries on to its next picture. The 10,000 byte floor catches an empty or nearly
// uniform frame, which PNG packs very small; it says nothing about whether the picture is right.
void shoot(GameHarness& game, const std::string& name) {
    const std::string path = GameHarness::screenshotDir() + name;
    ASSERT_TRUE(game.screenshot(path)) << path;
    EXPECT_GT(std::filesystem::file_size(path), 10000u) << path;
}

// Options for a table that really renders, which the screenshots need. The callback captures
// squeeze by value because it runs after this function has returned.
TableFixture::Options drawn(bool squeeze) {
    TableFixture::Options options;
    options.draw = true;
    options.storedProfile = [squeeze](PlayerProfile& stored) {
        // Defaults go in first and the one changed setting on top of them.
        stored.setDefaults();
        if (squeeze) stored.setUIntValue(ProfileKeys::SETTINGS_SQUEEZE, 1);
    };
    return options;
}

// Banker 7 against Player 6: 2,000 on Banker and 1,000 on Player win 1,900 and lose 1,000.
const std::vector<CardObject> BANKER_WINS = {card("6C"), card("7S"), card("KD"), card("10H")};

TEST(TableScreenshots, SelectedChipStakeAndResult) {
    TableFixture t(drawn(false));
    // The stacked cards go alternately to Player and Banker: Player gets 6 and K for 6, Banker
    // gets 7 and 10 for 7. Both hands stand, so the round ends on four cards.
    t.stackShoe(BANKER_WINS);
    t.game().tap(GameHarness::centreOf(t.table().getTokens().at(2)));
    t.game().advance(0.2f);
    shoot(t.game(), "table-chip-selected.png");

    // The chip selected above is staked by tapping the areas, while the last stake below is
    // dragged, so both ways of betting feed the total in the picture.
    t.game().tap(t.areaCentre(Table::BET_BANKER));
    t.game().tap(Vec2(450, 190));  // Player, near its corner
    t.game().tap(GameHarness::centreOf(t.table().getTokens().at(2)));
    // Dropped 30 to the right of the area's centre and 20 below it, as y grows upwards.
    t.dropChip(1, t.areaCentre(Table::BET_PLAYER) + Vec2(30, -20));
    t.game().advance(0.6f);
    shoot(t.game(), "table-stake-two-areas.png");

    t.press("deal");
    ASSERT_TRUE(t.finishSettlement());
    // Counted from the end of the settlement: half a second catches the net while it is still
    // rising, so a longer wait would give a different picture.
    t.game().advance(0.5f);
    shoot(t.game(), "table-result-rising.png");
}

// Drags the Player's second card up from its bottom edge and takes the picture with the finger
// still down.
TEST(TableScreenshots, CardHalfPeeled) {
    TableFixture t(drawn(true));
    t.stackShoe(BANKER_WINS);
    t.dropChip(1, t.areaCentre(Table::BET_PLAYER));
    t.press("deal");
    // Time for the deal to lay down the Player's first two cards; the card at index 1 is read
    // straight after this.
    t.game().advance(2.5f);
    BaccaratHand* player = t.table().getPlayerHand();
    engine::Sprite* sprite = player->getCardSprites().at(1);
    const Vec2 centre = GameHarness::centreOf(sprite);
    const float height = sprite->getContentSize().height;
    // The touch starts 4 units inside the bottom edge so that it lands on the card and not on the
    // felt beside it.
    const Vec2 from = centre - Vec2(0, height / 2 - 4);
    t.game().touchDown(from);
    for (int i = 1; i <= 6; ++i) {
        // Six equal moves add up to 0.44 of the height. For a card 100 high the finger goes from
        // 46 below the centre to 2 below it, just short of the middle.
        t.game().touchMove(from + Vec2(0, height * 0.44f * float(i) / 6));
        // A step after each move lets the table handle the drag over several frames, as it would a
        // real finger.
        t.game().step();
    }
    // The peel must stay short of opening the card, or the picture would show a face-up card
    // instead of a lifted one.
    EXPECT_FALSE(player->isCardOpen(1));
    shoot(t.game(), "table-card-half-peeled.png");
    t.game().touchUp(from + Vec2(0, height * 0.44f));
}

// Runs from the wide phone shape to the nearly square 1280x1024, where the five areas have the
// least width for their height.
TEST(TableScreenshots, FiveAreasStakedOnEveryShape) {
    struct Shape {
        const char* name;
        engine::Size frame;
        float dpi;
    };
    const Shape shapes[] = {{"1366x768", {1366, 768}, 160},
                            {"2048x1536", {2048, 1536}, 264},
                            {"1280x1024", {1280, 1024}, 160},
                            {"2340x1080", {2340, 1080}, 400}};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        TableFixture::Options options = drawn(false);
        options.frameSize = shape.frame;
        options.dpi = shape.dpi;
        // The frame size and density are given when the fixture is built, so each shape gets its
        // own table and starts with no stakes from the one before.
        TableFixture t(options);
        // The remainder keeps the chip index within 0 to 3 whatever the area's id: an id of 5
        // would drop chip 1.
        for (const BaccaratRules::BetAreaRow& area : BaccaratRules::BET_AREAS)
            t.dropChip(area.id % 4, t.areaCentre(area.id));
        t.game().advance(0.6f);
        // These checks do not stop the test, so a picture is still taken when an area refused its
        // chip and shows what went wrong.
        for (const BaccaratRules::BetAreaRow& area : BaccaratRules::BET_AREAS)
            EXPECT_GT(t.stakeOn(area.id), 0) << area.name;
        shoot(t.game(), std::string("table-five-areas-") + shape.name + ".png");
    }
}

TEST(TableScreenshots, NoCommissionFeltAndTheBoardsOdds) {
    TableFixture t(drawn(false));
    t.press("noCommission");
    t.game().advance(0.3f);
    // Fatal, since under any other rules both pictures below would show the wrong felt and odds.
    ASSERT_EQ(t.table().getRules(), TableRules::NoCommission);
    shoot(t.game(), "table-no-commission.png");
    ASSERT_TRUE(t.table().toggleScoreboard());
    t.game().advance(1.0f);
    shoot(t.game(), "table-board-five-odds.png");
}

}  // namespace

namespace {

// The name goes into the picture's file name as well as the trace, so it must be unique in its
// list and valid in a path.
struct Screen {
    const char* name;
    engine::Size frame;
    float dpi;
};
// The order matters: the road tests below pick the desktop by index 0 and the phone by index 2.
const Screen SCREENS[] = {
    {"1366x768", {1366.f, 768.f}, 160.f},
    {"2048x1536", {2048.f, 1536.f}, 264.f},
    {"2340x1080", {2340.f, 1080.f}, 400.f},
};

// Squeeze is off here. Tests that need it start from drawn(true) and set the frame and density
// themselves.
TableFixture::Options drawnOn(const Screen& screen) {
    TableFixture::Options options = drawn(false);
    options.frameSize = screen.frame;
    options.dpi = screen.dpi;
    return options;
}

// Player 2 draws a 4, Banker 3 draws on it: both hands hold three cards and Banker wins 8 to 6.
const std::vector<CardObject> BOTH_DRAW_BANKER_WINS = {card("KC"), card("2S"), card("2D"),
                                                       card("AH"), card("4C"), card("5D")};

TEST(TableScreenshots, ReadingTheResult) {
    for (const Screen& screen : SCREENS) {
        SCOPED_TRACE(screen.name);
        TableFixture t(drawnOn(screen));
        // Player holds K and 2 for 2, Banker 2 and A for 3. Player draws the 4 for 6, and Banker
        // draws the 5 for 8.
        t.stackShoe(BOTH_DRAW_BANKER_WINS);
        t.dropChip(1, t.areaCentre(Table::BET_BANKER));
        t.dropChip(0, t.areaCentre(Table::BET_TIE));
        t.press("deal");
        // Waits for the banner itself instead of a fixed time, for at most 10 seconds. Its picture
        // has to come before finishSettlement, which runs the round on past it.
        ASSERT_TRUE(
            t.game().advanceUntil([&] { return t.game().find("banner") != nullptr; }, 10.f));
        t.game().advance(0.5f);
        shoot(t.game(), std::string("table-banner-") + screen.name + ".png");
        ASSERT_TRUE(t.finishSettlement());
        t.game().advance(0.4f);
        shoot(t.game(), std::string("table-result-") + screen.name + ".png");
    }
}

TEST(TableScreenshots, SqueezeWithOpenAll) {
    for (const Screen& screen : SCREENS) {
        SCOPED_TRACE(screen.name);
        TableFixture::Options options = drawn(true);
        options.frameSize = screen.frame;
        options.dpi = screen.dpi;
        TableFixture t(options);
        t.stackShoe(BOTH_DRAW_BANKER_WINS);
        t.dropChip(1, t.areaCentre(Table::BET_PLAYER));
        t.press("deal");
        // No touch is sent, so after the deal the table is left waiting with the squeeze still to
        // be done.
        t.game().advance(3.f);
        shoot(t.game(), std::string("table-squeeze-open-all-") + screen.name + ".png");
    }
}

TEST(TableScreenshots, PlayerPage) {
    for (const Screen& screen : SCREENS) {
        SCOPED_TRACE(screen.name);
        TableFixture t(drawnOn(screen));
        for (int i = 0; i < 4; ++i) {
            // Over the four rounds the chips are 0, 1, 2, 0 and the areas Player, Banker, Player,
            // Banker, which gives the page varied rounds to list.
            t.dropChip(i % 3, t.areaCentre(i % 2 ? Table::BET_BANKER : Table::BET_PLAYER));
            ASSERT_TRUE(t.dealAndFinish());
        }
        // The fixture's rounds are written out one per line under the name ROUNDS_FILE, and this
        // has to happen before the page is created and shown.
        std::string file;
        for (const RoundRecord& round : t.rounds()) file += RoundLedger::formatLine(round) + "\n";
        engine::FileUtils::getInstance()->writeStringToFile(
            file, engine::FileUtils::getInstance()->getWritablePath() + ROUNDS_FILE);
        PlayerPage::create(t.game().context())->show(&t.table());
        t.game().advance(0.5f);
        shoot(t.game(), std::string("player-page-") + screen.name + ".png");
    }
}

TEST(TableScreenshots, HowToPlay) {
    for (const Screen& screen : SCREENS) {
        SCOPED_TRACE(screen.name);
        TableFixture t(drawnOn(screen));
        shoot(t.game(), std::string("table-idle-") + screen.name + ".png");
        t.press("rules");
        t.game().advance(0.5f);
        shoot(t.game(), std::string("how-to-play-") + screen.name + ".png");
        // The search finds nothing if the press did not open the rules, so the pointer is checked
        // before its page is used.
        RulesView* rules = t.game().findFirst<RulesView>();
        ASSERT_NE(rules, nullptr);
        // Jumping avoids waiting for a scroll to run, so a tenth of a second is enough before the
        // last picture.
        rules->getPage()->jumpToBottom();
        t.game().advance(0.1f);
        shoot(t.game(), std::string("how-to-play-end-") + screen.name + ".png");
    }
}

TEST(TableScreenshots, NewShoe) {
    for (const Screen& screen : SCREENS) {
        SCOPED_TRACE(screen.name);
        TableFixture t(drawnOn(screen));
        auto shoe = std::make_unique<StackedShoe>(BANKER_WINS);
        // The shoe is cut short before it is handed over: the move below gives it to the table and
        // leaves this pointer null. Few cards remain after the round, which brings up the new shoe
        // notice.
        shoe->keepOnly(9);
        t.table().setShoe(std::move(shoe));
        t.dropChip(1, t.areaCentre(Table::BET_BANKER));
        t.press("deal");
        ASSERT_TRUE(t.finishSettlement());
        // The notice comes only some time after the settlement, so it is waited for, up to 3
        // seconds.
        ASSERT_TRUE(
            t.game().advanceUntil([&] { return t.game().find("newShoe") != nullptr; }, 3.f));
        t.game().advance(0.5f);
        shoot(t.game(), std::string("table-new-shoe-") + screen.name + ".png");
    }
}

}  // namespace

namespace {

// The strip and the open board after 40 rounds of one shoe, on the desktop and a phone: the
// roads' marks from their sprites, then the big road scrolled back to its first column.
TEST(TableScreenshots, RoadsAfterFortyRounds) {
    const Screen shown[] = {SCREENS[0], SCREENS[2]};
    for (const Screen& screen : shown) {
        SCOPED_TRACE(screen.name);
        TableFixture::Options options = drawnOn(screen);
        // The rate prompt already answered, so it never covers the strip.
        options.storedProfile = [](PlayerProfile& stored) {
            stored.setDefaults();
            stored.setShowRateWhenSpinning(3, 1);
        };
        TableFixture t(options);
        for (int i = 0; i < 40; ++i) {
            // There is no earlier bet to repeat in the first round, so it is staked by hand and
            // the later ones press rebet.
            if (i == 0)
                t.dropChip(0, t.areaCentre(Table::BET_PLAYER));
            else
                t.press("rebet");
            ASSERT_TRUE(t.dealAndFinish()) << "round " << i + 1;
        }
        t.game().advance(1.f);
        shoot(t.game(), std::string("roads-strip-") + screen.name + ".png");
        ASSERT_TRUE(t.table().toggleScoreboard());
        t.game().advance(1.f);
        shoot(t.game(), std::string("roads-board-") + screen.name + ".png");
    }
}

// The board on a phone in Simplified Chinese, colour-blind marks on: the marks' letters in
// the language's own face.
TEST(TableScreenshots, RoadsInSimplifiedChinese) {
    TableFixture::Options options = drawnOn(SCREENS[2]);
    options.storedProfile = [](PlayerProfile& stored) {
        stored.setDefaults();
        stored.setShowRateWhenSpinning(3, 1);
        // The language is in the profile before the table is made, so the table is built in it
        // from the start.
        stored.setStringValue(ProfileKeys::SETTINGS_LANGUAGE, "zh-Hans");
        stored.setUIntValue(ProfileKeys::SETTINGS_COLOUR_BLIND, 1);
    };
    TableFixture t(options);
    for (int i = 0; i < 8; ++i) {
        if (i == 0)
            t.dropChip(0, t.areaCentre(Table::BET_PLAYER));
        else
            t.press("rebet");
        ASSERT_TRUE(t.dealAndFinish()) << "round " << i + 1;
    }
    ASSERT_TRUE(t.table().toggleScoreboard());
    t.game().advance(1.f);
    shoot(t.game(), "roads-board-zh-Hans-2340x1080.png");
}

// The Player's second card lifted from its top-right corner a third of the way along the
// diagonal, the finger held there.
TEST(TableScreenshots, SqueezeCornerPeel) {
    for (const Screen& screen : SCREENS) {
        SCOPED_TRACE(screen.name);
        TableFixture::Options options = drawn(true);
        options.frameSize = screen.frame;
        options.dpi = screen.dpi;
        TableFixture t(options);
        t.stackShoe(BOTH_DRAW_BANKER_WINS);
        t.dropChip(1, t.areaCentre(Table::BET_PLAYER));
        t.press("deal");
        t.game().advance(3.f);
        // This local hides the card() helper used for the stacked shoes until the end of the loop
        // body.
        engine::Sprite* card = t.table().getPlayerHand()->getCardSprites().at(1);
        const engine::Size size = card->getContentSize();
        // Both points are in the card's own space, measured from its bottom left. On a card 100 by
        // 140 the finger goes from (95, 135) to (55, 86.8).
        const Vec2 from(size.width - 5.f, size.height - 5.f);
        const Vec2 to(size.width * 0.55f, size.height * 0.62f);
        t.game().touchDown(card->convertToWorldSpace(from));
        for (int i = 1; i <= 8; ++i) {
            // Each point is turned into a world position, which is what the touch calls take, so
            // the path fits the card at any screen size.
            t.game().touchMove(card->convertToWorldSpace(from + (to - from) * (float(i) / 8)));
            t.game().step();
        }
        // Taken before the release, while the corner is still held up.
        shoot(t.game(), std::string("table-squeeze-corner-peel-") + screen.name + ".png");
        t.game().touchUp(card->convertToWorldSpace(to));
    }
}

// The round view opened from the player page's list: the cards, the points and stakes, why
// each hand drew or stood, and the round's place.
TEST(TableScreenshots, RoundViewFromThePlayerPage) {
    for (const char* language : {"en", "th", "ja"})
        for (const Screen& screen : SCREENS) {
            SCOPED_TRACE(screen.name);
            TableFixture t(drawnOn(screen));
            // The page and the round view speak it; the table behind was made in English.
            GameLanguage::apply(language);
            t.stackShoe(BOTH_DRAW_BANKER_WINS);
            t.dropChip(1, t.areaCentre(Table::BET_BANKER));
            ASSERT_TRUE(t.dealAndFinish());
            PlayerPage::create(t.game().context())->show(&t.table());
            t.game().advance(0.5f);
            t.game().tap(GameHarness::centreOf(t.game().find("round:0")));
            t.game().advance(0.5f);
            // English adds no tag, giving round-view-1366x768.png beside
            // round-view-th-1366x768.png. The comparison goes through std::string because two char
            // pointers would compare addresses, not text.
            const std::string tag =
                language == std::string("en") ? "" : std::string(language) + "-";
            shoot(t.game(), "round-view-" + tag + screen.name + ".png");
        }
    // The language outlives the fixtures, so it is put back for the tests that run after this one.
    GameLanguage::apply(Text::ENGLISH);
}

}  // namespace
