/*
 * Runs each frame and owns the running scene. mainLoop steps timers, then actions, makes a pending
 * scene switch, draws if something changed and empties the autorelease pool. A replacement scene
 * waits in nextScene until the updates are over. frameDirty asks for a draw, while sceneDirty
 * tells the next visit that the root transform changed. The remaining methods map the design area
 * to frame pixels under the resolution policy, and touch points back again.
 */
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionManager.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes still alive at exit unregister through it from their destructors.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : scheduler(std::make_unique<Scheduler>()),
      actionManager(std::make_unique<ActionManager>()),
      eventDispatcher(std::make_unique<EventDispatcher>()) {}

Director::~Director() = default;

void Director::mainLoop(float dt) {
    // A negative or non-finite step counts as no time, so timers and actions cannot run backwards
    // or take in a NaN.
    if (!std::isfinite(dt) || dt < 0.f) dt = 0.f;
    // While stopped, work posted by other threads still runs and the pool is still emptied, but
    // time, scene switches and drawing stand still.
    if (!animating) {
        scheduler->runFunctionsFromOtherThreads();
        AutoreleasePool::getInstance().clear();
        return;
    }
    deltaTime = dt;
    scheduler->update(dt);
    actionManager->update(dt);
    // Only after both updates, so a callback that replaces the scene does not have that scene torn
    // down while its timers or actions are being stepped.
    if (nextScene) switchScene();
    if (frameDirty) drawScene();
    // Emptied last, so objects autoreleased during the updates live through the draw.
    AutoreleasePool::getInstance().clear();
    ++totalFrames;
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director::runWithScene: no scene given");
        return;
    }
    if (runningScene) {
        log("Director::runWithScene: a scene is already running; replacing it");
        replaceScene(scene);
        return;
    }
    // With no scene running there is nothing to wait for: the scene is entered before this call
    // returns.
    nextScene = scene;
    switchScene();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director::replaceScene: no scene given");
        return;
    }
    if (!runningScene && !nextScene) {
        runWithScene(scene);
        return;
    }
    // The last request before the switch wins; an earlier pending scene is dropped without having
    // been entered by the director.
    nextScene = scene;
}

void Director::switchScene() {
    // The caller must have set nextScene. These local references keep both scenes alive through
    // the exit and enter calls below.
    RefPtr<Scene> incoming = std::move(nextScene);
    nextScene = nullptr;
    RefPtr<Scene> outgoing = std::move(runningScene);
    runningScene = nullptr;
    // Replacing a scene with itself puts it back without an exit or cleanup, so its timers and
    // listeners survive.
    if (incoming == outgoing) {
        runningScene = incoming;
        return;
    }
    // Touches held by the old scene end here rather than reaching a tree that is gone.
    eventDispatcher->cancelAllTouches();
    // An incoming scene that adopts the outgoing one keeps it going, so its exit and cleanup are
    // not done here.
    const bool adopted = outgoing && incoming->adoptOutgoingScene(outgoing.get());
    if (outgoing && !adopted) {
        if (outgoing->isRunning()) outgoing->onExit();
        outgoing->cleanup();
    }
    runningScene = incoming;
    sceneDirty = true;
    frameDirty = true;
    // A scene a transition has already started (its incoming scene) keeps running.
    if (!incoming->isRunning()) incoming->onEnter();
}

// Draws even when the frame is clean, unlike mainLoop.
void Director::drawFrame() {
    drawScene();
}

void Director::drawScene() {
    // frameDirty stays set, so the first loop after a renderer arrives does draw.
    if (!renderer) return;
    // Cleared first: a change made while drawing (a widget sizing its picture) shows in
    // the next frame instead of being lost.
    frameDirty = false;
    ++drawnFrames;
    renderer->beginFrame();
    // Show-all leaves bars beside the design area; like a viewport, they stay empty even
    // where a node reaches past the design edge.
    const bool bars = policy == ResolutionPolicy::ShowAll;
    if (bars) {
        const AffineTransform toFrame = getDesignToFrameTransform();
        renderer->pushClip(Rect(toFrame.tx, toFrame.ty, designSize.width * toFrame.a,
                                designSize.height * toFrame.d));
    }
    if (runningScene) {
        runningScene->visit(*renderer, getDesignToFrameTransform(), sceneDirty);
        sceneDirty = false;
    }
    if (bars) renderer->popClip();
    renderer->endFrame();
}

void Director::setAnimationInterval(double seconds) {
    if (std::isfinite(seconds) && seconds > 0.0) animationInterval = seconds;
}

void Director::setFrameSize(const Size& pixels) {
    // The size is used to compute the scale, which getVisibleSize divides by, so zero must not get
    // in.
    if (!std::isfinite(pixels.width) || !std::isfinite(pixels.height) || pixels.width <= 0.f ||
        pixels.height <= 0.f) {
        log("Director::setFrameSize: %g x %g ignored", static_cast<double>(pixels.width),
            static_cast<double>(pixels.height));
        return;
    }
    if (pixels == frameSize) return;
    frameSize = pixels;
    sceneDirty = true;
    frameDirty = true;
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy value) {
    if (!std::isfinite(width) || !std::isfinite(height) || width <= 0.f || height <= 0.f) {
        log("Director::setDesignResolutionSize: %g x %g ignored", static_cast<double>(width),
            static_cast<double>(height));
        return;
    }
    if (Size(width, height) == designSize && value == policy) return;
    designSize = Size(width, height);
    policy = value;
    sceneDirty = true;
    frameDirty = true;
}

// ShowAll fits the whole design area, NoBorder covers the whole frame, FixedHeight matches the
// height alone. A 960x640 design in a 1920x1080 frame has sx 2 and sy 1.6875: ShowAll takes
// 1.6875, NoBorder takes 2.
float Director::getFrameScale() const {
    const float sx = frameSize.width / designSize.width;
    const float sy = frameSize.height / designSize.height;
    switch (policy) {
        case ResolutionPolicy::NoBorder:
            return std::max(sx, sy);
        case ResolutionPolicy::FixedHeight:
            return sy;
        case ResolutionPolicy::ShowAll:
            break;
    }
    return std::min(sx, sy);
}

// The part of design space the frame shows. In that NoBorder case it is 1920 / 2 by 1080 / 2, or
// 960x540, and getVisibleOrigin gives (0, 50), since 100 units of height are cropped evenly.
Size Director::getVisibleSize() const {
    if (policy == ResolutionPolicy::ShowAll) return designSize;
    const float scale = getFrameScale();
    return {frameSize.width / scale, frameSize.height / scale};
}

Vec2 Director::getVisibleOrigin() const {
    if (policy == ResolutionPolicy::ShowAll) return {0.f, 0.f};
    // Negative on an axis that shows more than the design area.
    const Size visible = getVisibleSize();
    return {(designSize.width - visible.width) / 2.f, (designSize.height - visible.height) / 2.f};
}

AffineTransform Director::getDesignToFrameTransform() const {
    const float scale = getFrameScale();
    // Centred: the offset is negative on a cropped axis and the bar width on a padded one.
    const float offsetX = (frameSize.width - designSize.width * scale) / 2.f;
    // For a 960x640 design in a 1920x1080 frame, ShowAll gives offsets (150, 0), a bar of 150 on
    // either side; NoBorder gives (0, -100).
    const float offsetY = (frameSize.height - designSize.height * scale) / 2.f;
    return {scale, 0.f, 0.f, scale, offsetX, offsetY};
}

// Frame pixels count y downwards and design space upwards, so y is flipped before the inverse
// transform. With the 150 pixel bars above, frame point (150, 1080) is design point (0, 0).
// convertToUI undoes the steps in reverse order.
Vec2 Director::convertToGL(const Vec2& framePixelYDown) const {
    const Vec2 yUp(framePixelYDown.x, frameSize.height - framePixelYDown.y);
    return getDesignToFrameTransform().inverted().apply(yUp);
}

Vec2 Director::convertToUI(const Vec2& designPoint) const {
    const Vec2 yUp = getDesignToFrameTransform().apply(designPoint);
    return {yUp.x, frameSize.height - yUp.y};
}

void Director::setContentScaleFactor(float factor) {
    if (std::isfinite(factor) && factor > 0.f) {
        contentScaleFactor = factor;
        frameDirty = true;
    } else {
        log("Director::setContentScaleFactor: %g ignored", static_cast<double>(factor));
    }
}

void Director::reset() {
    // Both members are emptied first, so the exit and cleanup calls below find no current scene.
    RefPtr<Scene> pending = std::move(nextScene);
    nextScene = nullptr;
    RefPtr<Scene> running = std::move(runningScene);
    runningScene = nullptr;
    eventDispatcher->cancelAllTouches();
    for (Scene* scene : {running.get(), pending.get()}) {
        if (!scene) continue;
        if (scene->isRunning()) scene->onExit();
        scene->cleanup();
    }
    // The scenes are let go and the pool emptied before the managers are cleared, so dying nodes
    // unregister themselves first and the clearing afterwards takes whatever is left.
    running = nullptr;
    pending = nullptr;
    AutoreleasePool::getInstance().clear();
    scheduler->unscheduleAll();
    actionManager->removeAllActions();
    eventDispatcher->removeAllEventListeners();
    renderer = nullptr;
    frameSize = Size(960.f, 640.f);
    designSize = Size(960.f, 640.f);
    policy = ResolutionPolicy::ShowAll;
    contentScaleFactor = 1.f;
    animationInterval = 1.0 / 60.0;
    animating = true;
    displayStats = false;
    sceneDirty = true;
    frameDirty = true;
    totalFrames = 0;
    drawnFrames = 0;
    deltaTime = 0.f;
}

}  // namespace engine
