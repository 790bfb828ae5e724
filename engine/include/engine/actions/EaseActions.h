// Wrappers that run an interval action along an easing curve of the same duration.
#pragma once

#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"

namespace engine {

class ActionEase : public ActionInterval {
  public:
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;
    ActionInterval* getInnerAction() const { return inner.get(); }

  protected:
    ActionEase() = default;
    bool initWithAction(ActionInterval* action);
    virtual float ease(float t) const = 0;

  private:
    RefPtr<ActionInterval> inner;
};

class EaseSineIn : public ActionEase {
  public:
    // Null when `action` is null.
    static EaseSineIn* create(ActionInterval* action);

  protected:
    float ease(float t) const override;
};

class EaseSineOut : public ActionEase {
  public:
    static EaseSineOut* create(ActionInterval* action);

  protected:
    float ease(float t) const override;
};

class EaseSineInOut : public ActionEase {
  public:
    static EaseSineInOut* create(ActionInterval* action);

  protected:
    float ease(float t) const override;
};

}  // namespace engine
