// Pictures of the game in each of its seven languages, to be looked at (not compared): the
// lobby, the table after a few rounds with the board open, how to play, the fair-shoe panel
// before the first card and with its shoe revealed and checked, the shop, the settings and
// the player page, on the desktop's frame and on a 19.5:9 phone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Logic/Fairness/FairnessBook.h"
#include "Logic/Fairness/FairnessFile.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileKeys.h"
#include "Logic/Support/Text.h"
#include "Logic/Table/RoundLedger.h"
#include "Logic/Table/RoundsFile.h"
#include "TableFixture.h"
#include "Views/App/GameLanguage.h"
#include "Views/Lobby/BaccaratSelectThemeScene.h"
#include "Views/Table/BaccaratGameScene.h"
#include "Views/UI/FairnessPanel.h"
#include "Views/UI/PlayerPage.h"
#include "Views/UI/RatemeAlert.h"
#include "Views/UI/SettingsView.h"
#include "Views/UI/ShopView.h"
#include "engine/files/FileUtils.h"

namespace {

using Table = BaccaratGameScene;

struct Shape {
    const char* name;
    engine::Size frame;
    float dpi;
};

const Shape SHAPES[] = {
    {"1366x768", {1366.f, 768.f}, 160.f},
    {"2340x1080", {2340.f, 1080.f}, 400.f},
};

class LanguageScreenshots : public ::testing::TestWithParam<std::string> {
  protected:
    void TearDown() override { GameLanguage::apply(Text::ENGLISH); }
};

void shoot(GameHarness& game, const std::string& name) {
    const std::string path = GameHarness::screenshotDir() + name;
    ASSERT_TRUE(game.screenshot(path)) << path;
    EXPECT_GT(std::filesystem::file_size(path), 10000u) << path;
}

TEST_P(LanguageScreenshots, LobbyTableBoardShopSettingsAndPlayerPage) {
    const std::string tag = GetParam();
    for (const Shape& shape : SHAPES) {
        SCOPED_TRACE(tag + " at " + shape.name);
        TableFixture::Options options;
        options.draw = true;
        options.frameSize = shape.frame;
        options.dpi = shape.dpi;
        options.storedProfile = [tag](PlayerProfile& stored) {
            stored.setDefaults();
            stored.setStringValue(ProfileKeys::SETTINGS_LANGUAGE, tag);
        };
        TableFixture t(options);
        ASSERT_EQ(Text::current().tag, tag);
        const std::string prefix = "lang-" + tag + "-" + shape.name + "-";
        // Before the shoe's first card: the field's prompt to type a client seed.
        t.press("fairness");
        t.game().advance(0.5f);
        shoot(t.game(), prefix + "fair-shoe-new.png");
        t.game().pressKey(engine::KeyCode::Back);
        t.game().advance(0.5f);
        for (int i = 0; i < 3; ++i) {
            t.dropChip(i % 3, t.areaCentre(i % 2 ? Table::BET_BANKER : Table::BET_PLAYER));
            ASSERT_TRUE(t.dealAndFinish());
        }
        // The rate prompt a few rounds bring goes away as the player would send it.
        if (t.game().findFirst<RatemeAlert>()) {
            t.game().pressKey(engine::KeyCode::Back);
            t.game().advance(0.5f);
        }
        shoot(t.game(), prefix + "table.png");
        ASSERT_TRUE(t.table().toggleScoreboard());
        t.game().advance(1.f);
        shoot(t.game(), prefix + "table-board.png");
        t.table().toggleScoreboard();
        t.game().advance(1.f);
        t.press("rules");
        t.game().advance(0.5f);
        shoot(t.game(), prefix + "how-to-play.png");
        t.game().pressKey(engine::KeyCode::Back);
        t.game().advance(0.5f);

        // The shoe revealed as the game's end would, over an older one whose seed was lost;
        // CHECK holds it against its rounds.
        RevealedShoe lost;
        lost.shoe = 1;
        lost.commitment = std::string(64, 'a');
        lost.serverSeed = RevealedShoe::UNREVEALED;
        lost.client = "-";
        lost.cardsDealt = RevealedShoe::UNKNOWN_CARDS;
        const std::string folder = t.game().writableDir();
        ASSERT_TRUE(appendRevealedShoe(folder + FAIRNESS_FILE, lost));
        ASSERT_TRUE(FairnessBook::revealShoeInPlay(t.profile(), folder, ShoeEnd::QUIT));
        t.press("fairness");
        t.game().advance(0.5f);
        FairnessPanel* fairness = t.game().findFirst<FairnessPanel>();
        ASSERT_NE(fairness, nullptr);
        fairness->checkShoe(0);
        shoot(t.game(), prefix + "fair-shoe.png");
        t.game().pressKey(engine::KeyCode::Back);
        t.game().advance(0.5f);

        std::string file;
        for (const RoundRecord& round : t.rounds()) file += RoundLedger::formatLine(round) + "\n";
        engine::FileUtils::getInstance()->writeStringToFile(
            file, engine::FileUtils::getInstance()->getWritablePath() + ROUNDS_FILE);
        PlayerPage::create(t.game().context())->show(&t.table());
        t.game().advance(0.5f);
        shoot(t.game(), prefix + "player-page.png");

        t.game().run(BaccaratSelectThemeScene::createScene(t.game().context()));
        t.game().advance(1.3f);
        shoot(t.game(), prefix + "lobby.png");
        if (ShopView* shop = ShopView::create(t.game().context())) shop->show(t.game().scene());
        t.game().advance(0.5f);
        shoot(t.game(), prefix + "shop.png");

        t.game().run(BaccaratSelectThemeScene::createScene(t.game().context()));
        if (SettingsView* settings = SettingsView::create({}, t.game().context()))
            settings->show(t.game().scene());
        t.game().advance(0.5f);
        shoot(t.game(), prefix + "settings.png");
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageScreenshots,
                         ::testing::Values("en", "zh-Hans", "zh-Hant", "ko", "ja", "th", "vi"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
