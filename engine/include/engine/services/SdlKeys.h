// The keys the game hears from SDL, and the names they go by in input recordings: SDL's own
// key names in lower case ("escape", "return", "space", "f11"). Escape and Android's back
// key (SDL's "AC Back") are both the one Back key.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/EventKeyboard.h"

namespace engine {

// The key an SDL key code stands for; none for keys the game has no use for.
std::optional<KeyCode> keyFromSdl(std::int32_t sdlKeycode);

// The lower-case SDL name of the first SDL key that gives `key` ("escape" for Back).
std::string keyName(KeyCode key);

// The key an SDL key name stands for, in any letter case; none for unknown names and for
// keys the game has no use for.
std::optional<KeyCode> keyFromName(std::string_view name);

}  // namespace engine
