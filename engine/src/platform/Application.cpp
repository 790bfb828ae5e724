/*
 * Holds the application-wide state and the hooks through which a platform supplies web links, the
 * clipboard, quitting and text input. The hooks are static functions set from outside; when the
 * one for links, the clipboard or quitting is missing, the call logs and returns false. Hooks are
 * copied before they are called, so one may replace itself while running.
 */
#include "engine/platform/Application.h"

#include <mutex>

#include "engine/core/Log.h"

namespace engine {
namespace {

Application* current = nullptr;
GLContextAttrs contextAttrs;

// A function-local static is built on first use, so a hook can be set even while other globals are
// still being constructed.
std::mutex& openerMutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<bool(const std::string&)>& opener() {
    static std::function<bool(const std::string&)> function;
    return function;
}

// Set and used on the main thread only.
std::function<bool(const std::string&)>& clipboard() {
    static std::function<bool(const std::string&)> function;
    return function;
}

std::function<void()>& quitter() {
    static std::function<void()> function;
    return function;
}

}  // namespace

Application::Application() {
    if (current) log("Application: a second application object replaces the first");
    current = this;
}

Application::~Application() {
    // When a newer object has taken over, destroying the older one must not clear the pointer.
    if (current == this) current = nullptr;
}

Application* Application::getInstance() {
    return current;
}

void Application::setGLContextAttrs(const GLContextAttrs& attrs) {
    contextAttrs = attrs;
}

GLContextAttrs Application::getGLContextAttrs() {
    return contextAttrs;
}

bool Application::openURL(const std::string& url) {
    std::function<bool(const std::string&)> open;
    {
        // The lock covers just the copy. Calling the opener outside it lets the opener call
        // setUrlOpener without deadlock.
        std::lock_guard<std::mutex> lock(openerMutex());
        open = opener();
    }
    if (!open) {
        log("Application::openURL: no way to open web addresses here");
        return false;
    }
    return open(url);
}

void Application::setUrlOpener(std::function<bool(const std::string&)> function) {
    std::lock_guard<std::mutex> lock(openerMutex());
    opener() = std::move(function);
}

// True means that the handler ran, not that the application has ended.
bool Application::quit() {
    if (!quitter()) {
        log("Application::quit: an app cannot end itself here");
        return false;
    }
    const std::function<void()> handler = quitter();
    handler();
    return true;
}

bool Application::copyToClipboard(const std::string& text) {
    if (!clipboard()) {
        log("Application::copyToClipboard: no clipboard here");
        return false;
    }
    const std::function<bool(const std::string&)> write = clipboard();
    return write(text);
}

void Application::setClipboardWriter(std::function<bool(const std::string&)> writer) {
    clipboard() = std::move(writer);
}

namespace {
std::function<void(bool)>& textInputHandler() {
    static std::function<void(bool)> function;
    return function;
}
bool& textInputOn() {
    static bool on = false;
    return on;
}
}  // namespace

void Application::setTextInput(bool on) {
    // Stored even without a handler, so isTextInputOn reports the last request; a handler set
    // later is not told of it.
    textInputOn() = on;
    if (const std::function<void(bool)> handler = textInputHandler()) handler(on);
}

bool Application::isTextInputOn() {
    return textInputOn();
}

void Application::setTextInputHandler(std::function<void(bool)> handler) {
    textInputHandler() = std::move(handler);
}

bool Application::canQuit() {
    return static_cast<bool>(quitter());
}

// An empty function removes the handler, after which canQuit returns false.
void Application::setQuitHandler(std::function<void()> handler) {
    quitter() = std::move(handler);
}

}  // namespace engine
