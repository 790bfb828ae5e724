/*
 * A container widget that can fill its rectangle with a colour and clip what is drawn inside it,
 * with its anchor point at {0, 0}.
 */
#include "engine/ui/Layout.h"

#include "engine/render/Quad.h"
#include "engine/scene/Director.h"

namespace engine {

Layout* Layout::create() {
    auto* layout = new Layout();
    if (!layout->init()) {
        delete layout;
        return nullptr;
    }
    layout->autorelease();
    return layout;
}

bool Layout::init() {
    if (!Widget::init()) return false;
    setAnchorPoint({0, 0});
    return true;
}

void Layout::setClippingEnabled(bool value) {
    if (value == clipping) return;
    clipping = value;
    markFrameChanged();
}

void Layout::setBackgroundColor(const Color4B& value) {
    if (value == background) return;
    background = value;
    markFrameChanged();
}

void Layout::visit(Renderer& renderer, const AffineTransform& parentTransform, bool parentDirty) {
    if (!isVisible()) return;
    if (!clipping) {
        Widget::visit(renderer, parentTransform, parentDirty);
        return;
    }
    const AffineTransform world = parentTransform * getNodeToParentTransform();
    // The clip needs this node's own world transform, but Widget::visit gets the parent's. The
    // visit must run between push and pop, so that the clip is gone before siblings are drawn.
    renderer.pushClip(transformRect(world, Rect({0, 0}, getContentSize())));
    Widget::visit(renderer, parentTransform, parentDirty);
    renderer.popClip();
}

void Layout::draw(Renderer& renderer, const AffineTransform& transform) {
    // A background with zero alpha means none, so no quad is sent.
    if (background.a == 0) return;
    const Color4B tint = modulate(background, displayedColor4(*this));
    drawQuad(renderer, nullptr, transform, Rect({0, 0}, getContentSize()), {}, tint,
             BlendMode::Normal);
}

}  // namespace engine
