// What a face-down card looks like while the player peels it: from the lifted edge up to
// the finger the face shows, the back rolls up in a shaded curl just beyond it, and the
// curl casts a soft shadow on the face. A child of the card's sprite, drawn over its back.
//
//   CardPeel* peel = CardPeel::create("ui/Cards/7H.png", cardSprite->getContentSize());
//   cardSprite->addChild(peel, 1);
//   peel->setPeel(CardPeel::Edge::Bottom, 50.f);   // 50 points lifted from the bottom edge
#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

class CardPeel : public engine::Node {
  public:
    enum class Edge { Bottom, Top, Left, Right };

    static CardPeel* create(const std::string& facePicture, const engine::Size& cardSize);
    bool init(const std::string& facePicture, const engine::Size& cardSize);

    // Lays the peel out for `depth` points lifted from `edge` (clamped to the card).
    void setPeel(Edge edge, float depth);
    Edge getEdge() const { return edge; }
    float getDepth() const { return depth; }
    // The card's extent across `edge`: the depth at which the card is wholly lifted.
    float lengthFrom(Edge from) const;
    // The revealed share of the card, 0 to 1.
    float getFraction() const { return depth / lengthFrom(edge); }

  protected:
    CardPeel() = default;

  private:
    using Node::init;
    // Lays a strip picture (dark end at its left) from `at` along `direction` for `length`.
    void layStrip(engine::Sprite* strip, const engine::Vec2& at, const engine::Vec2& direction,
                  float length) const;

    engine::Size card;
    Edge edge = Edge::Bottom;
    float depth = 0.f;
    // Children; the pointers do not own.
    engine::Sprite* face = nullptr;
    engine::Sprite* curl = nullptr;
    engine::Sprite* curlShade = nullptr;
    engine::Sprite* shadow = nullptr;
};
