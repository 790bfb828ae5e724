// Fonts by file name, opened once: TrueType faces per point size (through SDL_ttf, each on
// its own open resource stream until the face is closed) and bitmap fonts with their page
// pictures.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"
#include "engine/text/BMFontParser.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_RWops;

namespace engine {

struct BitmapFont {
    BMFontData data;
    std::vector<RefPtr<Texture>> pages;  // one per page id
};

class FontCache {
  public:
    static FontCache* getInstance();

    // Null (logged once per file) when the font is missing or unreadable.
    TTF_Font* getTrueType(const std::string& file, int pointSize);
    // Null (logged once per file) when the description is malformed, a page picture is
    // missing, or a glyph lies outside its page picture.
    std::shared_ptr<const BitmapFont> getBitmapFont(const std::string& file);

    // While set, a TrueType file named in `faces` is opened from the face it maps to instead
    // (one that covers a script the fonts asked for lack), and HarfBuzz shapes text in those
    // faces as `script` (an ISO 15924 name such as "Thai"; empty lets it guess from the
    // text). Files not named open as asked; an empty map ends the substitution.
    void setSubstitutes(std::map<std::string, std::string> faces, std::string script = {});
    // The file `file` is opened from now.
    const std::string& faceFor(const std::string& file) const;

    // Closes every font (before SDL_ttf shuts down).
    void clear();

    // The loaders the cache uses, on an open stream, which they own from then on. A face
    // keeps its stream until TTF_CloseFont (SDL_ttf reads glyphs lazily); null when the
    // stream is not a font or SDL_ttf does not start. A description is read whole and its
    // stream closed.
    static TTF_Font* openTrueType(SDL_RWops* stream, int pointSize);
    static BMFontParseResult readBitmapFont(SDL_RWops* stream);

  private:
    FontCache() = default;
    ~FontCache();
    void logOnce(const std::string& file, const std::string& message);

    std::map<std::pair<std::string, int>, TTF_Font*> trueTypeFaces;
    std::map<std::string, std::shared_ptr<const BitmapFont>> bitmapFonts;
    std::set<std::string> reported;
    std::map<std::string, std::string> substitutes;
    std::string substituteScript;
};

}  // namespace engine
