// The game on Android. SDL's activity loads SDL2 and its companions, then the game's library,
// and calls SDL_main on a game thread of its own (already known to the VM, so the host
// bridge never attaches or detaches it). From there the game runs in the same SDL shell as
// on the desktop; this file holds the few calls that exist only on Android.
#include <SDL.h>
#include <SDL_system.h>
#include <android/log.h>

#include <cstdlib>
#include <memory>

#include "AndroidSystem.h"
#include "DesktopShell.h"
#include "Host/JniHostServices.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Application.h"

// Provided by the game.
engine::Application* createGameApplication();

namespace android_platform {

void handBackToSystem() {
    SDL_AndroidBackButton();
}

std::string internalStoragePath() {
    const char* path = SDL_AndroidGetInternalStoragePath();
    if (!path || path[0] != '/') return {};
    std::string folder(path);
    if (folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace android_platform

int SDL_main(int, char*[]) {
    // The player's files always go by absolute path: a relative one would make SDL look in
    // internal storage and then inside the APK.
    const std::string storage = android_platform::internalStoragePath();
    if (storage.empty()) {
        __android_log_print(ANDROID_LOG_ERROR, "main", "no internal storage folder: %s",
                            SDL_GetError());
        return 1;
    }
    engine::FileUtils::getInstance()->setWritablePath(storage);

    JniHostServices::setSystemBack(android_platform::handBackToSystem);
    __android_log_print(ANDROID_LOG_DEBUG, "main", "starting the application");
    const std::unique_ptr<engine::Application> application(createGameApplication());
    desktop::DesktopOptions options;  // the window fills the screen whatever size it asks for
    const int status = desktop::runShell(options, application.get());
    // Every engine object is one per process, so the process ends with the game instead of
    // being reused, half-spent, by the next launch of the activity.
    std::exit(status);
}
