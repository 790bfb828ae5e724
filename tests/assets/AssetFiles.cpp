/*
 * Turns the bytes and text of asset files into plain values that the pack tests can compare.
 * readFile supplies the bytes; the PNG and MP3 readers then look only at fixed header positions,
 * while the two text parsers walk their input line by line. parseBitmapFont splits each line with
 * fields and converts the numbers through intField and toInt. Bad input yields an empty optional
 * instead of an exception, and no state is kept between calls, so they may be made in any order.
 */
#include "AssetFiles.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <string_view>

namespace assets {

namespace {

// Does no bounds check: the caller must know that at + 4 bytes exist. The casts come before the
// shifts because a plain uint8_t would be promoted to signed int, which a high byte shifted by 24
// can overflow. Bytes 00 00 05 56 give 1366.
uint32_t bigEndian32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) |
           uint32_t(b[at + 3]);
}

// The whole text has to be one decimal number. For "5x" from_chars stops at the x, so end falls
// short and the result is false, although out already holds 5. Empty text fails as well.
bool toInt(std::string_view text, int& out) {
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), out);
    return err == std::errc() && end == text.data() + text.size();
}

// Splits `key=value key="quoted value"` pairs after the line's tag word.
std::map<std::string, std::string> fields(const std::string& line) {
    std::map<std::string, std::string> out;
    size_t i = line.find(' ');
    while (i != std::string::npos && i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        // With no further '=' the rest of the line holds no pair, so it is dropped.
        size_t eq = line.find('=', i);
        if (eq == std::string::npos) break;
        std::string key = line.substr(i, eq - i);
        size_t start = eq + 1, end;
        if (start < line.size() && line[start] == '"') {
            end = line.find('"', start + 1);
            // An unclosed quote takes everything up to the line's end; i then becomes size + 1,
            // which ends the loop.
            if (end == std::string::npos) end = line.size();
            out[key] = line.substr(start + 1, end - start - 1);
            i = end + 1;
        } else {
            end = line.find(' ', start);
            out[key] =
                line.substr(start, end == std::string::npos ? std::string::npos : end - start);
            // For the last value on the line this is npos, which the loop condition tests before
            // comparing sizes.
            i = end;
        }
    }
    return out;
}

// A missing key and a malformed number give the same false; a missing key leaves out as it was.
bool intField(const std::map<std::string, std::string>& f, const char* key, int& out) {
    auto it = f.find(key);
    return it != f.end() && toInt(it->second, out);
}

}  // namespace

// An empty file gives an empty vector, not nullopt, so callers that need content must check for
// it.
std::optional<std::vector<uint8_t>> readFile(const std::string& path, size_t maxBytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes;
    char buffer[65536];
    while (in && bytes.size() < maxBytes) {
        in.read(buffer, sizeof buffer);
        // The last, short read puts the stream in a failed state but still delivers bytes, so the
        // count decides, not the stream.
        std::streamsize got = in.gcount();
        if (got <= 0) break;
        // Cuts the block to the room left: with maxBytes 16, a 65536-byte read adds only 16.
        size_t take = std::min(static_cast<size_t>(got), maxBytes - bytes.size());
        bytes.insert(bytes.end(), buffer, buffer + take);
    }
    return bytes;
}

std::optional<PngSize> readPngSize(const std::vector<uint8_t>& b) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The signature takes 8 bytes, the first chunk's length and type 8 more, and width and height
    // 4 each: 24 in all.
    if (b.size() < 24) return std::nullopt;
    for (int i = 0; i < 8; ++i) {
        if (b[i] != signature[i]) return std::nullopt;
    }
    if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return std::nullopt;
    return PngSize{bigEndian32(b, 16), bigEndian32(b, 20)};
}

std::optional<Mp3Info> readMp3Info(const std::vector<uint8_t>& b) {
    size_t at = 0;
    // Each size byte carries 7 bits, so 00 00 02 01 means 2 * 128 + 1 = 257; with the 10-byte tag
    // header the frame is expected at 267.
    if (b.size() >= 10 && b[0] == 'I' && b[1] == 'D' && b[2] == '3') {
        // Synch-safe size of the ID3v2 tag that precedes the first frame.
        at = 10 + ((size_t(b[6] & 0x7f) << 21) | (size_t(b[7] & 0x7f) << 14) |
                   (size_t(b[8] & 0x7f) << 7) | size_t(b[9] & 0x7f));
    }
    // Also catches a tag whose stated size runs past the bytes given.
    if (at + 4 > b.size()) return std::nullopt;
    const uint8_t h1 = b[at + 1], h2 = b[at + 2];
    // The sync mark is eleven set bits. A second byte of 0xfb passes all three tests: top bits
    // 111, version bits 11, layer bits 01.
    const bool sync = b[at] == 0xff && (h1 & 0xe0) == 0xe0;
    const bool mpeg1 = ((h1 >> 3) & 0x03) == 0x03;
    const bool layer3 = ((h1 >> 1) & 0x03) == 0x01;
    if (!sync || !mpeg1 || !layer3) return std::nullopt;
    static const int kbps[16] = {0,   32,  40,  48,  56,  64,  80,  96,
                                 112, 128, 160, 192, 224, 256, 320, 0};
    static const int rates[4] = {44100, 48000, 32000, 0};
    Mp3Info info;
    // The high four bits pick the bit rate and the next two the sample rate: 0x90 gives 128 kbps
    // and 44100 Hz. The zero entries in the tables mark indexes that are refused below.
    info.bitrateKbps = kbps[(h2 >> 4) & 0x0f];
    info.sampleRate = rates[(h2 >> 2) & 0x03];
    if (info.bitrateKbps == 0 || info.sampleRate == 0) return std::nullopt;
    // Counts everything after the tag as audio, so the caller must pass the whole file: 480000
    // bytes at 128 kbps make 30 seconds.
    info.seconds = double(b.size() - at) * 8.0 / (info.bitrateKbps * 1000.0);
    return info;
}

std::optional<BitmapFont> parseBitmapFont(const std::string& text, std::string& error) {
    BitmapFont font;
    std::istringstream lines(text);
    std::string line;
    // Starting at -1 makes a file without a chars line fail the count check at the end, since no
    // map has that size.
    int lineNo = 0, declared = -1;
    bool sawInfo = false, sawCommon = false;
    while (std::getline(lines, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string tag = line.substr(0, line.find(' '));
        const auto f = fields(line);
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        };
        if (tag == "info") {
            sawInfo = true;
        } else if (tag == "common") {
            sawCommon = true;
            if (!intField(f, "lineHeight", font.lineHeight) || !intField(f, "base", font.base) ||
                !intField(f, "scaleW", font.scaleW) || !intField(f, "scaleH", font.scaleH) ||
                !intField(f, "pages", font.pages)) {
                return fail("common needs lineHeight, base, scaleW, scaleH and pages");
            }
        } else if (tag == "page") {
            int id = -1;
            auto file = f.find("file");
            if (!intField(f, "id", id) || id != 0 || file == f.end()) {
                return fail("page needs id=0 and a file");
            }
            font.pageFile = file->second;
        } else if (tag == "chars") {
            if (!intField(f, "count", declared)) return fail("chars needs a count");
        } else if (tag == "char") {
            FontChar c;
            int page = -1;
            if (!intField(f, "id", c.id) || !intField(f, "x", c.x) || !intField(f, "y", c.y) ||
                !intField(f, "width", c.width) || !intField(f, "height", c.height) ||
                !intField(f, "xadvance", c.xadvance) || !intField(f, "page", page)) {
                return fail("char needs id, x, y, width, height, xadvance and page");
            }
            // A repeated id replaces the earlier glyph, so the map size counts distinct ids and a
            // duplicate shows up as a count mismatch.
            font.chars[c.id] = c;
        } else if (!tag.empty() && tag != "kernings" && tag != "kerning") {
            return fail("unknown line kind '" + tag + "'");
        }
    }
    if (!sawInfo || !sawCommon || font.pageFile.empty()) {
        error = "the info, common and page lines are required";
        return std::nullopt;
    }
    if (declared != static_cast<int>(font.chars.size())) {
        error = "chars count=" + std::to_string(declared) + " but " +
                std::to_string(font.chars.size()) + " char lines";
        return std::nullopt;
    }
    return font;
}

std::map<std::string, std::string> parseManifest(const std::string& text) {
    std::map<std::string, std::string> out;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Splitting at the last space lets a name contain spaces: "a b.png 10x20" gives "a b.png"
        // and "10x20".
        size_t space = line.rfind(' ');
        if (space == std::string::npos || space == 0) continue;
        out[line.substr(0, space)] = line.substr(space + 1);
    }
    return out;
}

}  // namespace assets
