/*
 * Translates between SDL key codes, the engine's KeyCode values and lower-case key names by
 * scanning one table, built on first use and not changed after. Each lookup walks the table from
 * the front and stops at the first match; a key or name missing from it gives nullopt or an empty
 * string.
 */
#include "engine/services/SdlKeys.h"

#include <SDL.h>

#include <vector>

namespace engine {
namespace {

struct KeyPair {
    SDL_Keycode sdl;
    KeyCode key;
};

// The first pair of a key gives its recorded name.
const std::vector<KeyPair>& keyPairs() {
    static const std::vector<KeyPair> pairs = [] {
        std::vector<KeyPair> list = {
            {SDLK_ESCAPE, KeyCode::Back},   {SDLK_AC_BACK, KeyCode::Back},
            {SDLK_RETURN, KeyCode::Enter},  {SDLK_KP_ENTER, KeyCode::Enter},
            {SDLK_SPACE, KeyCode::Space},   {SDLK_BACKSPACE, KeyCode::Backspace},
            {SDLK_TAB, KeyCode::Tab},       {SDLK_DELETE, KeyCode::Delete},
            {SDLK_UP, KeyCode::Up},         {SDLK_DOWN, KeyCode::Down},
            {SDLK_LEFT, KeyCode::Left},     {SDLK_RIGHT, KeyCode::Right},
            {SDLK_PAGEUP, KeyCode::PageUp}, {SDLK_PAGEDOWN, KeyCode::PageDown},
            {SDLK_HOME, KeyCode::Home},     {SDLK_END, KeyCode::End},
        };
        // Relies on the letters being consecutive in both enumerations: i = 2 pairs SDLK_c with
        // the KeyCode two after A.
        for (int i = 0; i < 26; ++i)
            list.push_back({SDLK_a + i, static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i)});
        for (int i = 0; i < 10; ++i)
            list.push_back(
                {SDLK_0 + i, static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + i)});
        for (int i = 0; i < 12; ++i)
            list.push_back({static_cast<SDL_Keycode>(SDLK_F1 + i),
                            static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i)});
        return list;
    }();
    return pairs;
}

// Folds ASCII letters only, whatever the locale, and leaves the bytes of UTF-8 sequences as they
// are.
char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowerName(SDL_Keycode sdl) {
    std::string name = SDL_GetKeyName(sdl);
    for (char& c : name) c = lower(c);
    return name;
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

}  // namespace

std::optional<KeyCode> keyFromSdl(std::int32_t sdlKeycode) {
    for (const KeyPair& pair : keyPairs())
        if (pair.sdl == sdlKeycode) return pair.key;
    return std::nullopt;
}

// KeyCode::Back meets SDLK_ESCAPE before SDLK_AC_BACK, so its name is "escape".
std::string keyName(KeyCode key) {
    for (const KeyPair& pair : keyPairs())
        if (pair.key == key) return lowerName(pair.sdl);
    return "";
}

// The second key of a shared KeyCode counts here too: "keypad enter" gives KeyCode::Enter,
// although keyName writes "return" for it.
std::optional<KeyCode> keyFromName(std::string_view name) {
    // Compared with SDL's names rather than asked of SDL, which answers from the keyboard
    // layout only once video is up (and a headless run never starts it).
    for (const KeyPair& pair : keyPairs())
        if (sameName(lowerName(pair.sdl), name)) return pair.key;
    return std::nullopt;
}

}  // namespace engine
