// A nine-slice picture: the corners keep their size, the edges stretch along one axis and
// the centre along both, so one small picture frames a box of any size. The cap insets
// default to a third of the picture on each side.
//
//   auto* plate = Scale9Sprite::create("ui/BlackJack/points.png");
//   plate->setPreferredSize({label->getContentSize().width + 30, 60});
#pragma once

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

class Scale9Sprite : public Node {
  public:
    static Scale9Sprite* create();
    // An empty sprite (0 x 0, logged) when the picture is missing.
    static Scale9Sprite* create(const std::string& file);
    // `capInsets` is the stretchable centre in picture pixels from the top-left corner;
    // an empty rectangle means thirds.
    static Scale9Sprite* create(const std::string& file, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = {});

    bool init() override;

    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return frame.get(); }
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return capInsets; }
    // The picture's own size (before stretching).
    Size getOriginalSize() const { return frame ? frame->getOriginalSize() : Size(); }

    // The preferred size is the content size; both setters keep them equal.
    void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

  protected:
    Scale9Sprite() = default;

  private:
    RefPtr<SpriteFrame> frame;
    Rect capInsets;
};

}  // namespace engine
