// An off-screen frame redraws only the areas that changed. Each frame below is compared,
// pixel for pixel, with the same draws drawn again whole: moves, turns, scales, tints,
// fades, hiding, adding and removing, clips, a picture SDL scales under a change, and a
// render target drawn into between frames.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "VisualTestSupport.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Layout.h"

namespace engine {
namespace {

// Checks partial drawing by comparing two pictures of one scene state: the frame as the renderer
// drew it, perhaps over older pixels, and the same draws made again from nothing.
class DirtyRectanglesTest : public VisualTest {
  protected:
    // The null rectangle asks SDL for the whole target. ARGB8888 is four bytes a pixel, so a row
    // is WIDTH * 4 bytes and each pixel fills one uint32, which lets frames be compared as plain
    // integers.
    std::vector<std::uint32_t> read() {
        std::vector<std::uint32_t> pixels(std::size_t(WIDTH) * HEIGHT, 0u);
        SDL_RenderReadPixels(renderer->getSdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                             pixels.data(), WIDTH * 4);
        return pixels;
    }
    // A frame drawn (forced), then the same draws drawn whole; where they first differ.
    ::testing::AssertionResult frameMatchesWholeRedraw() {
        // Without the mark, a step in which nothing changed would draw no frame, and the callers
        // that repeat the check would have nothing new to compare.
        Director::markFrameDirty();
        frame();
        // This copy has to be taken before redrawLastFrameWhole, which draws over the pixels it is
        // compared with.
        const std::vector<std::uint32_t> partial = read();
        if (!renderer->redrawLastFrameWhole())
            return ::testing::AssertionFailure() << "could not draw the frame again";
        const std::vector<std::uint32_t> whole = read();
        for (std::size_t i = 0; i < whole.size(); ++i) {
            // Equality is exact, with no tolerance, because both pictures come from the same
            // draws. With a 200-wide frame, index 405 is reported as (5, 2), and rows count from
            // the top here, while pixel() counts from the bottom.
            if (partial[i] != whole[i])
                return ::testing::AssertionFailure()
                       << "differs at (" << i % WIDTH << ", " << i / WIDTH << " from the top)";
        }
        return ::testing::AssertionSuccess();
    }
    std::string gradient(const std::string& name, int w, int h, bool opaque) {
        return writePicture(name, w, h, [w, h, opaque](int x, int y) {
            return Color4B(uint8_t(x * 255 / w), uint8_t(y * 255 / h), uint8_t((x + y) % 256),
                           opaque ? uint8_t(255) : uint8_t(40 + (x * y) % 200));
        });
    }
};

struct Change {
    const char* what;
    std::function<void()> apply;
};

TEST_F(DirtyRectanglesTest, EveryKindOfChangeLeavesTheWholeRedrawsPicture) {
    // Opaque and scaled by SDL on every draw (opaque pictures are never pre-scaled), under
    // everything that moves.
    auto* background = Sprite::create(gradient("back.png", 37, 23, true));
    background->setAnchorPoint({0, 0});
    // The picture ends up 0.8 of the frame each way, 160 x 128, so a strip at the right and one at
    // the top show the clear colour. The turner at x 150 straddles that edge.
    background->setScale(float(WIDTH) / 37.f * 0.8f, float(HEIGHT) / 23.f * 0.8f);
    scene->addChild(background);
    const std::string see = gradient("see.png", 24, 18, false);
    auto* mover = Sprite::create(see);
    mover->setPosition(30, 30);
    scene->addChild(mover);
    auto* turner = Sprite::create(see);
    turner->setPosition(150, 110);
    // Additive output depends on what is beneath, so an area redrawn without first restoring its
    // background would come out brighter than in the whole redraw.
    turner->setBlendMode(BlendMode::Additive);
    scene->addChild(turner);
    auto* box = Layout::create();
    box->setContentSize({50, 40});
    box->setPosition({70, 90});
    box->setClippingEnabled(true);
    scene->addChild(box);
    auto* clipped = Sprite::create(see);
    // The sprite is centred on the box's corner, so the clip cuts most of it away until a later
    // change moves it to (40, 30).
    clipped->setPosition(0, 0);
    box->addChild(clipped);
    auto* target = RenderTexture::create(30, 30);
    target->setPosition(170, 30);
    scene->addChild(target);
    // Nothing in the scene holds this sprite before "add" or after "remove", so the RefPtr keeps
    // it alive through the frames between.
    RefPtr<Sprite> extra(Sprite::create(see));
    extra->setPosition(100, 20);
    ASSERT_TRUE(frameMatchesWholeRedraw());
    // The second call has no change before it, so the table below starts from a settled frame.
    ASSERT_TRUE(frameMatchesWholeRedraw());

    // The changes build on one another and their order matters: "show" needs "hide", "remove"
    // needs "add", and the second turn goes from 7 to 14 degrees. The lambdas capture by
    // reference, so they must not outlive this test body.
    const Change changes[] = {
        {"move by a whole pixel", [&] { mover->setPosition(31, 30); }},
        {"move by a fraction", [&] { mover->setPosition(33.4f, 31.7f); }},
        {"move over the edge", [&] { mover->setPosition(-5.f, 150.f); }},
        {"turn", [&] { turner->setRotation(turner->getRotation() + 7.f); }},
        {"turn again", [&] { turner->setRotation(turner->getRotation() + 7.f); }},
        {"scale up", [&] { mover->setScale(1.7f); }},
        {"scale down", [&] { mover->setScale(0.6f); }},
        {"tint",
         [&] {
             mover->setColor({255, 120, 40});
         }},
        {"fade", [&] { turner->setOpacity(90); }},
        {"hide", [&] { turner->setVisible(false); }},
        {"show", [&] { turner->setVisible(true); }},
        {"add", [&] { scene->addChild(extra.get()); }},
        {"remove", [&] { extra->removeFromParent(); }},
        {"child moves inside a clip", [&] { clipped->setPosition(40, 30); }},
        {"clip moves",
         [&] {
             box->setPosition({60, 80});
         }},
        {"render target drawn into", [&] { target->visitNode(mover); }},
        {"the scaled picture changes", [&] { background->setScale(1.1f * 200.f / 37.f); }},
        {"z order", [&] { mover->setLocalZOrder(-1); }},
    };
    for (const Change& change : changes) {
        change.apply();
        EXPECT_TRUE(frameMatchesWholeRedraw()) << change.what;
        // Nothing changed since the last check, so a difference here means the previous frame left
        // wrong pixels or wrong records behind.
        EXPECT_TRUE(frameMatchesWholeRedraw()) << change.what << ", the frame after";
    }
}

TEST_F(DirtyRectanglesTest, ASmallChangeRedrawsASmallAreaAndNoChangeNothing) {
    auto* background = Sprite::create(writeSolid("back.png", WIDTH, HEIGHT, {0, 90, 40, 255}));
    background->setAnchorPoint({0, 0});
    scene->addChild(background);
    auto* dot = Sprite::create(writeSolid("dot.png", 10, 10, {255, 255, 0, 255}));
    dot->setPosition(50, 50);
    scene->addChild(dot);
    frame();
    EXPECT_EQ(renderer->getRedrawnPixels(), WIDTH * HEIGHT) << "the first frame is whole";

    dot->setPosition(52, 50);
    // The whole redraw inside this helper must not alter the pixel count, or the upper bound below
    // would be compared with all 200 x 160 pixels.
    ASSERT_TRUE(frameMatchesWholeRedraw());
    EXPECT_GT(renderer->getRedrawnPixels(), 0);
    // The 10-pixel dot covered x 45..55 and now covers 47..57, together 12 x 10. The bound of 16 x
    // 14 leaves two pixels of margin on every side.
    EXPECT_LE(renderer->getRedrawnPixels(), 16 * 14) << "the dot's old and new place only";
    EXPECT_TRUE(near(pixel(56, 50), {255, 255, 0, 255}));
    // Column 46 was under the dot before the move and is outside it now, so the background must
    // have been put back there.
    EXPECT_TRUE(near(pixel(46, 50), {0, 90, 40, 255}));

    ASSERT_TRUE(frameMatchesWholeRedraw());
    // The frame was forced, yet its draws equal the last ones, so no area is touched.
    EXPECT_EQ(renderer->getRedrawnPixels(), 0);

    renderer->setDirtyRectangles(false);
    dot->setPosition(60, 50);
    ASSERT_TRUE(frameMatchesWholeRedraw());
    EXPECT_EQ(renderer->getRedrawnPixels(), WIDTH * HEIGHT);
    renderer->setDirtyRectangles(true);
    // The opaque background covers the whole frame, so the new colour cannot be seen, but the
    // frame must still be redrawn whole.
    renderer->setClearColor({20, 20, 20, 255});
    ASSERT_TRUE(frameMatchesWholeRedraw());
    EXPECT_EQ(renderer->getRedrawnPixels(), WIDTH * HEIGHT) << "a new clear colour";
}

}  // namespace
}  // namespace engine
