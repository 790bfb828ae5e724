/*
 * Draws a widget as one of up to three pictures: normal, pressed and disabled. Loading fills the
 * slots and may set the content size from the normal picture, while the touch state comes from
 * Widget. On each draw getShownPicture picks a slot from that state, and the chosen picture is
 * brought to the button's current size, colour and opacity, so the slots need no syncing when
 * those change.
 */
#include "engine/ui/Button.h"

#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

// Empty file names leave all three slots null, so nothing is drawn until a picture is loaded.
Button* Button::create() {
    return create("", "", "");
}

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled) {
    auto* button = new Button();
    if (!button->init()) {
        delete button;
        return nullptr;
    }
    button->loadTextures(normal, pressed, disabled);
    button->autorelease();
    return button;
}

bool Button::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressedFile,
                          const std::string& disabled) {
    loadTextureNormal(normal);
    loadTexturePressed(pressedFile);
    loadTextureDisabled(disabled);
}

void Button::setZoomScale(float scale) {
    if (scale == zoomScale) return;
    zoomScale = scale;
    markFrameChanged();
}

void Button::setPressedActionEnabled(bool value) {
    if (value == pressedAction) return;
    pressedAction = value;
    markFrameChanged();
}

void Button::loadPicture(RefPtr<Scale9Sprite>& slot, const std::string& file) {
    markFrameChanged();
    // Emptying the slot first means that an empty name or a failed load leaves no picture rather
    // than the old one.
    slot = nullptr;
    if (file.empty()) return;
    Texture* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log("Button: picture %s is missing", file.c_str());
        return;
    }
    slot = Scale9Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(texture));
    applyInsets(slot.get());
}

void Button::applyInsets(Scale9Sprite* picture) const {
    if (!picture) return;
    const Size size = picture->getOriginalSize();
    // Without nine-slicing the whole picture is one stretchable centre.
    picture->setCapInsets(scale9 ? capInsets : Rect({0, 0}, size));
}

void Button::loadTextureNormal(const std::string& file) {
    loadPicture(normalPicture, file);
    // Without nine-slicing the button takes the picture's size on every load; with it, a size that
    // was already set is kept and the picture stretches.
    if (normalPicture && (!scale9 || getContentSize() == Size()))
        setContentSize(normalPicture->getOriginalSize());
}

void Button::loadTexturePressed(const std::string& file) {
    loadPicture(pressedPicture, file);
}

void Button::loadTextureDisabled(const std::string& file) {
    loadPicture(disabledPicture, file);
}

// There is no early return for an unchanged value: setCapInsets passes the current one to have the
// insets applied again.
void Button::setScale9Enabled(bool value) {
    scale9 = value;
    applyInsets(normalPicture.get());
    applyInsets(pressedPicture.get());
    applyInsets(disabledPicture.get());
    if (!scale9 && normalPicture) setContentSize(normalPicture->getOriginalSize());
}

void Button::setCapInsets(const Rect& insets) {
    capInsets = insets;
    setScale9Enabled(scale9);
}

// A missing picture falls through to the next choice, ending at -1, for which pictureFor gives
// null.
int Button::getShownPicture() const {
    if (!isEnabled() && disabledPicture) return 2;
    if (isHighlighted() && pressedPicture) return 1;
    return normalPicture ? 0 : -1;
}

Scale9Sprite* Button::pictureFor(int which) const {
    switch (which) {
        case 0:
            return normalPicture.get();
        case 1:
            return pressedPicture.get();
        case 2:
            return disabledPicture.get();
        default:
            return nullptr;
    }
}

float Button::getPictureScale() const {
    if (!isHighlighted() || !isEnabled() || zoomScale == 0.f) return 1.f;
    // A pressed picture replaces the zoom unless pressedAction asks for both.
    if (pressedPicture && !pressedAction) return 1.f;
    return 1.f + zoomScale;
}

void Button::draw(Renderer& renderer, const AffineTransform& transform) {
    Scale9Sprite* picture = pictureFor(getShownPicture());
    if (!picture) return;
    const Size size = getContentSize();
    picture->setContentSize(size);
    picture->setColor(getDisplayedColor());
    picture->setOpacity(getDisplayedOpacity());
    // The zoom grows the picture around the button's centre; the hit area stays as it is.
    const float s = getPictureScale();
    const float cx = size.width / 2, cy = size.height / 2;
    // The offsets hold the centre still: at width 100 and scale 1.1 the shift is 50 - 55 = -5, so
    // the picture spans -5 to 105.
    const AffineTransform zoom{s, 0, 0, s, cx - s * cx, cy - s * cy};
    picture->draw(renderer, transform * zoom);
}

}  // namespace engine
