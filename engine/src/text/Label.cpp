/*
 * Holds the settings of a text label and redoes its layout at once when a setting that affects it
 * is given. relayout hands over to layoutBitmap or layoutTrueType, which fill the glyph quads or
 * the single picture that draw submits later. Text colour and shadow are baked into the TrueType
 * picture, so changing them means a new layout there, whereas a bitmap label applies them in draw.
 * Both layouts split lines through breakWith and test the box through fits.
 */
#include "engine/text/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Quad.h"
#include "engine/scene/Director.h"
#include "engine/text/FontCache.h"

namespace engine {

namespace {

// Boxes beyond any screen are refused so pixel arithmetic stays within int.
float boxSide(float v) {
    // A side of 0 means no limit, so a negative, NaN or infinite size leaves that side open.
    return std::isfinite(v) ? std::clamp(v, 0.f, 16384.f) : 0.f;
}

Label* finish(Label* label) {
    label->autorelease();
    return label;
}

}  // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment) {
    auto* label = new Label();
    if (!label->init()) {
        delete label;
        return nullptr;
    }
    label->setAnchorPoint({0.5f, 0.5f});
    // The fields are set directly, since each setter would run a layout of its own; the single
    // relayout comes after the last one.
    label->text = text;
    label->fontFile = fontFile;
    label->fontSize = fontSize;
    label->dimensions = {boxSide(dimensions.width), boxSide(dimensions.height)};
    label->hAlign = hAlignment;
    label->vAlign = vAlignment;
    label->relayout();
    return finish(label);
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text,
                               TextHAlignment hAlignment, int maxLineWidth) {
    auto* label = new Label();
    if (!label->init()) {
        delete label;
        return nullptr;
    }
    label->setAnchorPoint({0.5f, 0.5f});
    label->bitmap = true;
    label->text = text;
    label->fontFile = fntFile;
    label->hAlign = hAlignment;
    // Only the width is limited: a maxLineWidth of 0 or less leaves it open too, and the height
    // follows the text.
    label->dimensions = {boxSide(float(maxLineWidth)), 0.f};
    label->relayout();
    return finish(label);
}

Label::~Label() = default;

void Label::setString(const std::string& value) {
    // Setting the same text again skips the layout, which for TrueType would render the whole
    // picture anew.
    if (value == text) return;
    text = value;
    relayout();
}

void Label::setDimensions(float width, float height) {
    dimensions = {boxSide(width), boxSide(height)};
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    hAlign = alignment;
    relayout();
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    vAlign = alignment;
    relayout();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    hAlign = h;
    vAlign = v;
    relayout();
}

void Label::setOverflow(Overflow mode) {
    overflow = mode;
    relayout();
}

void Label::enableWrap(bool enable) {
    wrap = enable;
    relayout();
}

void Label::setLineBreakWithoutSpace(bool enable) {
    breakWithoutSpace = enable;
    relayout();
}

void Label::setTextColor(const Color4B& value) {
    textColor = value;
    if (!bitmap) relayout();
}

void Label::enableShadow(const Color4B& shade, const Size& offset, int blur) {
    shadow = true;
    shadowColor = shade;
    // Offset and blur widen the picture in rasteriseTrueType, so both are bounded; an offset that
    // is not finite becomes 0.
    const auto sane = [](float v) {
        return std::isfinite(v) ? std::clamp(v, -1000.f, 1000.f) : 0.f;
    };
    shadowOffset = Size(sane(offset.width), sane(offset.height));
    shadowBlur = std::clamp(blur, 0, 64);
    if (!bitmap) relayout();
}

void Label::disableShadow() {
    shadow = false;
    if (!bitmap) relayout();
}

void Label::relayout() {
    markFrameChanged();
    if (bitmap) {
        layoutBitmap();
    } else {
        layoutTrueType();
    }
}

// The measure carries the font and its scale, so a layout can search for a size by calling this
// again with another measure.
std::vector<std::string> Label::breakWith(const TextMeasure& measure) const {
    LineBreakOptions options;
    options.maxWidth = dimensions.width;
    options.wrap = wrap;
    options.breakWithoutSpace = breakWithoutSpace;
    return breakLines(text, options, measure);
}

bool Label::fits(const Size& textSize) const {
    // Absorbs rounding in the measured size: a text 100.4 wide fits a box of 100, one of 100.6
    // does not.
    constexpr float SLACK = 0.5f;
    return (dimensions.width <= 0 || textSize.width <= dimensions.width + SLACK) &&
           (dimensions.height <= 0 || textSize.height <= dimensions.height + SLACK);
}

void Label::draw(Renderer& renderer, const AffineTransform& transform) {
    const Color4B tint = displayedColor4(*this);
    if (!bitmap) {
        if (picture)
            drawQuad(renderer, picture.get(), transform, pictureRect, {}, tint, BlendMode::Normal);
        return;
    }
    if (!bitmapFont || glyphs.empty()) return;
    // The shadow pass covers all pages before the first glyph is drawn, so no shadow falls over a
    // glyph of another page.
    const int passes = shadow ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const bool shadowPass = shadow && pass == 0;
        const Color4B ink = modulate(shadowPass ? shadowColor : textColor, tint);
        const Vec2 offset = shadowPass ? Vec2(shadowOffset.width, shadowOffset.height) : Vec2();
        for (size_t page = 0; page < bitmapFont->pages.size(); ++page) {
            // Each draw call takes one texture, so quads are gathered page by page and the indices
            // restart from 0.
            vertexScratch.clear();
            indexScratch.clear();
            for (const GlyphQuad& g : glyphs) {
                if (size_t(g.page) != page) continue;
                // Each glyph adds 4 vertices and 6 indices, so the third one on a page starts at
                // vertex 8. The pointers for appendQuad are taken after both resizes, which may
                // move the storage.
                const size_t base = vertexScratch.size();
                vertexScratch.resize(base + 4);
                indexScratch.resize(indexScratch.size() + 6);
                Rect local = g.local;
                local.origin += offset;
                appendQuad(vertexScratch.data() + base,
                           indexScratch.data() + indexScratch.size() - 6, int(base), transform,
                           local, {g.u0, g.v0, g.u1, g.v1}, ink);
            }
            if (!indexScratch.empty()) {
                renderer.drawTriangles(bitmapFont->pages[page].get(), vertexScratch.data(),
                                       int(vertexScratch.size()), indexScratch.data(),
                                       int(indexScratch.size()), BlendMode::Normal);
            }
        }
    }
}

}  // namespace engine
