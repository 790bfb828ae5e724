// The lobby's turning shines are added onto the software frame by the renderer itself; at
// every 30 Hz step of their turns the lobby must look as SDL's own triangle path draws it,
// within 5 levels a channel, on each screen shape.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileKeys.h"
#include "Views/Lobby/BaccaratSelectThemeScene.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/TransitionFade.h"
#include "gamesupport/GameHarness.h"

namespace {

constexpr int TOLERANCE = 5;

std::vector<std::uint32_t> readFrame(engine::SdlRenderer& renderer) {
    const engine::Size size = renderer.getFrameSize();
    const int w = int(size.width), h = int(size.height);
    std::vector<std::uint32_t> pixels(std::size_t(w) * std::size_t(h), 0u);
    SDL_RenderReadPixels(renderer.getSdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                         pixels.data(), w * 4);
    return pixels;
}

int largestChannelGap(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    int gap = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (int shift = 0; shift < 24; shift += 8) {
            const int x = int((a[i] >> shift) & 0xFF), y = int((b[i] >> shift) & 0xFF);
            gap = std::max(gap, std::abs(x - y));
        }
    }
    return gap;
}

struct ShapeCase {
    engine::Size frame;
    float seconds;  // of turning compared, frame by frame
};

class ShineFrameTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShineFrameTest, TurningShinesLookAsSdlDrawsThem) {
    GameHarness::Options options;
    options.seed = 1;
    options.frameSize = GetParam().frame;
    // The daily coin is due (without a host the clock reads 0).
    options.storedProfile = [](PlayerProfile& stored) {
        stored.setDefaults();
        stored.setUIntValue(ProfileKeys::DAILY_BONUS_TIME, 5000);
    };
    GameHarness game(options);
    ASSERT_TRUE(game.advanceUntil(
        [&game] {
            return game.findFirst<BaccaratSelectThemeScene>() &&
                   !dynamic_cast<engine::TransitionFade*>(game.scene());
        },
        10.f));
    engine::SdlRenderer& renderer = *game.renderer();

    const int frames = int(GetParam().seconds / game.frameTime() + 0.5f);
    int compared = 0, worst = 0;
    for (int i = 0; i < frames; ++i) {
        const std::uint64_t ownBefore = renderer.getOwnTrianglesDrawn();
        game.step();
        if (renderer.getOwnTrianglesDrawn() == ownBefore) continue;  // a frame between steps
        const std::vector<std::uint32_t> ours = readFrame(renderer);
        renderer.setOwnAdditiveTriangles(false);
        ASSERT_TRUE(renderer.redrawLastFrameWhole());
        renderer.setOwnAdditiveTriangles(true);
        const int gap = largestChannelGap(ours, readFrame(renderer));
        worst = std::max(worst, gap);
        ASSERT_LE(gap, TOLERANCE) << "at " << game.elapsed() << " s";
        ++compared;
    }
    // The shines step 30 times a second; a step that lands upright is SDL's own copy.
    EXPECT_GE(compared, int(GetParam().seconds * 30.f) - 8);
    std::printf("%gx%g: %d steps compared, largest gap %d levels\n", GetParam().frame.width,
                GetParam().frame.height, compared, worst);
}

// The first shine's whole turn (5 s: every angle of both) at the design's shape; a stretch
// of turning where the frame scales the shines up and where it crops the sides.
INSTANTIATE_TEST_SUITE_P(Shapes, ShineFrameTest,
                         ::testing::Values(ShapeCase{{1366.f, 768.f}, 5.f},
                                           ShapeCase{{2340.f, 1080.f}, 1.f},
                                           ShapeCase{{2048.f, 1536.f}, 1.f}));

}  // namespace
