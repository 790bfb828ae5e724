// Low memory on a device: the pictures nothing shows are dropped, the screen is drawn the
// same from the ones still held, and a dropped picture is read again when next needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <thread>

#include "Views/App/GameApplication.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/services/AppLifecycle.h"
#include "gamesupport/GameHarness.h"

namespace {

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LowMemory, UnusedPicturesAreDroppedAndTheLobbyDrawsTheSame) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    {
        GameHarness game;
        game.advance(3.5f);  // past the logo: its picture is no longer on screen
        engine::TextureCache* cache = engine::TextureCache::getInstance();
        ASSERT_NE(cache->getTextureForKey("ui/quorvel_logo.png"), nullptr);
        const std::string before = GameHarness::screenshotDir() + "low-memory-before.png";
        const std::string after = GameHarness::screenshotDir() + "low-memory-after.png";
        ASSERT_TRUE(game.screenshot(before));

        engine::AppLifecycle life(&game.app());
        std::thread([] {
            SDL_Event event{};
            event.type = SDL_APP_LOWMEMORY;
            SDL_PushEvent(&event);
        }).join();
        EXPECT_NE(cache->getTextureForKey("ui/quorvel_logo.png"), nullptr)
            << "nothing is dropped on the sending thread";
        const std::size_t baked = game.renderer()->getBakedCount();
        life.pump();
        EXPECT_EQ(cache->getTextureForKey("ui/quorvel_logo.png"), nullptr);
        EXPECT_GT(baked, 0u) << "the lobby's steady scaled pictures were baked";
        EXPECT_EQ(game.renderer()->getBakedCount(), 0u) << "baked copies go with the purge";
        EXPECT_TRUE(game.hasLog("TextureCache: dropped")) << "the purge says what it did";

        // Baked copies come back after two draws of the same picture; until then a tinted
        // picture is tinted at draw time, a rounding step apart.
        for (int draw = 0; draw < 3; ++draw) ASSERT_TRUE(game.screenshot(after));
        const std::string first = bytesOf(before);
        ASSERT_FALSE(first.empty());
        EXPECT_TRUE(first == bytesOf(after)) << "the lobby looks the same after the purge";

        // A dropped picture comes back from its file when asked for again.
        engine::Texture* logo = cache->addImage("ui/quorvel_logo.png");
        ASSERT_NE(logo, nullptr);
        EXPECT_GT(logo->getPixelsWide(), 0);
    }
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
