// Actions change a node over time. Each frame the action manager calls step(dt); an
// action returns the part of dt it did not need, which is how a sequence hands the rest
// of a frame to its next step so that stated timings add up exactly.
//
// An action runs on one node at a time. Durations that are negative or NaN count as 0.
#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
  public:
    static constexpr int INVALID_TAG = -1;

    // Binds the action to `target` and resets its progress; called by runAction() and by
    // composite actions before a child's first step.
    virtual void startWithTarget(Node* target);
    // Advances by dt seconds; returns the unused part (0 while not done).
    virtual float step(float dt) = 0;
    bool isDone() const { return done; }
    // Ends the action where it is and lets go of the target. Safe to call twice.
    virtual void stop();
    // Null before start and after stop.
    Node* getTarget() const { return target; }

    void setTag(int value) { tag = value; }
    int getTag() const { return tag; }

  protected:
    Action() = default;
    void markDone() { done = true; }
    // Composite actions check this after each child step: a child may have stopped the
    // whole tree (a call that removes the node, for instance).
    bool wasStopped() const { return stopped; }

  private:
    Node* target = nullptr;
    bool done = false;
    bool stopped = false;
    int tag = INVALID_TAG;
};

// An action that ends: it has a duration (0 for instant ones).
class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return duration; }

  protected:
    FiniteTimeAction() = default;
    // Negative or NaN becomes 0.
    void setDuration(float seconds);

  private:
    float duration = 0.f;
};

// Small tolerance for float frame times: an action whose elapsed time is within this of
// its duration is done (sixty frames of 1/60 s in single precision are not exactly 1 s).
inline constexpr double ACTION_TIME_EPSILON = 1e-6;

// An action spread over its duration. Subclasses implement update(progress); easing
// actions drive update() directly with a reshaped progress.
class ActionInterval : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    // Applies the state at `progress` in [0, 1].
    virtual void update(float progress) = 0;
    double getElapsed() const { return elapsed; }

  protected:
    ActionInterval() = default;
    bool initWithDuration(float seconds);

  private:
    double elapsed = 0.0;
};

// An action that happens at once, on its first step, and passes the whole dt on.
class ActionInstant : public FiniteTimeAction {
  public:
    float step(float dt) override;
    // What the action does.
    virtual void execute() = 0;

  protected:
    ActionInstant() = default;
};

}  // namespace engine
