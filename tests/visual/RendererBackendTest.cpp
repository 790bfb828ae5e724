// The SDL backend on its own: broken meshes, textures shared by two renderers, frame
// animations switching a sprite's frames.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "VisualTestSupport.h"
#include "engine/actions/Animation.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/render/Quad.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

using RendererBackendTest = VisualTest;

TEST_F(RendererBackendTest, MeshWithAnIndexOutOfRangeDrawsNothing) {
    const Vertex v[3] = {{{10, 10}, {255, 255, 255, 255}, {}},
                         {{100, 10}, {255, 255, 255, 255}, {}},
                         {{10, 100}, {255, 255, 255, 255}, {}}};
    const int bad[3] = {0, 1, 3};
    const int good[3] = {0, 1, 2};
    renderer->beginFrame();
    renderer->drawTriangles(nullptr, v, 3, bad, 3, BlendMode::Normal);
    renderer->drawTriangles(nullptr, v, 3, good, 2, BlendMode::Normal);  // not whole triangles
    Vertex lost[3] = {v[0], v[1], v[2]};
    lost[1].position.x = NAN;
    renderer->drawTriangles(nullptr, lost, 3, good, 3, BlendMode::Normal);
    renderer->endFrame();
    EXPECT_TRUE(near(pixel(30, 30), {0, 0, 0, 255}));
    renderer->beginFrame();
    renderer->drawTriangles(nullptr, v, 3, good, 3, BlendMode::Normal);
    renderer->endFrame();
    EXPECT_TRUE(near(pixel(30, 30), {255, 255, 255, 255}));
}

TEST_F(RendererBackendTest, ATextureDrawsOnWhicheverRendererAsksForIt) {
    auto other = SdlRenderer::createOffscreen(50, 50);
    ASSERT_NE(other, nullptr);
    auto* sprite = Sprite::create(writeSolid("g.png", 10, 10, {0, 255, 0, 255}));
    sprite->setPosition(25, 25);
    const AffineTransform identity;
    for (int round = 0; round < 2; ++round) {
        for (SdlRenderer* r : {other.get(), renderer.get()}) {
            r->beginFrame();
            sprite->visit(*r, identity, true);
            r->endFrame();
            EXPECT_TRUE(near(r->readPixel(25, 25), {0, 255, 0, 255})) << round;
        }
    }
    other->beginFrame();
    sprite->visit(*other, identity, true);
    other->endFrame();
    other.reset();  // the texture forgets the renderer that goes away
    renderer->beginFrame();
    sprite->visit(*renderer, identity, true);
    renderer->endFrame();
    EXPECT_TRUE(near(pixel(25, 25), {0, 255, 0, 255}));
}

TEST_F(RendererBackendTest, FrameAnimationSwitchesTheSpritesFrames) {
    Texture* sheet =
        TextureCache::getInstance()->addImage(writePicture("sheet.png", 20, 10, [](int x, int) {
            return x < 10 ? Color4B(255, 0, 0, 255) : Color4B(0, 0, 255, 255);
        }));
    ASSERT_NE(sheet, nullptr);
    auto* first = SpriteFrame::createWithTexture(sheet, Rect(0, 0, 10, 10));
    auto* second = SpriteFrame::createWithTexture(sheet, Rect(10, 0, 10, 10));
    auto* sprite = Sprite::createWithSpriteFrame(first);
    sprite->setPosition(100, 80);
    scene->addChild(sprite);
    sprite->runAction(Animate::create(Animation::create(std::vector<Ref*>{first, second}, 0.1f)));
    frame();
    EXPECT_TRUE(near(pixel(100, 80), {255, 0, 0, 255}));
    harness->advance(0.15f);
    EXPECT_EQ(sprite->getSpriteFrame(), second);
    EXPECT_TRUE(near(pixel(100, 80), {0, 0, 255, 255}));
    EXPECT_EQ(sprite->getContentSize(), Size(10, 10));
}

TEST_F(RendererBackendTest, TargetTexturesAreNotSampledWhileDrawnInto) {
    Texture* target = Texture::createRenderTarget(20, 20);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(Texture::createRenderTarget(0, 20), nullptr);
    EXPECT_EQ(Texture::createRenderTarget(20, 99999), nullptr);
    auto* self = Sprite::createWithTexture(target);
    self->setAnchorPoint({0, 0});
    renderer->pushTarget(target, true, {255, 0, 0, 255});
    EXPECT_EQ(renderer->getTargetSize(), Size(20, 20));
    self->visit(*renderer, AffineTransform(), true);  // must not read its own pixels
    renderer->popTarget();
    EXPECT_EQ(renderer->getTargetSize(), Size(WIDTH, HEIGHT));
    scene->addChild(self);
    frame();
    EXPECT_TRUE(near(pixel(10, 10), {255, 0, 0, 255}));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

std::vector<Uint32> readAll(SdlRenderer& r) {
    const int w = int(r.getFrameSize().width), h = int(r.getFrameSize().height);
    std::vector<Uint32> pixels(std::size_t(w) * std::size_t(h));
    SDL_RenderReadPixels(r.getSdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                         w * 4);
    return pixels;
}

// A picture whose every pixel differs, with alpha running through all values: any shift of
// a sample or change of rounding shows.
Texture* gradient(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = Uint8(x * 7);
            p[1] = Uint8(y * 11);
            p[2] = Uint8(x * y);
            p[3] = Uint8(x * 13 + y * 5);
        }
    }
    return Texture::createWithSurface(s);
}

void drawQuad(SdlRenderer& r, const Texture* t, Rect at, Color4B c, QuadUV uv = {}) {
    Vertex v[4];
    int idx[6];
    appendQuad(v, idx, 0, AffineTransform(), at, uv, c);
    r.drawTriangles(t, v, 4, idx, 6, BlendMode::Normal);
}

// The largest difference of any channel of any pixel.
int largestDifference(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    int largest = a.size() == b.size() ? 0 : 256;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            const int d = int((a[i] >> shift) & 0xff) - int((b[i] >> shift) & 0xff);
            largest = std::max(largest, std::abs(d));
        }
    }
    return largest;
}

// Pictures shown scaled or tinted are baked once, after they were drawn the same way twice.
// Untinted, the frames drawn from the baked copies are the frames SDL scaled itself, pixel
// for pixel, at whole and fractional positions and trimmed; tinted ones differ only by SDL's
// rounding (its modulating blitter divides by 255, its plain one shifts). Faded ones (a
// translucent tint) are never baked: SDL draws them itself every frame.
// Dropping the copies for memory changes nothing either.
TEST_F(RendererBackendTest, ScaledPicturesAreScaledOnceAndLookTheSame) {
    RefPtr<Texture> picture(gradient(37, 23));
    RefPtr<Texture> backdrop(gradient(WIDTH, HEIGHT));
    const auto draw = [&](bool tinted) {
        const Color4B tint = tinted ? Color4B(200, 180, 255, 255) : Color4B(255, 255, 255, 255);
        renderer->beginFrame();
        drawQuad(*renderer, backdrop.get(), {0, 0, WIDTH, HEIGHT}, {255, 255, 255, 255});
        drawQuad(*renderer, picture.get(), {10, 10, 80, 60}, {255, 255, 255, 255});
        drawQuad(*renderer, picture.get(), {10.3f, 90.6f, 61.3f, 45.7f}, tint);
        drawQuad(*renderer, picture.get(), {110.7f, 20.2f, 17.9f, 9.2f}, {255, 255, 255, 255},
                 {5.f / 37, 3.f / 23, 30.f / 37, 20.f / 23});
        drawQuad(*renderer, picture.get(), {120.5f, 60.5f, 70.5f, 33.5f},
                 tinted ? Color4B(255, 255, 255, 90) : Color4B(255, 255, 255, 255),
                 {0.77f, 0.2f, 0.1f, 0.93f});
        drawQuad(*renderer, picture.get(), {150, 120, 37, 23}, tint);
        renderer->endFrame();
        return readAll(*renderer);
    };
    for (const bool tinted : {false, true}) {
        renderer->dropCachedPictures();
        const std::vector<Uint32> bySdl = draw(tinted);
        EXPECT_EQ(renderer->getBakedCount(), 0u);
        const std::vector<Uint32> second = draw(tinted);
        // Tinted: the faded quad is left to SDL, the tinted one at its own size is baked.
        EXPECT_EQ(renderer->getBakedCount(), 4u);
        const std::vector<Uint32> third = draw(tinted);
        renderer->dropCachedPictures();
        EXPECT_EQ(renderer->getBakedCount(), 0u);
        const std::vector<Uint32> afterDrop = draw(tinted);
        EXPECT_EQ(afterDrop, bySdl) << tinted;
        if (tinted) {
            EXPECT_LE(largestDifference(second, bySdl), 2);
            EXPECT_LE(largestDifference(third, bySdl), 2);
        } else {
            EXPECT_EQ(second, bySdl);
            EXPECT_EQ(third, bySdl);
        }
    }
}

// Faded pictures stacked over the felt (a banner fading in under a celebration fading out)
// look the same in every frame they hold still, from the first: none is swapped for a copy
// that SDL's plain blitter would blend a level off at each layer.
TEST_F(RendererBackendTest, StackedFadedPicturesLookTheSameOnceTheyHoldStill) {
    RefPtr<Texture> picture(gradient(37, 23));
    RefPtr<Texture> backdrop(gradient(WIDTH, HEIGHT));
    const auto draw = [&] {
        renderer->beginFrame();
        drawQuad(*renderer, backdrop.get(), {0, 0, WIDTH, HEIGHT}, {255, 255, 255, 255});
        for (const uint8_t opacity : {1, 3, 40, 128, 254})
            drawQuad(*renderer, picture.get(), {20.4f, 30.7f, 91.3f, 57.1f},
                     {255, 230, 200, opacity});
        renderer->endFrame();
        return readAll(*renderer);
    };
    renderer->dropCachedPictures();
    const std::vector<Uint32> first = draw();
    for (int frame = 1; frame < 4; ++frame) EXPECT_EQ(draw(), first) << "frame " << frame;
}

// A quad whose size changes every frame (a zoom under way) is never baked; one whose
// picture goes away takes its scaled copy with it.
TEST_F(RendererBackendTest, OnlySteadyQuadsAreBakedAndTheirPicturesTakeThemAlong) {
    RefPtr<Texture> picture(gradient(20, 20));
    for (int i = 0; i < 5; ++i) {
        renderer->beginFrame();
        drawQuad(*renderer, picture.get(), {10, 10, 30.f + float(i), 30.f + float(i)},
                 {255, 255, 255, 255});
        renderer->endFrame();
    }
    EXPECT_EQ(renderer->getBakedCount(), 0u);
    for (int i = 0; i < 3; ++i) {
        renderer->beginFrame();
        drawQuad(*renderer, picture.get(), {10, 10, 50, 50}, {255, 255, 255, 255});
        renderer->endFrame();
    }
    EXPECT_EQ(renderer->getBakedCount(), 1u);
    picture = nullptr;
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(renderer->getBakedCount(), 0u);
}

// A translucent picture drawn at its own size at a fractional position keeps its size: SDL
// would otherwise take 64.45 - 16.45 for a hair under 48 and squash it by a pixel.
TEST_F(RendererBackendTest, APictureAtAFractionalPositionKeepsItsSize) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 48, 20, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 128));
    RefPtr<Texture> picture(Texture::createWithSurface(s));
    const float x0 = 16.45f, x1 = 64.45f;
    ASSERT_LT(x1 - x0, 48.f);  // the case in point
    renderer->beginFrame();
    Vertex v[4];
    int idx[6];
    appendQuad(v, idx, 0, AffineTransform(), {0, 20.3f, 1, 20.f}, {}, {255, 255, 255, 255});
    v[0].position.x = v[3].position.x = x0;
    v[1].position.x = v[2].position.x = x1;
    renderer->drawTriangles(picture.get(), v, 4, idx, 6, BlendMode::Normal);
    renderer->endFrame();
    EXPECT_TRUE(near(pixel(16, 30), {128, 128, 128, 255}));
    EXPECT_TRUE(near(pixel(63, 30), {128, 128, 128, 255}));
    EXPECT_TRUE(near(pixel(64, 30), {0, 0, 0, 255}));
}

// The clear is left out only under an opaque picture covering the whole frame: a
// translucent one, or an opaque one drawn faded, still shows the clear colour through.
TEST_F(RendererBackendTest, TheClearShowsThroughAnythingButAnOpaqueFullFramePicture) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    RefPtr<Texture> opaque(Texture::createWithSurface(s));
    s = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 255, 128));
    RefPtr<Texture> translucent(Texture::createWithSurface(s));
    ASSERT_TRUE(opaque->isOpaque());
    ASSERT_FALSE(translucent->isOpaque());
    renderer->setClearColor({255, 0, 0, 255});
    struct Case {
        const char* name;
        const Texture* picture;
        uint8_t opacity;
        Color4B expected;
    };
    const Case cases[] = {
        {"opaque", opaque.get(), 255, {0, 0, 255, 255}},
        {"translucent", translucent.get(), 255, {127, 0, 128, 255}},
        {"opaque, faded", opaque.get(), 128, {127, 0, 128, 255}},
    };
    for (const Case& c : cases) {
        renderer->beginFrame();
        drawQuad(*renderer, c.picture, {0, 0, WIDTH, HEIGHT}, {255, 255, 255, c.opacity});
        renderer->endFrame();
        EXPECT_TRUE(near(pixel(WIDTH / 2, HEIGHT / 2), c.expected)) << c.name;
    }
}

}  // namespace
}  // namespace engine
