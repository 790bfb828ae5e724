#include "engine/text/FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <climits>

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace engine {

FontCache* FontCache::getInstance() {
    static FontCache cache;
    return &cache;
}

FontCache::~FontCache() {
    clear();
}

void FontCache::clear() {
    for (auto& [key, face] : trueTypeFaces) TTF_CloseFont(face);
    trueTypeFaces.clear();
    trueTypeData.clear();
    bitmapFonts.clear();
    reported.clear();
}

void FontCache::logOnce(const std::string& file, const std::string& message) {
    if (reported.insert(file).second) log("%s", message.c_str());
}

TTF_Font* FontCache::getTrueType(const std::string& file, int pointSize) {
    if (pointSize <= 0 || pointSize > 4096) return nullptr;
    const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        logOnce(file, "Label: font " + file + " not found");
        return nullptr;
    }
    if (auto it = trueTypeFaces.find({path, pointSize}); it != trueTypeFaces.end())
        return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        logOnce(file, std::string("Label: SDL_ttf does not start: ") + TTF_GetError());
        return nullptr;
    }
    auto& bytes = trueTypeData[path];
    if (!bytes) {
        auto data = FileUtils::getInstance()->getDataFromFile(path);
        if (!data || data->empty() || data->size() > size_t(INT_MAX)) {
            trueTypeData.erase(path);
            logOnce(file, "Label: cannot read font " + path);
            return nullptr;
        }
        bytes = std::make_shared<std::vector<uint8_t>>(std::move(*data));
    }
    // SDL_ttf reads the face lazily from these bytes, so they stay in the cache with it.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
    TTF_Font* face = rw ? TTF_OpenFontRW(rw, 1, pointSize) : nullptr;
    if (!face) {
        logOnce(file, "Label: " + path + " is not a usable font: " + TTF_GetError());
        return nullptr;
    }
    trueTypeFaces[{path, pointSize}] = face;
    return face;
}

std::shared_ptr<const BitmapFont> FontCache::getBitmapFont(const std::string& file) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        logOnce(file, "Label: bitmap font " + file + " not found");
        return nullptr;
    }
    if (auto it = bitmapFonts.find(path); it != bitmapFonts.end()) return it->second;
    auto text = FileUtils::getInstance()->getStringFromFile(path);
    if (!text) {
        logOnce(file, "Label: cannot read bitmap font " + path);
        return nullptr;
    }
    BMFontParseResult parsed = parseBMFont(*text);
    if (!parsed.font) {
        logOnce(file, "Label: bitmap font " + file + " is malformed: " + parsed.error);
        return nullptr;
    }
    auto font = std::make_shared<BitmapFont>();
    font->data = std::move(*parsed.font);
    const size_t slash = path.rfind('/');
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
    bitmapFonts[path] = font;
    return font;
}

}  // namespace engine
