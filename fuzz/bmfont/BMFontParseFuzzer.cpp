// Feeds arbitrary text to the .fnt reader. A font it accepts must keep its promises: every
// glyph lies inside the atlas and on a page the file names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/text/BMFontParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::BMFontParseResult result = engine::parseBMFont(text);
    if (!result.font) return 0;
    const engine::BMFontData& font = *result.font;
    for (const auto& [id, glyph] : font.glyphs) {
        const bool inside = glyph.x >= 0 && glyph.y >= 0 && glyph.width >= 0 &&
                            glyph.height >= 0 && glyph.x + glyph.width <= font.scaleW &&
                            glyph.y + glyph.height <= font.scaleH;
        const bool onPage =
            glyph.page >= 0 && static_cast<size_t>(glyph.page) < font.pages.size();
        if (!inside || !onPage || glyph.id != id) std::abort();
    }
    return 0;
}
