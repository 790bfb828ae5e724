/*
 * Gives each visual test its own temporary resource folder, off-screen renderer, harness and
 * running scene, and takes them down again afterwards. Tests write pictures and texts into the
 * folder and load them by the relative names they used, since the folder is set as the resource
 * root. The caches and the audio engine are shared by the whole process, so they are emptied after
 * each test.
 */
#include "VisualTestSupport.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioEngine.h"
#include "engine/files/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/text/FontCache.h"

namespace engine {

void VisualTest::SetUp() {
    // mkdtemp needs the six X at the end and overwrites them in place, so pattern holds the real
    // folder name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "visual-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    resources = pattern;
    renderer = SdlRenderer::createOffscreen(WIDTH, HEIGHT);
    ASSERT_NE(renderer, nullptr);
    Harness::Options options;
    options.frameSize = {float(WIDTH), float(HEIGHT)};
    options.designSize = {float(WIDTH), float(HEIGHT)};
    harness = std::make_unique<Harness>(options);
    // The harness gets a plain pointer while the fixture keeps ownership, so the renderer has to
    // outlive it.
    harness->setRenderer(renderer.get());
    FileUtils::getInstance()->setResourceRoot(resources);
    FileUtils::getInstance()->setSearchPaths({});
    scene = Scene::create();
    harness->run(scene);
}

void VisualTest::TearDown() {
    // The harness goes before the caches and the renderer it draws with. Emptying the caches
    // matters because tests reuse names: n.png is red in one widget test and green in another.
    harness.reset();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();
    FontCache::getInstance()->clear();
    AudioEngine::getInstance()->reset();
    renderer.reset();
    // With an error_code, remove_all reports a failure there instead of throwing.
    std::error_code ignored;
    std::filesystem::remove_all(resources, ignored);
}

std::string VisualTest::writePicture(const std::string& name, int w, int h,
                                     const std::function<Color4B(int, int)>& pixel) {
    // RGBA32 means the byte order R, G, B, A on any platform, which the four writes below depend
    // on.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    EXPECT_NE(surface, nullptr);
    if (!surface) return name;
    for (int y = 0; y < h; ++y) {
        // Rows are pitch bytes apart, which may be more than w * 4. Row 0 is the top of the
        // picture, so y runs down here.
        auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < w; ++x) {
            const Color4B c = pixel(x, y);
            row[x * 4 + 0] = c.r;
            row[x * 4 + 1] = c.g;
            row[x * 4 + 2] = c.b;
            row[x * 4 + 3] = c.a;
        }
    }
    const std::string path = resources + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    return name;
}

std::string VisualTest::writeSolid(const std::string& name, int w, int h, Color4B color) {
    return writePicture(name, w, h, [color](int, int) { return color; });
}

void VisualTest::writeText(const std::string& name, const std::string& text) {
    const std::string path = resources + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Binary mode keeps line ends as given, and the temporary stream closes the file at the end of
    // the statement.
    std::ofstream(path, std::ios::binary) << text;
}

::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance) {
    const auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b) &&
        close(actual.a, expected.a))
        return ::testing::AssertionSuccess();
    // Cast to int so that the channels print as numbers, not characters.
    return ::testing::AssertionFailure()
           << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << ","
           << int(actual.a) << ") expected (" << int(expected.r) << "," << int(expected.g) << ","
           << int(expected.b) << "," << int(expected.a) << ")";
}

std::string systemFontPath() {
    for (const char* candidate : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                  "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
                                  "/usr/share/fonts/TTF/DejaVuSans.ttf"}) {
        if (std::filesystem::exists(candidate)) return candidate;
    }
    return "";
}

}  // namespace engine
