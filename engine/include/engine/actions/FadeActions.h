// Interval actions on a node's opacity, from whatever it is when the action starts.
#pragma once

#include <cstdint>

#include "engine/actions/Action.h"

namespace engine {

class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  protected:
    FadeTo() = default;
    bool initWithDuration(float duration, uint8_t opacity);
    uint8_t startOpacity = 255;
    uint8_t endOpacity = 255;
};

// To fully opaque.
class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float duration);

  protected:
    FadeIn() = default;
};

// To fully transparent.
class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float duration);

  protected:
    FadeOut() = default;
};

}  // namespace engine
