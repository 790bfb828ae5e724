// Bitmap-font layout: lines are measured with the glyph advances and kerning of the
// AngelCode description, shrunk by a scale factor if asked, and turned into glyph quads.
#include <algorithm>
#include <cmath>

#include "engine/text/FontCache.h"
#include "engine/text/Label.h"

namespace engine {

namespace {

// Must add up advances just as layoutBitmap moves its pen, or centred and right-aligned lines
// would be misplaced. A code point without a glyph adds no width but still becomes previous for
// the kerning lookup.
float advanceOf(const BMFontData& font, std::string_view text, float scale) {
    float pen = 0.f;
    uint32_t previous = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        const uint32_t cp = nextCodePoint(text, pos);
        if (const BMFontGlyph* g = font.findGlyph(cp)) {
            pen += float(g->xadvance + font.kerningBetween(previous, cp)) * scale;
        }
        previous = cp;
    }
    return pen;
}

}  // namespace

void Label::layoutBitmap() {
    glyphs.clear();
    bitmapFont = FontCache::getInstance()->getBitmapFont(fontFile);
    fontLoaded = bitmapFont != nullptr;
    // Without a font the label keeps the box it was given as its size and draws nothing.
    if (!bitmapFont) {
        lines.clear();
        renderedScale = 1.f;
        setContentSize(dimensions);
        return;
    }
    const BMFontData& font = bitmapFont->data;
    // Leaves the broken lines in the member as well as returning the size, so the last call must
    // use the scale that is kept.
    const auto layoutAt = [&](float scale) {
        lines = breakWith([&](std::string_view s) { return advanceOf(font, s, scale); });
        float width = 0.f;
        for (const std::string& line : lines) width = std::max(width, advanceOf(font, line, scale));
        return Size(width, float(lines.size()) * float(font.lineHeight) * scale);
    };
    float scale = 1.f;
    Size textSize = layoutAt(scale);
    if (overflow == Overflow::Shrink && !fits(textSize)) {
        float lo = 0.f, hi = 1.f;
        // Twenty halvings narrow the range to about a millionth. If 0.6 is the limit, mid goes 0.5
        // (fits), 0.75 and 0.625 (too large), 0.5625 (fits), and so on.
        for (int i = 0; i < 20; ++i) {
            const float mid = (lo + hi) / 2;
            if (fits(layoutAt(mid))) {
                lo = mid;
            } else {
                hi = mid;
            }
        }
        // lo is still 0 if no tried scale fitted, hence the floor. The layout runs again because
        // lines may hold the breaks of a scale that was rejected.
        scale = std::max(lo, 1e-3f);
        textSize = layoutAt(scale);
    }
    renderedScale = scale;

    const Size box(dimensions.width > 0 ? dimensions.width : textSize.width,
                   dimensions.height > 0 ? dimensions.height : textSize.height);
    setContentSize(box);
    float blockTop = 0.f;
    // Negative when the text is taller than the box: centred text then sticks out equally at both
    // ends, bottom-aligned text at the top.
    if (vAlign == TextVAlignment::Center) blockTop = (box.height - textSize.height) / 2;
    if (vAlign == TextVAlignment::Bottom) blockTop = box.height - textSize.height;

    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const float w = advanceOf(font, line, scale);
        float pen = 0.f;
        if (hAlign == TextHAlignment::Center) pen = (box.width - w) / 2;
        if (hAlign == TextHAlignment::Right) pen = box.width - w;
        const float lineTop = blockTop + float(i) * float(font.lineHeight) * scale;
        uint32_t previous = 0;
        size_t pos = 0;
        while (pos < line.size()) {
            const uint32_t cp = nextCodePoint(line, pos);
            const BMFontGlyph* g = font.findGlyph(cp);
            if (!g) {
                previous = cp;
                continue;
            }
            pen += float(font.kerningBetween(previous, cp)) * scale;
            previous = cp;
            // A glyph without area gets no quad but still moves the pen.
            if (g->width > 0 && g->height > 0) {
                const Texture* page = bitmapFont->pages[size_t(g->page)].get();
                const float tw = float(page->getPixelsWide()), th = float(page->getPixelsHigh());
                const float top = lineTop + float(g->yoffset) * scale;
                const float h = float(g->height) * scale;
                GlyphQuad quad;
                // Layout runs down from the top, node space up from the bottom: in a box 100 high,
                // a glyph with top 10 and height 20 has its lower edge at 70.
                quad.local = Rect(pen + float(g->xoffset) * scale, box.height - top - h,
                                  float(g->width) * scale, h);
                // Divides by the size of the real picture, which may differ from the scaleW and
                // scaleH in the description.
                quad.u0 = float(g->x) / tw;
                quad.v0 = float(g->y) / th;
                quad.u1 = float(g->x + g->width) / tw;
                quad.v1 = float(g->y + g->height) / th;
                quad.page = g->page;
                const bool outside = quad.local.getMinX() < 0 || quad.local.getMaxX() > box.width ||
                                     quad.local.getMinY() < 0 || quad.local.getMaxY() > box.height;
                // Clamp drops a glyph whole as soon as any part of it crosses the box; it is not
                // cut at the edge.
                if (overflow != Overflow::Clamp || !outside) glyphs.push_back(quad);
            }
            pen += float(g->xadvance) * scale;
        }
    }
}

}  // namespace engine
