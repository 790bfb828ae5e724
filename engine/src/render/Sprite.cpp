/*
 * Shows one rectangle of a texture as a quad. The factories allocate a sprite, run one init
 * function on it and autorelease it. Texture, file, rectangle and name setters end in
 * setSpriteFrame(SpriteFrame*), which swaps the held frame and resizes the node to it; draw later
 * reads that frame. Flips and blend mode are plain state applied at draw time. A sprite without a
 * frame is valid: it has zero size and draws nothing.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Log.h"
#include "engine/render/Quad.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

// The sprite enters the autorelease pool only once init has succeeded; a failed one is deleted
// here, and the pool would otherwise release it a second time.
template <class Init>
Sprite* make(Sprite* sprite, Init&& init) {
    if (!init(sprite)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

}  // namespace

Sprite* Sprite::create() {
    return make(new Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& file) {
    return make(new Sprite(), [&](Sprite* s) { return s->initWithFile(file); });
}

// A null texture gives a null frame, and the result is then an empty sprite rather than nullptr.
Sprite* Sprite::createWithTexture(Texture* texture) {
    return createWithSpriteFrame(SpriteFrame::createWithTexture(texture));
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    return createWithSpriteFrame(SpriteFrame::createWithTexture(texture, rect));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* spriteFrame) {
    return make(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrame(spriteFrame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* found = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!found) log("Sprite: no sprite frame named %s", name.c_str());
    return createWithSpriteFrame(found);
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    if (!init()) return false;
    setTexture(file);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* spriteFrame) {
    if (!init()) return false;
    setSpriteFrame(spriteFrame);
    return true;
}

void Sprite::setTexture(Texture* texture) {
    setSpriteFrame(SpriteFrame::createWithTexture(texture));
}

void Sprite::setTexture(const std::string& file) {
    Texture* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) log("Sprite: picture %s is missing; showing nothing", file.c_str());
    setTexture(texture);
}

// Keeps the texture and cuts a new frame from it; without a frame there is no texture to cut from,
// so the call does nothing.
void Sprite::setTextureRect(const Rect& rect) {
    if (!frame) return;
    setSpriteFrame(SpriteFrame::createWithTexture(frame->getTexture(), rect));
}

const Rect& Sprite::getTextureRect() const {
    // A reference has to be returned, so the empty case needs a rectangle that outlives the call.
    static const Rect none;
    return frame ? frame->getRect() : none;
}

void Sprite::setSpriteFrame(SpriteFrame* spriteFrame) {
    // Animation frames often share one size, so the content size alone would not tell.
    if (frame.get() != spriteFrame) markFrameChanged();
    frame = spriteFrame;
    setContentSize(frame ? frame->getOriginalSize() : Size());
}

void Sprite::setFlippedX(bool flipped) {
    if (flipped == flippedX) return;
    flippedX = flipped;
    markFrameChanged();
}

void Sprite::setFlippedY(bool flipped) {
    if (flipped == flippedY) return;
    flippedY = flipped;
    markFrameChanged();
}

void Sprite::setBlendMode(BlendMode mode) {
    if (mode == blend) return;
    blend = mode;
    markFrameChanged();
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* found = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!found) log("Sprite: no sprite frame named %s", frameName.c_str());
    setSpriteFrame(found);
}

void Sprite::displayAnimationFrame(Ref* spriteFrame) {
    // Null, or a Ref of another type, leaves the current frame showing.
    if (auto* next = dynamic_cast<SpriteFrame*>(spriteFrame)) setSpriteFrame(next);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!frame) return;
    const Texture* texture = frame->getTexture();
    const Rect& r = frame->getRect();
    // A rectangle wholly outside its texture is clamped to zero size when the frame is made, and
    // ends here.
    if (r.size.width <= 0 || r.size.height <= 0) return;
    const float w = float(texture->getPixelsWide()), h = float(texture->getPixelsHigh());
    // Pixels become fractions of the texture: x from 64 to 128 in one 256 wide gives u from 0.25
    // to 0.5. A flip swaps the two ends, so the quad itself stays put.
    QuadUV uv{r.getMinX() / w, r.getMinY() / h, r.getMaxX() / w, r.getMaxY() / h};
    if (flippedX) std::swap(uv.u0, uv.u1);
    if (flippedY) std::swap(uv.v0, uv.v1);
    // The quad covers the content size, not the rectangle, so a size set after the frame stretches
    // the picture.
    drawQuad(renderer, texture, transform, Rect({0, 0}, getContentSize()), uv,
             displayedColor4(*this), blend);
}

}  // namespace engine
