/*
 * Lets nodes be drawn into an off-screen texture that a child sprite shows. Between begin and end
 * the texture is the renderer's target, and the drawing pointer doubles as the mark of an open
 * pass.
 */
#include "engine/render/RenderTexture.h"

#include "engine/scene/Director.h"

namespace engine {

RenderTexture* RenderTexture::create(int pixelsWide, int pixelsHigh) {
    Texture* target = Texture::createRenderTarget(pixelsWide, pixelsHigh);
    if (!target) return nullptr;
    auto* self = new RenderTexture();
    if (!self->init()) {
        delete self;
        return nullptr;
    }
    self->texture = target;
    self->sprite = Sprite::createWithTexture(target);
    self->setAnchorPoint({0.5f, 0.5f});
    self->setContentSize(target->getContentSize());
    self->sprite->setPosition(static_cast<float>(pixelsWide) / 2.f,
                              static_cast<float>(pixelsHigh) / 2.f);
    self->addChild(self->sprite.get());
    self->autorelease();
    return self;
}

void RenderTexture::begin() {
    beginWithClear({0, 0, 0, 0});
}

void RenderTexture::beginWithClear(Color4B clear) {
    // A begin inside an open pass is ignored, its clear colour too, and the first end closes the
    // pass.
    if (drawing) return;
    // The target's picture changes, and whatever shows it must be drawn again.
    Director::markFrameDirty();
    drawing = Director::getInstance()->getRenderer();
    if (drawing) drawing->pushTarget(texture.get(), true, clear);
}

void RenderTexture::visitNode(Node* node) {
    if (!node) return;
    // Outside a pass this opens its own, which clears the texture first: to combine several nodes,
    // call begin and end around them.
    const bool wrap = !drawing;
    if (wrap) begin();
    if (drawing) node->visit(*drawing, AffineTransform::identity(), true);
    if (wrap) end();
}

void RenderTexture::end() {
    if (!drawing) return;
    drawing->popTarget();
    drawing = nullptr;
}

}  // namespace engine
