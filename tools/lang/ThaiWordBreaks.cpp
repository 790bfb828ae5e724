// Marks the word boundaries of a Thai catalogue's translations with zero-width spaces, using
// libthai's dictionary, so the game can wrap Thai (written without spaces between words) at
// words:  thai-word-breaks IN.po OUT.po
// Only msgstr lines change. A mark goes only between two Thai letters; marks already there
// are taken out first, so running it again gives the same file.
#include <thai/thbrk.h>
#include <thai/thwbrk.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// U+200B takes no width on screen but allows a line break; markWords uses it both as the delimiter
// given to libthai and as the value to strip and filter.
constexpr char32_t ZWSP = 0x200B;

// Turns UTF-8 into one code point per element, so that markWords can compare whole letters instead
// of bytes.
std::u32string decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of continuation bytes, each adding six bits.
        // For E0 B8 81, extra is 2 and cp goes 0, 0x38, 0xE01, the first Thai letter.
        int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : 3;
        char32_t cp = extra == 0   ? b
                      : extra == 1 ? (b & 0x1Fu)
                      : extra == 2 ? (b & 0x0Fu)
                                   : (b & 0x07u);
        // The size test keeps a sequence cut short by the end of the string from reading past it.
        for (int k = 1; k <= extra && i + size_t(k) < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + size_t(k)]) & 0x3Fu);
        i += size_t(extra) + 1;
        out.push_back(cp);
    }
    return out;
}

std::string encode(const std::u32string& s) {
    std::string out;
    for (char32_t cp : s) {
        if (cp < 0x80) {
            out.push_back(char(cp));
        } else if (cp < 0x800) {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            // Thai letters and the mark itself take this three-byte form: 0x200B becomes E2 80 8B.
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// The range also holds Thai vowel signs, tone marks and digits, so a mark may stand beside those
// too.
bool isThai(char32_t cp) {
    return cp >= 0x0E01 && cp <= 0x0E5B;
}

std::string markWords(ThBrk* breaker, const std::string& utf8) {
    std::u32string text;
    for (char32_t cp : decode(utf8))
        if (cp != ZWSP) text.push_back(cp);
    std::vector<thwchar_t> in(text.begin(), text.end());
    in.push_back(0);
    // At most one mark per character, so twice the length plus the terminator is enough room.
    std::vector<thwchar_t> out(in.size() * 2 + 1);
    const thwchar_t delimiter[] = {static_cast<thwchar_t>(ZWSP), 0};
    th_brk_wc_insert_breaks(breaker, in.data(), out.data(), out.size(), delimiter);
    std::u32string marked;
    for (size_t i = 0; i < out.size() && out[i] != 0; ++i) marked.push_back(char32_t(out[i]));
    // Keep a mark only between two Thai letters: never inside a placeholder or by a space.
    std::u32string kept;
    for (size_t i = 0; i < marked.size(); ++i) {
        // The left neighbour is the last character kept, the right one the next in the marked
        // text. A mark at either end of the string has only one neighbour and is dropped.
        if (marked[i] == ZWSP && (kept.empty() || !isThai(kept.back()) || i + 1 >= marked.size() ||
                                  !isThai(marked[i + 1])))
            continue;
        kept.push_back(marked[i]);
    }
    return encode(kept);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: thai-word-breaks IN.po OUT.po\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "thai-word-breaks: cannot read %s\n", argv[1]);
        return 1;
    }
    ThBrk* breaker = th_brk_new(nullptr);
    if (!breaker) {
        std::fprintf(stderr, "thai-word-breaks: libthai's dictionary is missing\n");
        return 1;
    }
    std::ostringstream result;
    std::string line;
    bool inMsgstr = false;
    while (std::getline(in, line)) {
        // This test must come before the one for "msg", which msgstr lines also match. Plural
        // forms such as msgstr[0] count as well, and a continuation line, starting with a quote,
        // leaves the state as it was.
        if (line.rfind("msgstr", 0) == 0)
            inMsgstr = true;
        else if (line.rfind("msg", 0) == 0 || line.empty() || line[0] == '#')
            inMsgstr = false;
        // First and last quote, so escaped quotes inside stay part of the text. In msgstr "ab"
        // they are at 7 and 10, and the two characters from 8 on are marked.
        const size_t open = line.find('"');
        const size_t close = line.rfind('"');
        if (inMsgstr && open != std::string::npos && close > open)
            line = line.substr(0, open + 1) +
                   markWords(breaker, line.substr(open + 1, close - open - 1)) + line.substr(close);
        result << line << '\n';
    }
    th_brk_delete(breaker);
    // Opened only now, after IN was read to its end, because opening empties the file: both names
    // may then mean the same catalogue. Binary mode keeps the line ends as plain \n.
    std::ofstream out(argv[2], std::ios::binary);
    out << result.str();
    return out ? 0 : 1;
}
