// Reader of AngelCode BMFont descriptions in their text form (.fnt). Pure: it sees only
// the bytes it is given, so a fuzzer can drive it. Every number is range-checked and every
// glyph must lie inside the atlas it names; anything else is an error with its line.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

struct BMFontGlyph {
    uint32_t id = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int xoffset = 0, yoffset = 0, xadvance = 0;
    int page = 0;
};

struct BMFontData {
    int lineHeight = 0;
    int base = 0;
    int scaleW = 0;  // atlas size the glyph rectangles refer to
    int scaleH = 0;
    std::vector<std::string> pages;  // picture file per page id, relative to the .fnt
    std::unordered_map<uint32_t, BMFontGlyph> glyphs;
    std::map<std::pair<uint32_t, uint32_t>, int> kerning;

    const BMFontGlyph* findGlyph(uint32_t id) const {
        auto it = glyphs.find(id);
        return it == glyphs.end() ? nullptr : &it->second;
    }
    int kerningBetween(uint32_t first, uint32_t second) const {
        auto it = kerning.find({first, second});
        return it == kerning.end() ? 0 : it->second;
    }
};

struct BMFontParseResult {
    std::optional<BMFontData> font;  // empty when the text is malformed
    std::string error;               // "line N: what is wrong" when font is empty
};

BMFontParseResult parseBMFont(std::string_view text);

}  // namespace engine
