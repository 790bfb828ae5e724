// Building blocks for nodes that draw rectangles of a texture: a quad in node space is
// turned into four vertices in target pixels and two triangles.
#pragma once

#include "engine/core/Renderer.h"

namespace engine {

class Node;

// Texture coordinates of a quad: (u0, v0) at its top-left corner, (u1, v1) at its
// bottom-right. Swapping u0/u1 mirrors the picture horizontally.
struct QuadUV {
    float u0 = 0.f, v0 = 0.f, u1 = 1.f, v1 = 1.f;
};

// Writes four vertices at out[0..3] and six indices (offset by `base`) at indices[0..5].
void appendQuad(Vertex* out, int* indices, int base, const AffineTransform& transform,
                const Rect& local, const QuadUV& uv, Color4B color);

void drawQuad(Renderer& renderer, const Texture* texture, const AffineTransform& transform,
              const Rect& local, const QuadUV& uv, Color4B color, BlendMode blend);

// The node's displayed tint with its displayed opacity as alpha.
Color4B displayedColor4(const Node& node);

// Multiplies two colours channel by channel (255 is one).
Color4B modulate(Color4B a, Color4B b);

// The axis-aligned bounds, in target pixels, of a node-space rectangle.
Rect transformRect(const AffineTransform& transform, const Rect& local);

}  // namespace engine
