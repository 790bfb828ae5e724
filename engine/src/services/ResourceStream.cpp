#include "engine/services/ResourceStream.h"

#include <SDL.h>

#include <limits>

#include "engine/files/FileUtils.h"

namespace engine {

SDL_RWops* openResource(const std::string& name, std::string* resolved) {
    for (const std::string& candidate : FileUtils::getInstance()->candidatePaths(name)) {
        if (SDL_RWops* stream = SDL_RWFromFile(candidate.c_str(), "rb")) {
            if (resolved) *resolved = candidate;
            return stream;
        }
    }
    SDL_ClearError();
    return nullptr;
}

std::string findResource(const std::string& name) {
    std::string path;
    if (SDL_RWops* stream = openResource(name, &path)) SDL_RWclose(stream);
    return path;
}

std::optional<std::vector<uint8_t>> readStream(SDL_RWops* stream) {
    if (!stream) return std::nullopt;
    // The size is known for files, asset and memory streams; -1 where it is not.
    const Sint64 size = SDL_RWsize(stream);
    const Sint64 at = SDL_RWtell(stream);
    const bool known = size >= 0 && at >= 0 && size >= at;
    if (known &&
        static_cast<unsigned long long>(size - at) > std::numeric_limits<std::size_t>::max() / 2)
        return std::nullopt;
    std::vector<uint8_t> data;
    if (known) data.reserve(static_cast<std::size_t>(size - at));
    uint8_t chunk[16384];
    for (size_t got; (got = SDL_RWread(stream, chunk, 1, sizeof chunk)) > 0;)
        data.insert(data.end(), chunk, chunk + got);
    // SDL_RWread answers 0 at the end and on an error alike: a stream that promised more
    // than it gave failed.
    if (known && data.size() != static_cast<std::size_t>(size - at)) return std::nullopt;
    return data;
}

std::optional<std::vector<uint8_t>> readResource(const std::string& name) {
    SDL_RWops* stream = openResource(name);
    if (!stream) return std::nullopt;
    auto data = readStream(stream);
    SDL_RWclose(stream);
    return data;
}

}  // namespace engine
