// A line or block of text, as a TrueType label (rasterised with the real font at the asked
// size) or a bitmap-font label (glyph quads from an AngelCode atlas). Without dimensions
// it sizes itself to its text; with dimensions it lays the text out inside them with the
// alignments, wrapping at word boundaries and at '\n'. A missing font gives an empty label.
//
//   auto* amount = Label::createWithTTF("2500", "fonts/Berlin.ttf", 86, {300, 0},
//                                       TextHAlignment::Center, TextVAlignment::Center);
//   amount->enableWrap(false);
//   amount->setOverflow(Label::Overflow::Shrink);
//   amount->enableShadow({0, 0, 0, 192}, {4, -4}, 0);
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/text/TextLayout.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct BitmapFont;

class Label : public Node {
  public:
    enum class Overflow {
        None,    // text may run past the dimensions
        Clamp,   // what runs past the dimensions is cut off
        Shrink,  // the text is scaled down until it fits the dimensions
    };

    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, const Size& dimensions = Size(),
                                TextHAlignment hAlignment = TextHAlignment::Left,
                                TextVAlignment vAlignment = TextVAlignment::Top);
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlignment = TextHAlignment::Left,
                                   int maxLineWidth = 0);

    ~Label() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text; }

    // A zero width means "as wide as the text", a zero height "as tall as the text".
    void setDimensions(float width, float height);
    void setDimensions(const Size& size) { setDimensions(size.width, size.height); }
    Size getDimensions() const { return dimensions; }
    void setMaxLineWidth(float width) { setDimensions(width, dimensions.height); }

    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return hAlign; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return vAlign; }
    void setAlignment(TextHAlignment h, TextVAlignment v);

    void setOverflow(Overflow mode);
    Overflow getOverflow() const { return overflow; }
    void enableWrap(bool enable);
    bool isWrapEnabled() const { return wrap; }
    // True: a line may end between any two characters, not only at spaces.
    void setLineBreakWithoutSpace(bool enable);

    // The colour of the glyphs themselves; setColor() tints the whole label on top.
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor; }
    // `offset` in design units (y up); `blur` in pixels, 0 for a hard shadow.
    void enableShadow(const Color4B& color = {0, 0, 0, 255}, const Size& offset = {2, -2},
                      int blur = 0);
    void disableShadow();
    bool isShadowEnabled() const { return shadow; }

    float getTTFFontSize() const { return fontSize; }
    // The TrueType file asked for (the font cache may open a substitute for it).
    const std::string& getFontFile() const { return fontFile; }
    // Size the text was laid out at after shrinking: equal to the asked size (TrueType) or
    // 1 (bitmap scale) unless Shrink had to make it smaller.
    float getRenderedFontScale() const { return renderedScale; }
    const std::vector<std::string>& getLines() const { return lines; }
    // False when the font could not be loaded: the label is then empty.
    bool hasFont() const { return fontLoaded; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

  protected:
    Label() = default;

  private:
    struct GlyphQuad {
        Rect local;
        float u0, v0, u1, v1;
        int page;
    };

    void relayout();
    void layoutTrueType();
    void rasteriseTrueType(TTF_Font* face, const Size& textSize);
    void layoutBitmap();
    std::vector<std::string> breakWith(const TextMeasure& measure) const;
    bool fits(const Size& textSize) const;

    std::string text;
    std::string fontFile;
    float fontSize = 0.f;
    bool bitmap = false;
    Size dimensions;
    TextHAlignment hAlign = TextHAlignment::Left;
    TextVAlignment vAlign = TextVAlignment::Top;
    Overflow overflow = Overflow::None;
    bool wrap = true;
    bool breakWithoutSpace = false;
    Color4B textColor{255, 255, 255, 255};
    bool shadow = false;
    Color4B shadowColor{0, 0, 0, 255};
    Size shadowOffset;
    int shadowBlur = 0;

    std::vector<std::string> lines;
    float renderedScale = 1.f;
    bool fontLoaded = false;

    // TrueType: one picture of the whole text; `picture` covers pictureRect in node space.
    RefPtr<Texture> picture;
    Rect pictureRect;

    // Bitmap font: glyph quads in node space; the vertex buffers are reused every frame.
    std::shared_ptr<const BitmapFont> bitmapFont;
    std::vector<GlyphQuad> glyphs;
    std::vector<Vertex> vertexScratch;
    std::vector<int> indexScratch;
};

}  // namespace engine
