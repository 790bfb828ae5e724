#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

Texture* TextureCache::addImage(const std::string& file) {
    if (file.empty()) return nullptr;
    // Keyed by full path: the same name may resolve elsewhere once the search paths change.
    const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        log("TextureCache: picture %s not found", file.c_str());
        return nullptr;
    }
    if (auto it = textures.find(path); it != textures.end()) return it->second.get();
    auto data = FileUtils::getInstance()->getDataFromFile(path);
    if (!data) {
        log("TextureCache: cannot read %s", path.c_str());
        return nullptr;
    }
    Texture* texture = Texture::createWithImageData(*data, path);
    if (!texture) return nullptr;
    textures[path] = texture;
    return texture;
}

void TextureCache::addTexture(const std::string& key, Texture* texture) {
    if (texture) textures[key] = texture;
}

Texture* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = textures.find(key);
    if (it == textures.end())
        it = textures.find(FileUtils::getInstance()->fullPathForFilename(key));
    return it == textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (textures.erase(key) == 0) {
        textures.erase(FileUtils::getInstance()->fullPathForFilename(key));
    }
}

void TextureCache::removeAllTextures() {
    textures.clear();
}

}  // namespace engine
