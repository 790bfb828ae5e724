// Line breaking shared by the TrueType and the bitmap-font labels. It only needs a way to
// measure a piece of text, so it is the same for both and testable without a font.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// Width of `text` in whatever unit the caller lays out in.
using TextMeasure = std::function<float(std::string_view text)>;

struct LineBreakOptions {
    float maxWidth = 0.f;            // 0: no limit, lines end only at '\n'
    bool wrap = true;                // false: lines end only at '\n'
    bool breakWithoutSpace = false;  // true: a line may end between any two characters
};

// Splits at '\n', then (if wrapping with a limit) between words: at spaces, at zero-width
// spaces (U+200B, which mark Thai word boundaries and never reach the lines), and between two
// characters of which one is Chinese or Japanese, except before a character that may not
// start a line (。、」ー small kana and the like) or after one that may not end it (「（).
// A word wider than the limit keeps a line of its own unless breakWithoutSpace allows
// cutting it.
std::vector<std::string> breakLines(std::string_view text, const LineBreakOptions& options,
                                    const TextMeasure& measure);

// The line-breaking classes the rules above use.
bool isIdeographic(uint32_t cp);
bool mayNotStartLine(uint32_t cp);
bool mayNotEndLine(uint32_t cp);
bool mayBreakBetween(uint32_t before, uint32_t after);

// Next code point of UTF-8 text starting at `pos`; malformed bytes give U+FFFD and advance
// by one, so the loop always ends.
uint32_t nextCodePoint(std::string_view text, size_t& pos);

}  // namespace engine
