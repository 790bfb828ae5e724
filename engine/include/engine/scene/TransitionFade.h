// A scene that fades from the running scene to `next` through black: the first half
// darkens the outgoing scene, the second half reveals `next`. Pass it to replaceScene();
// when it finishes `next` becomes the running scene. Nothing hears touches meanwhile.
#pragma once

#include "engine/core/RefPtr.h"
#include "engine/scene/Scene.h"

namespace engine {

class TransitionFade : public Scene {
  public:
    // Null when `next` is null. A negative or NaN duration counts as 0 (switch at the
    // first frame).
    static TransitionFade* create(float duration, Scene* next);
    bool initWithDuration(float duration, Scene* next);

    float getDuration() const { return duration; }
    // 0 at the start, 1 when done.
    float getProgress() const;
    Scene* getIncomingScene() const { return incoming.get(); }
    Scene* getOutgoingScene() const { return outgoing.get(); }

    void onEnter() override;
    void onExit() override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform,
               bool parentDirty) override;

  protected:
    TransitionFade() = default;

  private:
    bool adoptOutgoingScene(Scene* outgoing) override;
    void tick(float dt);
    void finish();
    void endOutgoing();

    float duration = 0.f;
    double elapsed = 0.0;
    bool finished = false;
    RefPtr<Scene> incoming;
    RefPtr<Scene> outgoing;
};

}  // namespace engine
