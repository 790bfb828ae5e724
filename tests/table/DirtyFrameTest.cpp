// The off-screen frame redraws only what changed since the last one. Every frame of a
// stretch of lobby (the logo fading into it, the shines turning, a scroll of the cities, a
// dialog opening) and of a whole round at a table is drawn that way and then drawn again
// whole from the same draws: the two pictures must be the same, pixel for pixel.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileKeys.h"
#include "TableFixture.h"
#include "Views/Lobby/BaccaratSelectThemeScene.h"
#include "Views/UI/MessageAlert.h"
#include "Views/UI/PlayerPage.h"
#include "Views/UI/PopupMenu.h"
#include "Views/UI/SettingsView.h"
#include "Views/UI/ShopView.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "gamesupport/GameHarness.h"

namespace {

class BothWays {
  public:
    explicit BothWays(GameHarness& harness) : game(harness) {}

    // One frame of the game, then the same state drawn whole; false at the first frame
    // whose two pictures differ.
    bool step() {
        engine::SdlRenderer& renderer = *game.renderer();
        const std::uint64_t drawnBefore = engine::Director::getInstance()->getDrawnFrames();
        game.step();
        const bool drew = engine::Director::getInstance()->getDrawnFrames() != drawnBefore;
        const long long redrawn = renderer.getRedrawnPixels();
        read(partial);
        if (!renderer.redrawLastFrameWhole()) {
            failure = "frame " + std::to_string(frames) + " could not be drawn again whole";
            return false;
        }
        read(whole);
        ++frames;
        if (drew && redrawn < wholeFrame()) ++partialFrames;
        if (drew && redrawn > 0 && redrawn < wholeFrame() / 4) ++smallFrames;
        for (std::size_t i = 0; i < whole.size(); ++i) {
            if (partial[i] == whole[i]) continue;
            const int w = int(game.renderer()->getFrameSize().width);
            failure = "frame " + std::to_string(frames) + " at " + std::to_string(game.elapsed()) +
                      " s differs first at (" + std::to_string(int(i) % w) + ", " +
                      std::to_string(int(i) / w) + " from the top)";
            return false;
        }
        return true;
    }
    // Frames over `seconds`, each compared.
    bool advance(float seconds) {
        const int count = int(seconds / game.frameTime() + 0.5f);
        for (int i = 0; i < count; ++i) {
            if (!step()) return false;
        }
        return true;
    }
    bool advanceUntil(const std::function<bool()>& done, float seconds) {
        const int count = int(seconds / game.frameTime() + 0.5f);
        for (int i = 0; i < count && !done(); ++i) {
            if (!step()) return false;
        }
        return done();
    }

    const std::string& why() const { return failure; }
    int partiallyDrawn() const { return partialFrames; }
    // Frames that drew something, but less than a quarter of the picture, again.
    int drawnSmall() const { return smallFrames; }

  private:
    long long wholeFrame() const {
        const engine::Size size = game.renderer()->getFrameSize();
        return (long long)size.width * (long long)size.height;
    }
    void read(std::vector<std::uint32_t>& pixels) const {
        const engine::Size size = game.renderer()->getFrameSize();
        const int w = int(size.width), h = int(size.height);
        pixels.assign(std::size_t(w) * std::size_t(h), 0u);
        SDL_RenderReadPixels(game.renderer()->getSdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                             pixels.data(), w * 4);
    }

    GameHarness& game;
    std::vector<std::uint32_t> partial, whole;
    int frames = 0;
    int partialFrames = 0;
    int smallFrames = 0;
    std::string failure;
};

TEST(DirtyFrameTest, LobbyFramesMatchWholeRedraws) {
    GameHarness::Options options;
    options.seed = 1;
    // The daily coin is due, so its shines turn (without a host the clock reads 0).
    options.storedProfile = [](PlayerProfile& stored) {
        stored.setDefaults();
        stored.setUIntValue(ProfileKeys::DAILY_BONUS_TIME, 5000);
    };
    GameHarness game(options);
    BothWays frames(game);

    // The logo, and the cross-fade into the lobby (drawn through render targets).
    ASSERT_TRUE(frames.advanceUntil(
        [&game] {
            return game.findFirst<BaccaratSelectThemeScene>() &&
                   !dynamic_cast<engine::TransitionFade*>(game.scene());
        },
        10.f))
        << frames.why();

    // The lobby at rest: only the shines turn.
    ASSERT_TRUE(frames.advance(2.f)) << frames.why();
    const int smallBefore = frames.drawnSmall();
    ASSERT_TRUE(frames.advance(1.f)) << frames.why();
    EXPECT_NEAR(frames.drawnSmall() - smallBefore, 30, 1)
        << "a resting lobby draws its shines again, not the whole picture, 30 times a second";

    // A sweep across the row of cities, and its glide.
    const engine::Vec2 from(900, 300), to(500, 300);
    game.touchDown(from);
    ASSERT_TRUE(frames.step()) << frames.why();
    for (int i = 1; i <= 8; ++i) {
        game.touchMove(from + (to - from) * (float(i) / 8.f));
        ASSERT_TRUE(frames.step()) << frames.why();
    }
    game.touchUp(to);
    ASSERT_TRUE(frames.advance(2.f)) << frames.why();

    // A dialog opening over it, and its opening animation.
    game.tap(game.centreOf("profile"));
    ASSERT_TRUE(frames.advance(1.5f)) << frames.why();
    EXPECT_NE(game.findFirst<PlayerPage>(), nullptr);
    EXPECT_GT(frames.partiallyDrawn(), 0);
}

TEST(DirtyFrameTest, AWholeRoundMatchesWholeRedraws) {
    TableFixture::Options options;
    options.draw = true;
    TableFixture t(options);
    t.game().advance(1.f);
    t.dropChip(1, t.areaCentre(BaccaratGameScene::BET_PLAYER));
    BothWays frames(t.game());
    ASSERT_TRUE(frames.step()) << frames.why();
    t.game().tap(t.game().centreOf("deal"));
    ASSERT_TRUE(frames.step()) << frames.why();
    ASSERT_TRUE(t.table().isRoundInProgress());
    ASSERT_TRUE(frames.advanceUntil([&t] { return t.controlsOn(); }, 20.f)) << frames.why();
    // A few frames of the table at rest after it.
    ASSERT_TRUE(frames.advance(0.5f)) << frames.why();
    EXPECT_GT(frames.partiallyDrawn(), 0);
}

// A stack of dialogs at rest is composed into one picture once, and every frame after it
// starts from that picture: the dialogs opening one over another, and the stack drawn whole
// again and again, give the pictures the draws give one by one.
TEST(DirtyFrameTest, AStackOfDialogsIsComposedOnceAndFramesStartFromIt) {
    TableFixture::Options options;
    options.draw = true;
    TableFixture t(options);
    t.game().advance(1.f);
    BothWays frames(t.game());
    engine::Scene* scene = t.game().scene();
    const std::vector<std::function<void()>> opens = {
        [scene, &t] { ShopView::create(t.game().context())->show(scene); },
        [scene, &t] { SettingsView::create([] {}, t.game().context())->show(scene); },
        [scene, &t] { PopupMenu::create(t.game().context())->show(scene); },
        [scene, &t] {
            MessageAlert::create("One more over the others", t.game().context())->show(scene);
        },
    };
    for (const auto& open : opens) {
        open();
        ASSERT_TRUE(frames.advance(1.f)) << frames.why();
    }
    engine::SdlRenderer& renderer = *t.game().renderer();
    EXPECT_GT(renderer.getBackdropsComposed(), 0u);

    // Drawn whole every frame, as a window draws a changed frame: the first takes in the
    // top dialog, come to rest, and the picture stays from then on.
    renderer.setDirtyRectangles(false);
    engine::Director::markFrameDirty();
    ASSERT_TRUE(frames.step()) << frames.why();
    const std::uint64_t composed = renderer.getBackdropsComposed();
    EXPECT_LE(composed, opens.size() + 1) << "once for each change of the stack at most";
    for (int i = 0; i < 30; ++i) {
        engine::Director::markFrameDirty();
        ASSERT_TRUE(frames.step()) << frames.why();
    }
    EXPECT_EQ(renderer.getBackdropsComposed(), composed) << "composed once, not every frame";
    EXPECT_GT(renderer.getBackdropDraws(), 0u);
    engine::Director::markFrameDirty();
    t.game().step();
    EXPECT_LT(renderer.getSubmissionCount(), 4) << "the stack is one copy, not its draws";
    renderer.setDirtyRectangles(true);
}

}  // namespace
