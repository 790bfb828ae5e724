/*
 * Picks the game's language and sets the fonts to match. At launch, applyAtLaunch gives the
 * forced, stored and device languages to Text::chooseLanguage and hands the resulting tag to
 * apply, which sets the text language first and the font substitutes second. resolve makes the
 * same choice without a forced language and applies nothing.
 */
#include "Views/App/GameLanguage.h"

#include <SDL.h>

#include <map>

#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/SettingsTable.h"
#include "engine/text/FontCache.h"

namespace GameLanguage {

namespace {

bool followDeviceThisRun = false;

// The faces the game's labels ask for; all three are Latin-only.
constexpr const char* SHIPPED_FACES[] = {"fonts/Berlin.ttf", "fonts/gadugi.ttf", "fonts/arial.ttf"};

}  // namespace

// For example, ja gives fonts/lang/ja.otf. An empty result tells apply to substitute no face.
std::string faceFor(std::string_view tag) {
    if (tag == "zh-Hans" || tag == "zh-Hant" || tag == "ja" || tag == "ko" || tag == "th")
        return "fonts/lang/" + std::string(tag) + ".otf";
    return {};
}

std::string nameFaceFor(std::string_view tag) {
    const std::string face = faceFor(tag);
    return face.empty() ? "fonts/lang/latin.ttf" : face;
}

std::string scriptFor(std::string_view tag) {
    return tag == "th" ? "Thai" : "";
}

void apply(std::string_view tag) {
    // The fonts follow the tag that setLanguage returns, not the one passed in, so they match the
    // language in use.
    const std::string_view chosen = Text::setLanguage(tag);
    std::map<std::string, std::string> faces;
    if (const std::string face = faceFor(chosen); !face.empty())
        for (const char* shipped : SHIPPED_FACES) faces[shipped] = face;
    // Called with an empty map too; otherwise a change from ja to a Latin-script language would
    // leave the ja face in place.
    engine::FontCache::getInstance()->setSubstitutes(std::move(faces), scriptFor(chosen));
}

std::vector<Text::Locale> deviceLocales() {
    std::vector<Text::Locale> locales;
    SDL_Locale* preferred = SDL_GetPreferredLocales();
    if (!preferred) return locales;
    // SDL ends the array with an entry whose language is null; country can be null in a real
    // entry.
    for (const SDL_Locale* l = preferred; l->language; ++l)
        locales.push_back({l->language, l->country ? l->country : ""});
    SDL_free(preferred);
    return locales;
}

std::string_view resolve(std::string_view stored, bool followDevice) {
    return Text::chooseLanguage(
        {}, stored, followDevice ? deviceLocales() : std::vector<Text::Locale>{}, followDevice);
}

std::string_view applyAtLaunch(const LaunchChoice& choice, const PlayerProfile& profile) {
    followDeviceThisRun = choice.followDevice;
    const std::string stored = settingText(profile, ProfileKeys::SETTINGS_LANGUAGE);
    const std::string_view tag = Text::chooseLanguage(
        choice.forced, stored, choice.followDevice ? deviceLocales() : std::vector<Text::Locale>{},
        choice.followDevice);
    apply(tag);
    return tag;
}

bool followsDevice() {
    return followDeviceThisRun;
}

}  // namespace GameLanguage
