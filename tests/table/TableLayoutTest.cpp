// The table as built for a theme: where everything sits, the tray per chapter, the button
// row, the tap sounds, and the way back to the lobby.
#include <gtest/gtest.h>

#include <algorithm>

#include "Host/AudioManager.h"
#include "TableFixture.h"
#include "Views/App/LoadingSplash.h"
#include "Views/Cards/BaccaratHand.h"
#include "Views/Lobby/BaccaratSelectThemeScene.h"
#include "Views/UI/TopBar.h"
#include "engine/files/FileUtils.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace {

using Table = BaccaratGameScene;

TEST(TableLayoutTest, EveryCardPictureIsDecodedBeforeTheFirstDeal) {
    engine::TextureCache::getInstance()->removeAllTextures();
    TableFixture t;
    for (const char* code : {"2C", "10H", "QD", "AS"}) {
        const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(
            std::string("ui/Cards/") + code + ".png");
        ASSERT_FALSE(path.empty()) << code;
        EXPECT_NE(engine::TextureCache::getInstance()->getTextureForKey(path), nullptr) << code;
    }
}

TEST(TableLayoutTest, TrayValuesFollowTheChapter) {
    struct Case {
        const char* theme;
        int chapter;
        std::vector<int> values;
    };
    const Case cases[] = {
        {"city1", 1, {500, 1000, 2000, 5000}},
        {"city3", 3, {2000, 5000, 10000, 20000}},
        {"city8", 8, {100000, 200000, 500000, 1000000}},
        {"nowhere", 1, {500, 1000, 2000, 5000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theme);
        TableFixture::Options options;
        options.theme = c.theme;
        TableFixture t(options);
        EXPECT_EQ(t.table().getChapter(), c.chapter);
        std::vector<int> values;
        float lastY = -1;
        for (CoinToken* chip : t.table().getTokens()) {
            values.push_back(chip->getTotalValue());
            EXPECT_EQ(chip->getType(), CoinToken::TOKEN_TYPE_SOURCE);
            EXPECT_GT(chip->getPositionY(), lastY) << "smallest value lowest";
            lastY = chip->getPositionY();
        }
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(t.table().getTokens().at(0)->getSkin(), CoinToken::TOKEN_SKIN_0);
        EXPECT_EQ(t.table().getTokens().at(3)->getSkin(), CoinToken::TOKEN_SKIN_3);
        EXPECT_EQ(AudioManager::getInstance()->getCurrentMusic(), "music/BackgroundMusic/Ingame");
    }
}

TEST(TableLayoutTest, HandsLogoButtonsAndTabSitWhereTheTableExpects) {
    TableFixture t;
    Table& table = t.table();
    EXPECT_EQ(table.getBackground()->getContentSize().width, 1366.f);
    EXPECT_EQ(table.getPlayerHand()->getPosition(), engine::Vec2(483, 423));
    EXPECT_EQ(table.getBankerHand()->getPosition(), engine::Vec2(883, 423));
    engine::Node* logo = t.game().find("logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->getPosition(), engine::Vec2(15, 768 - 120));
    EXPECT_EQ(logo->getAnchorPoint(), engine::Vec2(0, 0.5f));
    EXPECT_EQ(table.getTopBar()->getPosition(), engine::Vec2(683, 768));
    EXPECT_EQ(table.getTopBar()->getLocalZOrder(), 100);

    // clear, deal, rebet in a row centred on x = 0.497 of the felt, 10 points apart.
    const auto& buttons = table.getButtons();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons.at(0)->getName(), "clear");
    EXPECT_EQ(buttons.at(1)->getName(), "deal");
    EXPECT_EQ(buttons.at(2)->getName(), "rebet");
    const engine::Rect left = buttons.at(0)->getBoundingBox();
    const engine::Rect middle = buttons.at(1)->getBoundingBox();
    const engine::Rect right = buttons.at(2)->getBoundingBox();
    EXPECT_NEAR(middle.getMinX() - left.getMaxX(), 10.f, 1e-3);
    EXPECT_NEAR(right.getMinX() - middle.getMaxX(), 10.f, 1e-3);
    EXPECT_NEAR((left.getMinX() + right.getMaxX()) / 2, 0.f, 1e-3) << "row centred on its holder";
    EXPECT_EQ(buttons.at(1)->getParent()->getPosition(), engine::Vec2(1366 * 0.497f, 40));
    EXPECT_EQ(t.game().centreOf("deal").y, 40.f);

    // Closed, only the 35-point handle shows at the right edge.
    engine::Sprite* tab = table.getHistoryTab();
    EXPECT_NEAR(tab->getBoundingBox().getMinX(), 1366 - 35, 1e-3);
    EXPECT_EQ(tab->getPositionY(), 400.f);
    EXPECT_EQ(table.getHistoryNode()->getContentSize(), engine::Size(65, 490));
    EXPECT_EQ(table.getHistoryNode()->getPosition(), engine::Vec2(47, 17));
}

// On a phone wider than 16:9 the table is shown whole with bars at the sides. The closed
// results tab lies past the felt's right edge and must not show in the bar: only its
// handle, inside the picture, is seen.
TEST(TableLayoutTest, AWideScreenShowsFeltToItsEdgesWithTheTabAtTheRightEdge) {
    GameHarness::Options options;
    options.frameSize = {2340, 1080};
    GameHarness game(options);
    game.run(Table::createScene("city1", game.context()));
    auto* table = game.findFirst<Table>();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(game.screenshot(GameHarness::screenshotDir() + "table_wide_screen.png"));

    // 768 design units fill the 1080 pixels: the table spans x 209.5 to 2130.5 and the felt's
    // side pieces the rest, edge to edge; the visible area starts at x = -149 units.
    const float scale = 1080.f / 768.f;
    const float left = (2340.f - 1366.f * scale) / 2;
    const int tabY = static_cast<int>(400 * scale);
    engine::SdlRenderer* frame = game.renderer();
    auto green = [](engine::Color4B c) { return c.g > c.r && c.g > c.b && c.g > 40; };
    // Left of the table, between the tray and the scoreboard strip (design y 330).
    const int feltY = static_cast<int>(330 * scale);  // frame rows count up, as design y
    const engine::Color4B side = frame->readPixel(static_cast<int>(left) - 20, feltY);
    EXPECT_TRUE(green(side)) << "felt, no bar: " << int(side.r) << "," << int(side.g) << ","
                             << int(side.b);
    EXPECT_TRUE(green(frame->readPixel(static_cast<int>(left + 1366 * scale) + 20, 300)));
    // The results tab's handle at the screen's right edge.
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    EXPECT_NEAR(origin.x, -149.f, 0.01f);
    EXPECT_NEAR(table->getHistoryTab()->getPositionX(), 1366.f + 149.f, 0.01f);
    const engine::Color4B handle = frame->readPixel(2340 - 12, tabY);
    EXPECT_GT(handle.r, handle.g) << "the handle's burgundy shows at the edge";
}

TEST(TableLayoutTest, ATapAndACancelEachPlayTheTapSoundOnce) {
    TableFixture t;
    const engine::Vec2 clear = t.game().centreOf("clear");
    auto taps = [&t] {
        const auto played = t.game().playedEffects();
        return std::count(played.begin(), played.end(), "music/SlotsSound/TapBt.mp3");
    };
    auto* button = t.game().find<engine::Button>("clear");
    t.dropChip(0, t.areaCentre(Table::BET_TIE));

    // Pressed, then released away from the button: cancelled, one sound, nothing done.
    t.game().clearSounds();
    t.game().touchDown(clear);
    EXPECT_EQ(button->getColor(), engine::Color3B(178, 178, 178));
    t.game().touchMove({clear.x + 400, clear.y});
    t.game().touchUp({clear.x + 400, clear.y});
    EXPECT_EQ(taps(), 1);
    EXPECT_EQ(button->getColor(), engine::Color3B::white());
    EXPECT_EQ(t.stakeOn(Table::BET_TIE), 500);

    t.game().clearSounds();
    t.game().tap(clear);
    EXPECT_EQ(taps(), 1);
    EXPECT_EQ(t.stakeOn(Table::BET_TIE), 0);

    // The results tab's handle goes the same way.
    t.game().clearSounds();
    t.game().tap(t.game().centreOf("history"));
    EXPECT_EQ(taps(), 1);
    EXPECT_TRUE(t.table().isHistoryOpened());
}

TEST(TableLayoutTest, BackGoesToTheLobbyThroughTheLoadingScreen) {
    TableFixture t;
    t.game().tap(t.game().centreOf("back"));
    t.game().step();
    LoadingSplash* splash = t.game().findFirst<LoadingSplash>();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->getTargetScene(), LoadingSplash::TARGET_SELECT_THEME);
    t.game().advance(2.2f);
    EXPECT_NE(t.game().findFirst<BaccaratSelectThemeScene>(), nullptr);
}

TEST(TableLayoutTest, LobbyCityButtonOpensThatTable) {
    GameHarness game;
    game.advance(3.2f);
    ASSERT_NE(game.findFirst<BaccaratSelectThemeScene>(), nullptr);
    game.tap(game.centreOf("city1"));
    game.advance(2.3f);
    Table* table = game.findFirst<Table>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getThemeName(), "city1");
}

}  // namespace
