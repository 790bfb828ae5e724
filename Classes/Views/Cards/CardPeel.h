// What a face-down card looks like while the player peels it: from the lifted edge up to
// the finger the face shows, the back rolls up in a shaded curl just beyond it, and the
// curl casts a soft shadow on the face. A corner lifts along the finger's drag instead, its
// fold line square to the drag, so the corner's index shows first. A child of the card's
// sprite, drawn over its back.
//
//   CardPeel* peel = CardPeel::create("ui/Cards/7H.png", cardSprite->getContentSize());
//   cardSprite->addChild(peel, 1);
//   peel->setPeel(CardPeel::Edge::Bottom, 50.f);   // 50 points lifted from the bottom edge
//   peel->setCornerPeel(CardPeel::Corner::BottomLeft, {1.f, 1.f}, 40.f);   // diagonally
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

class PeelPolygon;

class CardPeel : public engine::Node {
  public:
    enum class Edge { Bottom, Top, Left, Right };
    enum class Corner { BottomLeft, BottomRight, TopLeft, TopRight };

    static CardPeel* create(const std::string& facePicture, const engine::Size& cardSize);
    bool init(const std::string& facePicture, const engine::Size& cardSize);

    // Lays the peel out for `depth` points lifted from `edge` (clamped to the card).
    void setPeel(Edge edge, float depth);
    Edge getEdge() const { return edge; }
    float getDepth() const { return depth; }
    // The card's extent across `edge`: the depth at which the card is wholly lifted.
    float lengthFrom(Edge from) const;
    // Lifts `from` along `direction` (card space; turned to point into the card) for `lifted`
    // points, clamped to the card: the fold line is square to the direction.
    void setCornerPeel(Corner from, const engine::Vec2& direction, float lifted);
    bool isCornerPeel() const { return cornerPeel; }
    Corner getCorner() const { return corner; }
    const engine::Vec2& getDirection() const { return direction; }
    // The corner's place on the card (card space).
    engine::Vec2 cornerPoint(Corner at) const;

    // The revealed share of the card's area, 0 to 1.
    float getFraction() const;
    // The face that shows, as a convex polygon in card space (empty when nothing does).
    std::vector<engine::Vec2> getRevealedArea() const;
    // The fold line's ends on the card's edges (card space).
    std::pair<engine::Vec2, engine::Vec2> getFoldLine() const;

  protected:
    CardPeel() = default;

  private:
    using Node::init;
    // Lays a strip picture (dark end at its left) from `at` along `along` for `length`.
    void layStrip(engine::Sprite* strip, const engine::Vec2& at, const engine::Vec2& along,
                  float length) const;

    // The card clipped to lo <= (p - corner) . direction <= hi.
    std::vector<engine::Vec2> cornerBand(float lo, float hi) const;
    void showEdgePieces(bool shown);

    engine::Size card;
    Edge edge = Edge::Bottom;
    float depth = 0.f;
    bool cornerPeel = false;
    Corner corner = Corner::BottomLeft;
    engine::Vec2 direction{0.f, 1.f};  // unit, into the card
    // The corner peel's pieces: the face, the rolled back and its shadow on the face.
    PeelPolygon* cornerFace = nullptr;
    PeelPolygon* cornerCurl = nullptr;
    PeelPolygon* cornerShadow = nullptr;
    // Children; the pointers do not own.
    engine::Sprite* face = nullptr;
    engine::Sprite* curl = nullptr;
    engine::Sprite* curlShade = nullptr;
    engine::Sprite* shadow = nullptr;
};
