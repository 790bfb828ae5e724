// Frame animation: a list of frames (sprite frames, usually) shown one after another.
// The target shows a frame through FrameDisplay, which sprites implement; on any other
// node Animate simply waits out its duration.
#pragma once

#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"
#include "engine/core/RefVector.h"

namespace engine {

class FrameDisplay {
  public:
    virtual void displayAnimationFrame(Ref* frame) = 0;

  protected:
    ~FrameDisplay() = default;
};

class Animation : public Ref {
  public:
    // A negative or NaN delay counts as 0. Null frames are skipped.
    static Animation* create(const RefVector<Ref>& frames, float delayPerUnit);
    static Animation* create(const std::vector<Ref*>& frames, float delayPerUnit);

    const RefVector<Ref>& getFrames() const { return frames; }
    float getDelayPerUnit() const { return delayPerUnit; }
    float getDuration() const { return delayPerUnit * static_cast<float>(frames.size()); }

  protected:
    Animation() = default;

  private:
    RefVector<Ref> frames;
    float delayPerUnit = 0.f;
};

// Shows frame i during [i * delay, (i + 1) * delay); the last frame stays at the end.
class Animate : public ActionInterval {
  public:
    // Null when `animation` is null.
    static Animate* create(Animation* animation);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    Animation* getAnimation() const { return animation.get(); }

  protected:
    Animate() = default;

  private:
    RefPtr<Animation> animation;
    FrameDisplay* display = nullptr;
    long shownFrame = -1;
};

}  // namespace engine
