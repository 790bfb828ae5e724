// A node that shows one rectangle of a texture (a sprite frame), sized to it. Retains
// what it shows. A picture that cannot be loaded gives an empty 0 x 0 sprite.
//
//   auto* chip = Sprite::create("ui/Roulette/coin_blank0.png");
//   chip->setFlippedX(true);
//   chip->setBlendMode(BlendMode::Additive);
#pragma once

#include <string>

#include "engine/actions/Animation.h"
#include "engine/core/RefPtr.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite : public Node, public FrameDisplay {
  public:
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // Shows the whole texture and takes its size.
    void setTexture(Texture* texture);
    void setTexture(const std::string& file);
    Texture* getTexture() const { return frame ? frame->getTexture() : nullptr; }
    // Shows another rectangle (texture pixels from the top-left) of the same texture.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const;

    // Null shows nothing and sizes the sprite to 0 x 0.
    void setSpriteFrame(SpriteFrame* spriteFrame);
    void setSpriteFrame(const std::string& name);
    SpriteFrame* getSpriteFrame() const { return frame.get(); }

    void setFlippedX(bool flipped);
    bool isFlippedX() const { return flippedX; }
    void setFlippedY(bool flipped);
    bool isFlippedY() const { return flippedY; }

    void setBlendMode(BlendMode mode);
    BlendMode getBlendMode() const { return blend; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;
    // Frame animations hand over SpriteFrames; anything else is ignored.
    void displayAnimationFrame(Ref* spriteFrame) override;

  protected:
    Sprite() = default;

  private:
    RefPtr<SpriteFrame> frame;
    bool flippedX = false;
    bool flippedY = false;
    BlendMode blend = BlendMode::Normal;
};

}  // namespace engine
