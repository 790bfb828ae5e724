/*
 * Turns frame times into progress for single actions. An interval adds up the times step() gets
 * and passes update() a progress from 0 to 1; an instant runs execute() on its first step. Both
 * return the time they did not use, so a caller can hand it to the next action.
 */
#include "engine/actions/Action.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Action::startWithTarget(Node* node) {
    target = node;
    done = false;
    stopped = false;
}

void Action::stop() {
    stopped = true;
    done = true;
    target = nullptr;
}

void FiniteTimeAction::setDuration(float seconds) {
    duration = std::isfinite(seconds) && seconds > 0.f ? seconds : 0.f;
}

bool ActionInterval::initWithDuration(float seconds) {
    setDuration(seconds);
    return true;
}

void ActionInterval::startWithTarget(Node* node) {
    FiniteTimeAction::startWithTarget(node);
    elapsed = 0.0;
}

float ActionInterval::step(float dt) {
    if (isDone()) return dt;
    if (!std::isfinite(dt) || dt < 0.f) dt = 0.f;
    elapsed += dt;
    const double total = getDuration();
    // A zero duration ends here on its first step, so the division below never sees 0.
    if (elapsed + ACTION_TIME_EPSILON >= total) {
        update(1.f);
        if (wasStopped()) return 0.f;
        markDone();
        return static_cast<float>(std::max(0.0, elapsed - total));
    }
    update(static_cast<float>(elapsed / total));
    return 0.f;
}

float ActionInstant::step(float dt) {
    if (isDone()) return dt;
    execute();
    markDone();
    return std::isfinite(dt) && dt > 0.f ? dt : 0.f;
}

}  // namespace engine
