// A full frame (update + draw into the 1366 x 768 off-screen surface) of a busy scene, as a
// ratio of the honest floor of the same run: one clear plus one unblended copy of an opaque
// full-frame texture in the frame's format. Also counts the allocations (malloc-level, SDL's
// included) a steady-state frame makes.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "engine/ui/Layout.h"
#include "support/CountingAllocator.h"
#include "support/HonestFloor.h"

namespace {

using namespace engine;

constexpr int W = 1366;
constexpr int H = 768;

Texture* solid(const std::string& key, int w, int h, Color4B c, bool round) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) {
            const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
            const bool inside = !round || dx * dx + dy * dy < 0.25f;
            row[x * 4 + 0] = c.r;
            row[x * 4 + 1] = c.g;
            row[x * 4 + 2] = c.b;
            row[x * 4 + 3] = inside ? c.a : 0;
        }
    }
    Texture* t = Texture::createWithSurface(s);
    TextureCache::getInstance()->addTexture(key, t);
    return t;
}

std::string fontPath() {
    const char* dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    return std::filesystem::exists(dejavu) ? dejavu : "";
}

struct Stage {
    std::unique_ptr<SdlRenderer> renderer;
    Director* director = Director::getInstance();

    Stage() {
        renderer = SdlRenderer::createOffscreen(W, H);
        director->reset();
        director->setRenderer(renderer.get());
        director->setFrameSize(Size(W, H));
        director->setDesignResolutionSize(W, H, ResolutionPolicy::ShowAll);
    }
    ~Stage() {
        director->reset();
        TextureCache::getInstance()->removeAllTextures();
    }
    // Seconds per frame of the floor, once BM_Floor has run.
    static inline double floorSeconds = 0.0;

    void run(benchmark::State& state) {
        for (int i = 0; i < 5; ++i) director->mainLoop(1.f / 60.f);  // uploads, first layouts
        long long frames = 0;
        const bench::AllocationWindow window;
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state) {
            // Drawn every time, as a frame in which something moved: a still scene would
            // otherwise skip its draws and time nothing.
            Director::markFrameDirty();
            director->mainLoop(1.f / 60.f);
            ++frames;
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["allocs/frame"] =
            frames ? double(window.allocations()) / double(frames) : 0.0;
        state.counters["submissions"] = renderer->getSubmissionCount();
        state.counters["redrawn%"] = 100.0 * double(renderer->getRedrawnPixels()) / double(W * H);
        if (frames && floorSeconds > 0)
            state.counters["x_floor"] = seconds / double(frames) / floorSeconds;
    }
};

void BM_Floor_ClearAndOpaqueCopy(benchmark::State& state) {
    Stage stage;
    bench::HonestFloor floor(*stage.renderer);
    if (!floor.isReady()) {
        state.SkipWithError("SDL refused the floor's texture");
        return;
    }
    long long frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        floor.frame();
        ++frames;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (frames) Stage::floorSeconds = seconds / double(frames);
}
BENCHMARK(BM_Floor_ClearAndOpaqueCopy)->Unit(benchmark::kMillisecond);

// As the renderer draws it (only the areas that changed), and drawn whole, as a window is.
void BM_Frame_300Sprites50Labels(benchmark::State& state, bool whole) {
    Stage stage;
    stage.renderer->setDirtyRectangles(!whole);
    Scene* scene = Scene::create();
    auto* backdrop = Sprite::createWithTexture(solid("floor", W, H, {20, 90, 40, 255}, false));
    backdrop->setPosition(W / 2.f, H / 2.f);
    scene->addChild(backdrop);
    Texture* chips[4] = {solid("c0", 48, 48, {230, 60, 60, 255}, true),
                         solid("c1", 48, 48, {60, 140, 230, 255}, true),
                         solid("c2", 48, 48, {60, 200, 110, 255}, true),
                         solid("c3", 48, 48, {240, 200, 60, 255}, true)};
    uint32_t seed = 12345;
    const auto next = [&seed](int bound) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % uint32_t(bound));
    };
    for (int i = 0; i < 300; ++i) {
        auto* chip = Sprite::createWithTexture(chips[i % 4]);
        chip->setPosition(float(next(W)), float(next(H)));
        // A fifth of them move, as chips in flight do.
        if (i % 5 == 0)
            chip->runAction(RepeatForever::create(
                Sequence::create({MoveBy::create(1.f, {40, 0}), MoveBy::create(1.f, {-40, 0})})));
        scene->addChild(chip);
    }
    const std::string font = fontPath();
    for (int i = 0; i < 50; ++i) {
        auto* label = Label::createWithTTF("Coins " + std::to_string(1000 * i), font, 22);
        label->setPosition(float(next(W)), float(next(H)));
        scene->addChild(label);
    }
    stage.director->runWithScene(scene);
    stage.run(state);
}
BENCHMARK_CAPTURE(BM_Frame_300Sprites50Labels, changed_areas, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame_300Sprites50Labels, drawn_whole, true)->Unit(benchmark::kMillisecond);

// Two 420 x 420 additive glows turning every frame, cut at a clip's bottom edge through
// their centres (the lobby's shines), added by the renderer's own rasteriser or by SDL's
// triangle path: the same pixels, at the cost each shows.
void BM_Frame_TwoTurningAdditiveGlows(benchmark::State& state, bool ownRasteriser) {
    Stage stage;
    stage.renderer->setOwnAdditiveTriangles(ownRasteriser);
    Scene* scene = Scene::create();
    auto* backdrop = Sprite::createWithTexture(solid("floor", W, H, {20, 90, 40, 255}, false));
    backdrop->setPosition(W / 2.f, H / 2.f);
    scene->addChild(backdrop);
    auto* area = Layout::create();
    area->setContentSize(Size(510, 255));
    area->setClippingEnabled(true);
    area->setPosition(Vec2(W / 2.f - 255.f, 100.f));
    scene->addChild(area);
    Texture* glow = solid("glow", 420, 420, {250, 230, 160, 200}, true);
    for (float turn : {360.f, -360.f}) {
        auto* sprite = Sprite::createWithTexture(glow);
        sprite->setBlendMode(BlendMode::Additive);
        sprite->setPosition(255.f, 0.f);
        sprite->setFlippedX(turn < 0.f);
        sprite->runAction(RepeatForever::create(RotateBy::create(turn > 0.f ? 5.f : 4.f, turn)));
        area->addChild(sprite);
    }
    stage.director->runWithScene(scene);
    stage.run(state);
}
BENCHMARK_CAPTURE(BM_Frame_TwoTurningAdditiveGlows, own_rasteriser, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame_TwoTurningAdditiveGlows, sdl_triangles, false)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
