// --lang TAG: the game's language for this run, whatever the profile or the device say. A
// headless run that is not given one plays in English (or the profile's stored choice), so
// no result depends on the machine's locale; a windowed one follows the device.
#include <SDL.h>

#include <string>

#include "DesktopShell.h"
#include "Logic/Support/Text.h"
#include "Views/App/GameApplication.h"

namespace desktop {
namespace {

std::string& forcedLanguage() {
    static std::string tag;
    return tag;
}

std::string knownTags() {
    std::string tags;
    for (const Text::Catalogue& catalogue : Text::catalogues())
        tags += (tags.empty() ? "" : ", ") + std::string(catalogue.tag);
    return tags;
}

const bool registered = [] {
    ShellExtension extension;
    extension.addOptions = [](OptionParser& parser) {
        parser.addValue("lang", "TAG", "play in this language: " + knownTags(),
                        [](std::string_view value) -> std::string {
                            if (!Text::find(value)) return "is not a language of the game";
                            forcedLanguage() = std::string(value);
                            return "";
                        });
    };
    extension.start = [] {
        if (auto* game = dynamic_cast<GameApplication*>(engine::Application::getInstance()))
            game->setLanguageChoice({forcedLanguage(), SDL_WasInit(SDL_INIT_VIDEO) != 0});
        return true;
    };
    registerShellExtension(std::move(extension));
    return true;
}();

}  // namespace
}  // namespace desktop
