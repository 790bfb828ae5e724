// Pictures by file name, each decoded once. Names resolve through FileUtils' search
// paths; the cache retains every texture until it is removed or the cache is cleared.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"

namespace engine {

class TextureCache {
  public:
    static TextureCache* getInstance();

    // The texture of `file`, decoded on first use; null and a log line when the file is
    // missing or not a picture.
    Texture* addImage(const std::string& file);
    // Stores a texture made elsewhere (generated pictures) under a key of your choice.
    void addTexture(const std::string& key, Texture* texture);
    Texture* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();

  private:
    TextureCache() = default;
    std::unordered_map<std::string, RefPtr<Texture>> textures;
};

}  // namespace engine
