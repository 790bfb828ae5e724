// A push button with normal, pressed and disabled pictures (each may be missing). While
// pressed it shows the pressed picture; with no pressed picture (or with the pressed
// action enabled) its pictures zoom by 1 + zoom scale. A button with no pictures at all
// is an invisible hit area of its content size.
//
//   auto* close = Button::create("ui/MainMenu/close_button.png");
//   close->setZoomScale(0);
//   close->addTouchEventListener([](Ref* sender, Widget::TouchEventType type) { ... });
#pragma once

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/ui/Widget.h"

namespace engine {

class Button : public Widget {
  public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "");
    bool init() override;

    // Empty names clear a picture; a missing file is logged and left empty.
    void loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled);
    void loadTextureNormal(const std::string& file);
    void loadTexturePressed(const std::string& file);
    void loadTextureDisabled(const std::string& file);

    // Off: the content size follows the normal picture. On: pictures stretch as nine-slices
    // to whatever setContentSize gives.
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9; }
    void setCapInsets(const Rect& capInsets);

    // Extra scale while pressed: 0.1 shows the button at 110 %; 0 switches zooming off.
    void setZoomScale(float scale);
    float getZoomScale() const { return zoomScale; }
    // Zoom even when a pressed picture exists.
    void setPressedActionEnabled(bool enabled);
    bool isPressedActionEnabled() const { return pressedAction; }

    // Scale the pictures are drawn at now (1 unless zoomed by a press).
    float getPictureScale() const;
    // Which picture shows now: 0 normal, 1 pressed, 2 disabled, -1 none.
    int getShownPicture() const;

    void draw(Renderer& renderer, const AffineTransform& transform) override;

  protected:
    Button() = default;

  private:
    Scale9Sprite* pictureFor(int which) const;
    void loadPicture(RefPtr<Scale9Sprite>& slot, const std::string& file);
    void applyInsets(Scale9Sprite* picture) const;

    RefPtr<Scale9Sprite> normalPicture;
    RefPtr<Scale9Sprite> pressedPicture;
    RefPtr<Scale9Sprite> disabledPicture;
    bool scale9 = false;
    Rect capInsets;
    float zoomScale = 0.1f;
    bool pressedAction = false;
};

}  // namespace engine
