/*
 * Builds flat shapes as indexed triangles in node space and hands them to the renderer with soft
 * edges. A shape appends its corners as pairs, an opaque point with no push and a transparent one
 * with a push direction; draw() turns the push into a length once the transform is known. Letters
 * go to a separate pair of arrays as textured quads. The shape calls only append, so a redraw
 * starts with clear(). draw() submits shapes first and letters second, so a letter lies over the
 * shapes whatever the order of the calls.
 */
#include "Views/UI/ShapeNode.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Quad.h"
#include "engine/scene/Director.h"
#include "engine/text/FontCache.h"

using engine::Color4B;
using engine::Vec2;

namespace {

// Red, green and blue are kept, so only the alpha changes across a feather, not the hue.
Color4B transparent(Color4B colour) {
    colour.a = 0;
    return colour;
}

// A zero vector comes back as zero instead of dividing by zero, so a stroke whose two ends
// coincide collapses to a point with no area.
Vec2 normalised(Vec2 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 0.f ? Vec2(v.x / length, v.y / length) : Vec2();
}

// Outward normal of the edge a → b of a counter-clockwise outline.
Vec2 outwardNormal(Vec2 a, Vec2 b) {
    // The edge turned a quarter clockwise: the bottom side (0,0) → (4,0) gives (0,-4), normalised
    // to (0,-1). On a clockwise outline the result would point inwards, which is why triangle()
    // reorders its corners.
    return normalised(Vec2(b.y - a.y, a.x - b.x));
}

// Where the feather takes a corner between two edges: their normals' miter, kept short at
// sharp corners.
Vec2 miter(Vec2 n1, Vec2 n2) {
    const float cosine = n1.x * n2.x + n1.y * n2.y;
    // At a right angle the cosine is 0 and the scale 1, so (1,0) and (0,1) give (1,1), one pixel
    // out from both edges. Equal normals give the normal itself. The floor of 0.25 avoids dividing
    // by zero for opposite normals and holds the push of two unit normals to about 2.83 pixels.
    const float scale = 1.f / std::max(0.25f, 1.f + cosine);
    return Vec2((n1.x + n2.x) * scale, (n1.y + n2.y) * scale);
}

}  // namespace

// The node comes back autoreleased, so the caller must add it to a parent or retain it. A font
// that can't be loaded doesn't make this fail; the node then draws shapes only.
ShapeNode* ShapeNode::create(const std::string& letterFont) {
    auto* node = new ShapeNode();
    if (!node->initWithFont(letterFont)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool ShapeNode::initWithFont(const std::string& letterFont) {
    if (!Node::init()) return false;
    if (!letterFont.empty()) {
        font = engine::FontCache::getInstance()->getBitmapFont(letterFont);
        if (font && !font->pages.empty()) {
            // The height of 'B' is the measure letter() scales by. Without that glyph
            // capitalHeight stays 0 and letter() draws nothing.
            if (const engine::BMFontGlyph* b = font->data.findGlyph('B'))
                capitalHeight = static_cast<float>(b->height);
        } else {
            // A font without pages is dropped here because draw() takes pages[0] without checking
            // for it.
            font.reset();
        }
    }
    return true;
}

// The shape calls don't mark the frame themselves; only this does, which is one more reason to
// begin a redraw here.
void ShapeNode::clear() {
    points.clear();
    indices.clear();
    glyphPoints.clear();
    glyphIndices.clear();
    engine::Director::markFrameDirty();
}

// Returns the new point's index. Most callers ignore it and count from the size they noted
// beforehand, so the order of their addPoint() calls fixes the indices they use.
int ShapeNode::addPoint(Vec2 at, Vec2 push, Color4B colour) {
    points.push_back({at, push, colour});
    return static_cast<int>(points.size()) - 1;
}

void ShapeNode::addTriangle(int a, int b, int c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
}

// A radius of 4 gives 6 and is raised to 10, 12 gives 19, and 25 or more gives 40. The upper limit
// bounds the cost of a large circle: a ring never takes more than 160 points.
int ShapeNode::segmentsFor(float radius) {
    // Within half a pixel of the true circle even where the table is drawn twice its size.
    return std::clamp(static_cast<int>(radius * 1.6f), 10, 40);
}

// A convex outline: a fan over its corners and a feather strip around it.
void ShapeNode::triangle(Vec2 a, Vec2 b, Vec2 c, Color4B colour) {
    // Counter-clockwise whatever order the caller gave.
    const float turn = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    // `turn` is twice the signed area and negative for a clockwise order: (0,0), (0,1), (1,0)
    // gives -1. Swapping two corners reverses the order, so the normals below point outwards.
    if (turn < 0) std::swap(b, c);
    const Vec2 corners[3] = {a, b, c};
    const int first = static_cast<int>(points.size());
    for (int i = 0; i < 3; ++i) {
        const Vec2 before = outwardNormal(corners[(i + 2) % 3], corners[i]);
        const Vec2 after = outwardNormal(corners[i], corners[(i + 1) % 3]);
        addPoint(corners[i], {}, colour);
        addPoint(corners[i], miter(before, after), transparent(colour));
    }
    // Corner i has its solid point at first + 2i and its feather point right after it, so the fill
    // uses the even offsets and the loop below joins each edge to its feather.
    addTriangle(first, first + 2, first + 4);
    for (int i = 0; i < 3; ++i) {
        const int core = first + 2 * i, next = first + 2 * ((i + 1) % 3);
        addTriangle(core, next, next + 1);
        addTriangle(core, next + 1, core + 1);
    }
}

// The corners must run counter-clockwise around a convex shape, with pushes[i] belonging to
// corners[i]. Both halves of the fill use the same solid points along the diagonal, so no feather
// appears inside.
void ShapeNode::featheredQuad(const Vec2 (&corners)[4], const Vec2 (&pushes)[4], Color4B colour) {
    const int first = static_cast<int>(points.size());
    for (int i = 0; i < 4; ++i) {
        addPoint(corners[i], {}, colour);
        addPoint(corners[i], pushes[i], transparent(colour));
    }
    addTriangle(first, first + 2, first + 4);
    addTriangle(first, first + 4, first + 6);
    for (int i = 0; i < 4; ++i) {
        const int core = first + 2 * i, next = first + 2 * ((i + 1) % 4);
        addTriangle(core, next, next + 1);
        addTriangle(core, next + 1, core + 1);
    }
}

void ShapeNode::rect(const engine::Rect& area, Color4B colour) {
    const float x0 = area.origin.x, y0 = area.origin.y;
    const float x1 = x0 + area.size.width, y1 = y0 + area.size.height;
    const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    // These are the values miter() gives for right angles, written out: each side moves out by
    // exactly one pixel.
    const Vec2 pushes[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    featheredQuad(corners, pushes, colour);
}

void ShapeNode::stroke(Vec2 from, Vec2 to, float width, Color4B colour) {
    const Vec2 along = normalised(Vec2(to.x - from.x, to.y - from.y));
    // Half the width, to the left of the direction of travel. From (0,0) to (10,0) with width 4 it
    // is (0,2), and the corners a to d become (0,-2), (10,-2), (10,2), (0,2), counter-clockwise as
    // featheredQuad() needs.
    const Vec2 side(-along.y * width / 2, along.x * width / 2);
    const Vec2 a(from.x - side.x, from.y - side.y), b(to.x - side.x, to.y - side.y);
    const Vec2 c(to.x + side.x, to.y + side.y), d(from.x + side.x, from.y + side.y);
    // Two triangles sharing the diagonal would feather it; a quad does it with its own strip.
    const Vec2 corners[4] = {a, b, c, d};
    const Vec2 out(-side.x, -side.y), back(-along.x, -along.y);
    // `side` and `out` are half the stroke's width long, so they are normalised first: miter()
    // expects unit normals.
    const Vec2 pushes[4] = {miter(normalised(out), back), miter(normalised(out), along),
                            miter(normalised(side), along), miter(normalised(side), back)};
    featheredQuad(corners, pushes, colour);
}

// The side bars fit between the bottom and top ones, so a translucent colour isn't laid down twice
// over the corners. For an area 40 high and a width of 3 they start 3 up and are 34 high.
void ShapeNode::frame(const engine::Rect& area, float width, Color4B colour) {
    const float x = area.origin.x, y = area.origin.y;
    const float w = area.size.width, h = area.size.height;
    rect({x, y, w, width}, colour);
    rect({x, y + h - width, w, width}, colour);
    rect({x, y + width, width, h - 2 * width}, colour);
    rect({x + w - width, y + width, width, h - 2 * width}, colour);
}

void ShapeNode::band(Vec2 centre, float outer, float inner, Color4B colour) {
    const int segments = segmentsFor(outer);
    const bool filled = inner <= 0.f;
    // The hub is added before `base` is taken, so `base` is the first rim point for discs and
    // rings alike.
    const int hub = filled ? addPoint(centre, {}, colour) : -1;
    const int base = static_cast<int>(points.size());
    // Per segment: outer edge, its feather, then (rings) the inner edge and its feather.
    const int stride = filled ? 2 : 4;
    for (int i = 0; i < segments; ++i) {
        const float angle = 2.f * std::numbers::pi_v<float> * float(i) / float(segments);
        const Vec2 n(std::cos(angle), std::sin(angle));
        addPoint({centre.x + n.x * outer, centre.y + n.y * outer}, {}, colour);
        addPoint({centre.x + n.x * outer, centre.y + n.y * outer}, n, transparent(colour));
        if (!filled) {
            addPoint({centre.x + n.x * inner, centre.y + n.y * inner}, {}, colour);
            addPoint({centre.x + n.x * inner, centre.y + n.y * inner}, {-n.x, -n.y},
                     transparent(colour));
        }
    }
    for (int i = 0; i < segments; ++i) {
        // The modulo joins the last segment back to the first, closing the outline without a
        // duplicate point.
        const int at = base + stride * i, next = base + stride * ((i + 1) % segments);
        addTriangle(at, next, next + 1);
        addTriangle(at, next + 1, at + 1);
        if (filled) {
            addTriangle(hub, at, next);
        } else {
            // Offsets in a ring's segment: 0 outer edge, 1 its feather, 2 inner edge, 3 its
            // feather. The first two triangles fill the band, the last two fade towards the
            // centre.
            addTriangle(at + 2, next + 2, next);
            addTriangle(at + 2, next, at);
            addTriangle(at + 2, next + 3, next + 2);
            addTriangle(at + 2, at + 3, next + 3);
        }
    }
}

void ShapeNode::disc(Vec2 centre, float radius, Color4B colour) {
    if (radius > 0.f) band(centre, radius, 0.f, colour);
}

// A negative inner radius becomes 0, which band() treats as a filled disc.
void ShapeNode::ring(Vec2 centre, float outer, float inner, Color4B colour) {
    if (outer > 0.f) band(centre, outer, std::max(inner, 0.f), colour);
}

void ShapeNode::letter(char c, Vec2 centre, float height, Color4B colour) {
    if (!font || capitalHeight <= 0.f) return;
    const engine::BMFontGlyph* glyph = font->data.findGlyph(static_cast<unsigned char>(c));
    // All letters go out in one submission with the first page as texture, so a glyph on another
    // page can't be drawn. Glyphs without an area, such as a space, add nothing.
    if (!glyph || glyph->page != 0 || glyph->width <= 0 || glyph->height <= 0) return;
    // One scale for the whole font keeps glyphs in proportion: with a 'B' 40 high and a height of
    // 10, a glyph 44 high comes out 11 high.
    const float scale = height / capitalHeight;
    const float w = float(glyph->width) * scale, h = float(glyph->height) * scale;
    const float atlasW = float(font->data.scaleW), atlasH = float(font->data.scaleH);
    const engine::QuadUV uv{float(glyph->x) / atlasW, float(glyph->y) / atlasH,
                            float(glyph->x + glyph->width) / atlasW,
                            float(glyph->y + glyph->height) / atlasH};
    const std::size_t base = glyphPoints.size();
    // Both arrays grow before their data() pointers are taken, since growing may move the storage.
    glyphPoints.resize(base + 4);
    glyphIndices.resize(glyphIndices.size() + 6);
    engine::appendQuad(glyphPoints.data() + base, glyphIndices.data() + glyphIndices.size() - 6,
                       int(base), engine::AffineTransform::identity(),
                       {centre.x - w / 2, centre.y - h / 2, w, h}, uv, colour);
}

void ShapeNode::draw(engine::Renderer& renderer, const engine::AffineTransform& transform) {
    // The tint is applied here and not stored, so fading or recolouring the node needs no new
    // geometry.
    const Color4B tint = engine::displayedColor4(*this);
    if (!points.empty()) {
        // The feather is one target pixel whatever the scale: its length in node units.
        const float scale =
            std::sqrt(std::fabs(transform.a * transform.d - transform.b * transform.c));
        // An even scale of 2 has a determinant of 4, so `scale` is 2 and a push of 1 becomes half
        // a node unit. A node scaled to nothing gets no feather instead of a division by zero.
        const float pixel = scale > 0.f ? 1.f / scale : 0.f;
        scratch.resize(points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Point& p = points[i];
            scratch[i].position =
                transform.apply({p.position.x + p.push.x * pixel, p.position.y + p.push.y * pixel});
            scratch[i].color = engine::modulate(p.colour, tint);
            scratch[i].texCoord = {};
        }
        renderer.drawTriangles(nullptr, scratch.data(), int(scratch.size()), indices.data(),
                               int(indices.size()), engine::BlendMode::Normal);
    }
    if (!glyphPoints.empty() && font) {
        // The buffer that carried the shapes is filled again, so drawTriangles() must be done with
        // its vertices by the time it returns.
        scratch.resize(glyphPoints.size());
        for (std::size_t i = 0; i < glyphPoints.size(); ++i) {
            scratch[i] = glyphPoints[i];
            scratch[i].position = transform.apply(glyphPoints[i].position);
            scratch[i].color = engine::modulate(glyphPoints[i].color, tint);
        }
        renderer.drawTriangles(font->pages[0].get(), scratch.data(), int(scratch.size()),
                               glyphIndices.data(), int(glyphIndices.size()),
                               engine::BlendMode::Normal);
    }
}
