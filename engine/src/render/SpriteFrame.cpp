/*
 * Makes sprite frames, each a texture with a rectangle kept inside it. The overloads load a file
 * or take the full texture, then end in the one that clamps; a null texture gives nullptr.
 */
#include "engine/render/SpriteFrame.h"

#include <algorithm>

#include "engine/render/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect) {
    if (!texture) return nullptr;
    auto* frame = new SpriteFrame();
    frame->texture = texture;
    const Size full = texture->getContentSize();
    const float x0 = std::clamp(rect.getMinX(), 0.f, full.width);
    const float y0 = std::clamp(rect.getMinY(), 0.f, full.height);
    // The far edge is clamped from the near one, so the width cannot be negative. On a 40 wide
    // texture, -10 to 50 becomes 0 to 40, and 100 to 120 becomes 40 to 40, width 0.
    const float x1 = std::clamp(rect.getMaxX(), x0, full.width);
    const float y1 = std::clamp(rect.getMaxY(), y0, full.height);
    frame->rect = Rect(x0, y0, x1 - x0, y1 - y0);
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture) {
    if (!texture) return nullptr;
    return createWithTexture(texture, Rect({0, 0}, texture->getContentSize()));
}

SpriteFrame* SpriteFrame::create(const std::string& file, const Rect& rect) {
    return createWithTexture(TextureCache::getInstance()->addImage(file), rect);
}

SpriteFrame* SpriteFrame::create(const std::string& file) {
    return createWithTexture(TextureCache::getInstance()->addImage(file));
}

}  // namespace engine
