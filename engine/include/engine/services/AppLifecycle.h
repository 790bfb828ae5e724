// The app's trips to the background and back, low memory and the end of the process, as SDL
// reports them (on Android from the Java UI thread). SDL's event watch runs on whichever
// thread sent the event, so it only raises atomic flags; pump() acts on them on the game
// thread: the background saves and pauses (through the application), the foreground
// resumes, terminating saves, low memory drops the pictures nothing uses.
//
//   AppLifecycle life(app);       // watches SDL's events from now on
//   ... each frame, and whenever an SDL_APP_* event is polled: life.pump();
#pragma once

#include <atomic>

union SDL_Event;

namespace engine {

class Application;

class AppLifecycle {
  public:
    // `app` may be null (the engine demo): then only low memory is acted on.
    explicit AppLifecycle(Application* app);
    ~AppLifecycle();
    AppLifecycle(const AppLifecycle&) = delete;
    AppLifecycle& operator=(const AppLifecycle&) = delete;

    // Acts on what SDL reported since the last call. Game thread only.
    void pump();

    // Direct trips, for the desktop window (minimise, restore) and the program's close.
    // True when the app really changed state: each trip is reported once.
    bool toBackground();
    bool toForeground();
    bool isInBackground() const { return background; }
    // The end of the process: the app is told it terminates, then goes to the background
    // (and saves there) unless it is there already. Once; later calls do nothing.
    void terminate();

    // Sends SDL's own events for a trip out or back, as the system does on a device (the
    // replay's background and foreground lines, tests). Any thread.
    static void pushBackground();
    static void pushForeground();

  private:
    static int watch(void* self, SDL_Event* event);

    enum Raised : unsigned { WENT_BACK = 1, CAME_FORWARD = 2, LOW_MEMORY = 4, TERMINATING = 8 };
    Application* app;
    bool background = false;
    bool terminated = false;
    std::atomic<unsigned> raised{0};
    // Which way the last trip went, so a trip out and back between two pumps ends in front.
    std::atomic<bool> lastTripWasBack{false};
};

}  // namespace engine
