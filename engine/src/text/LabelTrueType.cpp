// TrueType layout and rasterisation: the text is measured with the real face, broken into
// lines, shrunk by whole point sizes if asked, and drawn once into one RGBA picture
// (shadow first, glyphs over it) that the label shows until its text or style changes.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/text/FontCache.h"
#include "engine/text/Label.h"

namespace engine {

namespace {

// SDL_ttf needs a null-terminated string, which a string_view does not promise, hence the copy. A
// text that cannot be measured counts as 0 wide.
float measureWith(TTF_Font* face, std::string_view text) {
    if (text.empty()) return 0.f;
    std::string copy(text);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(face, copy.c_str(), &w, &h) != 0) return 0.f;
    return float(w);
}

// The last line counts with the face's full height, the others with the line skip: at skip 30 and
// height 28, three lines take 2 * 30 + 28 = 88.
Size blockSize(TTF_Font* face, const std::vector<std::string>& lines) {
    float width = 0.f;
    for (const std::string& line : lines) width = std::max(width, measureWith(face, line));
    const float lineCount = float(lines.size());
    const float height = lines.empty() ? 0.f
                                       : (lineCount - 1) * float(TTF_FontLineSkip(face)) +
                                             float(TTF_FontHeight(face));
    return {width, height};
}

// Straight-alpha "over" of one colour with coverage `alpha` (0..255) onto an RGBA pixel.
void over(uint8_t* dst, const Color4B& color, int alpha) {
    // Coverage and colour alpha multiply: 128 and 128 give about 0.25. Returning at 0 also keeps
    // mix from dividing by an oa of 0.
    const float sa = float(alpha) * float(color.a) / (255.f * 255.f);
    if (sa <= 0.f) return;
    const float da = dst[3] / 255.f;
    const float oa = sa + da * (1.f - sa);
    const auto mix = [&](uint8_t s, uint8_t d) {
        // Each colour is weighted by its own alpha and the sum divided by the resulting one,
        // because the pixel is not premultiplied. On a fully transparent pixel da is 0 and the
        // source colour comes through unchanged.
        return uint8_t(std::lround((s * sa + d * da * (1.f - sa)) / oa));
    };
    dst[0] = mix(color.r, dst[0]);
    dst[1] = mix(color.g, dst[1]);
    dst[2] = mix(color.b, dst[2]);
    dst[3] = uint8_t(std::lround(oa * 255.f));
}

// Box blur of a coverage mask, horizontally then vertically.
void blur(std::vector<uint8_t>& mask, int w, int h, int radius) {
    if (radius <= 0) return;
    // The first pass needs a buffer of its own: written back into mask, blurred values would enter
    // the sums of their neighbours.
    std::vector<uint8_t> tmp(mask.size());
    // Pixels beyond the edge count as 0 but the divisor stays the full span, so the mask fades
    // there. With radius 1, a lone 90 becomes 30, 30, 30 in its row and then 10 in each of nine
    // pixels.
    const int span = 2 * radius + 1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int sum = 0;
            for (int k = -radius; k <= radius; ++k) {
                const int xx = x + k;
                if (xx >= 0 && xx < w) sum += mask[size_t(y * w + xx)];
            }
            tmp[size_t(y * w + x)] = uint8_t(sum / span);
        }
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int sum = 0;
            for (int k = -radius; k <= radius; ++k) {
                const int yy = y + k;
                if (yy >= 0 && yy < h) sum += tmp[size_t(yy * w + x)];
            }
            mask[size_t(y * w + x)] = uint8_t(sum / span);
        }
    }
}

}  // namespace

void Label::layoutTrueType() {
    // Rounds to a whole size within 1..4096, the range getTrueType accepts; a size that is not
    // finite becomes 1.
    const int asked =
        std::isfinite(fontSize) ? int(std::lround(std::clamp(fontSize, 1.f, 4096.f))) : 1;
    TTF_Font* face = FontCache::getInstance()->getTrueType(fontFile, asked);
    fontLoaded = face != nullptr;
    // Dropped before anything can fail, so that a missing font or an empty text does not leave the
    // old picture on show.
    picture = nullptr;
    if (!face) {
        lines.clear();
        renderedScale = 1.f;
        setContentSize(dimensions);
        return;
    }
    // Sets lines as a side effect, so it must run last with the face that will be rendered.
    const auto layoutAt = [&](TTF_Font* f) {
        lines = breakWith([f](std::string_view s) { return measureWith(f, s); });
        return blockSize(f, lines);
    };
    Size textSize = layoutAt(face);
    int chosen = asked;
    if (overflow == Overflow::Shrink && !fits(textSize)) {
        // The largest whole point size whose layout fits; 1 point if none does.
        int lo = 1, hi = asked - 1;
        // The search starts below asked, which is known not to fit. With 24 asked and 17 the
        // largest that fits, mid goes 12 (fits), 18 (too large), 15, 16 and 17 (fit), and chosen
        // ends at 17.
        chosen = 1;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            // Every size tried stays open in FontCache as a face of its own; one that cannot be
            // opened counts as not fitting.
            TTF_Font* smaller = FontCache::getInstance()->getTrueType(fontFile, mid);
            if (smaller && fits(layoutAt(smaller))) {
                chosen = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        // The last size tried need not be the chosen one, so the face and the lines are taken
        // afresh.
        face = FontCache::getInstance()->getTrueType(fontFile, chosen);
        if (!face) return;
        textSize = layoutAt(face);
    }
    // Holds a point size here, whereas layoutBitmap stores a factor.
    renderedScale = float(chosen);
    rasteriseTrueType(face, textSize);
}

void Label::rasteriseTrueType(TTF_Font* face, const Size& textSize) {
    const Size box(dimensions.width > 0 ? dimensions.width : textSize.width,
                   dimensions.height > 0 ? dimensions.height : textSize.height);
    // Set before the early returns, so that a label without a picture still takes up its box.
    setContentSize(box);
    if (lines.empty() || textSize.width <= 0 || textSize.height <= 0) return;

    // Line positions in box space: x right, y down from the box's top edge.
    const float skip = float(TTF_FontLineSkip(face));
    float blockTop = 0.f;
    if (vAlign == TextVAlignment::Center) blockTop = (box.height - textSize.height) / 2;
    if (vAlign == TextVAlignment::Bottom) blockTop = box.height - textSize.height;
    std::vector<float> lineX(lines.size());
    // Bounds of the area to draw. They start as the box and grow to take in text that sticks out;
    // under Clamp they stay as they are and the rest is cut off at the picture's edge.
    float x0 = 0.f, x1 = box.width, y0 = 0.f, y1 = box.height;
    for (size_t i = 0; i < lines.size(); ++i) {
        const float w = measureWith(face, lines[i]);
        float x = 0.f;
        if (hAlign == TextHAlignment::Center) x = (box.width - w) / 2;
        if (hAlign == TextHAlignment::Right) x = box.width - w;
        // Whole positions are needed because the coverage is copied pixel by pixel below.
        lineX[i] = std::round(x);
        if (overflow != Overflow::Clamp) {
            x0 = std::min(x0, lineX[i]);
            x1 = std::max(x1, lineX[i] + w);
        }
    }
    blockTop = std::round(blockTop);
    if (overflow != Overflow::Clamp) {
        y0 = std::min(y0, blockTop);
        y1 = std::max(y1, blockTop + textSize.height);
    }

    const int dx = shadow ? int(std::lround(shadowOffset.width)) : 0;
    const int dy = shadow ? -int(std::lround(shadowOffset.height)) : 0;  // picture rows go down
    const int b = shadow ? shadowBlur : 0;
    // Makes room on the side the shadow falls to and for the blur all round: dx = 5 and b = 2 give
    // padL = 2 and padR = 7.
    const int padL = std::max(0, -dx) + b, padR = std::max(0, dx) + b;
    const int padT = std::max(0, -dy) + b, padB = std::max(0, dy) + b;
    // The picture's top-left corner in box space; subtracting it turns box positions into pixels.
    // With x0 = 0 and padL = 2 the origin is -2, so a line at x = 0 starts in column 2.
    const int originX = int(std::floor(x0)) - padL;
    const int originY = int(std::floor(y0)) - padT;
    const int width = int(std::ceil(x1)) - int(std::floor(x0)) + padL + padR;
    const int height = int(std::ceil(y1)) - int(std::floor(y0)) + padT + padB;
    // Refused before any buffer is allocated, which leaves the label without a picture. The limit
    // also keeps y * width within int, at most 8192 * 8192 = 67108864.
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return;

    // Glyph coverage of the whole block, then shadow and glyphs composed from it.
    std::vector<uint8_t> coverage(size_t(width) * size_t(height), 0);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        // Rendered in opaque white because only the alpha is used; the real colours come in with
        // over.
        SDL_Surface* rendered =
            TTF_RenderUTF8_Blended(face, lines[i].c_str(), {255, 255, 255, 255});
        if (!rendered) continue;
        // RGBA32 fixes the byte order in memory, so alpha is the fourth byte of a pixel on each
        // platform.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        if (!rgba) continue;
        const int left = int(lineX[i]) - originX;
        const int top = int(blockTop + float(i) * skip) - originY;
        const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
        for (int y = 0; y < rgba->h; ++y) {
            const int ty = top + y;
            if (ty < 0 || ty >= height) continue;
            for (int x = 0; x < rgba->w; ++x) {
                const int tx = left + x;
                if (tx < 0 || tx >= width) continue;
                uint8_t& c = coverage[size_t(ty) * size_t(width) + size_t(tx)];
                // Lines can overlap where the face is taller than its skip; taking the maximum
                // keeps the empty pixels of one line from wiping out the other.
                c = std::max(c, pixels[size_t(y) * size_t(rgba->pitch) + size_t(x) * 4 + 3]);
            }
        }
        SDL_FreeSurface(rgba);
    }

    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return;
    // over blends onto what is already there, so the picture must start fully transparent.
    SDL_memset(out->pixels, 0, size_t(out->pitch) * size_t(height));
    auto* dst = static_cast<uint8_t*>(out->pixels);
    const auto pixelAt = [&](int x, int y) {
        return dst + size_t(y) * size_t(out->pitch) + size_t(x) * 4;
    };
    if (shadow) {
        std::vector<uint8_t> shade(coverage.size(), 0);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Shifts by looking back at the source: with dx = 3, column 10 is filled from
                // column 7, and what would come from outside stays 0.
                const int sx = x - dx, sy = y - dy;
                if (sx >= 0 && sx < width && sy >= 0 && sy < height)
                    shade[size_t(y * width + x)] = coverage[size_t(sy * width + sx)];
            }
        }
        // Works on the shifted copy, since the glyphs still need the sharp coverage afterwards.
        blur(shade, width, height, b);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                over(pixelAt(x, y), shadowColor, shade[size_t(y * width + x)]);
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            over(pixelAt(x, y), textColor, coverage[size_t(y * width + x)]);

    picture = Texture::createWithSurface(out);
    // Box space runs down from the top; node space runs up from the bottom.
    pictureRect =
        Rect(float(originX), box.height - float(originY + height), float(width), float(height));
}

}  // namespace engine
