// An off-screen picture that nodes can be drawn into. Its content size is its pixel size;
// it shows its picture through a child sprite that covers it. Inside begin()/end() the
// drawn nodes use the target's pixels as world units (1 design unit = 1 pixel, y up).
//
//   auto* lens = RenderTexture::create(200, 200);
//   lens->begin();
//   lens->visitNode(scene);   // or: scene->visit(*renderer, AffineTransform::identity(), true)
//   lens->end();
#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/Sprite.h"

namespace engine {

class RenderTexture : public Node {
  public:
    // Null for sizes outside 1..16384.
    static RenderTexture* create(int pixelsWide, int pixelsHigh);

    // Starts drawing into the target through the director's renderer, cleared to
    // transparent (or to `color`). Nothing happens without a renderer.
    void begin();
    void beginWithClear(Color4B color);
    // Draws `node` and its children as if it were a root; outside begin()/end() it wraps
    // itself in them.
    void visitNode(Node* node);
    void end();
    bool isDrawing() const { return drawing != nullptr; }

    Sprite* getSprite() const { return sprite.get(); }
    Texture* getTexture() const { return texture.get(); }

  protected:
    RenderTexture() = default;

  private:
    RefPtr<Texture> texture;
    RefPtr<Sprite> sprite;
    Renderer* drawing = nullptr;
};

}  // namespace engine
