/*
 * Opens fonts on first request and hands the same object to later callers. A name is first
 * resolved by openResource; the resolved path, joined by the point size for TrueType, is the cache
 * key. Failures are not cached, so each call tries again, but logOnce keeps a file's message from
 * being repeated. Substitutes set by setSubstitutes redirect TrueType names only.
 */
#include "engine/text/FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/services/ResourceStream.h"

namespace engine {

FontCache* FontCache::getInstance() {
    static FontCache cache;
    return &cache;
}

FontCache::~FontCache() {
    clear();
}

// Face pointers handed out by getTrueType dangle after this, while bitmap fonts live on through
// the shared_ptrs of their users. Emptying reported lets the messages appear again.
void FontCache::clear() {
    for (auto& [key, face] : trueTypeFaces) TTF_CloseFont(face);
    trueTypeFaces.clear();
    bitmapFonts.clear();
    reported.clear();
}

void FontCache::logOnce(const std::string& file, const std::string& message) {
    if (reported.insert(file).second) log("%s", message.c_str());
}

// Takes over the stream on every path, so the caller must not close it, even when null comes back.
TTF_Font* FontCache::openTrueType(SDL_RWops* stream, int pointSize) {
    if (!stream) return nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        SDL_RWclose(stream);
        return nullptr;
    }
    // Closes the stream itself when the face does not open.
    return TTF_OpenFontRW(stream, 1, pointSize);
}

BMFontParseResult FontCache::readBitmapFont(SDL_RWops* stream) {
    const auto bytes = readStream(stream);
    if (stream) SDL_RWclose(stream);
    if (!bytes) {
        BMFontParseResult unread;
        unread.error = "cannot be read";
        return unread;
    }
    return parseBMFont(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

void FontCache::setSubstitutes(std::map<std::string, std::string> faces, std::string script) {
    substitutes = std::move(faces);
    substituteScript = std::move(script);
}

// Returns the argument itself when there is no substitute. getTrueType compares addresses to see
// whether one was used, so returning a copy would make every face look substituted.
const std::string& FontCache::faceFor(const std::string& file) const {
    const auto it = substitutes.find(file);
    return it == substitutes.end() ? file : it->second;
}

TTF_Font* FontCache::getTrueType(const std::string& asked, int pointSize) {
    if (pointSize <= 0 || pointSize > 4096) return nullptr;
    const std::string& file = faceFor(asked);
    std::string path;
    SDL_RWops* stream = openResource(file, &path);
    if (!stream) {
        logOnce(file, "Label: font " + file + " not found");
        return nullptr;
    }
    // The stream was needed to learn the path; a face already held does not read from it.
    if (auto it = trueTypeFaces.find({path, pointSize}); it != trueTypeFaces.end()) {
        SDL_RWclose(stream);
        return it->second;
    }
    TTF_Font* face = openTrueType(stream, pointSize);
    if (!face) {
        logOnce(file, "Label: " + path + " is not a usable font: " + TTF_GetError());
        return nullptr;
    }
    if (&file != &asked && !substituteScript.empty() &&
        TTF_SetFontScriptName(face, substituteScript.c_str()) != 0)
        logOnce(file + "#script",
                "Label: no shaping for script " + substituteScript + ": " + TTF_GetError());
    trueTypeFaces[{path, pointSize}] = face;
    return face;
}

std::shared_ptr<const BitmapFont> FontCache::getBitmapFont(const std::string& file) {
    std::string path;
    SDL_RWops* stream = openResource(file, &path);
    if (!stream) {
        logOnce(file, "Label: bitmap font " + file + " not found");
        return nullptr;
    }
    if (auto it = bitmapFonts.find(path); it != bitmapFonts.end()) {
        SDL_RWclose(stream);
        return it->second;
    }
    BMFontParseResult parsed = readBitmapFont(stream);
    if (!parsed.font) {
        logOnce(file, "Label: bitmap font " + file + " is malformed: " + parsed.error);
        return nullptr;
    }
    auto font = std::make_shared<BitmapFont>();
    font->data = std::move(*parsed.font);
    const size_t slash = path.rfind('/');
    // Page names are relative to the description: "fonts/a.fnt" gives "fonts/", with the slash
    // kept so that the page name can be appended.
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    for (const std::string& page : font->data.pages) {
        Texture* picture = TextureCache::getInstance()->addImage(folder + page);
        if (!picture) {
            logOnce(file, "Label: bitmap font " + file + " lacks its page picture " + page);
            return nullptr;
        }
        font->pages.emplace_back(picture);
    }
    // The description promised an atlas size; the picture must really hold every glyph.
    for (const auto& [id, glyph] : font->data.glyphs) {
        const Texture* picture = font->pages[size_t(glyph.page)].get();
        if (glyph.x + glyph.width > picture->getPixelsWide() ||
            glyph.y + glyph.height > picture->getPixelsHigh()) {
            logOnce(file, "Label: bitmap font " + file + ": glyph " + std::to_string(id) +
                              " lies outside its page picture");
            return nullptr;
        }
    }
    // Stored only after all checks have passed, so a cached font has all its pages and no glyph
    // outside its picture.
    bitmapFonts[path] = font;
    return font;
}

}  // namespace engine
