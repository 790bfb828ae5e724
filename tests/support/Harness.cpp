/*
 * Sets up the process-wide Director, log capture and writable path for one test and puts them back
 * when the harness is destroyed. Input goes straight to the director's event dispatcher, while
 * time moves only through step(), which run() and advance() also use. Since that state is global,
 * two harnesses alive at once would disturb each other.
 */
#include "support/Harness.h"

#include <stdlib.h>

#include <cmath>
#include <filesystem>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace engine {

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(const Options& value) : options(value) {
    begin();
}

void Harness::begin() {
    // The callback holds this, so it must be removed before lines and logMutex are destroyed.
    setLogCapture([this](const std::string& line) {
        std::lock_guard<std::mutex> lock(logMutex);
        lines.push_back(line);
    });
    Director* director = Director::getInstance();
    director->reset();
    director->setFrameSize(options.frameSize);
    director->setDesignResolutionSize(options.designSize.width, options.designSize.height,
                                      options.policy);
    director->setRenderer(&nullRenderer);

    std::string pattern =
        (std::filesystem::temp_directory_path() / "engine-harness-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, which is why pattern is writable. If it fails,
    // writable stays empty and the destructor has no folder to remove.
    if (::mkdtemp(pattern.data())) {
        writable = pattern + "/";
        FileUtils::getInstance()->setWritablePath(writable);
    }
}

Harness::~Harness() {
    // Runs while nullRenderer and the log buffer still exist; the pool is drained afterwards so
    // that objects the reset leaves there go too.
    Director::getInstance()->reset();
    AutoreleasePool::getInstance().clear();
    FileUtils::getInstance()->setWritablePath("");
    if (!writable.empty()) {
        std::error_code error;
        // The error_code overload reports failure without throwing a filesystem error out of the
        // destructor.
        std::filesystem::remove_all(writable, error);
    }
    // Comes last so that lines logged during teardown still have somewhere to go.
    setLogCapture(nullptr);
}

void Harness::run(Scene* scene) {
    Director* director = Director::getInstance();
    if (!director->getRunningScene()) {
        director->runWithScene(scene);  // enters at once
        return;
    }
    director->replaceScene(scene);
    // The switch happens inside mainLoop(); a frame of 0 s triggers it without adding to
    // elapsedTime.
    step(0.f);
}

Scene* Harness::scene() const {
    return Director::getInstance()->getRunningScene();
}

void Harness::step() {
    step(options.frameTime);
}

void Harness::step(float dt) {
    Director::getInstance()->mainLoop(dt);
    elapsedTime += dt;
}

int Harness::advance(float seconds) {
    // NaN, infinite, zero or negative input steps nothing, and the division below never sees a
    // zero frame time.
    if (!std::isfinite(seconds) || seconds <= 0.f || options.frameTime <= 0.f) return 0;
    // If float error makes 0.35 s come out as 21.00001 frames, ceil alone would give 22; taking
    // off 0.001 first gives 21. A real remainder still rounds up: 0.36 s is 21.6 frames, so 22.
    const int frames = static_cast<int>(std::ceil(seconds / options.frameTime - 1e-3));
    for (int i = 0; i < frames; ++i) step();
    return frames;
}

void Harness::touchDown(const Vec2& p, int id) {
    Director::getInstance()->getEventDispatcher()->touchBegan(id, p);
}

void Harness::touchMove(const Vec2& p, int id) {
    Director::getInstance()->getEventDispatcher()->touchMoved(id, p);
}

void Harness::touchUp(const Vec2& p, int id) {
    Director::getInstance()->getEventDispatcher()->touchEnded(id, p);
}

void Harness::touchCancel(const Vec2& p, int id) {
    Director::getInstance()->getEventDispatcher()->touchCancelled(id, p);
}

void Harness::tap(const Vec2& p, int id) {
    touchDown(p, id);
    touchUp(p, id);
}

bool Harness::pressKey(KeyCode key) {
    return Director::getInstance()->getEventDispatcher()->keyPressed(key);
}

bool Harness::turnWheel(const Vec2& p, const Vec2& notches) {
    return Director::getInstance()->getEventDispatcher()->mouseScrolled(p, notches);
}

Node* Harness::find(const std::string& name) const {
    return find(scene(), name);
}

Node* Harness::find(Node* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (Node* child : root->getChildren()) {
        // The first match ends the search, so among duplicate names a parent wins over its
        // descendants and an earlier child's subtree over a later one's.
        if (Node* found = find(child, name)) return found;
    }
    return nullptr;
}

std::vector<std::string> Harness::logLines() const {
    std::lock_guard<std::mutex> lock(logMutex);
    // The copy is made under the lock, so the caller can go through it while logging continues.
    return lines;
}

void Harness::clearLog() {
    std::lock_guard<std::mutex> lock(logMutex);
    lines.clear();
}

bool Harness::hasLog(const std::string& substring) const {
    std::lock_guard<std::mutex> lock(logMutex);
    for (const std::string& line : lines) {
        // Each line is searched on its own, so text split over two log calls is not found.
        if (line.find(substring) != std::string::npos) return true;
    }
    return false;
}

void Harness::setRenderer(Renderer* renderer) {
    Director::getInstance()->setRenderer(renderer);
}

}  // namespace engine
