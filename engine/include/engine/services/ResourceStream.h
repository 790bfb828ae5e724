// Reading the game's resources (pictures, fonts, sounds, font descriptions) through SDL's file
// layer, the one way in that also reads from inside an APK on Android. Names resolve along
// FileUtils' search paths; the player's writable files are not resources and never come here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SDL_RWops;

namespace engine {

// The first of FileUtils' candidate paths that SDL opens for reading, or null. `resolved`
// (optional) gets the path that opened; the caller closes the stream (or hands it to a
// loader that does).
SDL_RWops* openResource(const std::string& name, std::string* resolved = nullptr);
// The path openResource would open; "" when none does.
std::string findResource(const std::string& name);
// Whole content of a resource; nullopt when it does not open or cannot be read to the end.
std::optional<std::vector<uint8_t>> readResource(const std::string& name);
// The rest of an open stream, which stays open; nullopt on a read error.
std::optional<std::vector<uint8_t>> readStream(SDL_RWops* stream);

}  // namespace engine
