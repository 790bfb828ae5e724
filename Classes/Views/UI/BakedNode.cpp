/*
 * Shows a separate content tree as one textured quad. invalidate() only raises a flag; the next
 * draw() finds the screen scale and bakes first if the flag is up or the scale has moved. Colour
 * is applied to the finished quad, so a fade needs no new bake.
 */
#include "Views/UI/BakedNode.h"

#include <cmath>

#include "engine/render/Quad.h"
#include "engine/scene/Director.h"

BakedNode* BakedNode::create(const engine::Size& size) {
    auto* node = new BakedNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->setContentSize(size);
    // Held here but not added as a child, so the scene's own visit passes it by.
    node->content = engine::Node::create();
    node->content->setContentSize(size);
    node->autorelease();
    return node;
}

void BakedNode::invalidate() {
    stale = true;
    engine::Director::markFrameDirty();
}

void BakedNode::bake(engine::Renderer& renderer, float scale) {
    const engine::Size size = getContentSize();
    // Rounded up so no edge is cut: 100.5 units at scale 1.5 give 151 pixels.
    const int wide = std::max(1, int(std::ceil(size.width * scale)));
    const int high = std::max(1, int(std::ceil(size.height * scale)));
    if (!picture || picture->getPixelsWide() != wide || picture->getPixelsHigh() != high)
        picture = engine::Texture::createRenderTarget(wide, high);
    // stale and bakedScale stay as they were, so the next draw at this scale tries again.
    if (!picture) return;
    renderer.pushTarget(picture.get(), true, {0, 0, 0, 0});
    content->visit(renderer, {scale, 0.f, 0.f, scale, 0.f, 0.f}, true);
    renderer.popTarget();
    bakedScale = scale;
    stale = false;
    ++bakes;
}

void BakedNode::draw(engine::Renderer& renderer, const engine::AffineTransform& transform) {
    // Rotation drops out: a quarter turn at double size (0, 2, -2, 0) still gives 2.
    const float scale = std::sqrt(std::fabs(transform.a * transform.d - transform.b * transform.c));
    if (scale <= 0.f) return;
    if (stale || std::fabs(scale - bakedScale) > 1e-4f) bake(renderer, scale);
    if (!picture) return;
    const engine::Color4B tint = engine::displayedColor4(*this);
    const float wide = float(picture->getPixelsWide()), high = float(picture->getPixelsHigh());
    if (transform.b == 0.f && transform.c == 0.f && transform.a > 0.f && transform.d > 0.f) {
        // Unrotated: one picture pixel on one screen pixel, so nothing is resampled.
        engine::drawQuad(renderer, picture.get(), engine::AffineTransform::identity(),
                         {std::round(transform.tx), std::round(transform.ty), wide, high}, {}, tint,
                         engine::BlendMode::Normal);
        return;
    }
    // The transform scales again, so pixels go back to units: 151 / 1.5 is about 100.67.
    engine::drawQuad(renderer, picture.get(), transform,
                     {0.f, 0.f, wide / bakedScale, high / bakedScale}, {}, tint,
                     engine::BlendMode::Normal);
}
