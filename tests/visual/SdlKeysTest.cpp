// SDL's keys as the game hears them: Escape and Android's back key are one Back, keys the
// game has no use for are dropped, and recordings name keys as SDL does, in lower case.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/services/SdlKeys.h"

namespace engine {
namespace {

TEST(SdlKeysTest, MapsTheGamesKeysAndDropsTheRest) {
    struct Case {
        SDL_Keycode sdl;
        std::optional<KeyCode> key;
        const char* name;  // what a recording writes
    };
    const Case cases[] = {
        {SDLK_ESCAPE, KeyCode::Back, "escape"},
        {SDLK_AC_BACK, KeyCode::Back, "escape"},
        {SDLK_RETURN, KeyCode::Enter, "return"},
        {SDLK_KP_ENTER, KeyCode::Enter, "return"},
        {SDLK_SPACE, KeyCode::Space, "space"},
        {SDLK_BACKSPACE, KeyCode::Backspace, "backspace"},
        {SDLK_TAB, KeyCode::Tab, "tab"},
        {SDLK_r, KeyCode::R, "r"},
        {SDLK_h, KeyCode::H, "h"},
        {SDLK_7, KeyCode::Digit7, "7"},
        {SDLK_F11, KeyCode::F11, "f11"},
        {SDLK_PAGEDOWN, KeyCode::PageDown, "pagedown"},
        {SDLK_LSHIFT, std::nullopt, ""},
        {SDLK_CAPSLOCK, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.sdl));
        EXPECT_EQ(keyFromSdl(c.sdl), c.key);
        if (c.key) {
            EXPECT_EQ(keyName(*c.key), c.name);
        }
    }
}

TEST(SdlKeysTest, NamesReadBackInAnyCaseIncludingTheOtherNamesOfAKey) {
    for (int i = 0; i <= int(KeyCode::F12); ++i) {
        const auto key = static_cast<KeyCode>(i);
        SCOPED_TRACE(i);
        ASSERT_FALSE(keyName(key).empty()) << "every key has a name";
        EXPECT_EQ(keyFromName(keyName(key)), key);
    }
    EXPECT_EQ(keyFromName("AC Back"), KeyCode::Back);
    EXPECT_EQ(keyFromName("keypad enter"), KeyCode::Enter);
    EXPECT_EQ(keyFromName("F11"), KeyCode::F11);
    EXPECT_EQ(keyFromName("left shift"), std::nullopt);
    EXPECT_EQ(keyFromName("escape "), std::nullopt);
    EXPECT_EQ(keyFromName(""), std::nullopt);
}

}  // namespace
}  // namespace engine
