// Bakes the chip-number bitmap font: renders a few glyphs of a TrueType face in white with
// SDL2_ttf, packs them into one atlas PNG and writes the AngelCode BMFont text description.
// White glyphs let the game tint the label to any colour (the chips use black).

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Holds the command line's values over these defaults. The three paths start empty, which is how
// parseArgs notices that one was not given.
struct Options {
    std::string font;
    std::string fnt;
    std::string png;
    std::string face = "Coin Numbers";
    std::string chars = "0123456789KMB.,+- ";
    int size = 44;
    int outline = 0;
};

// bakeGlyph fills in the metrics and the bitmap; x and y come later, when bake packs the atlas.
// The bitmap stays null for a space or a glyph that failed.
struct Glyph {
    Uint32 id = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int xoffset = 0, yoffset = 0, xadvance = 0;
    SDL_Surface* bitmap = nullptr;  // cropped glyph, owned by the baker
};

// The atlas width is fixed; only its height grows with the glyphs.
constexpr int kAtlasWidth = 256;
// Empty pixels between glyphs and along the atlas border, so that filtering at a glyph's edge
// doesn't pick up its neighbour.
constexpr int kSpacing = 2;

bool parseInt(std::string_view text, int low, int high, int& out) {
    int value = 0;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so the end check is what rejects
    // "44px". Empty text and numbers too big for an int fail as well, and `out` keeps its old
    // value on every failure.
    if (err != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}

void usage() {
    std::fprintf(stderr,
                 "usage: CoinFontBaker --font FILE.ttf --fnt OUT.fnt --png OUT.png "
                 "[--size 8..200] [--outline 0..8] [--chars TEXT] [--face NAME]\n");
}

bool parseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string_view key = argv[i];
        // Options come in pairs, and this check keeps the read of the value within argv. It runs
        // before the key is looked at, so even an unknown last option is told it needs a value. If
        // an option is repeated, the last one wins.
        if (i + 1 >= argc) {
            std::fprintf(stderr, "CoinFontBaker: %s needs a value\n", argv[i]);
            return false;
        }
        std::string_view value = argv[++i];
        if (key == "--font") {
            o.font = value;
        } else if (key == "--fnt") {
            o.fnt = value;
        } else if (key == "--png") {
            o.png = value;
        } else if (key == "--face") {
            o.face = value;
        } else if (key == "--chars") {
            o.chars = value;
        } else if (key == "--size") {
            if (!parseInt(value, 8, 200, o.size)) {
                std::fprintf(stderr, "CoinFontBaker: --size must be a whole number 8..200\n");
                return false;
            }
        } else if (key == "--outline") {
            if (!parseInt(value, 0, 8, o.outline)) {
                std::fprintf(stderr, "CoinFontBaker: --outline must be a whole number 0..8\n");
                return false;
            }
        } else {
            std::fprintf(stderr, "CoinFontBaker: unknown option %.*s\n",
                         static_cast<int>(key.size()), key.data());
            return false;
        }
    }
    // Running with no arguments skips the loop and ends up here, so it prints the usage.
    if (o.font.empty() || o.fnt.empty() || o.png.empty() || o.chars.empty()) {
        usage();
        return false;
    }
    // Read as unsigned so that bytes above 127 don't turn negative. bake treats each byte as one
    // character code, which holds only for ASCII; a UTF-8 letter is refused at its first byte.
    for (unsigned char c : o.chars) {
        if (c < 32 || c > 126) {
            std::fprintf(stderr, "CoinFontBaker: --chars takes printable ASCII only\n");
            return false;
        }
    }
    return true;
}

// The glyph's drawn pixels: the bounding box of non-transparent pixels of a 32-bit surface.
SDL_Rect opaqueBounds(SDL_Surface* s) {
    // The minimums start past the far edges and the maximums at -1, so the first drawn pixel sets
    // all four. A maxX still at -1 means nothing was drawn.
    int minX = s->w, minY = s->h, maxX = -1, maxY = -1;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // The pitch is in bytes and may include padding at the end of a row, so rows are stepped
        // by it and not by the width.
        const auto* row = static_cast<const Uint32*>(s->pixels) + y * (s->pitch / 4);
        for (int x = 0; x < s->w; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
            if (a != 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    SDL_UnlockSurface(s);
    if (maxX < 0) return SDL_Rect{0, 0, 0, 0};
    // Both ends are part of the glyph, hence the + 1: columns 3 to 22 make a width of 20.
    return SDL_Rect{minX, minY, maxX - minX + 1, maxY - minY + 1};
}

// Renders one glyph in white. With an outline font the glyph is drawn twice, the outline
// (which SDL_ttf draws hollow) and the plain glyph inside it, so the result is a bolder glyph.
SDL_Surface* renderWhite(TTF_Font* font, TTF_Font* outlined, int outline, Uint32 ch) {
    // The caller frees the returned surface. Null means that a render failed, and nothing is left
    // to free.
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* plain = TTF_RenderGlyph32_Blended(font, ch, white);
    if (!plain || !outlined) return plain;
    SDL_Surface* rim = TTF_RenderGlyph32_Blended(outlined, ch, white);
    if (!rim) {
        SDL_FreeSurface(plain);
        return nullptr;
    }
    // Blending lets the rim show through the plain glyph's transparent pixels, which a straight
    // copy would wipe out.
    SDL_SetSurfaceBlendMode(plain, SDL_BLENDMODE_BLEND);
    // The outlined surface is larger by the outline on each side, so the plain glyph is shifted by
    // that much to sit in the middle: by 2 right and 2 down for an outline of 2.
    SDL_Rect at{outline, outline, plain->w, plain->h};
    SDL_BlitSurface(plain, nullptr, rim, &at);
    SDL_FreeSurface(plain);
    return rim;
}

// On failure the glyph's bitmap is still null, so bake can free all glyphs alike.
bool bakeGlyph(TTF_Font* font, TTF_Font* outlined, int outline, Uint32 ch, Glyph& g) {
    g.id = ch;
    int minx, maxx, miny, maxy, advance;
    if (TTF_GlyphMetrics32(font, ch, &minx, &maxx, &miny, &maxy, &advance) != 0) {
        std::fprintf(stderr, "CoinFontBaker: the font has no glyph for '%c'\n",
                     static_cast<char>(ch));
        return false;
    }
    // The metrics come from the plain font, so the outline is added for both sides: an advance of
    // 25 with an outline of 2 becomes 29.
    g.xadvance = advance + 2 * (outlined ? outline : 0);
    // A space has nothing to draw: it keeps its advance, a size of zero and no bitmap.
    if (ch == ' ') return true;
    SDL_Surface* raw = renderWhite(font, outlined, outline, ch);
    if (!raw) {
        std::fprintf(stderr, "CoinFontBaker: cannot render '%c': %s\n", static_cast<char>(ch),
                     TTF_GetError());
        return false;
    }
    // opaqueBounds reads pixels as 32-bit values, so the surface is brought to a known 32-bit
    // format first.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) return false;
    SDL_Rect box = opaqueBounds(rgba);
    g.width = box.w;
    g.height = box.h;
    // The crop's corner is kept as the offset, so a label can restore the trimmed margin. Pixels
    // in columns 3 to 22 and rows 10 to 41 give a 20 x 32 glyph with offsets 3 and 10.
    g.xoffset = box.x;
    g.yoffset = box.y;
    // A glyph without visible pixels has an empty box; it still gets a 1 x 1 surface, while its
    // recorded size stays zero.
    g.bitmap = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, box.w), std::max(1, box.h), 32,
                                              SDL_PIXELFORMAT_RGBA32);
    if (!g.bitmap) {
        SDL_FreeSurface(rgba);
        return false;
    }
    // Copies colour and alpha as they are. Blending onto the new surface's transparent black would
    // turn the soft white edges grey.
    SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(rgba, &box, g.bitmap, nullptr);
    SDL_FreeSurface(rgba);
    return true;
}

int nextPowerOfTwo(int v) {
    // Starts at 16, so that is the smallest result; 74 gives 128, and 128 stays 128.
    int p = 16;
    while (p < v) p *= 2;
    return p;
}

bool writeFnt(const Options& o, const std::vector<Glyph>& glyphs, int lineHeight, int base,
              int atlasHeight) {
    std::ofstream out(o.fnt, std::ios::binary | std::ios::trunc);
    if (!out) {
        std::fprintf(stderr, "CoinFontBaker: cannot write %s\n", o.fnt.c_str());
        return false;
    }
    // Keeps the file name only: "out/coins.png" becomes "coins.png". Without a slash, npos + 1
    // wraps to 0 and the whole string is kept.
    std::string page = o.png.substr(o.png.find_last_of('/') + 1);
    out << "info face=\"" << o.face << "\" size=" << o.size
        << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0"
        << " spacing=" << kSpacing << "," << kSpacing << " outline=" << o.outline << "\n";
    out << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << kAtlasWidth
        << " scaleH=" << atlasHeight << " pages=1 packed=0\n";
    out << "page id=0 file=\"" << page << "\"\n";
    out << "chars count=" << glyphs.size() << "\n";
    for (const Glyph& g : glyphs) {
        out << "char id=" << g.id << " x=" << g.x << " y=" << g.y << " width=" << g.width
            << " height=" << g.height << " xoffset=" << g.xoffset << " yoffset=" << g.yoffset
            << " xadvance=" << g.xadvance << " page=0 chnl=15\n";
    }
    return static_cast<bool>(out);
}

// Opens the fonts, bakes and packs the glyphs, then writes the PNG and after it the description.
// Once the fonts are open, a failure only clears `ok`, so control still reaches the cleanup at the
// end. Returns the exit code, 0 or 1.
int bake(const Options& o) {
    std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)> font(TTF_OpenFont(o.font.c_str(), o.size),
                                                             &TTF_CloseFont);
    if (!font) {
        std::fprintf(stderr, "CoinFontBaker: cannot open %s: %s\n", o.font.c_str(), TTF_GetError());
        return 1;
    }
    // The outline is a setting of the font object, so a second one is opened and the first stays
    // plain for the metrics and the inner glyph. Left null, it tells bakeGlyph and renderWhite
    // that there is no outline.
    std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)> outlined(nullptr, &TTF_CloseFont);
    if (o.outline > 0) {
        outlined.reset(TTF_OpenFont(o.font.c_str(), o.size));
        if (!outlined) {
            std::fprintf(stderr, "CoinFontBaker: cannot open %s: %s\n", o.font.c_str(),
                         TTF_GetError());
            return 1;
        }
        TTF_SetFontOutline(outlined.get(), o.outline);
    }
    std::string unique = o.chars;
    // std::unique drops only neighbouring duplicates, so the sort must come first: "1021" becomes
    // "0112", then "012".
    std::sort(unique.begin(), unique.end());
    unique.erase(std::unique(unique.begin(), unique.end()), unique.end());

    std::vector<Glyph> glyphs(unique.size());
    bool ok = true;
    for (size_t i = 0; i < unique.size() && ok; ++i) {
        ok = bakeGlyph(font.get(), outlined.get(), o.outline, static_cast<unsigned char>(unique[i]),
                       glyphs[i]);
    }
    // Shelf packing, left to right, in the order of the character codes.
    int x = kSpacing, y = kSpacing, shelf = 0;
    for (Glyph& g : glyphs) {
        // Starts a new shelf when the glyph and its gap don't fit. At x 230 a glyph 26 wide needs
        // 258 of 256, so it moves to x 2, below the tallest glyph of the shelf it left.
        if (x + g.width + kSpacing > kAtlasWidth) {
            x = kSpacing;
            y += shelf + kSpacing;
            shelf = 0;
        }
        g.x = x;
        g.y = y;
        x += g.width + kSpacing;
        shelf = std::max(shelf, g.height);
    }
    // The last shelf's bottom plus a border, rounded up: y 38 with a shelf of 34 gives 74, so the
    // atlas is 128 high.
    const int atlasHeight = nextPowerOfTwo(y + shelf + kSpacing);
    SDL_Surface* atlas = nullptr;
    if (ok) {
        atlas =
            SDL_CreateRGBSurfaceWithFormat(0, kAtlasWidth, atlasHeight, 32, SDL_PIXELFORMAT_RGBA32);
        ok = atlas != nullptr;
    }
    if (ok) {
        // Transparent white, not transparent black: smooth scaling mixes in the colour of
        // neighbouring pixels, and black would leave a dark fringe.
        SDL_FillRect(atlas, nullptr, SDL_MapRGBA(atlas->format, 255, 255, 255, 0));
        for (Glyph& g : glyphs) {
            if (!g.bitmap) continue;
            SDL_Rect to{g.x, g.y, g.width, g.height};
            SDL_SetSurfaceBlendMode(g.bitmap, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(g.bitmap, nullptr, atlas, &to);
        }
        // Comes before the description, so a failed PNG leaves no newly written .fnt that refers
        // to it.
        if (IMG_SavePNG(atlas, o.png.c_str()) != 0) {
            std::fprintf(stderr, "CoinFontBaker: cannot write %s: %s\n", o.png.c_str(),
                         IMG_GetError());
            ok = false;
        }
    }
    if (ok) {
        // The outline grows every glyph by its width on each side.
        ok = writeFnt(o, glyphs, TTF_FontLineSkip(font.get()) + 2 * o.outline,
                      TTF_FontAscent(font.get()) + o.outline, atlasHeight);
    }
    // Runs after failures too. SDL_FreeSurface ignores null, which covers spaces, glyphs never
    // reached and an atlas that wasn't made.
    for (Glyph& g : glyphs) SDL_FreeSurface(g.bitmap);
    SDL_FreeSurface(atlas);
    return ok ? 0 : 1;
}

}  // namespace

// Exits with 2 for bad arguments, before SDL_ttf is started, and with 1 when the start or the
// baking fails.
int main(int argc, char** argv) {
    Options options;
    if (!parseArgs(argc, argv, options)) return 2;
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "CoinFontBaker: SDL_ttf: %s\n", TTF_GetError());
        return 1;
    }
    int rc = bake(options);
    // bake has closed its fonts by the time it returns, which must happen before the library shuts
    // down.
    TTF_Quit();
    return rc;
}
