// The application the platform drives: one object, created by the program's start-up,
// called before the surface exists, when launching has finished, and on each trip to and
// from the background.
#pragma once

#include <functional>
#include <string>

namespace engine {

struct GLContextAttrs {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 24;
    int stencil = 8;
};

class Application {
  public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one constructed (null before and after).
    static Application* getInstance();

    // Before the rendering surface is made: the place to call setGLContextAttrs().
    virtual void initGLContextAttrs() {}
    // Once; false aborts the start-up.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // The process is about to end (the program's close, a signal, the system's terminate):
    // called once, before the final trip to the background that saves.
    virtual void applicationWillTerminate() {}

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    // Hands the address to the installed opener; false (and a log line) when none is set
    // or it refuses.
    bool openURL(const std::string& url);
    // The platform installs the real opener; tests install a recorder.
    static void setUrlOpener(std::function<bool(const std::string&)> opener);

    // Puts the text on the system's clipboard through the installed writer; false (and a log
    // line) when none is set or it fails. Main thread.
    static bool copyToClipboard(const std::string& text);
    // The platform installs SDL's clipboard; tests install a recorder.
    static void setClipboardWriter(std::function<bool(const std::string&)> writer);

    // Turns the platform's text input (the soft keyboard on a phone) on or off; typed text then
    // comes as EventListenerKeyboard::onTextEntered. Remembered where no platform is set.
    static void setTextInput(bool on);
    static bool isTextInputOn();
    // The platform installs SDL's text input; tests leave it unset.
    static void setTextInputHandler(std::function<void(bool)> handler);

    // Ends the program the way closing its window does (the app goes to the background,
    // and saves, on the way out). False, with a log line, where the platform has no way
    // for an app to end itself: on Android the system decides when an app goes.
    bool quit();
    static bool canQuit();
    // The desktop shell installs the real one; tests install a recorder.
    static void setQuitHandler(std::function<void()> handler);
};

}  // namespace engine
