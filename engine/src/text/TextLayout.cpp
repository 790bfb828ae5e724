/*
 * Cuts UTF-8 text into lines that fit a width, using a measuring function from the caller.
 * breakLines splits the text at newlines and keeps whole a paragraph that fits; the others go to
 * wrapParagraph, which gathers the pieces splitWord makes and fills lines greedily. A piece that
 * does not fit starts a new line or, with breakWithoutSpace, is cut by breakAnywhere. The loops
 * over characters rely on nextCodePoint moving on by at least one byte while text is left.
 */
#include "engine/text/TextLayout.h"

#include <string_view>

namespace engine {

// Decodes one UTF-8 sequence at pos and moves pos past it. At the end of the text it returns 0 and
// leaves pos alone; callers test pos rather than the result, since a zero byte also decodes to 0.
uint32_t nextCodePoint(std::string_view text, size_t& pos) {
    constexpr uint32_t REPLACEMENT = 0xFFFD;
    if (pos >= text.size()) return 0;
    const auto byte = [&](size_t i) { return uint8_t(text[i]); };
    const uint8_t lead = byte(pos);
    int extra = 0;
    uint32_t cp = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++pos;
        return REPLACEMENT;
    }
    // A sequence cut off by the end of the text costs one byte only, as does a bad continuation
    // byte below, so decoding resumes at the very next byte.
    if (pos + size_t(extra) >= text.size()) {
        ++pos;
        return REPLACEMENT;
    }
    for (int i = 1; i <= extra; ++i) {
        const uint8_t next = byte(pos + size_t(i));
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return REPLACEMENT;
        }
        // Each continuation byte adds six bits: E2 80 8B starts as 2, becomes 0x80, then 0x200B.
        cp = (cp << 6) | (next & 0x3F);
    }
    pos += size_t(extra) + 1;
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return REPLACEMENT;
    return cp;
}

namespace {

// Cuts `word` into pieces that fit, character by character; `line` is what already
// stands on the current line and is completed first.
void breakAnywhere(std::string_view word, std::string& line, std::vector<std::string>& lines,
                   float maxWidth, const TextMeasure& measure) {
    size_t pos = 0;
    while (pos < word.size()) {
        const size_t start = pos;
        nextCodePoint(word, pos);
        std::string candidate = line;
        candidate.append(word.substr(start, pos - start));
        // An empty line takes the character unmeasured, so one wider than maxWidth gets a line to
        // itself and the loop still advances. With room for three equal characters, line "ab " and
        // word "cdefg" give "ab" and "cde", and "fg" stays in line for the caller.
        if (line.empty() || measure(candidate) <= maxWidth) {
            line = std::move(candidate);
        } else {
            while (!line.empty() && line.back() == ' ') line.pop_back();
            lines.push_back(line);
            line.assign(word.substr(start, pos - start));
        }
    }
}

constexpr uint32_t ZERO_WIDTH_SPACE = 0x200B;

// Text with its zero-width spaces taken out.
std::string withoutMarks(std::string_view text) {
    std::string out;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t start = pos;
        if (nextCodePoint(text, pos) != ZERO_WIDTH_SPACE)
            out.append(text.substr(start, pos - start));
    }
    return out;
}

// A piece of a word between two break opportunities, and whether a space stood before it.
struct Piece {
    std::string text;
    bool afterSpace;
};

// A word cut at its break opportunities: at zero-width spaces (which go), and between
// Chinese and Japanese characters where the line-start and line-end rules allow.
void splitWord(std::string_view word, bool afterSpace, std::vector<Piece>& pieces) {
    Piece piece{{}, afterSpace};
    uint32_t previous = 0;
    size_t pos = 0;
    while (pos < word.size()) {
        const size_t start = pos;
        const uint32_t cp = nextCodePoint(word, pos);
        if (cp == ZERO_WIDTH_SPACE) {
            if (!piece.text.empty()) pieces.push_back(std::move(piece));
            piece = {{}, false};
            previous = 0;
            continue;
        }
        if (previous != 0 && mayBreakBetween(previous, cp) && !piece.text.empty()) {
            pieces.push_back(std::move(piece));
            piece = {{}, false};
        }
        piece.text.append(word.substr(start, pos - start));
        previous = cp;
    }
    // An empty piece is kept when it carries a space, so a double space survives within a line,
    // and when there is nothing else, so an empty paragraph still has a piece.
    if (!piece.text.empty() || piece.afterSpace || pieces.empty())
        pieces.push_back(std::move(piece));
}

void wrapParagraph(std::string_view paragraph, const LineBreakOptions& options,
                   const TextMeasure& measure, std::vector<std::string>& lines) {
    std::vector<Piece> pieces;
    size_t pos = 0;
    bool firstWord = true;
    // The <= lets a trailing space yield one last empty word: "a " becomes "a" and "".
    while (pos <= paragraph.size()) {
        size_t end = paragraph.find(' ', pos);
        if (end == std::string_view::npos) end = paragraph.size();
        splitWord(paragraph.substr(pos, end - pos), !firstWord, pieces);
        firstWord = false;
        pos = end + 1;
    }

    std::string line;
    bool first = true;
    for (const Piece& piece : pieces) {
        std::string candidate = line;
        if (!first && piece.afterSpace) candidate.push_back(' ');
        candidate.append(piece.text);
        first = false;
        if (measure(candidate) <= options.maxWidth) {
            line = std::move(candidate);
            continue;
        }
        if (options.breakWithoutSpace) {
            if (!line.empty() && piece.afterSpace) line.push_back(' ');
            breakAnywhere(piece.text, line, lines, options.maxWidth, measure);
            continue;
        }
        // The space before the piece is dropped at the break. The piece is not cut, so one wider
        // than maxWidth overflows its own line.
        if (!line.empty()) lines.push_back(line);
        line.assign(piece.text);
    }
    lines.push_back(line);
}

}  // namespace

bool isIdeographic(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x2FFF) ||  // CJK radicals
           (cp >= 0x3000 && cp <= 0x30FF) ||  // CJK punctuation, hiragana, katakana
           (cp >= 0x31F0 && cp <= 0x31FF) ||  // katakana extensions
           (cp >= 0x3400 && cp <= 0x4DBF) ||  // CJK extension A
           (cp >= 0x4E00 && cp <= 0x9FFF) ||  // CJK unified ideographs
           (cp >= 0xF900 && cp <= 0xFAFF) ||  // compatibility ideographs
           (cp >= 0xFF00 && cp <= 0xFF60) ||  // full-width forms
           (cp >= 0x20000 && cp <= 0x3FFFF);  // the supplementary ideographic planes
}

bool mayNotStartLine(uint32_t cp) {
    static constexpr std::u32string_view NEVER_FIRST =
        U"。、，．・：；？！‼⁇⁈⁉」』）］｝〕〉》】〙〗〟’”｠»ー…‥〜～々〻ゝゞヽヾ"
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
        U"゛゜,.:;?!)]}%";
    return NEVER_FIRST.find(char32_t(cp)) != std::u32string_view::npos;
}

bool mayNotEndLine(uint32_t cp) {
    static constexpr std::u32string_view NEVER_LAST = U"「『（［｛〔〈《【〘〖〝‘“｟«([{$￥＄";
    return NEVER_LAST.find(char32_t(cp)) != std::u32string_view::npos;
}

// One ideographic neighbour is enough, so a Latin letter may be parted from a kanji beside it, but
// 。 stays with the character before it and 「 with the one after.
bool mayBreakBetween(uint32_t before, uint32_t after) {
    if (!isIdeographic(before) && !isIdeographic(after)) return false;
    return !mayNotStartLine(after) && !mayNotEndLine(before);
}

std::vector<std::string> breakLines(std::string_view text, const LineBreakOptions& options,
                                    const TextMeasure& measure) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (true) {
        size_t end = text.find('\n', pos);
        const bool last = end == std::string_view::npos;
        if (last) end = text.size();
        const std::string_view paragraph = text.substr(pos, end - pos);
        // Zero-width spaces are left out of the measured text because they do not appear in the
        // result either.
        if (!options.wrap || options.maxWidth <= 0.f ||
            measure(withoutMarks(paragraph)) <= options.maxWidth) {
            lines.push_back(withoutMarks(paragraph));
        } else {
            wrapParagraph(paragraph, options, measure, lines);
        }
        // Leaving only after the last paragraph is stored makes empty text one empty line and
        // "a\n" two lines.
        if (last) break;
        pos = end + 1;
    }
    return lines;
}

}  // namespace engine
