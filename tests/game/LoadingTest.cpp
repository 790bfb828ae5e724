// The logo scene and the loading screen: their two-second countdowns, the cross-fade into
// the lobby, the "Loading" caption's timing, and where each one leads.
#include <gtest/gtest.h>

#include <cmath>

#include "Views/App/LoadingScene.h"
#include "Views/App/LoadingSplash.h"
#include "Views/Lobby/BaccaratSelectThemeScene.h"
#include "Views/Table/BaccaratGameScene.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/text/Label.h"
#include "gamesupport/GameHarness.h"

namespace {

using engine::Director;
using engine::TransitionFade;

// Drives the logo scene and the loading splash frame by frame through a GameHarness and checks
// which scene is running after each step. The countdown tests step to exactly zero, where nothing
// may switch yet, and then one frame further, where the switch must come. Tests that only look at
// the scene tree start from these options, which turn drawing off; the cross-fade test leaves
// drawing on because it reads pixels back. The caption test walks the splash at 48 frames a second
// against a table of expected texts.
GameHarness::Options quick() {
    GameHarness::Options options;
    options.draw = false;
    return options;
}

// Looks only at the direct children of the running scene, so a T held deeper, such as a lobby
// inside a running fade, is not found; findFirst serves for that. The cast also accepts classes
// derived from T. A scene has to be running.
template <class T>
bool runs(const GameHarness& game) {
    for (engine::Node* child : game.scene()->getChildren())
        if (dynamic_cast<T*>(child)) return true;
    return false;
}

TEST(LogoSceneTest, ShowsTheLogoForTwoSecondsThenFadesIntoTheLobbyInOneSecond) {
    GameHarness game(quick());
    ASSERT_TRUE(runs<LoadingScene>(game));

    // Whole seconds keep the float countdown exact, 2 - 1 - 1 = 0, which the comparison with 0.0f
    // below relies on. Sixtieths would gather rounding errors.
    game.step(1.0f);
    game.step(1.0f);  // exactly 0 left: not yet
    EXPECT_EQ(game.findFirst<LoadingScene>()->getTimeLeft(), 0.0f);
    EXPECT_TRUE(runs<LoadingScene>(game));
    EXPECT_EQ(Director::getInstance()->getNextScene(), nullptr);

    // One short frame takes the countdown below zero, and the fade itself becomes the running
    // scene, with the lobby already built inside it.
    game.step(1.f / 60);
    auto* fade = dynamic_cast<TransitionFade*>(game.scene());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getDuration(), 1.0f);
    ASSERT_NE(fade->getIncomingScene(), nullptr);
    EXPECT_NE(game.findFirst<BaccaratSelectThemeScene>(), nullptr);

    // 0.9 s is still inside the one-second fade; the next 0.15 s brings it to 1.05 s, after which
    // the lobby's own scene runs.
    game.advance(0.9f);
    EXPECT_NE(dynamic_cast<TransitionFade*>(game.scene()), nullptr);
    game.advance(0.15f);
    EXPECT_TRUE(runs<BaccaratSelectThemeScene>(game));
}

// A grid of frame pixels, y up, for comparing whole pictures.
std::vector<engine::Color4B> sample(GameHarness& game) {
    std::vector<engine::Color4B> pixels;
    // Starts half a step in from the edges and gives 16 rows of 28 points, 448 pixels. The order
    // is fixed, so index i is the same spot in every sample that is compared.
    for (int y = 24; y < 768; y += 48)
        for (int x = 24; x < 1366; x += 48) pixels.push_back(game.renderer()->readPixel(x, y));
    return pixels;
}

// Halfway through, every pixel is halfway between the logo and the lobby: the two pictures
// blend, and the screen never goes dark on the way.
TEST(LogoSceneTest, TheLogoCrossFadesIntoTheLobby) {
    // Not quick() here: sample() needs frames that were really drawn.
    GameHarness game;
    game.step(1.0f);
    const std::vector<engine::Color4B> logo = sample(game);

    game.step(1.0f);
    game.step(1.f / 60);
    auto* fade = dynamic_cast<TransitionFade*>(game.scene());
    ASSERT_NE(fade, nullptr);
    ASSERT_TRUE(game.advanceUntil([fade] { return fade->getProgress() >= 0.5f; }, 1.0f));
    // Read now, because the fade is gone once the lobby runs. The blend below uses this measured
    // value instead of assuming 0.5.
    const float progress = fade->getProgress();
    ASSERT_LT(progress, 0.55f);
    const std::vector<engine::Color4B> halfway = sample(game);

    game.advance(1.0f);
    ASSERT_TRUE(runs<BaccaratSelectThemeScene>(game));
    const std::vector<engine::Color4B> lobby = sample(game);

    int lobbyBrightness = 0;
    for (std::size_t i = 0; i < halfway.size(); ++i) {
        // The linear mix expected of a cross-fade: a channel going from 40 to 200 at progress 0.52
        // gives 40 + 160 * 0.52 = 123.2, and with the tolerance of 12 anything from 111.2 to 135.2
        // passes.
        const auto blend = [&](uint8_t from, uint8_t to) {
            return float(from) + (float(to) - float(from)) * progress;
        };
        const engine::Color4B& seen = halfway[i];
        SCOPED_TRACE(::testing::Message() << "sample " << i);
        EXPECT_NEAR(seen.r, blend(logo[i].r, lobby[i].r), 12.f);
        EXPECT_NEAR(seen.g, blend(logo[i].g, lobby[i].g), 12.f);
        EXPECT_NEAR(seen.b, blend(logo[i].b, lobby[i].b), 12.f);
        lobbyBrightness += lobby[i].r + lobby[i].g + lobby[i].b;
    }
    // Keeps the comparison meaningful: against a nearly black lobby, a fade through black could
    // pass too. The bound is an average of 60 per sample over three channels, or 20 per channel.
    EXPECT_GT(lobbyBrightness, int(halfway.size()) * 60) << "the lobby is not a dark picture";
}

TEST(LogoSceneTest, AFrameLongerThanTwoSecondsSwitchesOnTheFirstUpdate) {
    GameHarness game(quick());
    // Takes the two seconds straight past zero in a single update, without ever landing on it.
    game.step(2.5f);
    EXPECT_NE(dynamic_cast<TransitionFade*>(game.scene()), nullptr);
}

TEST(LoadingSplashTest, CountsDownTwoSecondsAndExactlyZeroDoesNotSwitch) {
    GameHarness game(quick());
    game.run(LoadingSplash::createScene(LoadingSplash::TARGET_SELECT_THEME, "", game.context()));
    ASSERT_TRUE(runs<LoadingSplash>(game));

    game.step(2.0f);
    EXPECT_TRUE(runs<LoadingSplash>(game));
    EXPECT_EQ(Director::getInstance()->getNextScene(), nullptr);
    game.step(1.f / 60);
    // No transition: the lobby runs from this very frame.
    EXPECT_TRUE(runs<BaccaratSelectThemeScene>(game));
}

TEST(LoadingSplashTest, AFrameLongerThanTwoSecondsSwitchesOnTheFirstUpdate) {
    GameHarness game(quick());
    game.run(LoadingSplash::createScene(LoadingSplash::TARGET_SELECT_THEME, "", game.context()));
    game.step(2.5f);
    EXPECT_TRUE(runs<BaccaratSelectThemeScene>(game));
}

TEST(LoadingSplashTest, GameTargetOpensTheTableForItsThemeUnchanged) {
    GameHarness game(quick());
    game.run(LoadingSplash::createScene(LoadingSplash::TARGET_GAME, "city3", game.context()));
    auto* splash = game.findFirst<LoadingSplash>();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->getTargetScene(), LoadingSplash::TARGET_GAME);
    EXPECT_EQ(splash->getTheme(), "city3");

    // Two seconds of countdown and a little more, so that the frame that crosses zero is included.
    game.advance(2.05f);
    EXPECT_FALSE(runs<LoadingSplash>(game));
    auto* table = game.findFirst<BaccaratGameScene>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getThemeName(), "city3");
}

// Boundaries of the caption's texts in seconds after the splash starts; 1/48 s frames never
// land on one, so every frame has one right answer.
const char* expectedCaption(double t) {
    // An entry holds strictly before its time: at 0.36 s the first no longer fits and the second
    // gives "Loading.". The plain word lasts 0.35 s and the dots follow 0.25 s apart, so a round
    // takes 1.1 s and the second one leaves the plain word at 1.1 + 0.35 = 1.45 s.
    static const struct {
        double until;
        const char* text;
    } timeline[] = {{0.35, "Loading"}, {0.6, "Loading."}, {0.85, "Loading.."}, {1.1, "Loading..."},
                    {1.45, "Loading"}, {1.7, "Loading."}, {1.95, "Loading.."}};
    for (const auto& step : timeline)
        if (t < step.until) return step.text;
    return "Loading...";
}

TEST(LoadingSplashTest, CaptionFadesInAndGrowsItsDotsOnTime) {
    GameHarness::Options options = quick();
    options.frameTime = 1.f / 48;
    GameHarness game(options);
    game.run(LoadingSplash::createScene(LoadingSplash::TARGET_SELECT_THEME, "", game.context()));
    engine::Label* caption = game.findFirst<LoadingSplash>()->getCaption();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getString(), "Loading");
    EXPECT_EQ(caption->getOpacity(), 0);

    // Taken before any dot appears. The dots widen the text to the right only, so the loop expects
    // this x to stay exactly the same.
    const float left = caption->getPositionX();
    // Centred on the plain word, anchored at its left edge.
    EXPECT_NEAR(left + caption->getContentSize().width / 2, 683.f, 0.01f);
    EXPECT_EQ(caption->getPositionY(), 384.f);
    EXPECT_EQ(caption->getAnchorPoint().x, 0.f);

    // Frame 95 is at about 1.98 s, short of the two-second switch, so the splash and its caption
    // are still there to be read.
    for (int frame = 1; frame <= 95; ++frame) {
        game.step();
        const double t = frame / 48.0;
        ASSERT_EQ(caption->getString(), expectedCaption(t)) << "at " << t << " s";
        ASSERT_EQ(caption->getPositionX(), left) << "at " << t << " s";
        // Frame 5, at about 0.104 s, is the first held to full opacity; the frames before it are
        // still fading in and are not checked.
        if (t >= 0.1) {
            ASSERT_EQ(caption->getOpacity(), 255) << "at " << t << " s";
        }
    }
}

}  // namespace
