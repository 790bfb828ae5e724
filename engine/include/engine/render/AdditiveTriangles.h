// Textured triangles added onto a 32-bit frame with the very pixels SDL's software renderer
// gives them (its fixed-point edges and top-left rule, its nearest texel, its tint and its
// saturating additive blend), only faster: each row is walked as one span, texel positions
// step without a division, and the picture is tinted and premultiplied once, not per pixel.
// Additive draws commute, so the renderer may send these ahead of or after SDL's own.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Geometry.h"

struct SDL_Surface;
struct SDL_Vertex;

namespace engine {

class AdditiveTriangles {
  public:
    // A picture as the frame adds it: each texel tinted, times its alpha, in the frame's
    // channel layout with nothing in its alpha byte.
    struct Picture {
        std::uint64_t identity = 0;  // the SDL texture's picture serial
        Color4B tint;
        std::uint32_t frameFormat = 0;
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> texels;
        std::uint64_t lastUse = 0;  // the frame it was last drawn in, for whoever keeps it
    };

    // Whether a frame of this surface's format can be drawn into (four bytes a pixel, eight
    // bits a channel).
    static bool takesFrame(const SDL_Surface* frame);
    // `rgba` holds the picture's pixels as RGBA32.
    static void prepare(Picture& out, const SDL_Surface* rgba, Color4B tint,
                        const SDL_Surface* frame);
    // Adds the triangle (SDL's vertices: frame pixels, y down) inside `clip`. False, with
    // nothing drawn, for one SDL would not draw through its triangle path the same way
    // (texture corners outside the picture, numbers that would overflow SDL's own).
    static bool add(const Picture& picture, SDL_Surface* frame, const SDL_Vertex& v0,
                    const SDL_Vertex& v1, const SDL_Vertex& v2, int clipX0, int clipY0,
                    int clipX1, int clipY1);
};

}  // namespace engine
