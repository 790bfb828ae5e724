// Turned additive pictures are added onto the software frame by the renderer itself: over a
// busy background that saturates, turned, scaled, mirrored, tinted, faded, clipped and
// hanging off the frame, they must come out as SDL's own triangle path draws them, within 5
// levels a channel.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "VisualTestSupport.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

struct TurnCase {
    const char* name;
    float degrees;
    float scale;
    Vec2 position;
    Color3B colour;
    std::uint8_t opacity;
    bool mirrored;
    bool clipped;  // to the frame's upper half, inset
    bool ours;     // upright quads stay SDL's copies
};

class AdditiveTrianglesTest : public VisualTest,
                              public ::testing::WithParamInterface<TurnCase> {
  protected:
    std::vector<std::uint32_t> readFrame() {
        std::vector<std::uint32_t> pixels(std::size_t(WIDTH) * HEIGHT, 0u);
        SDL_RenderReadPixels(renderer->getSdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                             pixels.data(), WIDTH * 4);
        return pixels;
    }
};

// Deterministic noise, so neighbouring texels differ: a texel off shows.
std::uint8_t noise(int x, int y, int salt) {
    std::uint32_t h = std::uint32_t(x) * 73856093u ^ std::uint32_t(y) * 19349663u ^
                      std::uint32_t(salt) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return std::uint8_t(h >> 24);
}

TEST_P(AdditiveTrianglesTest, LooksAsSdlDrawsIt) {
    const TurnCase& c = GetParam();
    auto* backdrop = Sprite::create(writePicture("backdrop.png", WIDTH, HEIGHT, [](int x, int y) {
        return Color4B(noise(x, y, 1), std::uint8_t(x + y), noise(x, y, 2), 255);
    }));
    auto* shine = Sprite::create(writePicture("shine.png", 61, 47, [](int x, int y) {
        return Color4B(noise(x, y, 3), noise(x, y, 4), noise(x, y, 5), noise(x, y, 6));
    }));
    ASSERT_TRUE(backdrop && shine);
    backdrop->setAnchorPoint({0.f, 0.f});
    shine->setBlendMode(BlendMode::Additive);
    shine->setRotation(c.degrees);
    shine->setScale(c.scale);
    shine->setPosition(c.position);
    shine->setColor(c.colour);
    shine->setOpacity(c.opacity);
    shine->setFlippedX(c.mirrored);

    // The first frame makes the tint known; the second draws with it.
    renderer->setDirtyRectangles(false);
    const AffineTransform identity;
    std::uint64_t before = 0;
    for (int frame = 0; frame < 2; ++frame) {
        before = renderer->getOwnTrianglesDrawn();
        renderer->beginFrame();
        backdrop->visit(*renderer, identity, true);
        if (c.clipped)
            renderer->pushClip(Rect(13.f, HEIGHT / 2.f, WIDTH - 31.f, HEIGHT / 2.f - 9.f));
        shine->visit(*renderer, identity, true);
        if (c.clipped) renderer->popClip();
        renderer->endFrame();
    }
    EXPECT_EQ(renderer->getOwnTrianglesDrawn() > before, c.ours);
    const std::vector<std::uint32_t> ours = readFrame();

    renderer->setOwnAdditiveTriangles(false);
    ASSERT_TRUE(renderer->redrawLastFrameWhole());
    renderer->setOwnAdditiveTriangles(true);
    const std::vector<std::uint32_t> sdl = readFrame();
    ASSERT_NE(ours, std::vector<std::uint32_t>(ours.size(), ours[0])) << "nothing was drawn";
    int gap = 0;
    std::size_t at = 0;
    for (std::size_t i = 0; i < ours.size(); ++i) {
        for (int shift = 0; shift < 24; shift += 8) {
            const int d = std::abs(int((ours[i] >> shift) & 0xFF) - int((sdl[i] >> shift) & 0xFF));
            if (d > gap) {
                gap = d;
                at = i;
            }
        }
    }
    EXPECT_LE(gap, 5) << "at (" << at % WIDTH << ", " << at / WIDTH << " from the top)";
}

// A tint that changes every frame (a fade) would have the picture premultiplied again for
// each: SDL draws those, and the renderer takes over once the tint holds.
using TurnedFadeTest = VisualTest;

TEST_F(TurnedFadeTest, AFadingTurnedPictureIsSdlsUntilItsTintHolds) {
    auto* shine = Sprite::create(writeSolid("shine.png", 40, 40, {200, 150, 90, 255}));
    ASSERT_NE(shine, nullptr);
    shine->setBlendMode(BlendMode::Additive);
    shine->setRotation(33.f);
    shine->setPosition(100, 80);
    renderer->setDirtyRectangles(false);
    const std::uint64_t before = renderer->getOwnTrianglesDrawn();
    auto draw = [&](std::uint8_t opacity) {
        shine->setOpacity(opacity);
        renderer->beginFrame();
        shine->visit(*renderer, AffineTransform(), true);
        renderer->endFrame();
    };
    for (int i = 0; i < 10; ++i) draw(std::uint8_t(255 - i * 20));
    EXPECT_EQ(renderer->getOwnTrianglesDrawn(), before);
    // The last of them at 75: each channel times 75 / 255, added onto black.
    EXPECT_TRUE(near(pixel(100, 80), {58, 44, 26, 255}, 1));
    draw(75);
    EXPECT_GT(renderer->getOwnTrianglesDrawn(), before);
    EXPECT_TRUE(near(pixel(100, 80), {58, 44, 26, 255}, 1));
}

const Color3B WHITE(255, 255, 255);

INSTANTIATE_TEST_SUITE_P(
    Cases, AdditiveTrianglesTest,
    ::testing::Values(
        TurnCase{"turned", 30.f, 1.f, {100, 80}, WHITE, 255, false, false, true},
        TurnCase{"backwards_and_grown", -47.3f, 1.7f, {97.4f, 83.6f}, WHITE, 255, false, false,
                 true},
        TurnCase{"shrunk_tinted_faded", 123.f, 0.6f, {60, 50}, {200, 120, 60}, 180, false, false,
                 true},
        TurnCase{"mirrored_and_clipped", 200.5f, 2.3f, {100, 70}, WHITE, 255, true, true, true},
        TurnCase{"off_the_top_left", 17.f, 2.f, {5.5f, 150.2f}, WHITE, 255, false, false, true},
        TurnCase{"off_the_bottom_right", 301.f, 1.4f, {195.f, 4.f}, {90, 255, 255}, 255, true,
                 false, true},
        TurnCase{"hair_off_upright", 89.9f, 1.f, {100, 80}, WHITE, 255, false, false, true},
        TurnCase{"upright", 0.f, 1.5f, {100, 80}, WHITE, 255, false, false, false}),
    [](const ::testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
