// A bar that shows part of a sprite's picture: the part grows from the midpoint along the
// axes whose change rate is 1, as the percentage goes from 0 to 100.
//
//   auto* fill = ProgressTimer::create(Sprite::create("ui/MainMenu/level_bar_fill.png"));
//   fill->setMidpoint({0, 0});       // grow from the left edge
//   fill->setBarChangeRate({1, 0});  // only horizontally
//   fill->setPercentage(40);
#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/Sprite.h"

namespace engine {

class ProgressTimer : public Node {
  public:
    enum class Type { Bar };

    // Retains the sprite and takes its size; null when the sprite is null.
    static ProgressTimer* create(Sprite* sprite);

    void setType(Type value);
    Type getType() const { return type; }
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite.get(); }
    // Where the bar starts, in 0..1 of the picture: (0, y) grows rightwards, (1, y) leftwards.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint; }
    // Per axis 1 (grows with the percentage) or 0 (always full); values are clamped to 0..1.
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return changeRate; }
    // Clamped to 0..100.
    void setPercentage(float percent);
    float getPercentage() const { return percentage; }

    // The shown part in 0..1 of the picture, y up.
    Rect getShownFraction() const;

    void draw(Renderer& renderer, const AffineTransform& transform) override;

  protected:
    ProgressTimer() = default;

  private:
    RefPtr<Sprite> sprite;
    Type type = Type::Bar;
    Vec2 midpoint{0.5f, 0.5f};
    Vec2 changeRate{1.f, 1.f};
    float percentage = 0.f;
};

}  // namespace engine
