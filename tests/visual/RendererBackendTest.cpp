// The SDL backend on its own: broken meshes, textures shared by two renderers, frame
// animations switching a sprite's frames.
#include <cmath>

#include "VisualTestSupport.h"
#include "engine/actions/Animation.h"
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
