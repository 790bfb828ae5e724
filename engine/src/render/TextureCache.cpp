/*
 * Shares textures between users, loading each picture file once per resolved path. The set
 * fromFiles marks entries this cache loaded itself and so can load again. A purge first runs the
 * registered steps, then drops marked textures nobody else holds; those added by key stay until
 * removed.
 */
#include "engine/render/TextureCache.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/services/ResourceStream.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

Texture* TextureCache::addImage(const std::string& file) {
    if (file.empty()) return nullptr;
    // Keyed by resolved path: the same name may resolve elsewhere once the search paths change.
    std::string path;
    // Opening the file also yields its path, so a hit opens a stream too and closes it unread. On
    // a miss createWithStream consumes it.
    SDL_RWops* stream = openResource(file, &path);
    if (!stream) {
        log("TextureCache: picture %s not found", file.c_str());
        return nullptr;
    }
    if (auto it = textures.find(path); it != textures.end()) {
        SDL_RWclose(stream);
        return it->second.get();
    }
    Texture* texture = Texture::createWithStream(stream, path);
    if (!texture) return nullptr;
    textures[path] = texture;
    fromFiles.insert(path);
    return texture;
}

void TextureCache::addTexture(const std::string& key, Texture* texture) {
    if (!texture) return;
    textures[key] = texture;
    fromFiles.erase(key);
}

Texture* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = textures.find(key);
    // Textures added by hand sit under their plain key, loaded ones under a resolved path, so both
    // are tried in that order.
    if (it == textures.end()) it = textures.find(findResource(key));
    return it == textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& key) {
    const std::string found = textures.count(key) ? key : findResource(key);
    textures.erase(found);
    fromFiles.erase(found);
}

void TextureCache::removeAllTextures() {
    textures.clear();
    fromFiles.clear();
}

int TextureCache::addPurgeStep(std::function<void()> step) {
    const int id = nextPurgeStep++;
    purgeSteps.emplace_back(id, std::move(step));
    return id;
}

void TextureCache::removePurgeStep(int id) {
    std::erase_if(purgeSteps, [id](const auto& entry) { return entry.first == id; });
}

std::size_t TextureCache::purgeUnusedTextures() {
    // The other holders first, so the pictures they let go of can go too.
    const auto steps = purgeSteps;
    // Walking a copy lets a step add or remove steps without upsetting the loop.
    for (const auto& [id, step] : steps) step();
    std::size_t dropped = 0;
    for (auto it = textures.begin(); it != textures.end();) {
        const bool reloadable = fromFiles.count(it->first) > 0;
        if (reloadable && it->second->getReferenceCount() == 1) {
            // The mark goes first, because the key it is looked up by dies with the map entry.
            fromFiles.erase(it->first);
            it = textures.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    if (dropped) log("TextureCache: dropped %zu unused pictures", dropped);
    return dropped;
}

}  // namespace engine
