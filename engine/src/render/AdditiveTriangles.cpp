#include "engine/render/AdditiveTriangles.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__ARM_NEON)
#include <arm_neon.h>
#endif

namespace engine {

namespace {

// SDL keeps triangle corners in fixed point with one bit of fraction: pixel centres are odd.
constexpr int FIXED_BITS = 1;

struct Point {
    int x, y;
};

// In 64 bits, so a triangle too large for SDL's ints is refused below rather than wrapped.
std::int64_t cross(const Point& a, const Point& b, int cx, int cy) {
    return std::int64_t(b.x - a.x) * (cy - a.y) - std::int64_t(b.y - a.y) * (cx - a.x);
}

// Whether the edge a -> b owns the pixels on it (the top-left rule, as SDL writes it).
bool ownsEdge(const Point& a, const Point& b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if (a % b != 0 && ((a < 0) != (b < 0))) --q;
    return q;
}

// The columns x (0 and up) where row + x * step >= least, as [from, to]; from > to when none.
void columnsWhere(std::int64_t row, std::int64_t step, std::int64_t least, std::int64_t& from,
                  std::int64_t& to) {
    if (step == 0) {
        if (row < least) to = -1;
        return;
    }
    if (step > 0) {
        from = std::max(from, -floorDiv(row - least, step));  // ceil((least - row) / step)
    } else {
        to = std::min(to, floorDiv(row - least, -step));
    }
}

// Four bytes added each with saturation at 255.
std::uint32_t addSaturated(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t low = (a & 0x7F7F7F7Fu) + (b & 0x7F7F7F7Fu);
    const std::uint32_t sum = low ^ ((a ^ b) & 0x80808080u);
    const std::uint32_t carry = ((a & b) | ((a | b) & ~sum)) & 0x80808080u;
    return sum | ((carry >> 7) * 0xFFu);
}

// A texel coordinate along a row: floor(numerator / area), stepped without dividing.
struct Stepper {
    std::int64_t quotient, remainder, stepQuotient, stepRemainder;
    Stepper(std::int64_t numerator, std::int64_t step, std::int64_t area)
        : quotient(floorDiv(numerator, area)),
          remainder(numerator - quotient * area),
          stepQuotient(floorDiv(step, area)),
          stepRemainder(step - stepQuotient * area) {}
};

// One row's span: texel after texel along the steppers, each added onto its pixel. The
// texel's index steps as a whole; a remainder wrapping past the area adds one more column
// or row. Every number here fits 32 bits (areas stay under 2^30, see add).
void addSpan(std::uint32_t* out, int count, const std::uint32_t* texels, int width,
             const Stepper& u, const Stepper& v, std::int64_t area64) {
    const std::int32_t area = std::int32_t(area64);
    std::int32_t index = std::int32_t(v.quotient * width + u.quotient);
    std::int32_t ru = std::int32_t(u.remainder), rv = std::int32_t(v.remainder);
    const std::int32_t du = std::int32_t(u.stepRemainder), dv = std::int32_t(v.stepRemainder);
    const std::int32_t step = std::int32_t(v.stepQuotient * width + u.stepQuotient);
    auto advance = [&]() {
        index += step;
        ru += du;
        const std::int32_t wrapU = -std::int32_t(ru >= area);
        ru -= area & wrapU;
        index -= wrapU;
        rv += dv;
        const std::int32_t wrapV = -std::int32_t(rv >= area);
        rv -= area & wrapV;
        index += width & wrapV;
    };
    int x = 0;
#if defined(__SSE2__)
    // Four pixels side by side, each lane stepping four pixels at a time.
    if (count >= 8) {
        alignas(16) std::int32_t laneIndex[4], laneU[4], laneV[4];
        for (int j = 0; j < 4; ++j) {
            laneIndex[j] = index;
            laneU[j] = ru;
            laneV[j] = rv;
            advance();
        }
        auto fourSteps = [area64](const Stepper& s, std::int64_t& remainder) {
            const std::int64_t whole = 4 * (s.stepQuotient * area64 + s.stepRemainder);
            const std::int64_t quotient = floorDiv(whole, area64);
            remainder = whole - quotient * area64;
            return quotient;
        };
        std::int64_t ru4 = 0, rv4 = 0;
        const std::int64_t qu4 = fourSteps(u, ru4), qv4 = fourSteps(v, rv4);
        const __m128i step4 = _mm_set1_epi32(std::int32_t(qv4 * width + qu4));
        const __m128i du4 = _mm_set1_epi32(std::int32_t(ru4));
        const __m128i dv4 = _mm_set1_epi32(std::int32_t(rv4));
        const __m128i areaV = _mm_set1_epi32(area), lastRemainder = _mm_set1_epi32(area - 1);
        const __m128i widthV = _mm_set1_epi32(width);
        __m128i lanes = _mm_load_si128(reinterpret_cast<const __m128i*>(laneIndex));
        __m128i remU = _mm_load_si128(reinterpret_cast<const __m128i*>(laneU));
        __m128i remV = _mm_load_si128(reinterpret_cast<const __m128i*>(laneV));
        for (; x + 4 <= count; x += 4) {
            _mm_store_si128(reinterpret_cast<__m128i*>(laneIndex), lanes);
            const __m128i add =
                _mm_set_epi32(int(texels[laneIndex[3]]), int(texels[laneIndex[2]]),
                              int(texels[laneIndex[1]]), int(texels[laneIndex[0]]));
            auto* at = reinterpret_cast<__m128i*>(out + x);
            _mm_storeu_si128(at, _mm_adds_epu8(_mm_loadu_si128(at), add));
            lanes = _mm_add_epi32(lanes, step4);
            remU = _mm_add_epi32(remU, du4);
            const __m128i wrapU = _mm_cmpgt_epi32(remU, lastRemainder);
            remU = _mm_sub_epi32(remU, _mm_and_si128(areaV, wrapU));
            lanes = _mm_sub_epi32(lanes, wrapU);
            remV = _mm_add_epi32(remV, dv4);
            const __m128i wrapV = _mm_cmpgt_epi32(remV, lastRemainder);
            remV = _mm_sub_epi32(remV, _mm_and_si128(areaV, wrapV));
            lanes = _mm_add_epi32(lanes, _mm_and_si128(widthV, wrapV));
        }
        // The first lane stands at the next pixel.
        index = _mm_cvtsi128_si32(lanes);
        ru = _mm_cvtsi128_si32(remU);
        rv = _mm_cvtsi128_si32(remV);
    }
#elif defined(__ARM_NEON)
    for (; x + 4 <= count; x += 4) {
        std::uint32_t t[4];
        for (std::uint32_t& texel : t) {
            texel = texels[index];
            advance();
        }
        vst1q_u32(out + x, vreinterpretq_u32_u8(vqaddq_u8(vreinterpretq_u8_u32(vld1q_u32(out + x)),
                                                          vreinterpretq_u8_u32(vld1q_u32(t)))));
    }
#endif
    for (; x < count; ++x) {
        out[x] = addSaturated(out[x], texels[index]);
        advance();
    }
}

}  // namespace

bool AdditiveTriangles::takesFrame(const SDL_Surface* frame) {
    if (!frame || !frame->format || frame->format->BytesPerPixel != 4) return false;
    const SDL_PixelFormat& f = *frame->format;
    return f.Rloss == 0 && f.Gloss == 0 && f.Bloss == 0 && f.Rshift % 8 == 0 &&
           f.Gshift % 8 == 0 && f.Bshift % 8 == 0 && frame->pixels != nullptr;
}

void AdditiveTriangles::prepare(Picture& out, const SDL_Surface* rgba, Color4B tint,
                                const SDL_Surface* frame) {
    out.tint = tint;
    out.frameFormat = frame->format->format;
    out.width = rgba->w;
    out.height = rgba->h;
    out.texels.resize(std::size_t(rgba->w) * std::size_t(rgba->h));
    const SDL_PixelFormat& f = *frame->format;
    // SDL's order: the tint, then the colour times the alpha, each truncated.
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            std::uint32_t r = row[x * 4], g = row[x * 4 + 1], b = row[x * 4 + 2],
                          a = row[x * 4 + 3];
            r = r * tint.r / 255;
            g = g * tint.g / 255;
            b = b * tint.b / 255;
            a = a * tint.a / 255;
            if (a < 255) {
                r = r * a / 255;
                g = g * a / 255;
                b = b * a / 255;
            }
            out.texels[std::size_t(y) * std::size_t(rgba->w) + std::size_t(x)] =
                (r << f.Rshift) | (g << f.Gshift) | (b << f.Bshift);
        }
    }
}

bool AdditiveTriangles::add(const Picture& picture, SDL_Surface* frame, const SDL_Vertex& v0,
                            const SDL_Vertex& v1, const SDL_Vertex& v2, int clipX0, int clipY0,
                            int clipX1, int clipY1) {
    // What SDL's software renderer makes of the vertices: corners truncated to whole pixels,
    // texture corners truncated to whole texels.
    const SDL_Vertex* in[3] = {&v0, &v1, &v2};
    Point d[3], s[3];
    for (int i = 0; i < 3; ++i) {
        const SDL_Vertex& v = *in[i];
        if (!(std::abs(v.position.x) < 16384.f && std::abs(v.position.y) < 16384.f)) return false;
        if (!(v.tex_coord.x >= 0.f && v.tex_coord.x <= 1.f && v.tex_coord.y >= 0.f &&
              v.tex_coord.y <= 1.f))
            return false;
        d[i] = {int(v.position.x) << FIXED_BITS, int(v.position.y) << FIXED_BITS};
        s[i] = {int(v.tex_coord.x * float(picture.width)),
                int(v.tex_coord.y * float(picture.height))};
    }
    const std::int64_t signedArea = cross(d[0], d[1], d[2].x, d[2].y);
    if (signedArea == 0) return true;  // SDL draws nothing either

    // SDL samples up to the largest corner included, so the largest texel row and column
    // step back by one.
    const int minX = std::min({s[0].x, s[1].x, s[2].x}), maxX = std::max({s[0].x, s[1].x, s[2].x});
    const int minY = std::min({s[0].y, s[1].y, s[2].y}), maxY = std::max({s[0].y, s[1].y, s[2].y});
    for (Point& p : s) {
        if (maxX > minX && p.x == maxX) --p.x;
        if (maxY > minY && p.y == maxY) --p.y;
        if (p.x >= picture.width || p.y >= picture.height) return false;
    }

    // The triangle's box, cut by the frame and the clip.
    const int boxX = std::min({d[0].x, d[1].x, d[2].x}) >> FIXED_BITS;
    const int boxY = std::min({d[0].y, d[1].y, d[2].y}) >> FIXED_BITS;
    const int boxW = (std::max({d[0].x, d[1].x, d[2].x}) >> FIXED_BITS) - boxX;
    const int boxH = (std::max({d[0].y, d[1].y, d[2].y}) >> FIXED_BITS) - boxY;
    const int x0 = std::max({boxX, 0, clipX0}), y0 = std::max({boxY, 0, clipY0});
    const int x1 = std::min({boxX + boxW, frame->w, clipX1});
    const int y1 = std::min({boxY + boxH, frame->h, clipY1});
    if (x1 <= x0 || y1 <= y0) return true;

    const bool clockwise = signedArea > 0;
    const std::int64_t area = std::llabs(signedArea);
    const int sign = clockwise ? 1 : -1;
    // Each edge function's change a pixel right and a pixel down, and its value at the
    // first pixel's centre.
    const std::int64_t stepX[3] = {std::int64_t(sign * ((d[1].y - d[2].y) << FIXED_BITS)),
                                   std::int64_t(sign * ((d[2].y - d[0].y) << FIXED_BITS)),
                                   std::int64_t(sign * ((d[0].y - d[1].y) << FIXED_BITS))};
    const std::int64_t stepY[3] = {std::int64_t(sign * ((d[2].x - d[1].x) << FIXED_BITS)),
                                   std::int64_t(sign * ((d[0].x - d[2].x) << FIXED_BITS)),
                                   std::int64_t(sign * ((d[1].x - d[0].x) << FIXED_BITS))};
    const int px = (x0 << FIXED_BITS) + (1 << FIXED_BITS) / 2;
    const int py = (y0 << FIXED_BITS) + (1 << FIXED_BITS) / 2;
    std::int64_t rowW[3] = {sign * cross(d[1], d[2], px, py), sign * cross(d[2], d[0], px, py),
                            sign * cross(d[0], d[1], px, py)};
    // A pixel on an edge the triangle does not own stays out.
    const std::int64_t least[3] = {ownsEdge(d[1], d[2], clockwise) ? 0 : 1,
                                   ownsEdge(d[2], d[0], clockwise) ? 0 : 1,
                                   ownsEdge(d[0], d[1], clockwise) ? 0 : 1};
    // SDL computes s2 * area in an int; beyond that its pixels are not these. The spans
    // step in 32 bits.
    if (std::int64_t(s[2].x) * area > INT_MAX || std::int64_t(s[2].y) * area > INT_MAX ||
        area >= (std::int64_t(1) << 30) ||
        std::int64_t(picture.width) * picture.height >= (std::int64_t(1) << 30))
        return false;

    // The texel at a pixel is floor((w0 * s0 + w1 * s1 + w2 * s2) / area), written as SDL
    // writes it; w0 + w1 + w2 == area, all of them >= 0 inside, so it never goes below 0.
    const std::int64_t ax = s[0].x - s[2].x, bx = s[1].x - s[2].x;
    const std::int64_t ay = s[0].y - s[2].y, by = s[1].y - s[2].y;
    const std::int64_t cx = std::int64_t(s[2].x) * area, cy = std::int64_t(s[2].y) * area;
    const std::int64_t texelStepX = stepX[0] * ax + stepX[1] * bx;
    const std::int64_t texelStepY = stepX[0] * ay + stepX[1] * by;

    if (SDL_MUSTLOCK(frame) && SDL_LockSurface(frame) != 0) return false;
    const std::uint32_t* texels = picture.texels.data();
    const int width = x1 - x0;
    for (int y = y0; y < y1; ++y) {
        std::int64_t from = 0, to = width - 1;
        for (int e = 0; e < 3; ++e) columnsWhere(rowW[e], stepX[e], least[e], from, to);
        if (from <= to) {
            const std::int64_t w0 = rowW[0] + from * stepX[0];
            const std::int64_t w1 = rowW[1] + from * stepX[1];
            const Stepper u(w0 * ax + w1 * bx + cx, texelStepX, area);
            const Stepper v(w0 * ay + w1 * by + cy, texelStepY, area);
            auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(frame->pixels) +
                                                         std::size_t(y) * std::size_t(frame->pitch)) +
                        x0 + from;
            addSpan(out, int(to - from + 1), texels, picture.width, u, v, area);
        }
        for (int e = 0; e < 3; ++e) rowW[e] += stepY[e];
    }
    if (SDL_MUSTLOCK(frame)) SDL_UnlockSurface(frame);
    return true;
}

}  // namespace engine
