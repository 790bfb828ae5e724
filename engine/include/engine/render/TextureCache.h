// Pictures by file name, each decoded once. Names resolve through FileUtils' search
// paths; the cache retains every texture until it is removed or the cache is cleared.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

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

    // When memory runs low: every holder of pictures that can be made again (the sprite-frame
    // cache, pre-scaled or baked pictures) lets go of the ones nothing on screen uses, then
    // the pictures read from files that nobody else retains are dropped; they are read again
    // when next asked for. Pictures stored with addTexture are kept (they cannot be re-read).
    // Returns how many pictures the cache dropped.
    std::size_t purgeUnusedTextures();
    // A holder joins the purge with a step run at its start; the id removes the step again.
    int addPurgeStep(std::function<void()> step);
    void removePurgeStep(int id);

  private:
    TextureCache() = default;
    std::unordered_map<std::string, RefPtr<Texture>> textures;
    std::unordered_set<std::string> fromFiles;  // keys of the textures addImage decoded
    std::vector<std::pair<int, std::function<void()>>> purgeSteps;
    int nextPurgeStep = 1;
};

}  // namespace engine
