/*
 * Shows part of a picture in proportion to a percentage, cutting the quad and its texture
 * coordinates by the same fraction. The setters limit their input, ignore a value equal to the
 * stored one and otherwise mark the frame changed. At draw time getShownFraction turns percentage,
 * midpoint and change rate into a rectangle within 0..1, which is scaled once to node units and
 * once to the source picture before drawQuad sends it.
 */
#include "engine/render/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Quad.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
// NaN is caught first because std::clamp compares, and with every comparison false it would hand
// NaN back.
float clamp01(float v) {
    return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f);
}
}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    if (!sprite) return nullptr;
    auto* bar = new ProgressTimer();
    if (!bar->init()) {
        delete bar;
        return nullptr;
    }
    bar->setAnchorPoint({0.5f, 0.5f});
    bar->setSprite(sprite);
    bar->autorelease();
    return bar;
}

void ProgressTimer::setType(Type value) {
    if (value == type) return;
    type = value;
    markFrameChanged();
}

void ProgressTimer::setSprite(Sprite* value) {
    // Compared before the assignment below, after which the two could no longer differ.
    if (sprite.get() != value) markFrameChanged();
    sprite = value;
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setMidpoint(const Vec2& value) {
    const Vec2 next(clamp01(value.x), clamp01(value.y));
    if (next == midpoint) return;
    midpoint = next;
    markFrameChanged();
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    const Vec2 next(clamp01(rate.x), clamp01(rate.y));
    if (next == changeRate) return;
    changeRate = next;
    markFrameChanged();
}

void ProgressTimer::setPercentage(float percent) {
    const float next = std::isnan(percent) ? 0.f : std::clamp(percent, 0.f, 100.f);
    // The level bar is re-set from the profile twice a second; an unchanged value draws nothing.
    if (next == percentage) return;
    percentage = next;
    markFrameChanged();
}

Rect ProgressTimer::getShownFraction() const {
    const float p = percentage / 100.f;
    // A rate of 0 keeps the axis full, 1 makes it follow the percentage; at 50 percent a rate of
    // 0.5 gives 0.75.
    const float w = (1.f - changeRate.x) + p * changeRate.x;
    const float h = (1.f - changeRate.y) + p * changeRate.y;
    // The midpoint shares out the hidden part: with w = 0.25, midpoint x 0 starts at 0, 0.5 at
    // 0.375 and 1 at 0.75.
    return {midpoint.x * (1.f - w), midpoint.y * (1.f - h), w, h};
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!sprite || !sprite->getSpriteFrame()) return;
    const Rect shown = getShownFraction();
    if (shown.size.width <= 0 || shown.size.height <= 0) return;
    const Texture* texture = sprite->getTexture();
    const Rect& src = sprite->getTextureRect();
    const Size size = getContentSize();
    const float tw = float(texture->getPixelsWide()), th = float(texture->getPixelsHigh());

    const Rect local(shown.getMinX() * size.width, shown.getMinY() * size.height,
                     shown.size.width * size.width, shown.size.height * size.height);
    QuadUV uv;
    uv.u0 = (src.getMinX() + shown.getMinX() * src.size.width) / tw;
    uv.u1 = (src.getMinX() + shown.getMaxX() * src.size.width) / tw;
    // Picture rows run downwards: the fraction's top edge is nearer the picture's top.
    uv.v0 = (src.getMinY() + (1.f - shown.getMaxY()) * src.size.height) / th;
    uv.v1 = (src.getMinY() + (1.f - shown.getMinY()) * src.size.height) / th;
    if (sprite->isFlippedX()) std::swap(uv.u0, uv.u1);
    const Color4B tint =
        modulate(displayedColor4(*this), Color4B(sprite->getColor(), sprite->getOpacity()));
    drawQuad(renderer, texture, transform, local, uv, tint, sprite->getBlendMode());
}

}  // namespace engine
