// Boots the engine headless for a test: a fresh director with a frame and a design
// resolution, a fixed frame time, touches at design coordinates through the real event
// dispatcher, nodes found by name, captured log lines and a private writable folder.
//
//   Harness h;                         // 1366 x 768 frame and design, 1/60 s frames
//   h.run(MyScene::create());
//   h.advance(0.35f);                  // 21 frames
//   h.tap(h.find("deal")->convertToWorldSpaceAR({0, 0}));
//   EXPECT_TRUE(h.hasLog("dealt"));
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Renderer.h"
#include "engine/input/EventKeyboard.h"
#include "engine/scene/Director.h"

namespace engine {

class Node;
class Scene;

class Harness {
  public:
    struct Options {
        Size frameSize{1366.f, 768.f};
        Size designSize{1366.f, 768.f};
        ResolutionPolicy policy = ResolutionPolicy::ShowAll;
        float frameTime = 1.f / 60.f;
    };

    Harness();
    explicit Harness(const Options& options);
    // Ends the scene, resets the director, drains the pool, removes the writable folder
    // and stops capturing the log.
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Runs `scene` as the first scene (it enters at once, no frame is stepped), or replaces
    // the running one and steps one frame of no time to switch. Either way `scene` is
    // running when this returns.
    void run(Scene* scene);
    Scene* scene() const;

    // One frame of the fixed frame time (or of `dt`).
    void step();
    void step(float dt);
    // Steps as many fixed frames as fit in `seconds` (rounded up, with a tolerance for
    // float error: 0.35 s at 1/60 s is 21 frames); returns how many.
    int advance(float seconds);
    float frameTime() const { return options.frameTime; }
    // Seconds stepped since the harness started.
    double elapsed() const { return elapsedTime; }

    void touchDown(const Vec2& designPoint, int id = 0);
    void touchMove(const Vec2& designPoint, int id = 0);
    void touchUp(const Vec2& designPoint, int id = 0);
    void touchCancel(const Vec2& designPoint, int id = 0);
    // Down and up at the same point, with no frame in between.
    void tap(const Vec2& designPoint, int id = 0);
    // A key going down, as the platform reports it; true when a listener handled it.
    bool pressKey(KeyCode key);
    // The mouse wheel turned by `notches` (y > 0 away from the user) over a point.
    bool turnWheel(const Vec2& designPoint, const Vec2& notches);

    // Depth-first by name in the running scene, the scene itself included; null if none.
    Node* find(const std::string& name) const;
    static Node* find(Node* root, const std::string& name);

    std::vector<std::string> logLines() const;
    void clearLog();
    bool hasLog(const std::string& substring) const;

    // A fresh folder made for this harness; FileUtils writes there.
    const std::string& writableDir() const { return writable; }

    // The renderer frames are drawn with (a null renderer until replaced; not owned).
    void setRenderer(Renderer* renderer);

  private:
    void begin();

    Options options;
    NullRenderer nullRenderer;
    double elapsedTime = 0.0;
    std::string writable;
    mutable std::mutex logMutex;
    std::vector<std::string> lines;
};

}  // namespace engine
