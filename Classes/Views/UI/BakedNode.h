// A node that draws its content into a picture at the screen's own pixel scale when the
// content changes (or the screen's scale does) and shows that picture on every other frame:
// a panel of many small shapes then costs one textured quad per frame, and is as sharp as if
// it were drawn directly. The content is never drawn on its own; nodes added to this node
// itself (a button on top) are drawn as usual.
//
//   BakedNode* panel = BakedNode::create({300, 200});
//   panel->getContent()->addChild(shapes);
//   ... change the shapes ...
//   panel->invalidate();
#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

class BakedNode : public engine::Node {
  public:
    static BakedNode* create(const engine::Size& size);

    engine::Node* getContent() const { return content.get(); }
    // The content changed: the picture is drawn again before it is next shown.
    void invalidate();
    // Pictures drawn so far (at most one per change of the content or of the scale).
    int getBakeCount() const { return bakes; }

    void draw(engine::Renderer& renderer, const engine::AffineTransform& transform) override;

  protected:
    BakedNode() = default;

  private:
    void bake(engine::Renderer& renderer, float scale);

    engine::RefPtr<engine::Node> content;
    engine::RefPtr<engine::Texture> picture;
    float bakedScale = 0.f;
    bool stale = true;
    int bakes = 0;
};
