// The drawing interface that nodes talk to. Nodes never call SDL: they hand textured
// triangles, clip rectangles and render-target switches to a Renderer, which a backend
// (the SDL renderer, or a null one in headless tests) turns into pixels.
//
// Coordinates arriving here are already in target pixels: the director's root transform
// maps design units onto the frame, and every node multiplies its own transform onto it.
#pragma once

#include <cstdint>

#include "engine/core/Geometry.h"

namespace engine {

class Texture;

enum class BlendMode : uint8_t { Normal, Additive };

struct Vertex {
    Vec2 position;  // target pixels, y up (the backend flips to its own convention)
    Color4B color;  // tint and opacity, premultiplied by nothing
    Vec2 texCoord;  // 0..1 over the texture; (0, 0) is the picture's top-left pixel
};

class Renderer {
  public:
    virtual ~Renderer() = default;

    // One frame: clear, draw whatever the tree hands over, then present.
    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;

    // Triangles as index triples into `vertices`. A null texture draws flat colour.
    virtual void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                               const int* indices, int indexCount, BlendMode blend) = 0;

    // Clip rectangles nest: each push intersects with the one already active.
    virtual void pushClip(const Rect& pixelRect) = 0;
    virtual void popClip() = 0;

    // Sends everything queued so far to the target at once.
    virtual void flush() = 0;

    // Draws into `target` (a texture made with Texture::createRenderTarget) until the
    // matching popTarget. Clips pushed outside do not apply inside; pixels are y up with
    // the target's bottom-left corner at (0, 0). `clear` fills it with `clearColor` first.
    // Backends without render targets ignore both calls.
    virtual void pushTarget(Texture* /*target*/, bool /*clear*/, Color4B /*clearColor*/) {}
    virtual void popTarget() {}

    // Size in pixels of whatever is being drawn into now (the frame or a pushed target).
    virtual Size getTargetSize() const { return {}; }

    // A texture about to be destroyed tells the backend that uploaded it, so the backend
    // can free its copy. Backends that keep nothing ignore it.
    virtual void releaseTexture(const Texture&) {}

    // Frees whatever the backend keeps only to draw faster (pictures it scaled once, say);
    // it makes them again when they are next drawn. Called when memory runs low.
    virtual void dropCachedPictures() {}
};

// Draws nothing; the director uses it when no backend is attached (headless logic tests).
class NullRenderer final : public Renderer {
  public:
    void beginFrame() override {}
    void endFrame() override {}
    void drawTriangles(const Texture*, const Vertex*, int, const int*, int, BlendMode) override {}
    void pushClip(const Rect&) override {}
    void popClip() override {}
    void flush() override {}
};

}  // namespace engine
