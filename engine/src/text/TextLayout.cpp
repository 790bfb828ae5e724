#include "engine/text/TextLayout.h"

namespace engine {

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
        if (line.empty() || measure(candidate) <= maxWidth) {
            line = std::move(candidate);
        } else {
            while (!line.empty() && line.back() == ' ') line.pop_back();
            lines.push_back(line);
            line.assign(word.substr(start, pos - start));
        }
    }
}

void wrapParagraph(std::string_view paragraph, const LineBreakOptions& options,
                   const TextMeasure& measure, std::vector<std::string>& lines) {
    std::string line;
    size_t pos = 0;
    bool firstWord = true;
    while (pos <= paragraph.size()) {
        size_t end = paragraph.find(' ', pos);
        if (end == std::string_view::npos) end = paragraph.size();
        const std::string_view word = paragraph.substr(pos, end - pos);
        pos = end + 1;

        std::string candidate = line;
        if (!firstWord) candidate.push_back(' ');
        candidate.append(word);
        firstWord = false;
        if (measure(candidate) <= options.maxWidth) {
            line = std::move(candidate);
            continue;
        }
        if (options.breakWithoutSpace) {
            if (!line.empty()) line.push_back(' ');
            breakAnywhere(word, line, lines, options.maxWidth, measure);
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        line.assign(word);
    }
    lines.push_back(line);
}

}  // namespace

std::vector<std::string> breakLines(std::string_view text, const LineBreakOptions& options,
                                    const TextMeasure& measure) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (true) {
        size_t end = text.find('\n', pos);
        const bool last = end == std::string_view::npos;
        if (last) end = text.size();
        const std::string_view paragraph = text.substr(pos, end - pos);
        if (!options.wrap || options.maxWidth <= 0.f || measure(paragraph) <= options.maxWidth) {
            lines.emplace_back(paragraph);
        } else {
            wrapParagraph(paragraph, options, measure, lines);
        }
        if (last) break;
        pos = end + 1;
    }
    return lines;
}

}  // namespace engine
