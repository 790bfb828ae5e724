// Actions that happen at once: they take no time and hand the whole frame on.
#pragma once

#include <functional>

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

namespace engine {

class Show : public ActionInstant {
  public:
    static Show* create();
    void execute() override;

  protected:
    Show() = default;
};

class Hide : public ActionInstant {
  public:
    static Hide* create();
    void execute() override;

  protected:
    Hide() = default;
};

class Place : public ActionInstant {
  public:
    static Place* create(const Vec2& position);
    void execute() override;

  protected:
    Place() = default;
    Vec2 position;
};

// Calls a function. The function may remove the target or stop the action running it.
class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(std::function<void()> function);
    void execute() override;

  protected:
    CallFunc() = default;
    std::function<void()> function;
};

// Removes the target from its parent with cleanup (its actions, this one included, stop).
class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create();
    void execute() override;

  protected:
    RemoveSelf() = default;
};

}  // namespace engine
