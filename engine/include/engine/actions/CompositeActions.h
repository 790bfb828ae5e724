// Waiting and combining: DelayTime, Sequence (one after another, leftover time carried),
// Spawn (together, ending with the longest) and RepeatForever.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"
#include "engine/core/RefVector.h"

namespace engine {

class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float duration);
    void update(float) override {}

  protected:
    DelayTime() = default;
};

// Runs its actions one after another. When a step ends mid-frame the rest of the frame
// goes to the next step, so instant steps right after it run in the same frame. Null
// entries are skipped; an empty sequence is done at once.
class Sequence : public ActionInterval {
  public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    // Drives the sequence to `progress` of its duration (when eased).
    void update(float progress) override;
    void stop() override;

  protected:
    Sequence() = default;
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

  private:
    // Advances by `dt`; with `finishAll`, runs every remaining step to its end.
    float advance(double dt, bool finishAll);

    RefVector<FiniteTimeAction> actions;
    std::size_t current = 0;
    double localTime = 0.0;
};

// Runs its actions together; done when the longest is done.
class Spawn : public ActionInterval {
  public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    void update(float progress) override;
    void stop() override;

  protected:
    Spawn() = default;
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

  private:
    float advance(double dt, bool finishAll);

    RefVector<FiniteTimeAction> actions;
    double localTime = 0.0;
};

// Restarts its action whenever it ends, carrying the leftover time into the next round.
// Never done. An action of zero duration runs once per frame.
class RepeatForever : public Action {
  public:
    static RepeatForever* create(ActionInterval* action);
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    void stop() override;
    ActionInterval* getInnerAction() const { return inner.get(); }

  protected:
    RepeatForever() = default;

  private:
    RefPtr<ActionInterval> inner;
};

// Runs its action in steps of `interval` seconds instead of every frame, each in the frame
// nearest its time, handing it the time gathered since its last step: the action lands
// where it would have at each step and holds still in between, so the frames between steps draw
// nothing (a shine that turns 30 times a second costs half the frames). Done when its action is.
class Stepped : public Action {
  public:
    static Stepped* create(Action* action, float interval);
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    void stop() override;
    float getInterval() const { return interval; }

  protected:
    Stepped() = default;

  private:
    RefPtr<Action> inner;
    float interval = 0.f;
    double clock = 0.0;     // time since the start
    double lastStep = 0.0;  // when the action last stepped
    double nextStep = 0.0;  // when it is due again
};

}  // namespace engine
