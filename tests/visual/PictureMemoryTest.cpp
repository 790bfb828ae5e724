// The texture cache's purge when memory runs low: what can be read again and is held by
// nothing else goes; what is on screen, what was made in memory and named frames stay.
#include <gtest/gtest.h>

#include "VisualTestSupport.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

class PictureMemory : public VisualTest {
  protected:
    void TearDown() override {
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        cache->removeAllTextures();
        VisualTest::TearDown();
    }
    TextureCache* cache = TextureCache::getInstance();
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
};

TEST_F(PictureMemory, OnlyPicturesThatCanBeReadAgainAndAreUnusedAreDropped) {
    const std::string unused = writeSolid("unused.png", 4, 4, {255, 0, 0, 255});
    const std::string shown = writeSolid("shown.png", 4, 4, {0, 255, 0, 255});
    const std::string framed = writeSolid("framed.png", 4, 4, {0, 0, 255, 255});
    const std::string named = writeSolid("named.png", 4, 4, {9, 9, 9, 255});
    ASSERT_NE(cache->addImage(unused), nullptr);
    Sprite* sprite = Sprite::create(shown);
    ASSERT_NE(sprite, nullptr);
    scene->addChild(sprite);
    ASSERT_NE(frames->getSpriteFrameByName(framed), nullptr);  // a frame the cache made itself
    frames->addSpriteFrame(SpriteFrame::create(named), "chest-frame");
    Texture* made = Texture::createRenderTarget(8, 8);
    cache->addTexture("generated", made);
    frame();  // the pictures made this frame are no longer held by the release pool

    EXPECT_EQ(cache->purgeUnusedTextures(), 2u) << "the unused picture and the framed one";
    EXPECT_EQ(cache->getTextureForKey(unused), nullptr);
    EXPECT_EQ(cache->getTextureForKey(framed), nullptr);
    EXPECT_NE(cache->getTextureForKey(shown), nullptr) << "a sprite still shows it";
    EXPECT_EQ(cache->getTextureForKey(shown), sprite->getTexture());
    EXPECT_NE(cache->getTextureForKey(named), nullptr) << "a named frame cannot be made again";
    EXPECT_NE(frames->getSpriteFrameByName("chest-frame"), nullptr);
    EXPECT_EQ(cache->getTextureForKey("generated"), made) << "made in memory, never re-read";

    // Dropped pictures come back from their files, and the shown one still draws.
    EXPECT_NE(frames->getSpriteFrameByName(framed), nullptr);
    sprite->setPosition(Vec2(10.f, 10.f));
    frame();
    EXPECT_TRUE(near(pixel(10, 10), {0, 255, 0, 255}));
}

TEST_F(PictureMemory, HoldersJoinThePurgeWithAStepRunFirst) {
    const std::string held = writeSolid("held.png", 2, 2, {1, 2, 3, 255});
    RefPtr<Texture> baked(cache->addImage(held));
    int runs = 0;
    const int step = cache->addPurgeStep([&] {
        ++runs;
        baked = nullptr;  // a holder letting go of its copy before the cache looks
    });
    frame();
    EXPECT_EQ(cache->purgeUnusedTextures(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(cache->getTextureForKey(held), nullptr);
    cache->removePurgeStep(step);
    cache->purgeUnusedTextures();
    EXPECT_EQ(runs, 1) << "a removed step is not run";
}

}  // namespace
}  // namespace engine
