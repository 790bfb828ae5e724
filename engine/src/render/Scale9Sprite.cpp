/*
 * Stretches a picture to a box while its corners keep their size, by cutting it into a 3 by 3
 * grid: edge cells stretch along one axis, the centre along both. The factories end in
 * createWithSpriteFrame, which stores the insets and the frame. Nothing about the grid is cached;
 * draw works it out from the frame, the insets and the current content size, then sends up to nine
 * quads in one call.
 */
#include "engine/render/Scale9Sprite.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Quad.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

Scale9Sprite* Scale9Sprite::create() {
    return createWithSpriteFrame(nullptr);
}

Scale9Sprite* Scale9Sprite::create(const std::string& file) {
    return create(file, Rect());
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& insets) {
    Texture* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) log("Scale9Sprite: picture %s is missing; showing nothing", file.c_str());
    return createWithSpriteFrame(SpriteFrame::createWithTexture(texture), insets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* spriteFrame, const Rect& insets) {
    auto* sprite = new Scale9Sprite();
    if (!sprite->init()) {
        delete sprite;
        return nullptr;
    }
    sprite->capInsets = insets;
    sprite->setSpriteFrame(spriteFrame);
    sprite->autorelease();
    return sprite;
}

bool Scale9Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* spriteFrame) {
    if (frame.get() != spriteFrame) markFrameChanged();
    frame = spriteFrame;
    // Runs even when the same frame is set again, so a caller sets its own box size after the
    // frame, not before.
    setContentSize(getOriginalSize());
}

void Scale9Sprite::setCapInsets(const Rect& insets) {
    if (insets == capInsets) return;
    capInsets = insets;
    markFrameChanged();
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!frame) return;
    const Texture* texture = frame->getTexture();
    const Rect& src = frame->getRect();
    const float W = src.size.width, H = src.size.height;
    const Size size = getContentSize();
    if (W <= 0 || H <= 0 || size.width <= 0 || size.height <= 0) return;

    float left = W / 3, right = W / 3, top = H / 3, bottom = H / 3;
    // The insets are the stretching centre in picture pixels, y from the top. Unless both sides
    // are positive, the cuts stay at thirds.
    if (capInsets.size.width > 0 && capInsets.size.height > 0) {
        left = std::clamp(capInsets.getMinX(), 0.f, W);
        top = std::clamp(capInsets.getMinY(), 0.f, H);
        // In a picture 30 wide, insets from x 10 with width 8 give left 10 and right 12. The limit
        // W - left keeps the two caps from overlapping in the picture.
        right = std::clamp(W - capInsets.getMaxX(), 0.f, W - left);
        bottom = std::clamp(H - capInsets.getMaxY(), 0.f, H - top);
    }
    // A box smaller than its two caps squeezes the caps instead of overlapping them.
    float capScaleX = 1.f, capScaleY = 1.f;
    // Caps of 10 and 12 in a box 11 wide scale by 0.5 to 5 and 6, which leaves the middle column
    // no width.
    if (left + right > size.width && left + right > 0) capScaleX = size.width / (left + right);
    if (top + bottom > size.height && top + bottom > 0) capScaleY = size.height / (top + bottom);

    const float xs[4] = {0, left * capScaleX, size.width - right * capScaleX, size.width};
    const float ys[4] = {0, bottom * capScaleY, size.height - top * capScaleY, size.height};
    const float tw = float(texture->getPixelsWide()), th = float(texture->getPixelsHigh());
    // These use the unscaled caps, so a squeezed cap still shows its whole part of the picture.
    const float us[4] = {src.getMinX() / tw, (src.getMinX() + left) / tw,
                         (src.getMaxX() - right) / tw, src.getMaxX() / tw};
    // Texture rows run downwards, node rows upwards: row 0 of the box is the picture's bottom.
    const float vs[4] = {src.getMaxY() / th, (src.getMaxY() - bottom) / th,
                         (src.getMinY() + top) / th, src.getMinY() / th};

    Vertex vertices[36];
    int indices[54];
    int quads = 0;
    const Color4B tint = displayedColor4(*this);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Rect local(xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]);
            // Empty cells are skipped without counting, which keeps the arrays packed and each
            // quad's base index right.
            if (local.size.width <= 0 || local.size.height <= 0) continue;
            // Row + 1 is the cell's upper edge, hence v0.
            const QuadUV uv{us[col], vs[row + 1], us[col + 1], vs[row]};
            appendQuad(vertices + quads * 4, indices + quads * 6, quads * 4, transform, local, uv,
                       tint);
            ++quads;
        }
    }
    if (quads > 0)
        renderer.drawTriangles(texture, vertices, quads * 4, indices, quads * 6, BlendMode::Normal);
}

}  // namespace engine
