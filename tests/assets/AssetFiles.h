// Small readers for the files of the asset pack: PNG headers, MP3 frame headers, the BMFont
// text description and the manifest. Each reader checks its input and reports what is wrong.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace assets {

struct PngSize {
    uint32_t width = 0;
    uint32_t height = 0;
};

struct Mp3Info {
    int bitrateKbps = 0;
    int sampleRate = 0;
    double seconds = 0;  // estimated from the size at the constant bit rate
};

struct FontChar {
    int id = 0, x = 0, y = 0, width = 0, height = 0, xadvance = 0;
};

struct BitmapFont {
    int lineHeight = 0, base = 0, scaleW = 0, scaleH = 0, pages = 0;
    std::string pageFile;
    std::map<int, FontChar> chars;
};

// Reads at most maxBytes of a file; nullopt if it cannot be opened.
std::optional<std::vector<uint8_t>> readFile(const std::string& path, size_t maxBytes = 1 << 24);

std::optional<PngSize> readPngSize(const std::vector<uint8_t>& bytes);

// The first MPEG-1 Layer III frame header after an optional ID3v2 tag.
std::optional<Mp3Info> readMp3Info(const std::vector<uint8_t>& bytes);

// Parses an AngelCode BMFont text file; on failure `error` says which line and why.
std::optional<BitmapFont> parseBitmapFont(const std::string& text, std::string& error);

// "name WxH" or "name BYTES" per line; the value is kept as text.
std::map<std::string, std::string> parseManifest(const std::string& text);

}  // namespace assets
