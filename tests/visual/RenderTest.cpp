// Pixels of the off-screen frame after real drawing: placement, tint, opacity, blending,
// flips, skew, clipping, render targets, nine-slices, bars and the fit policy.
#include <SDL.h>
#include <SDL_image.h>

#include <functional>

#include "VisualTestSupport.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Layout.h"

namespace engine {
namespace {

// Also the colour read wherever nothing was drawn, so checks against it mean that the place is
// empty.
constexpr Color4B BLACK{0, 0, 0, 255};
constexpr Color4B WHITE{255, 255, 255, 255};
constexpr Color4B RED{255, 0, 0, 255};
constexpr Color4B BLUE{0, 0, 255, 255};
constexpr Color4B GREEN{0, 255, 0, 255};

using RenderTest = VisualTest;

TEST_F(RenderTest, SpriteCoversItsRectangleAroundItsAnchor) {
    auto* sprite = Sprite::create(writeSolid("red.png", 20, 10, RED));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(20, 10));
    sprite->setPosition(50, 40);  // middle anchor: x 40..60, y 35..45
    scene->addChild(sprite);
    frame();
    EXPECT_TRUE(near(pixel(50, 40), RED));
    // The probes sit a pixel or more inside the edges and two or more outside them, so rounding
    // exactly on an edge cannot decide the result.
    EXPECT_TRUE(near(pixel(41, 36), RED));
    EXPECT_TRUE(near(pixel(58, 44), RED));
    EXPECT_TRUE(near(pixel(38, 40), BLACK));
    EXPECT_TRUE(near(pixel(62, 40), BLACK));
    EXPECT_TRUE(near(pixel(50, 47), BLACK));
    EXPECT_TRUE(near(pixel(50, 33), BLACK));
}

// One way of drawing over the centre of the frame and the colour that must result. build gets the
// scene and the path of a white 40 x 40 picture, so any colour in the result comes from tint,
// opacity or blending.
struct Look {
    const char* name;
    std::function<void(Scene*, const std::string& white)> build;
    Color4B expected;  // at the centre of the frame
};

class RenderLookTest : public VisualTest, public ::testing::WithParamInterface<Look> {};

TEST_P(RenderLookTest, CentrePixel) {
    // Centred at (100, 80), the picture covers x 80..120 and y 60..100, which keeps its edges far
    // from the pixel read.
    const std::string white = writeSolid("white.png", 40, 40, WHITE);
    GetParam().build(scene, white);
    frame();
    // The tolerance of 4 absorbs the rounding of tint and blend arithmetic in 8-bit channels.
    EXPECT_TRUE(near(pixel(WIDTH / 2, HEIGHT / 2), GetParam().expected, 4)) << GetParam().name;
}

// Returns the sprite so that a case can go on to change it. Calling it twice stacks two sprites on
// one spot, with the later one drawn on top.
Sprite* centred(Scene* scene, const std::string& file) {
    auto* s = Sprite::create(file);
    s->setPosition(VisualTest::WIDTH / 2.f, VisualTest::HEIGHT / 2.f);
    scene->addChild(s);
    return s;
}

// Expected values follow from the blend over black: white at opacity 128 gives 255 * 128 / 255 =
// 128 in each channel. Added colours sum per channel, so (100, 0, 0) and (100, 50, 0) give (200,
// 50, 0).
INSTANTIATE_TEST_SUITE_P(
    Looks, RenderLookTest,
    ::testing::Values(Look{"plain", [](Scene* s, const std::string& w) { centred(s, w); }, WHITE},
                      Look{"tinted",
                           [](Scene* s, const std::string& w) {
                               centred(s, w)->setColor({255, 0, 0});
                           },
                           RED},
                      Look{"half transparent",
                           [](Scene* s, const std::string& w) { centred(s, w)->setOpacity(128); },
                           {128, 128, 128, 255}},
                      Look{"cascaded opacity",
                           [](Scene* s, const std::string& w) {
                               auto* parent = Node::create();
                               // The child keeps its own full opacity, so the expected 64 can come
                               // only from the parent, through the cascade switched on here.
                               parent->setCascadeOpacityEnabled(true);
                               parent->setOpacity(64);
                               s->addChild(parent);
                               auto* child = Sprite::create(w);
                               // The parent stays at the origin, so the child's position in it is
                               // also its position in the scene.
                               child->setPosition(VisualTest::WIDTH / 2.f,
                                                  VisualTest::HEIGHT / 2.f);
                               parent->addChild(child);
                           },
                           {64, 64, 64, 255}},
                      Look{"additive over a colour",
                           [](Scene* s, const std::string& w) {
                               centred(s, w)->setColor({100, 0, 0});
                               auto* glow = centred(s, w);
                               glow->setColor({100, 50, 0});
                               glow->setBlendMode(BlendMode::Additive);
                           },
                           {200, 50, 0, 255}},
                      Look{"normal over a colour hides it",
                           [](Scene* s, const std::string& w) {
                               centred(s, w)->setColor({100, 0, 0});
                               centred(s, w)->setColor({0, 0, 100});
                           },
                           {0, 0, 100, 255}},
                      Look{"invisible",
                           [](Scene* s, const std::string& w) { centred(s, w)->setVisible(false); },
                           BLACK}),
    [](const auto& info) {
        // GoogleTest does not accept spaces in parameter names, so "half transparent" becomes
        // half_transparent.
        std::string n = info.param.name;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

TEST_F(RenderTest, FlippedSpriteMirrorsItsPicture) {
    const std::string halves =
        writePicture("halves.png", 20, 10, [](int x, int) { return x < 10 ? RED : BLUE; });
    // The unflipped sprite is a control: it proves that the picture itself is red on the left, so
    // the swapped colours of the other one come from the flip.
    auto* plain = Sprite::create(halves);
    plain->setPosition(50, 40);
    auto* flipped = Sprite::create(halves);
    flipped->setPosition(150, 40);
    flipped->setFlippedX(true);
    scene->addChild(plain);
    scene->addChild(flipped);
    frame();
    // The sprites are centred at x 50 and 150, and each probe lies 5 pixels to one side, in the
    // middle of a half.
    EXPECT_TRUE(near(pixel(45, 40), RED));
    EXPECT_TRUE(near(pixel(55, 40), BLUE));
    EXPECT_TRUE(near(pixel(145, 40), BLUE));
    EXPECT_TRUE(near(pixel(155, 40), RED));
}

TEST_F(RenderTest, PictureKeepsItsTopRowAtTheTop) {
    const std::string bands = writePicture("bands.png", 10, 20, [](int, int y) {
        return y < 10 ? RED : BLUE;  // picture row 0 is its top
    });
    auto* sprite = Sprite::create(bands);
    sprite->setPosition(100, 80);  // y 70..90
    scene->addChild(sprite);
    frame();
    // Picture rows run down while scene y runs up, so the first ten rows must land in the upper
    // half, y 80..90.
    EXPECT_TRUE(near(pixel(100, 85), RED));
    EXPECT_TRUE(near(pixel(100, 75), BLUE));
}

TEST_F(RenderTest, SkewTiltsTheSprite) {
    auto* sprite = Sprite::create(writeSolid("white20.png", 20, 20, WHITE));
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(50, 50);
    sprite->setSkewX(45);  // x' = x + y: the top row starts 20 to the right
    scene->addChild(sprite);
    frame();
    // Two units above the base, the row has moved by about 2 and spans x 52..72. Eighteen units up
    // it spans 68..88. So x 55 is covered only near the bottom and x 78 only near the top.
    EXPECT_TRUE(near(pixel(55, 52), WHITE));
    EXPECT_TRUE(near(pixel(55, 68), BLACK));
    EXPECT_TRUE(near(pixel(78, 68), WHITE));
    EXPECT_TRUE(near(pixel(78, 52), BLACK));
}

TEST_F(RenderTest, RotationAndScaleTurnAroundTheAnchor) {
    auto* sprite = Sprite::create(writeSolid("bar.png", 40, 4, WHITE));
    sprite->setPosition(100, 80);
    // The bar is symmetric about its middle anchor, so the check does not depend on which way a
    // positive angle turns.
    sprite->setRotation(90);
    sprite->setScale(1.5f);  // now 6 wide and 60 tall
    scene->addChild(sprite);
    frame();
    // After turning and scaling, the bar spans x 97..103 and y 50..110. A bar left unscaled would
    // end at y 100 and miss this probe.
    EXPECT_TRUE(near(pixel(100, 105), WHITE));
    EXPECT_TRUE(near(pixel(100, 55), WHITE));
    EXPECT_TRUE(near(pixel(115, 80), BLACK));
    EXPECT_TRUE(near(pixel(100, 115), BLACK));
}

TEST_F(RenderTest, ClippingLayoutCutsItsChildrenToItsRectangle) {
    auto* clip = Layout::create();
    clip->setClippingEnabled(true);
    clip->setContentSize({40, 40});
    clip->setPosition(50, 50);  // anchor (0, 0): x 50..90, y 50..90
    scene->addChild(clip);
    auto* big = Sprite::create(writeSolid("big.png", 100, 100, WHITE));
    // The picture is centred at (70, 70) in the scene and covers 20..120 both ways, so it passes
    // every side of the clip and each edge is really cut.
    big->setPosition(20, 20);
    clip->addChild(big);
    // Added after the clipping layout and placed outside its rectangle, so it vanishes if the clip
    // is not lifted once the layout's children are drawn.
    auto* outside = Sprite::create(writeSolid("small.png", 10, 10, RED));
    outside->setPosition(150, 120);
    scene->addChild(outside);
    frame();
    EXPECT_TRUE(near(pixel(70, 70), WHITE));
    EXPECT_TRUE(near(pixel(52, 52), WHITE));
    EXPECT_TRUE(near(pixel(45, 70), BLACK));
    EXPECT_TRUE(near(pixel(95, 70), BLACK));
    EXPECT_TRUE(near(pixel(70, 95), BLACK));
    EXPECT_TRUE(near(pixel(70, 45), BLACK));
    EXPECT_TRUE(near(pixel(150, 120), RED)) << "a sibling after the clip draws unclipped";
}

// The clips overlap only in 60..80 both ways, and the picture is large enough to cover both of
// them.
TEST_F(RenderTest, NestedClipsIntersect) {
    auto* outer = Layout::create();
    outer->setClippingEnabled(true);
    outer->setContentSize({60, 60});
    outer->setPosition(20, 20);  // 20..80
    scene->addChild(outer);
    auto* inner = Layout::create();
    inner->setClippingEnabled(true);
    inner->setContentSize({60, 60});
    inner->setPosition(40, 40);  // 60..120 in the scene
    outer->addChild(inner);
    auto* fill = Sprite::create(writeSolid("fill.png", 200, 200, WHITE));
    inner->addChild(fill);
    frame();
    EXPECT_TRUE(near(pixel(70, 70), WHITE));
    // Inside the inner clip but outside the outer one. If the inner rectangle replaced the outer
    // instead of being cut by it, this would be white.
    EXPECT_TRUE(near(pixel(90, 70), BLACK));
    // The reverse case, inside the outer clip only.
    EXPECT_TRUE(near(pixel(50, 50), BLACK));
}

TEST_F(RenderTest, RenderTargetShowsWhatWasDrawnIntoIt) {
    auto* target = RenderTexture::create(40, 40);
    ASSERT_NE(target, nullptr);
    auto* mark = Sprite::create(writeSolid("mark.png", 10, 10, RED));
    // The mark never joins the scene. It is drawn only into the target, where its position counts
    // from the target's own corner.
    mark->setAnchorPoint({0, 0});  // bottom-left corner of the target: 0..10
    target->begin();
    target->visitNode(mark);
    target->end();
    target->setPosition(100, 80);  // middle anchor: x 80..120, y 60..100
    scene->addChild(target);
    frame();
    // The target's lower left corner is at (80, 60), so the mark covers x 80..90 and y 60..70.
    // Drawn upside down, it would appear near y 95, which is checked to be black below.
    EXPECT_TRUE(near(pixel(85, 65), RED));
    EXPECT_TRUE(near(pixel(100, 80), BLACK)) << "the rest of the target is transparent";
    EXPECT_TRUE(near(pixel(115, 95), BLACK));
    EXPECT_EQ(target->getContentSize(), Size(40, 40));
}

TEST_F(RenderTest, RenderTargetIsRedrawnNotAccumulated) {
    auto* target = RenderTexture::create(20, 20);
    auto* mark = Sprite::create(writeSolid("mark.png", 20, 20, WHITE));
    mark->setAnchorPoint({0, 0});
    mark->setColor({255, 0, 0});
    // Each visitNode call stands alone here, without begin and end around it, and starts from a
    // cleared target.
    target->visitNode(mark);
    mark->setColor({0, 255, 0});
    mark->setOpacity(128);
    target->visitNode(mark);  // cleared first: half green over nothing, not over red
    target->setPosition(100, 80);
    scene->addChild(target);
    frame();
    const Color4B c = pixel(100, 80);
    // Had the second drawing gone over the first, half of the red, about 127, would remain. The
    // bound on green is loose because only the presence of the second drawing matters.
    EXPECT_LT(c.r, 10);
    EXPECT_GT(c.g, 20);
}

TEST_F(RenderTest, NineSliceKeepsItsCornersAndStretchesItsCentre) {
    const std::string framed = writePicture("framed.png", 30, 30, [](int x, int y) {
        const bool border = x < 10 || x >= 20 || y < 10 || y >= 20;
        return border ? RED : GREEN;
    });
    // No cap sizes are given, so the picture is cut into thirds, 10 pixels each, which match the
    // red border.
    auto* box = Scale9Sprite::create(framed);
    // The corners keep their 10 pixels, so the centre grows from 10 x 10 to 70 x 40. In the scene
    // it covers x 60..130 and y 60..100.
    box->setPreferredSize({90, 60});
    box->setAnchorPoint({0, 0});
    box->setPosition(50, 50);
    scene->addChild(box);
    frame();
    EXPECT_EQ(box->getContentSize(), Size(90, 60));
    EXPECT_TRUE(near(pixel(55, 55), RED));    // corner
    EXPECT_TRUE(near(pixel(95, 80), GREEN));  // centre
    // Plain stretching would make the border 30 wide and this pixel red, so this is the probe that
    // tells a nine-slice from a scaled sprite.
    EXPECT_TRUE(near(pixel(62, 80), GREEN));  // just inside the 10-pixel left cap
    EXPECT_TRUE(near(pixel(57, 80), RED));    // left edge
    EXPECT_TRUE(near(pixel(95, 105), RED));   // top edge
    EXPECT_TRUE(near(pixel(135, 105), RED));  // top-right corner
    EXPECT_TRUE(near(pixel(145, 80), BLACK));
}

TEST_F(RenderTest, ProgressBarShowsItsPercentageFromTheMidpoint) {
    auto* bar = ProgressTimer::create(Sprite::create(writeSolid("fill.png", 100, 10, WHITE)));
    ASSERT_NE(bar, nullptr);
    // The midpoint is the side from which the bar fills and the change rate selects the axis, so
    // this bar grows to the right only.
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(40);
    bar->setAnchorPoint({0, 0});
    bar->setPosition(50, 50);
    scene->addChild(bar);
    frame();
    EXPECT_TRUE(near(pixel(55, 55), WHITE));
    // At 40 percent, 40 of the 100 units show, x 50..90. The probes at 88 and 93 stand on either
    // side of that end.
    EXPECT_TRUE(near(pixel(88, 55), WHITE));
    EXPECT_TRUE(near(pixel(93, 55), BLACK));
    EXPECT_TRUE(near(pixel(140, 55), BLACK));
    // Values above the range are held at 100, so the bar fills to x 150 and does not run past its
    // picture.
    bar->setPercentage(250);
    EXPECT_EQ(bar->getPercentage(), 100);
    frame();
    EXPECT_TRUE(near(pixel(140, 55), WHITE));
}

TEST_F(RenderTest, MissingPictureGivesAnEmptySpriteAndALogLine) {
    auto* sprite = Sprite::create("nowhere/missing.png");
    // A missing file yields an empty node instead of null, so callers can go on using the result.
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size());
    scene->addChild(sprite);
    frame();
    EXPECT_TRUE(harness->hasLog("nowhere/missing.png"));
    auto* box = Scale9Sprite::create("nowhere/missing.png");
    ASSERT_NE(box, nullptr);
    // Resizing a nine-slice that has no picture, and then drawing it, must work and show nothing.
    box->setPreferredSize({50, 50});
    scene->addChild(box);
    frame();
    EXPECT_TRUE(near(pixel(WIDTH / 2, HEIGHT / 2), BLACK));
}

TEST_F(RenderTest, CorruptPictureIsRefusedWithALogLine) {
    // The text begins with the genuine eight-byte PNG signature, so the file looks like a PNG and
    // the failure has to come from decoding what follows.
    writeText("broken.png", "\x89PNG\r\n\x1a\nnot really");
    EXPECT_EQ(TextureCache::getInstance()->addImage("broken.png"), nullptr);
    EXPECT_TRUE(harness->hasLog("broken.png"));
}

TEST_F(RenderTest, ScreenshotWritesTheFrameAsPng) {
    auto* sprite = Sprite::create(writeSolid("blue.png", 20, 20, BLUE));
    sprite->setPosition(30, 130);
    scene->addChild(sprite);
    frame();
    const std::string path = resourceDir() + "/shot.png";
    ASSERT_TRUE(renderer->saveScreenshot(path));
    // The PNG is read back through SDL_image, not through the engine, so the check does not lean
    // on the engine's own loading code.
    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, WIDTH);
    EXPECT_EQ(shot->h, HEIGHT);
    Uint8 r, g, b, a;
    // Scene rows count from the bottom and picture rows from the top: 160 - 1 - 130 = row 29.
    const int rowFromTop = HEIGHT - 1 - 130;
    // The loaded surface's pixel layout depends on the file, so it is converted to four bytes a
    // pixel before the arithmetic below.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    // The pitch is the length of a row in bytes and may exceed width * 4, so it, not the width,
    // steps between rows. The 30 * 4 is also a byte offset.
    const auto* p = static_cast<const Uint8*>(rgba->pixels) + rowFromTop * rgba->pitch + 30 * 4;
    SDL_GetRGBA(*reinterpret_cast<const Uint32*>(p), rgba->format, &r, &g, &b, &a);
    EXPECT_TRUE(near({r, g, b, a}, BLUE));
    // Both surfaces belong to the test. p points into rgba, so the pixel has to be read before
    // this call.
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shot);
    // The directory does not exist, and the failed write is reported by the return value.
    EXPECT_FALSE(renderer->saveScreenshot(resourceDir() + "/no/such/dir/shot.png"));
}

TEST_F(RenderTest, ShowAllLeavesBarsWhereTheFrameIsWider) {
    // Design 100 x 100 in a 200 x 160 frame: scale 1.6, the design spans x 20..180.
    Director::getInstance()->setDesignResolutionSize(100, 100, ResolutionPolicy::ShowAll);
    auto* cover = Sprite::create(writeSolid("cover.png", 100, 100, WHITE));
    cover->setAnchorPoint({0, 0});
    scene->addChild(cover);
    frame();
    // The design is 160 pixels wide in a 200-pixel frame, which leaves bars of (200 - 160) / 2 =
    // 20 on each side. These two probes sit in the middle of the bars.
    EXPECT_TRUE(near(pixel(10, 80), BLACK));
    EXPECT_TRUE(near(pixel(190, 80), BLACK));
    EXPECT_TRUE(near(pixel(25, 80), WHITE));
    EXPECT_TRUE(near(pixel(175, 150), WHITE));
}

TEST_F(RenderTest, FixedHeightDrawsPastTheDesignAreaToTheFrameEdges) {
    // Design 100 x 100 in a 200 x 160 frame: scale 1.6, the design spans x 20..180 and the
    // visible area runs from x = -12.5 to 112.5 units, with nothing clipped at the design edge.
    Director::getInstance()->setDesignResolutionSize(100, 100, ResolutionPolicy::FixedHeight);
    // The 20 spare pixels on the left divided by the scale of 1.6 make 12.5 units, so the visible
    // area starts at -12.5.
    EXPECT_NEAR(Director::getInstance()->getVisibleOrigin().x, -12.5f, 1e-4f);
    // At a scale of 1.6 the 125 units fill all 200 pixels, so the picture reaches both frame edges
    // only if nothing is cut at the design area.
    auto* wide = Sprite::create(writeSolid("wide.png", 125, 100, WHITE));
    wide->setAnchorPoint({0, 0});
    wide->setPosition(-12.5f, 0);
    scene->addChild(wide);
    frame();
    EXPECT_TRUE(near(pixel(2, 80), WHITE));
    EXPECT_TRUE(near(pixel(197, 80), WHITE));
    EXPECT_TRUE(near(pixel(100, 2), WHITE));
}

TEST_F(RenderTest, NoBorderCropsTheDesignArea) {
    // Design 100 x 100 in a 200 x 160 frame: scale 2, rows 20..180 of the 200 drawn show.
    Director::getInstance()->setDesignResolutionSize(100, 100, ResolutionPolicy::NoBorder);
    // Its design rows 0..10 are drawn at 0..20, all within the 20 pixels cut from the bottom.
    auto* low = Sprite::create(writeSolid("low.png", 100, 10, RED));
    low->setAnchorPoint({0, 0});  // design rows 0..10: cropped away
    auto* mid = Sprite::create(writeSolid("mid.png", 100, 10, GREEN));
    mid->setAnchorPoint({0, 0});
    // Rows 45..55 become 90..110 when doubled and 70..90 after the 20 cropped ones, which puts the
    // band around y 80.
    mid->setPosition(0, 45);
    scene->addChild(low);
    scene->addChild(mid);
    frame();
    // Green close to both sides shows that the design fills the full width, with no bars.
    EXPECT_TRUE(near(pixel(5, 80), GREEN));
    EXPECT_TRUE(near(pixel(195, 80), GREEN));
    // Frame row 2 is design row (2 + 20) / 2 = 11, just above the red strip, so black here proves
    // that the strip was cropped and not moved into view.
    EXPECT_TRUE(near(pixel(100, 2), BLACK));
}

}  // namespace
}  // namespace engine
