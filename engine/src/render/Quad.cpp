/*
 * Turns rectangles in node space into transformed, tinted triangles, and holds small colour and
 * bounds helpers for drawing code. appendQuad writes into the caller's arrays, so several quads
 * can share one draw call; drawQuad is the case of a single quad sent at once.
 */
#include "engine/render/Quad.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

// The caller provides room for 4 vertices and 6 indices. The base is the position of out[0] in the
// whole vertex array: a third quad passes 8 and gets 8, 9, 11, 9, 10, 11.
void appendQuad(Vertex* out, int* indices, int base, const AffineTransform& transform,
                const Rect& local, const QuadUV& uv, Color4B color) {
    const float x0 = local.getMinX(), x1 = local.getMaxX();
    const float y0 = local.getMinY(), y1 = local.getMaxY();
    // Node y runs upwards and v downwards, so the lower corners take v1.
    out[0] = {transform.apply({x0, y0}), color, {uv.u0, uv.v1}};
    out[1] = {transform.apply({x1, y0}), color, {uv.u1, uv.v1}};
    out[2] = {transform.apply({x1, y1}), color, {uv.u1, uv.v0}};
    out[3] = {transform.apply({x0, y1}), color, {uv.u0, uv.v0}};
    // Split along the bottom-right to top-left diagonal: SDL's software renderer recognises
    // this pair as a rectangle and blits it (about 20 times faster than rasterising).
    const int order[6] = {0, 1, 3, 1, 2, 3};
    for (int i = 0; i < 6; ++i) indices[i] = base + order[i];
}

void drawQuad(Renderer& renderer, const Texture* texture, const AffineTransform& transform,
              const Rect& local, const QuadUV& uv, Color4B color, BlendMode blend) {
    Vertex vertices[4];
    int indices[6];
    appendQuad(vertices, indices, 0, transform, local, uv, color);
    renderer.drawTriangles(texture, vertices, 4, indices, 6, blend);
}

Color4B displayedColor4(const Node& node) {
    return Color4B(node.getDisplayedColor(), node.getDisplayedOpacity());
}

Color4B modulate(Color4B a, Color4B b) {
    // Adding 127 rounds to nearest: 200 by 200 gives 157 where plain division gives 156, and 255
    // leaves the other value unchanged.
    const auto mul = [](uint8_t p, uint8_t q) { return uint8_t((int(p) * int(q) + 127) / 255); };
    return {mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b), mul(a.a, b.a)};
}

Rect transformRect(const AffineTransform& transform, const Rect& local) {
    // A turn can make any corner the outermost, so all four are measured.
    const Vec2 corners[4] = {transform.apply({local.getMinX(), local.getMinY()}),
                             transform.apply({local.getMaxX(), local.getMinY()}),
                             transform.apply({local.getMaxX(), local.getMaxY()}),
                             transform.apply({local.getMinX(), local.getMaxY()})};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
