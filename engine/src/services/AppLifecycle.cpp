/*
 * Turns SDL's app events into calls on the application, in two stages. The watch callback only
 * records bits in atomics, because SDL may run it on another thread, and pump later acts on them
 * in its caller's thread. The background flag keeps the application's enter and leave calls
 * paired, apart from the extra save on termination.
 */
#include "engine/services/AppLifecycle.h"

#include <SDL.h>

#include "engine/input/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

AppLifecycle::AppLifecycle(Application* application) : app(application) {
    SDL_AddEventWatch(&AppLifecycle::watch, this);
}

AppLifecycle::~AppLifecycle() {
    SDL_DelEventWatch(&AppLifecycle::watch, this);
}

int AppLifecycle::watch(void* self, SDL_Event* event) {
    auto* life = static_cast<AppLifecycle*>(self);
    switch (event->type) {
        case SDL_APP_WILLENTERBACKGROUND:
            // Stored before the bit is raised, so a pump that sees the bit also sees a direction
            // at least as recent.
            life->lastTripWasBack.store(true);
            life->raised.fetch_or(WENT_BACK);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            life->lastTripWasBack.store(false);
            life->raised.fetch_or(CAME_FORWARD);
            break;
        case SDL_APP_LOWMEMORY:
            life->raised.fetch_or(LOW_MEMORY);
            break;
        case SDL_APP_TERMINATING:
            life->raised.fetch_or(TERMINATING);
            break;
        default:
            break;
    }
    // SDL ignores the result of an event watch.
    return 1;
}

void AppLifecycle::pump() {
    // Reading and clearing in one step keeps a bit raised meanwhile for the next pump.
    const unsigned now = raised.exchange(0);
    if (now == 0) return;
    if (now & WENT_BACK) toBackground();
    // The bits carry no order, so the last direction decides: back then forward runs both calls,
    // while forward then back ends in the background.
    if ((now & CAME_FORWARD) && !lastTripWasBack.load()) toForeground();
    if (now & LOW_MEMORY) TextureCache::getInstance()->purgeUnusedTextures();
    if ((now & TERMINATING) && app) {
        // The process may end as soon as this returns: save even when already saved on the
        // way to the background (the trip out saves otherwise).
        const bool away = background;
        terminate();
        if (away) app->applicationDidEnterBackground();
    }
}

void AppLifecycle::terminate() {
    if (!app || terminated) return;
    terminated = true;
    app->applicationWillTerminate();
    toBackground();
}

bool AppLifecycle::toBackground() {
    if (!app || background) return false;
    background = true;
    // Touches are cancelled first, so their handlers have run before the application is told.
    Director::getInstance()->getEventDispatcher()->cancelAllTouches();
    app->applicationDidEnterBackground();
    return true;
}

bool AppLifecycle::toForeground() {
    if (!app || !background) return false;
    background = false;
    app->applicationWillEnterForeground();
    return true;
}

namespace {
void push(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
}
}  // namespace

// SDL_PushEvent runs event watches too, so the bit is raised at once, but the application hears of
// it only at the next pump.
void AppLifecycle::pushBackground() {
    push(SDL_APP_WILLENTERBACKGROUND);
    push(SDL_APP_DIDENTERBACKGROUND);
}

void AppLifecycle::pushForeground() {
    push(SDL_APP_WILLENTERFOREGROUND);
    push(SDL_APP_DIDENTERFOREGROUND);
}

}  // namespace engine
