/*
 * Lays out and draws a partly peeled card in one of two ways, from a straight edge or from a
 * corner. An edge peel crops and stretches four sprites, while a corner peel cuts the card's
 * rectangle along a slanted fold and draws the pieces as PeelPolygon nodes. setPeel and
 * setCornerPeel each clear away the other way's pieces, then store the clamped depth that
 * getFraction, getRevealedArea and getFoldLine work from. All geometry is in card space, with the
 * origin at the bottom left and y pointing up.
 */
#include "Views/Cards/CardPeel.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/RefPtr.h"
#include "engine/render/Quad.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"

using engine::Rect;
using engine::Vec2;

namespace {

const char* const CARD_BACK = "ui/Cards/card.png";
// The curl grows with the lift, up to this share of it, and its shadow up to this length.
constexpr float CURL_SHARE = 0.3f;
constexpr float SHADOW_LENGTH = 14.f;
// Used as it is for the edge peel's shadow sprite; the corner peel's shadow starts from 0.6 of it.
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
    // Depths count inwards from the lifted edge, so for Top and Right the band is measured back
    // from the far side: on a card 200 high, 0 to 50 from the top gives y from 150 to 200.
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
    // A sliver of half a point or less is hidden and keeps its former crop.
    sprite->setVisible(area.size.width > 0.5f && area.size.height > 0.5f);
    if (!sprite->isVisible()) return;
    // Card space counts y upwards and the texture counts it downwards: on a card 200 high, the
    // band from y 0 to 50 is read from row 150. The picture has to be as large as the card for the
    // crop to line up.
    sprite->setTextureRect(Rect(area.origin.x, card.height - area.origin.y - area.size.height,
                                area.size.width, area.size.height));
    sprite->setPosition(area.origin);
}

float dot(const Vec2& a, const Vec2& b) {
    return a.x * b.x + a.y * b.y;
}

// The card's rectangle cut by a half-plane: the piece where keep(p) >= 0 (keep is affine).
template <typename Keep>
std::vector<Vec2> clipped(const std::vector<Vec2>& polygon, Keep keep) {
    // Walks round the outline, keeping the corners inside and adding a point wherever a side
    // crosses the line. A corner exactly on the line counts as inside and may appear twice in the
    // result. An outline wholly outside gives an empty list.
    std::vector<Vec2> out;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2& a = polygon[i];
        const Vec2& b = polygon[(i + 1) % polygon.size()];
        const float ka = keep(a), kb = keep(b);
        if (ka >= 0) out.push_back(a);
        // keep is affine, so the crossing lies in proportion to the two values: with 3 at a and -1
        // at b it is three quarters of the way to b. The divisor cannot be zero, as one value is
        // negative and the other is not.
        if ((ka >= 0) != (kb >= 0)) out.push_back(a + (b - a) * (ka / (ka - kb)));
    }
    return out;
}

float areaOf(const std::vector<Vec2>& polygon) {
    // The shoelace sum gives twice the signed area, and dropping the sign makes the winding
    // irrelevant. A 2 by 3 rectangle sums to 12, which gives 6.
    float twice = 0.f;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2& a = polygon[i];
        const Vec2& b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
}

}  // namespace

// A convex piece of the card: a picture mapped over the card's rectangle (mirrored across the
// fold for the rolled back) or flat colour, with a colour at each corner.
class PeelPolygon : public engine::Node {
  public:
    static PeelPolygon* create(const std::string& picture, const engine::Size& card) {
        auto* polygon = new PeelPolygon();
        polygon->card = card;
        // An empty picture name skips the frame and leaves the piece in flat colour, while a named
        // picture that yields no frame makes the whole creation fail.
        if (!polygon->init() ||
            (!picture.empty() && !(polygon->frame = engine::SpriteFrame::create(picture)))) {
            delete polygon;
            return nullptr;
        }
        polygon->autorelease();
        return polygon;
    }

    // Points in card space; the picture is read at each point's mirror image across the line
    // through `foldAt` square to `foldNormal` when `mirror` is set.
    void set(std::vector<Vec2> corners, std::vector<engine::Color4B> tints,
             std::optional<std::pair<Vec2, Vec2>> mirror = std::nullopt) {
        // Both lists must have the same length, since draw reads a colour for each point. Fewer
        // than three points hide the piece, which is how showEdgePieces clears it.
        points = std::move(corners);
        colours = std::move(tints);
        fold = mirror;
        setVisible(points.size() >= 3);
        markFrameChanged();
    }

    void draw(engine::Renderer& renderer, const engine::AffineTransform& transform) override {
        if (points.size() < 3) return;
        const engine::Texture* texture = frame ? frame->getTexture() : nullptr;
        engine::Rect r;
        float w = 1.f, h = 1.f;
        if (texture) {
            r = frame->getRect();
            w = float(texture->getPixelsWide());
            h = float(texture->getPixelsHigh());
        }
        // The node's own displayed colour is combined with each corner's tint, so fading or
        // tinting the node affects the whole piece.
        const engine::Color4B tint = engine::displayedColor4(*this);
        vertices.clear();
        indices.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            Vec2 source = points[i];
            if (fold) {
                // Signed distance beyond the fold, which needs foldNormal to have length 1. With a
                // fold 40 points along +x, a point at 50 is 10 past it and reads the picture at
                // 30, the spot that would lie there after folding over.
                const float past = dot(source - fold->first, fold->second);
                source = source - fold->second * (2 * past);
            }
            // Scales the card-space point into the frame's rectangle and then into the 0 to 1
            // range of the whole texture. The height is inverted because v grows downwards, so y 0
            // reads the frame's bottom row.
            const Vec2 uv(
                texture ? (r.getMinX() + source.x / card.width * r.size.width) / w : 0.f,
                texture ? (r.getMinY() + (1 - source.y / card.height) * r.size.height) / h : 0.f);
            vertices.push_back(
                {transform.apply(points[i]), engine::modulate(colours[i], tint), uv});
        }
        // A fan from the first corner, which fills the outline correctly because it is convex:
        // four corners give the triangles 0 1 2 and 0 2 3.
        for (std::size_t i = 1; i + 1 < points.size(); ++i)
            indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
        renderer.drawTriangles(texture, vertices.data(), static_cast<int>(vertices.size()),
                               indices.data(), static_cast<int>(indices.size()),
                               engine::BlendMode::Normal);
    }

  private:
    engine::Size card;
    engine::RefPtr<engine::SpriteFrame> frame;
    std::vector<Vec2> points;
    std::vector<engine::Color4B> colours;
    std::optional<std::pair<Vec2, Vec2>> fold;
    // Rebuilt by each draw and kept as members so that clearing them retains the memory for the
    // next frame.
    std::vector<engine::Vertex> vertices;
    std::vector<int> indices;
};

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
    // showArea positions these two by the lower left corner of their crop, so their anchor has to
    // be there. The strips below are anchored at the middle of their left side instead, which
    // layStrip places on the fold and turns about.
    face->setAnchorPoint(Vec2(0.f, 0.f));
    curl->setAnchorPoint(Vec2(0.f, 0.f));
    curlShade->setAnchorPoint(Vec2(0.f, 0.5f));
    shadow->setAnchorPoint(Vec2(0.f, 0.5f));
    shadow->setOpacity(SHADOW_OPACITY);
    addChild(face, 0);
    addChild(shadow, 1);
    addChild(curl, 2);
    addChild(curlShade, 3);
    cornerFace = PeelPolygon::create(facePicture, card);
    cornerShadow = PeelPolygon::create("", card);
    cornerCurl = PeelPolygon::create(CARD_BACK, card);
    // Returning false makes create delete the node, so the pieces are checked before anything uses
    // them.
    if (!cornerFace || !cornerShadow || !cornerCurl) return false;
    addChild(cornerFace, 0);
    addChild(cornerShadow, 1);
    addChild(cornerCurl, 2);
    // Starts from a closed layout: at zero depth each edge sprite is hidden and the corner pieces
    // are emptied, so the new peel shows nothing.
    setPeel(Edge::Bottom, 0.f);
    return true;
}

float CardPeel::lengthFrom(Edge from) const {
    return from == Edge::Bottom || from == Edge::Top ? card.height : card.width;
}

void CardPeel::layStrip(engine::Sprite* strip, const Vec2& at, const Vec2& along,
                        float length) const {
    // The picture's size is checked before it is used as a divisor below.
    const engine::Size picture = strip->getContentSize();
    strip->setVisible(length > 0.5f && picture.width > 0 && picture.height > 0);
    if (!strip->isVisible()) return;
    // Rotation is clockwise: -90 turns the picture's +x to +y.
    const float degrees = along.x > 0.5f    ? 0.f
                          : along.x < -0.5f ? 180.f
                          : along.y > 0.f   ? -90.f
                                            : 90.f;
    // The strip spans the card at right angles to its run: the full height for a sideways peel,
    // the full width for an upright one.
    const float across = along.x != 0.f ? card.height : card.width;
    strip->setRotation(degrees);
    // Scaling is along the picture's own axes, before the turn. A 20 by 100 picture laid for 10
    // points across a card 150 wide is scaled by 0.5 and 1.5.
    strip->setScale(length / picture.width, across / picture.height);
    strip->setPosition(at);
}

// Clears the pieces of the peel not in use. Passing true only empties the corner polygons; the
// edge sprites become visible later, when showArea and layStrip find something to show.
void CardPeel::showEdgePieces(bool shown) {
    for (engine::Node* piece :
         {static_cast<engine::Node*>(face), static_cast<engine::Node*>(curl),
          static_cast<engine::Node*>(curlShade), static_cast<engine::Node*>(shadow)})
        if (!shown) piece->setVisible(false);
    for (PeelPolygon* piece : {cornerFace, cornerCurl, cornerShadow})
        if (shown) piece->set({}, {});
}

void CardPeel::setPeel(Edge from, float lifted) {
    cornerPeel = false;
    showEdgePieces(true);
    edge = from;
    const float length = lengthFrom(edge);
    depth = std::clamp(lifted, 0.f, length);
    // The curl shrinks again near the far side so that it never leaves the card: at a length of
    // 200, depth 100 gives 30 points, depth 180 gives 20 and depth 200 gives none.
    const float curlLength = std::min(CURL_SHARE * depth, length - depth);
    const Vec2 in = inward(edge);

    showArea(face, card, band(edge, card, 0.f, depth));
    // The rolled back, mirrored across the fold like a sheet turned over on itself.
    showArea(curl, card, band(edge, card, depth, depth + curlLength));
    // Both flips are set on each call, because the previous peel may have come from an edge of the
    // other direction and left its flip behind.
    curl->setFlippedX(in.x != 0.f);
    curl->setFlippedY(in.y != 0.f);

    // The fold line's middle, where the curl starts and its shadow falls back from.
    const Rect revealed = band(edge, card, 0.f, depth);
    // One component of the inward direction is zero, so one coordinate stays at the card's centre
    // and the other moves to the fold.
    Vec2 fold(card.width / 2, card.height / 2);
    if (in.x > 0) fold.x = revealed.getMaxX();
    if (in.x < 0) fold.x = revealed.getMinX();
    if (in.y > 0) fold.y = revealed.getMaxY();
    if (in.y < 0) fold.y = revealed.getMinY();
    layStrip(curlShade, fold, in, curlLength);
    // The shadow runs back towards the lifted edge and is cut to the depth, so a 6 point lift
    // casts 6 points of shadow, not 14.
    layStrip(shadow, fold, Vec2(-in.x, -in.y), std::min(SHADOW_LENGTH, depth));
}

Vec2 CardPeel::cornerPoint(Corner at) const {
    switch (at) {
        case Corner::BottomLeft:
            return {0.f, 0.f};
        case Corner::BottomRight:
            return {card.width, 0.f};
        case Corner::TopLeft:
            return {0.f, card.height};
        case Corner::TopRight:
            break;
    }
    return {card.width, card.height};
}

std::vector<Vec2> CardPeel::cornerBand(float lo, float hi) const {
    // Distance is measured from the stored corner along the stored direction, so both must be set
    // before this is called. The rectangle is cut once at each limit, and the result can be empty.
    const Vec2 from = cornerPoint(corner);
    std::vector<Vec2> area = {
        {0.f, 0.f}, {card.width, 0.f}, {card.width, card.height}, {0.f, card.height}};
    area = clipped(area, [&](const Vec2& p) { return dot(p - from, direction) - lo; });
    return clipped(area, [&](const Vec2& p) { return hi - dot(p - from, direction); });
}

void CardPeel::setCornerPeel(Corner from, const Vec2& towards, float lifted) {
    cornerPeel = true;
    corner = from;
    showEdgePieces(false);
    // Into the card from the corner: a drag outwards lifts nothing more than along the edge,
    // and none at all lifts diagonally.
    const Vec2 inwards(from == Corner::BottomLeft || from == Corner::TopLeft ? 1.f : -1.f,
                       from == Corner::BottomLeft || from == Corner::BottomRight ? 1.f : -1.f);
    // Mirrors the drag so that positive means into the card, then drops any outward part. From the
    // top right corner a drag of (-30, 10) becomes (30, 0), which ends as the direction (-1, 0).
    Vec2 d(std::max(0.f, towards.x * inwards.x), std::max(0.f, towards.y * inwards.y));
    if (d.length() < 1e-4f) d = Vec2(1.f, 1.f);
    d = d * (1.f / d.length());
    // The caller may pass this peel's own direction by reference, as HandView::releasePeel does,
    // so `towards` must not be read after this assignment.
    direction = Vec2(d.x * inwards.x, d.y * inwards.y);
    // Wholly lifted once the fold passes the far corner.
    const Vec2 far(card.width, card.height);
    // The far corner's distance along the direction: a 100 by 150 card lifted along (0.6, 0.8)
    // gives 60 + 120 = 180 points.
    const float length = std::abs(far.x * direction.x) + std::abs(far.y * direction.y);
    depth = std::clamp(lifted, 0.f, length);
    const float curlLength = std::min(CURL_SHARE * depth, length - depth);

    const engine::Color4B white(255, 255, 255, 255);
    // No point of the card lies at a negative distance from the corner, so a lower limit of -1
    // cuts nothing off and keeps rounding from trimming the corner itself.
    const std::vector<Vec2> shown = cornerBand(-1.f, depth);
    cornerFace->set(shown, std::vector<engine::Color4B>(shown.size(), white));
    // The rolled back, the picture mirrored across the fold, darker towards its crease.
    const Vec2 foldAt = cornerPoint(corner) + direction * depth;
    const std::vector<Vec2> rolled = cornerBand(depth, depth + curlLength);
    std::vector<engine::Color4B> shade;
    for (const Vec2& p : rolled) {
        const float past = curlLength > 0 ? dot(p - foldAt, direction) / curlLength : 0.f;
        // The grey runs from 150 at the fold to 255 at the curl's outer edge, with 202 halfway.
        const auto grey = static_cast<uint8_t>(150.f + 105.f * std::clamp(past, 0.f, 1.f));
        shade.emplace_back(grey, grey, grey, 255);
    }
    cornerCurl->set(rolled, shade, std::make_pair(foldAt, direction));
    // The curl's shadow on the face, fading back from the fold.
    const float fall = std::min(SHADOW_LENGTH, depth);
    const std::vector<Vec2> dark = cornerBand(depth - fall, depth);
    std::vector<engine::Color4B> fade;
    for (const Vec2& p : dark) {
        // 0 on the fold and 1 where the shadow ends. With no depth there is no shadow length to
        // divide by, and 1 makes it fully transparent.
        const float toFold =
            fall > 0 ? (depth - dot(p - cornerPoint(corner), direction)) / fall : 1.f;
        // The opacity is 120 at the fold, 60 halfway back and 0 at the end.
        const float alpha = SHADOW_OPACITY * 0.6f * (1.f - std::clamp(toFold, 0.f, 1.f));
        fade.emplace_back(0, 0, 0, static_cast<uint8_t>(alpha));
    }
    cornerShadow->set(dark, fade);
}

float CardPeel::getFraction() const {
    // For an edge peel the share of the length is also the share of the area. A corner peel needs
    // the real area: a triangle with legs of 60 on a 100 by 150 card is 1800 of 15000, or 0.12.
    if (!cornerPeel) return depth / lengthFrom(edge);
    return areaOf(getRevealedArea()) / (card.width * card.height);
}

std::vector<Vec2> CardPeel::getRevealedArea() const {
    // At zero depth the cut would still return points lying at distance zero, so that case is
    // answered with an empty outline here.
    if (cornerPeel) return depth > 0 ? cornerBand(-1.f, depth) : std::vector<Vec2>();
    if (depth <= 0) return {};
    const Rect shown = band(edge, card, 0.f, depth);
    return {{shown.getMinX(), shown.getMinY()},
            {shown.getMaxX(), shown.getMinY()},
            {shown.getMaxX(), shown.getMaxY()},
            {shown.getMinX(), shown.getMaxY()}};
}

std::pair<Vec2, Vec2> CardPeel::getFoldLine() const {
    if (!cornerPeel) {
        const Rect shown = band(edge, card, 0.f, depth);
        switch (edge) {
            case Edge::Bottom:
                return {{0.f, shown.getMaxY()}, {card.width, shown.getMaxY()}};
            case Edge::Top:
                return {{0.f, shown.getMinY()}, {card.width, shown.getMinY()}};
            case Edge::Left:
                return {{shown.getMaxX(), 0.f}, {shown.getMaxX(), card.height}};
            case Edge::Right:
                break;
        }
        return {{shown.getMinX(), 0.f}, {shown.getMinX(), card.height}};
    }
    // The points of the revealed area on the fold.
    const Vec2 from = cornerPoint(corner);
    std::vector<Vec2> on;
    // The ends were computed by interpolation, so they are matched to the fold with a small
    // tolerance rather than exactly.
    for (const Vec2& p : getRevealedArea())
        if (std::abs(dot(p - from, direction) - depth) < 0.01f) on.push_back(p);
    // Fewer than two matches, as at zero depth, give a line of no length at the corner.
    if (on.size() < 2) return {from, from};
    return {on.front(), on.back()};
}
