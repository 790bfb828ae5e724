// A container widget. With clipping on, its children show only inside its rectangle
// (both clipping types are rectangle clipping here) and touches outside it do not reach
// them. It can fill itself with a flat colour.
#pragma once

#include "engine/ui/Widget.h"

namespace engine {

class Layout : public Widget {
  public:
    enum class ClippingType { STENCIL, SCISSOR };

    static Layout* create();
    bool init() override;

    void setClippingEnabled(bool enabled);
    bool isClippingEnabled() const { return clipping; }
    void setClippingType(ClippingType type) { clippingType = type; }
    ClippingType getClippingType() const { return clippingType; }

    // Alpha 0 (the default) draws no background.
    void setBackgroundColor(const Color4B& color);
    const Color4B& getBackgroundColor() const { return background; }

    void visit(Renderer& renderer, const AffineTransform& parentTransform,
               bool parentDirty) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;

  protected:
    Layout() = default;

  private:
    bool clipping = false;
    ClippingType clippingType = ClippingType::STENCIL;
    Color4B background{255, 255, 255, 0};
};

}  // namespace engine
