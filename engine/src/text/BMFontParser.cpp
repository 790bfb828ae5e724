/*
 * Turns the text form of a BMFont description into a BMFontData, line by line, or into an error
 * message. Each line is split into key and value views, from which a LineReader takes
 * range-checked integers and strings. The common line must come before page and char lines,
 * because it sets the atlas size and page count they are checked against. The first bad value ends
 * the parse, so a partly read font is not returned. At the end the font must have a file for each
 * page and at least one glyph.
 */
#include "engine/text/BMFontParser.h"

#include <charconv>

namespace engine {

namespace {

// Also keeps sums such as x + width at 131072 or less, far from int overflow.
constexpr int MAX_COORD = 1 << 16;
constexpr int MAX_PAGES = 16;
constexpr size_t MAX_GLYPHS = 1 << 16;

// Both views point into the text given to parseBMFont, so a Field must not outlive it.
struct Field {
    std::string_view key;
    std::string_view value;
};

// Splits `key=value key="quoted value"` pairs; false on an unterminated quote.
bool splitFields(std::string_view rest, std::vector<Field>& out) {
    size_t i = 0;
    while (i < rest.size()) {
        while (i < rest.size() && (rest[i] == ' ' || rest[i] == '\t')) ++i;
        if (i >= rest.size()) break;
        const size_t keyStart = i;
        while (i < rest.size() && rest[i] != '=' && rest[i] != ' ' && rest[i] != '\t') ++i;
        // A key without '=' is kept with an empty value, which LineReader::number refuses and
        // LineReader::text accepts.
        Field field{rest.substr(keyStart, i - keyStart), {}};
        if (i < rest.size() && rest[i] == '=') {
            ++i;
            if (i < rest.size() && rest[i] == '"') {
                const size_t close = rest.find('"', i + 1);
                if (close == std::string_view::npos) return false;
                // Quotes let a value hold spaces: file="my font.png" gives my font.png. There is
                // no escape for a quote inside.
                field.value = rest.substr(i + 1, close - i - 1);
                i = close + 1;
            } else {
                const size_t valueStart = i;
                while (i < rest.size() && rest[i] != ' ' && rest[i] != '\t') ++i;
                field.value = rest.substr(valueStart, i - valueStart);
            }
        }
        out.push_back(field);
    }
    return true;
}

// Reads values from the split fields of one line; the first field with the key counts. It refers
// to the caller's vector, so it can be built before splitFields fills it. On failure the out
// argument keeps its old value and error holds the message.
class LineReader {
  public:
    LineReader(const std::vector<Field>& f, int lineNo) : fields(f), line(lineNo) {}

    // A required integer within [lo, hi].
    bool number(std::string_view key, int lo, int hi, int& out) {
        for (const Field& f : fields) {
            if (f.key != key) continue;
            // "padding=1,1,1,1" style lists keep only their first entry.
            std::string_view text = f.value.substr(0, f.value.find(','));
            int value = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            // The end check refuses trailing characters: "12px" stops at the p. A number too large
            // for int is reported through ec, before the range is looked at.
            if (ec != std::errc() || end != text.data() + text.size() || text.empty() ||
                value < lo || value > hi) {
                return fail(std::string(key) + " is not a number in " + std::to_string(lo) + ".." +
                            std::to_string(hi));
            }
            out = value;
            return true;
        }
        return fail("missing " + std::string(key));
    }
    bool text(std::string_view key, std::string& out) {
        for (const Field& f : fields) {
            if (f.key == key) {
                out.assign(f.value);
                return true;
            }
        }
        return fail("missing " + std::string(key));
    }
    // Returns false in every case, so that readers can end with return fail(...).
    bool fail(const std::string& what) {
        error = "line " + std::to_string(line) + ": " + what;
        return false;
    }

    std::string error;

  private:
    const std::vector<Field>& fields;
    int line;
};

// Tests each part between slashes: "img/../a.png" is refused for its middle part, while "a..b.png"
// passes because only a whole part equal to ".." counts. Backslashes are refused outright, since
// the split knows only '/'.
bool safeRelativePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

BMFontParseResult parseBMFont(std::string_view text) {
    BMFontParseResult result;
    BMFontData font;
    bool haveCommon = false;
    int pageCount = 0;
    std::vector<Field> fields;
    int lineNo = 0;

    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // Files with CRLF line ends leave a '\r' here, which would otherwise cling to the last
        // value of the line.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        const size_t tagEnd = line.find_first_of(" \t");
        const std::string_view tag = line.substr(0, tagEnd);
        // These lines are skipped before the split, so a stray quote in an info line does no harm.
        // Other unknown tags are ignored as well, but only after their quotes have been checked.
        if (tag.empty() || tag == "info" || tag == "chars" || tag == "kernings") continue;
        fields.clear();
        LineReader read(fields, lineNo);
        if (!splitFields(
                tagEnd == std::string_view::npos ? std::string_view{} : line.substr(tagEnd),
                fields)) {
            read.fail("unterminated quote");
            return {std::nullopt, read.error};
        }

        if (tag == "common") {
            // A second common line could shrink the atlas under glyphs already accepted.
            if (haveCommon) {
                read.fail("common given twice");
                return {std::nullopt, read.error};
            }
            if (!read.number("lineHeight", 1, MAX_COORD, font.lineHeight) ||
                !read.number("base", 0, MAX_COORD, font.base) ||
                !read.number("scaleW", 1, MAX_COORD, font.scaleW) ||
                !read.number("scaleH", 1, MAX_COORD, font.scaleH) ||
                !read.number("pages", 1, MAX_PAGES, pageCount)) {
                return {std::nullopt, read.error};
            }
            // The slots start empty, which lets the check after the loop find a page that no page
            // line filled.
            font.pages.assign(size_t(pageCount), std::string());
            haveCommon = true;
        } else if (tag == "page") {
            if (!haveCommon) {
                read.fail("page before common");
                return {std::nullopt, read.error};
            }
            int id = 0;
            std::string file;
            if (!read.number("id", 0, pageCount - 1, id) || !read.text("file", file))
                return {std::nullopt, read.error};
            if (!safeRelativePath(file)) {
                read.fail("page file \"" + file + "\" is not a relative path inside the font");
                return {std::nullopt, read.error};
            }
            font.pages[size_t(id)] = file;
        } else if (tag == "char") {
            if (!haveCommon) {
                read.fail("char before common");
                return {std::nullopt, read.error};
            }
            // The page number is held to 0..pageCount - 1 here; FontCache and the label layout
            // index the pages with it without a further test.
            BMFontGlyph g;
            int id = 0;
            if (!read.number("id", 0, 0x10FFFF, id) || !read.number("x", 0, MAX_COORD, g.x) ||
                !read.number("y", 0, MAX_COORD, g.y) ||
                !read.number("width", 0, MAX_COORD, g.width) ||
                !read.number("height", 0, MAX_COORD, g.height) ||
                !read.number("xoffset", -MAX_COORD, MAX_COORD, g.xoffset) ||
                !read.number("yoffset", -MAX_COORD, MAX_COORD, g.yoffset) ||
                !read.number("xadvance", -MAX_COORD, MAX_COORD, g.xadvance) ||
                !read.number("page", 0, pageCount - 1, g.page)) {
                return {std::nullopt, read.error};
            }
            g.id = uint32_t(id);
            // Touching the edge is allowed: with a scaleW of 256, x = 240 and width = 16 pass, x =
            // 241 does not.
            if (g.x + g.width > font.scaleW || g.y + g.height > font.scaleH) {
                read.fail("glyph " + std::to_string(id) + " lies outside the " +
                          std::to_string(font.scaleW) + "x" + std::to_string(font.scaleH) +
                          " atlas");
                return {std::nullopt, read.error};
            }
            // Tested before the insert, so at the limit even a repeated id is refused. Below it, a
            // repeated id replaces the earlier glyph.
            if (font.glyphs.size() >= MAX_GLYPHS) {
                read.fail("too many glyphs");
                return {std::nullopt, read.error};
            }
            font.glyphs[g.id] = g;
        } else if (tag == "kerning") {
            int first = 0, second = 0, amount = 0;
            if (!read.number("first", 0, 0x10FFFF, first) ||
                !read.number("second", 0, 0x10FFFF, second) ||
                !read.number("amount", -MAX_COORD, MAX_COORD, amount)) {
                return {std::nullopt, read.error};
            }
            // Kerning past the limit is dropped without an error, unlike glyphs: the text can
            // still be laid out, only its spacing differs.
            if (font.kerning.size() < MAX_GLYPHS)
                font.kerning[{uint32_t(first), uint32_t(second)}] = amount;
        }
    }

    if (!haveCommon) return {std::nullopt, "no common line"};
    for (size_t i = 0; i < font.pages.size(); ++i) {
        if (font.pages[i].empty())
            return {std::nullopt, "page " + std::to_string(i) + " has no file"};
    }
    if (font.glyphs.empty()) return {std::nullopt, "no glyphs"};
    result.font = std::move(font);
    return result;
}

}  // namespace engine
