// The director owns the frame loop, the running scene and the mapping between the design
// area (the units the game lays out in) and the frame (the window or screen in pixels).
//
// One frame, mainLoop(dt), always in this order:
//   0. input       - the platform feeds touches, keys and wheel turns to the event
//                    dispatcher before calling mainLoop, points already converted with
//                    convertToGL()
//   1. scheduler   - keyed timers, then per-frame updates, then functions queued from
//                    other threads
//   2. actions     - every running action steps by dt
//   3. scene switch - a scene given to replaceScene() since the last switch becomes the
//                    running one: the old scene gets onExit() and cleanup() and is released,
//                    the new one gets onEnter()
//   4. draw        - renderer->beginFrame(); scene->visit(...); renderer->endFrame(),
//                    only when something marked the frame dirty since the last draw
//   5. pool drain  - auto-released objects nobody retained are freed
// While the animation is stopped (the app is in the background) mainLoop only runs the
// functions queued from other threads and drains the pool: no time passes for the game.
//
// A frame in which nothing changed is not drawn (nor presented): the target still holds the
// last drawn picture, which is what the frame would show. Node setters, running actions,
// scene switches, render-target use and the settings below mark the frame dirty; code that
// changes what is shown some other way calls markFrameDirty() itself. An action whose node
// is not drawn (hidden, or under a hidden node) keeps stepping but marks nothing for what it
// does to nodes that are not drawn. And a frame that is drawn but hands the renderer exactly
// the draws of the last one is neither drawn again nor presented (the SDL renderer compares
// its frame records), so a mark too many costs the walk of the tree, not a picture.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Renderer.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Scene;
class Scheduler;

enum class ResolutionPolicy {
    // The design area covers the whole frame; what overflows on one axis is cropped,
    // centred. Visible size shrinks to the part of the design area on screen.
    NoBorder,
    // The whole design area shows, centred, with bars where the frame is wider or taller.
    ShowAll,
    // The design height fills the frame's height; the width follows the frame, so a
    // narrower frame crops the sides (as NoBorder) and a wider one shows more than the
    // design width on both sides (visible origin x below 0), with no bars and no clipping.
    FixedHeight,
};

class Director {
  public:
    static Director* getInstance();

    void mainLoop(float dt);

    // --- Scenes.
    // Starts the first scene at once (onEnter before this returns). With a scene already
    // running it behaves as replaceScene().
    void runWithScene(Scene* scene);
    // Takes effect at the next scene-switch step: later in this frame when called from a
    // timer, an update or an action, otherwise in the next frame. The director retains it.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene.get(); }
    // The scene waiting for the switch step, or null.
    Scene* getNextScene() const { return nextScene.get(); }

    // --- Frame loop.
    void stopAnimation() { animating = false; }
    void startAnimation() {
        animating = true;
        frameDirty = true;
    }
    bool isAnimating() const { return animating; }
    // Seconds per frame the platform aims for (ignored unless positive and finite).
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval; }
    void setDisplayStats(bool show) { displayStats = show; }
    bool isDisplayStats() const { return displayStats; }
    std::uint64_t getTotalFrames() const { return totalFrames; }
    // The dt of the last frame that ran.
    float getDeltaTime() const { return deltaTime; }

    // --- Drawing only what changed.
    static void markFrameDirty() { frameDirty = true; }
    static bool isFrameDirty() { return frameDirty; }
    // While an action of a node that is not drawn steps, what it changes on nodes that are
    // not drawn either leaves the frame clean (Node::markFrameChanged); changes to drawn
    // nodes, and every other mark, still count.
    static bool isStepHidden() { return hiddenStep; }
    static void setStepHidden(bool value) { hiddenStep = value; }
    // Draws the running scene now, changed or not: before a screenshot, or when a window
    // was uncovered and needs its picture again.
    void drawFrame();
    // Frames really drawn; getTotalFrames() counts the skipped ones too.
    std::uint64_t getDrawnFrames() const { return drawnFrames; }

    // --- Resolution.
    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize; }
    ResolutionPolicy getResolutionPolicy() const { return policy; }
    // The design size: what the game lays itself out in.
    Size getWinSize() const { return designSize; }
    // The part of the design area that is on screen, and where it starts.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Frame pixels per design unit.
    float getFrameScale() const;
    // Maps design units (y up) to frame pixels (y up).
    AffineTransform getDesignToFrameTransform() const;
    // Frame pixels with y down (as windows report touches) to design units with y up.
    Vec2 convertToGL(const Vec2& framePixelYDown) const;
    // Design units (y up) to frame pixels with y down.
    Vec2 convertToUI(const Vec2& designPoint) const;
    // Picture pixels per design unit of the chosen art set (1 by default).
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const { return contentScaleFactor; }

    // --- Services.
    Scheduler* getScheduler() const { return scheduler.get(); }
    ActionManager* getActionManager() const { return actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher.get(); }
    // Not owned; null means nothing is drawn.
    void setRenderer(Renderer* value) {
        renderer = value;
        frameDirty = true;
    }
    Renderer* getRenderer() const { return renderer; }

    // For tests and shutdown: ends the running and the pending scene (onExit, cleanup),
    // drops every timer, action, listener and queued function, drains the pool and puts
    // the settings back to their defaults (frame and design 960 x 640, show all).
    void reset();

  private:
    Director();
    ~Director();
    void switchScene();
    void drawScene();

    RefPtr<Scene> runningScene;
    RefPtr<Scene> nextScene;
    std::unique_ptr<Scheduler> scheduler;
    std::unique_ptr<ActionManager> actionManager;
    std::unique_ptr<EventDispatcher> eventDispatcher;
    Renderer* renderer = nullptr;

    Size frameSize{960.f, 640.f};
    Size designSize{960.f, 640.f};
    ResolutionPolicy policy = ResolutionPolicy::ShowAll;
    float contentScaleFactor = 1.f;
    double animationInterval = 1.0 / 60.0;
    bool animating = true;
    bool displayStats = false;
    bool sceneDirty = true;
    std::uint64_t totalFrames = 0;
    std::uint64_t drawnFrames = 0;
    float deltaTime = 0.f;
    // One flag for the whole process: every change happens on the main thread, and a
    // setter must stay a store, not a look-up, since actions call setters every frame.
    static inline bool frameDirty = true;
    static inline bool hiddenStep = false;
};

}  // namespace engine
