// A game that rests draws nothing, and one that moves shows every change in the frame it
// happens: at each frame of a deal that completes a level, the frame kept from the last draw
// is the very picture the scene gives when drawn afresh, and the level-up celebration comes
// and goes at its times. Resting screens (the lobby counting down to its coin, with and
// without a dialog open, the table between rounds) neither draw nor present a frame, while
// the hidden coin's shines go on turning.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Logic/Profile/PlayerProfile.h"
#include "TableFixture.h"
#include "Views/Lobby/BaccaratSelectThemeScene.h"
#include "Views/UI/CongratulationsView.h"
#include "Views/UI/PlayerPage.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "gamesupport/GameHarness.h"

namespace {

using Table = BaccaratGameScene;

std::vector<std::uint32_t> readFrame(engine::SdlRenderer& renderer) {
    const engine::Size size = renderer.getFrameSize();
    const int w = int(size.width), h = int(size.height);
    std::vector<std::uint32_t> pixels(std::size_t(w) * std::size_t(h), 0u);
    SDL_RenderReadPixels(renderer.getSdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                         pixels.data(), w * 4);
    return pixels;
}

// The frame as the game left it against the scene drawn again from nothing: the same but
// for SDL's rounding of the pictures the renderer scales once and keeps (a level or two).
bool keptFrameIsFresh(engine::SdlRenderer& renderer, std::string& why) {
    const std::vector<std::uint32_t> kept = readFrame(renderer);
    renderer.forgetKeptFrame();
    engine::Director::getInstance()->drawFrame();
    const std::vector<std::uint32_t> fresh = readFrame(renderer);
    const int w = int(renderer.getFrameSize().width);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            const int a = int(kept[i] >> shift & 255u), b = int(fresh[i] >> shift & 255u);
            if (std::abs(a - b) <= 3) continue;
            why = "differs at (" + std::to_string(int(i) % w) + ", " + std::to_string(int(i) / w) +
                  " from the top)";
            return false;
        }
    }
    return true;
}

TEST(RestingFrameTest, EveryFrameOfADealThatCompletesALevelShowsWhatTheSceneHolds) {
    TableFixture::Options options;
    options.draw = true;
    options.storedProfile = [](PlayerProfile& p) {
        p.setDefaults();
        p.setExperience(119);  // the deal reaches level 2
    };
    TableFixture t(options);
    t.stackShoe({card("7C"), card("6S"), card("KD"), card("10H")});
    t.game().advance(1.f);
    t.dropChip(0, t.areaCentre(Table::BET_BANKER));
    engine::SdlRenderer& renderer = *t.game().renderer();
    const std::uint64_t drawnBefore = renderer.getFramesDrawn();
    t.press("deal");
    ASSERT_NE(t.game().findFirst<CongratulationsView>(), nullptr);
    const double dealt = t.game().elapsed();
    double celebrationGone = -1;
    int frames = 0;
    while (!t.controlsOn() && frames < 20 * 60) {
        t.game().step();
        ++frames;
        if (celebrationGone < 0 && !t.game().findFirst<CongratulationsView>())
            celebrationGone = t.game().elapsed() - dealt;
        std::string why;
        ASSERT_TRUE(keptFrameIsFresh(renderer, why)) << "frame " << frames << " " << why;
    }
    ASSERT_TRUE(t.controlsOn());
    ASSERT_EQ(t.rounds().size(), 1u);
    // The controls coming back, then the table at rest.
    for (int rest = 0; rest < 60; ++rest) {
        t.game().step();
        std::string why;
        ASSERT_TRUE(keptFrameIsFresh(renderer, why)) << "at rest, frame " << rest << " " << why;
    }
    // Its own times: the last caption in by 1.25 s, gone between 3.6 and 3.72 s.
    EXPECT_GT(celebrationGone, 3.6);
    EXPECT_LT(celebrationGone, 3.72);
    EXPECT_GT(renderer.getFramesDrawn() - drawnBefore, std::uint64_t(frames) / 2)
        << "a deal moves all the time";
}

struct RestingScreen {
    const char* what;
    std::function<void(GameHarness&)> open;
};

TEST(RestingFrameTest, RestingScreensNeitherDrawNorPresentAFrame) {
    auto openLobby = [](GameHarness& game) {
        ASSERT_TRUE(game.advanceUntil(
            [&game] {
                return game.findFirst<BaccaratSelectThemeScene>() &&
                       !dynamic_cast<engine::TransitionFade*>(game.scene());
            },
            10.f));
    };
    const RestingScreen screens[] = {
        {"the lobby counting down to its coin", openLobby},
        {"the lobby with a dialog open",
         [&openLobby](GameHarness& game) {
             openLobby(game);
             game.tap(game.centreOf("profile"));
             game.advance(1.5f);
             ASSERT_NE(game.findFirst<PlayerPage>(), nullptr);
         }},
        {"the table between rounds",
         [](GameHarness& game) {
             engine::Director::getInstance()->replaceScene(
                 Table::createScene("city1", game.context()));
             game.advance(2.f);
             ASSERT_NE(game.findFirst<Table>(), nullptr);
         }},
    };
    for (const RestingScreen& screen : screens) {
        SCOPED_TRACE(screen.what);
        GameHarness::Options options;
        options.seed = 1;
        GameHarness game(options);
        screen.open(game);
        game.advance(1.f);
        engine::SdlRenderer& renderer = *game.renderer();
        engine::Director* director = engine::Director::getInstance();
        const std::uint64_t drawn = renderer.getFramesDrawn();
        const std::uint64_t presented = renderer.getFramesPresented();
        const std::uint64_t walked = director->getDrawnFrames();
        engine::Node* shine = nullptr;
        if (engine::Node* area = game.find("coinarea")) {
            EXPECT_FALSE(area->isVisible());
            shine = area->getChildren().at(0);
        }
        const float turned = shine ? shine->getRotation() : 0.f;
        game.advance(3.f);
        EXPECT_EQ(renderer.getFramesDrawn(), drawn);
        EXPECT_EQ(renderer.getFramesPresented(), presented);
        EXPECT_EQ(director->getDrawnFrames(), walked) << "not even walked to be compared";
        if (shine) {
            EXPECT_NE(shine->getRotation(), turned) << "the hidden shine still turns";
        }
    }
}

}  // namespace
