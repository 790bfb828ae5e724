// Every loader reads from SDL streams: the same resource opened from its folder (as
// SDL_RWFromFile does on the desktop and, inside the APK, on Android) and from memory gives
// the same picture, font, font description, sound and music; a stream that holds something
// else is refused. The caches find their files through the same streams.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Texture.h"
#include "engine/services/ResourceStream.h"
#include "engine/text/FontCache.h"
#include "gamesupport/GameHarness.h"

namespace {

// Opens the same resource through two kinds of SDL stream, feeds each to a loader and requires
// equal results, then feeds the loader a stream of junk and, for most loaders, a null one and
// requires a refusal. The fixture points the shared FileUtils at the game's resources, and
// resource() supplies both the path and the bytes that the two openers need. The streams go
// straight into the loaders and the tests do not close them. A stream from memory reads the
// caller's bytes in place, so those bytes must outlive whatever is loaded from it.
struct Source {
    const char* name;
    // Takes both arguments so that the loops can treat the two kinds alike: the folder opener
    // ignores the bytes and the memory opener ignores the path.
    std::function<SDL_RWops*(const std::string& path, const std::vector<uint8_t>& bytes)> open;
};

// Tests index this table with 0 and 1 and keep results in arrays of two, so a third source would
// need those loops and arrays changed as well.
const Source SOURCES[] = {
    {"folder", [](const std::string& path,
                  const std::vector<uint8_t>&) { return SDL_RWFromFile(path.c_str(), "rb"); }},
    {"memory",
     [](const std::string&, const std::vector<uint8_t>& bytes) {
         // SDL does not copy the memory. The tests hold the bytes in a local that lives until the
         // end of the test, longer than any font or music reading from them.
         return SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
     }},
};

// Sixteen bytes, readable text and a few control values, that start like none of the formats under
// test. They are kept at file scope because the streams from junk() read them in place.
const std::vector<uint8_t> NOT_A_RESOURCE = {'n', 'o', 't', ' ', 'a',  'n', 'y', ' ',
                                             'k', 'i', 'n', 'd', '\n', 0,   1,   2};

class ResourceLoaders : public ::testing::Test {
  protected:
    // Most of these tests run without a GameHarness, so the resource root and the search path that
    // a launch would set are set by hand.
    void SetUp() override {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(GameHarness::resourceRoot());
        files->setSearchPaths({"HD"});
    }
    // FileUtils is shared by the whole process, so the search path must not leak into the next
    // test.
    void TearDown() override { engine::FileUtils::getInstance()->setSearchPaths({}); }

    // The resolved path and the bytes of a game resource.
    static std::pair<std::string, std::vector<uint8_t>> resource(const std::string& name) {
        std::string path;
        // Also fills in the resolved path, which the folder opener needs because it goes to SDL
        // directly, without the search paths.
        SDL_RWops* stream = engine::openResource(name, &path);
        EXPECT_NE(stream, nullptr) << name;
        auto bytes = engine::readStream(stream);
        if (stream) SDL_RWclose(stream);
        EXPECT_TRUE(bytes.has_value()) << name;
        // The checks above are EXPECT and not ASSERT because ASSERT cannot be used in a function
        // that returns a value. A failed read is reported there and goes on here as empty bytes.
        return {path, bytes.value_or(std::vector<uint8_t>{})};
    }
    // A fresh stream at its beginning for each call, so that one refusal cannot affect the next.
    static SDL_RWops* junk() {
        return SDL_RWFromConstMem(NOT_A_RESOURCE.data(), int(NOT_A_RESOURCE.size()));
    }
};

TEST_F(ResourceLoaders, NamesResolveAlongTheSearchPathsThroughSdl) {
    const std::string root = GameHarness::resourceRoot();
    EXPECT_EQ(engine::findResource("ui/quorvel_logo.png"), root + "/HD/ui/quorvel_logo.png");
    EXPECT_EQ(engine::findResource("ui/no-such-picture.png"), "");
    EXPECT_EQ(engine::findResource(""), "");
    EXPECT_FALSE(engine::readResource("ui/no-such-picture.png").has_value());
    const auto whole = engine::readResource("fonts/CoinNumbers.fnt");
    ASSERT_TRUE(whole.has_value());
    // Two routes to the same bytes: reading by name in one call, and opening the stream and
    // reading it by hand.
    EXPECT_EQ(*whole, resource("fonts/CoinNumbers.fnt").second);
}

TEST_F(ResourceLoaders, PicturesDecodeFromAFolderAndFromMemory) {
    const auto [path, bytes] = resource("ui/quorvel_logo.png");
    std::vector<std::string> pixels;
    for (const Source& source : SOURCES) {
        SCOPED_TRACE(source.name);
        engine::RefPtr<engine::Texture> picture(
            engine::Texture::createWithStream(source.open(path, bytes), path));
        ASSERT_TRUE(picture);
        const SDL_Surface* surface = picture->getSurface();
        ASSERT_NE(surface, nullptr);
        EXPECT_GT(surface->w, 0);
        // Copied out because the picture is let go at the end of each pass. The size is pitch
        // times height, since rows in a surface can be padded beyond their visible width.
        pixels.emplace_back(static_cast<const char*>(surface->pixels),
                            std::size_t(surface->pitch) * std::size_t(surface->h));
    }
    EXPECT_TRUE(pixels[0] == pixels[1]) << "the same pixels from either source";
    engine::AutoreleasePool::getInstance().clear();  // no director drains it here
    EXPECT_EQ(engine::Texture::createWithStream(junk(), "junk"), nullptr);
    EXPECT_EQ(engine::Texture::createWithStream(nullptr, "nothing"), nullptr);
}

TEST_F(ResourceLoaders, TrueTypeFacesOpenFromAFolderAndFromMemoryAndKeepTheirStream) {
    const auto [path, bytes] = resource("fonts/arial.ttf");
    int heights[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(SOURCES[i].name);
        TTF_Font* face = engine::FontCache::openTrueType(SOURCES[i].open(path, bytes), 24);
        ASSERT_NE(face, nullptr) << TTF_GetError();
        // Glyphs are read from the stream after opening: rendering proves it is still open.
        SDL_Surface* text =
            TTF_RenderUTF8_Blended(face, "1,000,000", SDL_Color{255, 255, 255, 255});
        ASSERT_NE(text, nullptr) << TTF_GetError();
        heights[i] = text->h;
        SDL_FreeSurface(text);
        // Closed inside the pass, while the bytes behind the memory stream are still alive.
        TTF_CloseFont(face);
    }
    EXPECT_EQ(heights[0], heights[1]);
    EXPECT_EQ(engine::FontCache::openTrueType(junk(), 24), nullptr);
    EXPECT_EQ(engine::FontCache::openTrueType(nullptr, 24), nullptr);
}

TEST_F(ResourceLoaders, BitmapFontDescriptionsReadFromAFolderAndFromMemory) {
    const auto [path, bytes] = resource("fonts/CoinNumbers.fnt");
    std::size_t glyphs[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(SOURCES[i].name);
        const engine::BMFontParseResult parsed =
            engine::FontCache::readBitmapFont(SOURCES[i].open(path, bytes));
        ASSERT_TRUE(parsed.font.has_value()) << parsed.error;
        glyphs[i] = parsed.font->glyphs.size();
        EXPECT_EQ(parsed.font->pages, std::vector<std::string>{"CoinNumbers.png"});
    }
    // Equal counts alone would also hold for two empty fonts, so the first must have more than ten
    // glyphs.
    EXPECT_GT(glyphs[0], 10u);
    EXPECT_EQ(glyphs[0], glyphs[1]);
    EXPECT_FALSE(engine::FontCache::readBitmapFont(junk()).font.has_value());
    EXPECT_FALSE(engine::FontCache::readBitmapFont(nullptr).font.has_value());
}

TEST_F(ResourceLoaders, SoundsAndMusicLoadFromAFolderAndFromMemory) {
    // A device that plays nowhere: the mixer decodes exactly as on a real one.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The driver variable has to be set before this, since SDL reads it when audio starts. The
    // mixer must also be open before anything is loaded, because sounds are converted to the
    // device's format.
    auto mixer = engine::MixerAudioBackend::create();
    ASSERT_TRUE(mixer) << "the dummy audio driver opens";
    const auto [soundPath, soundBytes] = resource("music/SlotsSound/TapBt.mp3");
    const auto [musicPath, musicBytes] = resource("music/BackgroundMusic/Home.mp3");
    Uint32 lengths[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(SOURCES[i].name);
        Mix_Chunk* sound =
            engine::MixerAudioBackend::loadSound(SOURCES[i].open(soundPath, soundBytes));
        ASSERT_NE(sound, nullptr) << Mix_GetError();
        // The length in bytes after decoding, so equal values mean that both streams were decoded
        // to the same extent.
        lengths[i] = sound->alen;
        Mix_FreeChunk(sound);
        Mix_Music* music =
            engine::MixerAudioBackend::loadMusic(SOURCES[i].open(musicPath, musicBytes));
        ASSERT_NE(music, nullptr) << Mix_GetError();
        EXPECT_EQ(Mix_GetMusicType(music), MUS_MP3);
        // Music streams from its source while it plays: it must still read after loading.
        EXPECT_EQ(Mix_PlayMusic(music, 0), 0) << Mix_GetError();
        // Playback stops and the music is freed before the next pass opens its own stream.
        Mix_HaltMusic();
        Mix_FreeMusic(music);
    }
    EXPECT_GT(lengths[0], 0u);
    EXPECT_EQ(lengths[0], lengths[1]);
    EXPECT_EQ(engine::MixerAudioBackend::loadSound(junk()), nullptr);
    EXPECT_EQ(engine::MixerAudioBackend::loadMusic(junk()), nullptr);
    EXPECT_EQ(engine::MixerAudioBackend::loadSound(nullptr), nullptr);
    // Closed last, so that the refusals above come from the junk itself and not from a mixer that
    // is no longer open.
    mixer.reset();
}

}  // namespace
