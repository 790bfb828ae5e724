// A rectangle of a texture: what one sprite shows. Retains its texture.
#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"

namespace engine {

class SpriteFrame : public Ref {
  public:
    // `rect` is in texture pixels from the picture's top-left corner, and is clamped to the
    // texture. Null when the texture is null.
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture* texture);
    // Through the texture cache; null when the picture cannot be loaded.
    static SpriteFrame* create(const std::string& file, const Rect& rect);
    static SpriteFrame* create(const std::string& file);

    Texture* getTexture() const { return texture.get(); }
    const Rect& getRect() const { return rect; }
    Size getOriginalSize() const { return rect.size; }

  private:
    SpriteFrame() = default;
    RefPtr<Texture> texture;
    Rect rect;
};

}  // namespace engine
