#include "Views/Cards/CardPeel.h"

#include <algorithm>

#include "engine/render/Sprite.h"

using engine::Rect;
using engine::Vec2;

namespace {

const char* const CARD_BACK = "ui/Cards/card.png";
// The curl grows with the lift, up to this share of it, and its shadow up to this length.
constexpr float CURL_SHARE = 0.3f;
constexpr float SHADOW_LENGTH = 14.f;
constexpr uint8_t SHADOW_OPACITY = 200;

// Inward direction from each edge.
Vec2 inward(CardPeel::Edge edge) {
    switch (edge) {
        case CardPeel::Edge::Bottom:
            return {0.f, 1.f};
        case CardPeel::Edge::Top:
            return {0.f, -1.f};
        case CardPeel::Edge::Left:
            return {1.f, 0.f};
        case CardPeel::Edge::Right:
            break;
    }
    return {-1.f, 0.f};
}

// The band of the card between `from` and `to` points in from `edge`, in the card's space.
Rect band(CardPeel::Edge edge, const engine::Size& card, float from, float to) {
    const float length = to - from;
    switch (edge) {
        case CardPeel::Edge::Bottom:
            return Rect(0.f, from, card.width, length);
        case CardPeel::Edge::Top:
            return Rect(0.f, card.height - to, card.width, length);
        case CardPeel::Edge::Left:
            return Rect(from, 0.f, length, card.height);
        case CardPeel::Edge::Right:
            break;
    }
    return Rect(card.width - to, 0.f, length, card.height);
}

// Shows `area` of the card's picture on `sprite`, in place (texture rows run top down).
void showArea(engine::Sprite* sprite, const engine::Size& card, const Rect& area) {
    sprite->setVisible(area.size.width > 0.5f && area.size.height > 0.5f);
    if (!sprite->isVisible()) return;
    sprite->setTextureRect(Rect(area.origin.x, card.height - area.origin.y - area.size.height,
                                area.size.width, area.size.height));
    sprite->setPosition(area.origin);
}

}  // namespace

CardPeel* CardPeel::create(const std::string& facePicture, const engine::Size& cardSize) {
    auto* peel = new CardPeel();
    if (!peel->init(facePicture, cardSize)) {
        delete peel;
        return nullptr;
    }
    peel->autorelease();
    return peel;
}

bool CardPeel::init(const std::string& facePicture, const engine::Size& cardSize) {
    if (!Node::init()) return false;
    card = cardSize;
    setContentSize(card);
    face = engine::Sprite::create(facePicture);
    curl = engine::Sprite::create(CARD_BACK);
    curlShade = engine::Sprite::create("ui/Baccarat/peel_curl.png");
    shadow = engine::Sprite::create("ui/Baccarat/peel_shadow.png");
    face->setAnchorPoint(Vec2(0.f, 0.f));
    curl->setAnchorPoint(Vec2(0.f, 0.f));
    curlShade->setAnchorPoint(Vec2(0.f, 0.5f));
    shadow->setAnchorPoint(Vec2(0.f, 0.5f));
    shadow->setOpacity(SHADOW_OPACITY);
    addChild(face, 0);
    addChild(shadow, 1);
    addChild(curl, 2);
    addChild(curlShade, 3);
    setPeel(Edge::Bottom, 0.f);
    return true;
}

float CardPeel::lengthFrom(Edge from) const {
    return from == Edge::Bottom || from == Edge::Top ? card.height : card.width;
}

void CardPeel::layStrip(engine::Sprite* strip, const Vec2& at, const Vec2& direction,
                        float length) const {
    const engine::Size picture = strip->getContentSize();
    strip->setVisible(length > 0.5f && picture.width > 0 && picture.height > 0);
    if (!strip->isVisible()) return;
    // Rotation is clockwise: -90 turns the picture's +x to +y.
    const float degrees = direction.x > 0.5f    ? 0.f
                          : direction.x < -0.5f ? 180.f
                          : direction.y > 0.f   ? -90.f
                                                : 90.f;
    const float across = direction.x != 0.f ? card.height : card.width;
    strip->setRotation(degrees);
    strip->setScale(length / picture.width, across / picture.height);
    strip->setPosition(at);
}

void CardPeel::setPeel(Edge from, float lifted) {
    edge = from;
    const float length = lengthFrom(edge);
    depth = std::clamp(lifted, 0.f, length);
    const float curlLength = std::min(CURL_SHARE * depth, length - depth);
    const Vec2 in = inward(edge);

    showArea(face, card, band(edge, card, 0.f, depth));
    // The rolled back, mirrored across the fold like a sheet turned over on itself.
    showArea(curl, card, band(edge, card, depth, depth + curlLength));
    curl->setFlippedX(in.x != 0.f);
    curl->setFlippedY(in.y != 0.f);

    // The fold line's middle, where the curl starts and its shadow falls back from.
    const Rect revealed = band(edge, card, 0.f, depth);
    Vec2 fold(card.width / 2, card.height / 2);
    if (in.x > 0) fold.x = revealed.getMaxX();
    if (in.x < 0) fold.x = revealed.getMinX();
    if (in.y > 0) fold.y = revealed.getMaxY();
    if (in.y < 0) fold.y = revealed.getMinY();
    layStrip(curlShade, fold, in, curlLength);
    layStrip(shadow, fold, Vec2(-in.x, -in.y), std::min(SHADOW_LENGTH, depth));
}
