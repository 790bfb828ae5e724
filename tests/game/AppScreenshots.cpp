// Writes pictures of the start-up, the loading screen, the lobby, a chip drag with the
// phone magnifier and a hand in mid-flip into <build>/screenshots/, drawn off-screen with
// the real renderer. Run bin/app_screenshots (also part of ctest) and look at them.
#include <gtest/gtest.h>

#include <filesystem>

#include "Logic/Profile/PlayerProfile.h"
#include "Views/App/LoadingSplash.h"
#include "Views/Cards/BaccaratHand.h"
#include "Views/UI/CoinToken.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "gamesupport/GameHarness.h"

namespace {

GameHarness::Options playerAt(int level) {
    GameHarness::Options options;
    options.seed = 7;
    options.storedProfile = [level](PlayerProfile& stored) {
        stored.setDefaults();
        stored.setLevel(level);
    };
    return options;
}

// Writes the shot and checks it holds a picture, not an empty frame.
void shoot(GameHarness& game, const std::string& name) {
    const std::string path = GameHarness::screenshotDir() + name;
    ASSERT_TRUE(game.screenshot(path)) << path;
    EXPECT_GT(std::filesystem::file_size(path), 10000u) << path;
    engine::SdlRenderer* renderer = game.renderer();
    const engine::Color4B centre = renderer->readPixel(683, 384);
    EXPECT_GT(int(centre.r) + centre.g + centre.b, 0) << path;
}

// The felt with a tray of four chips in the bottom-left corner, as the table lays it.
// The Player hand sits below the tray, as on the table; it shows `model`.
engine::Scene* feltWithTray(std::vector<CoinToken*>& tray, BaccaratHand*& hand, const Hand& model) {
    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* felt = engine::Sprite::create("ui/Baccarat/background.png");
    felt->setPosition(683, 384);
    scene->addChild(felt);
    hand = BaccaratHand::create(model);
    hand->setPosition(483, 423);
    felt->addChild(hand);
    const int values[] = {500, 1000, 2000, 5000};
    for (int i = 0; i < 4; ++i) {
        CoinToken* chip = CoinToken::create(values[i], CoinToken::TOKEN_TYPE_SOURCE,
                                            static_cast<CoinToken::CoinTokenSkin>(i), nullptr);
        const engine::Size size = chip->getContentSize();
        chip->setPosition(0.6f * size.width, (i + 0.6f) * size.height);
        felt->addChild(chip);
        tray.push_back(chip);
    }
    return scene;
}

TEST(AppScreenshots, Logo) {
    GameHarness game(playerAt(1));
    game.advance(0.5f);
    shoot(game, "app_logo.png");
}

TEST(AppScreenshots, LoadingScreen) {
    GameHarness game(playerAt(1));
    game.run(LoadingSplash::createScene(LoadingSplash::TARGET_GAME, "city1", game.context()));
    game.advance(0.9f);
    shoot(game, "app_loading.png");
}

TEST(AppScreenshots, LobbyNewPlayer) {
    GameHarness game(playerAt(1));
    game.advance(3.2f);
    shoot(game, "app_lobby_new_player.png");
}

TEST(AppScreenshots, LobbyLevel30Scrolled) {
    GameHarness game(playerAt(30));
    game.advance(3.2f);
    shoot(game, "app_lobby_level30.png");
    game.drag({1000, 380}, {500, 380}, 10);
    game.advance(1.5f);
    shoot(game, "app_lobby_level30_scrolled.png");
}

TEST(AppScreenshots, ChipDragWithMagnifier) {
    GameHarness::Options options = playerAt(1);
    options.dpi = 400.f;  // a 3.9-inch phone
    Hand model;
    GameHarness game(options);
    std::vector<CoinToken*> tray;
    BaccaratHand* hand = nullptr;
    engine::Scene* scene = feltWithTray(tray, hand, model);
    game.run(scene);
    model.Hit(CardObject(CardObject::SUITE_HEARTS, CardObject::VALUE_QUEEN));
    hand->Hit(0.f);
    game.advance(1.f);

    const engine::Vec2 from = GameHarness::centreOf(tray[2]);
    game.touchDown(from);
    for (int i = 1; i <= 10; ++i) {
        game.touchMove(from + (engine::Vec2(440, 380) - from) * (i / 10.f));
        game.step();
    }
    ASSERT_NE(tray[2]->getMagnifier(), nullptr);
    shoot(game, "app_chip_drag_magnifier.png");
    game.touchUp({440, 380});
}

TEST(AppScreenshots, HandWithThreeCardsMidFlip) {
    Hand model;
    GameHarness game(playerAt(1));
    std::vector<CoinToken*> tray;
    BaccaratHand* hand = nullptr;
    engine::Scene* scene = feltWithTray(tray, hand, model);
    game.run(scene);
    model.Hit(CardObject(CardObject::SUITE_SPADES, CardObject::VALUE_ACE));
    model.Hit(CardObject(CardObject::SUITE_DIAMONDS, CardObject::VALUE_10));
    model.Hit(CardObject(CardObject::SUITE_HEARTS, CardObject::VALUE_7));
    hand->Hit(0.f);
    hand->Hit(0.5f);
    hand->Hit(1.0f, nullptr, true);
    game.advance(1.6f);
    hand->showPoints(true);
    hand->openCard(2);
    game.advance(0.09f);  // the third card close to edge-on, lifted, its shadow apart
    shoot(game, "app_hand_mid_flip.png");
}

}  // namespace
