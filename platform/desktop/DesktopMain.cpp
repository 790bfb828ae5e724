// quorvel-casino on the desktop: parse the command line, then run the shell with the
// game's application object (or the engine demo when no game is linked).
#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "DesktopShell.h"
#include "engine/platform/Application.h"

// Provided by the game library when it is linked in.
engine::Application* createGameApplication() __attribute__((weak));

int SDL_main(int argc, char* argv[]) {
    const std::string program = "quorvel-casino";
    desktop::DesktopOptions options;
    desktop::OptionParser parser;
    desktop::addDesktopOptions(parser, options);
    for (const desktop::ShellExtension& extension : desktop::getShellExtensions())
        if (extension.addOptions) extension.addOptions(parser);

    const std::string error = parser.parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!error.empty()) {
        std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", program.c_str(), error.c_str(),
                     program.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(parser.usage(program).c_str(), stdout);
        std::fputs("\n", stdout);
        std::fputs(desktop::DESKTOP_KEYS_HELP, stdout);
        return 0;
    }

    std::unique_ptr<engine::Application> created;
    if (!options.demo && !engine::Application::getInstance() && createGameApplication)
        created.reset(createGameApplication());
    engine::Application* app = options.demo ? nullptr : engine::Application::getInstance();
    return desktop::runShell(options, app);
}
