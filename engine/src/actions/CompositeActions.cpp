/*
 * Builds actions out of other actions: one after another, all at once, over and over, or at a
 * coarser time step. Start, step and stop are passed on to the children, whose unused time comes
 * back from step(). Sequence and Spawn can be driven by step() with a frame time or by update()
 * with a progress, and both roads meet in advance(). A child may stop its parent while stepping,
 * so wasStopped() is checked before the parent goes on.
 */
#include "engine/actions/CompositeActions.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A frame cannot restart one action more often than this; protects against a frame time
// that is huge compared with the repeated action.
constexpr int kMaxRoundsPerStep = 10000;

double sanitize(double dt) {
    return std::isfinite(dt) && dt > 0.0 ? dt : 0.0;
}

}  // namespace

// --- DelayTime ---------------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime();
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

// --- Sequence ----------------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> list) {
    return create(std::vector<FiniteTimeAction*>(list));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& list) {
    auto* action = new Sequence();
    action->initWithActions(list);
    action->autorelease();
    return action;
}

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& list) {
    float total = 0.f;
    for (FiniteTimeAction* action : list) {
        if (!action) continue;
        actions.pushBack(action);
        total += action->getDuration();
    }
    ActionInterval::initWithDuration(total);
    return true;
}

// Only the first child starts now; advance() starts each later one when its predecessor is done.
// An empty sequence finishes on its first step and returns the whole time.
void Sequence::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    current = 0;
    localTime = 0.0;
    if (!actions.empty()) actions.at(0)->startWithTarget(node);
}

float Sequence::step(float dt) {
    if (isDone()) return dt;
    return advance(sanitize(dt), false);
}

void Sequence::update(float progress) {
    if (isDone()) return;
    const bool end = progress >= 1.f;
    // Progress becomes a time on the sequence's own clock, and the children get only the
    // difference: with 2 s in all and 0.3 s played, progress 0.25 means 0.5 s, so 0.2 s are passed
    // on. Progress that falls back gives 0, as children are never rewound.
    const double goal = static_cast<double>(progress) * getDuration();
    advance(std::max(0.0, goal - localTime), end);
}

float Sequence::advance(double dt, bool finishAll) {
    double rest = dt;
    while (current < actions.size()) {
        FiniteTimeAction* action = actions.at(current);
        // When finishing, each child gets a second more than its duration, so rounding cannot
        // leave it short of its end.
        const double given = finishAll ? static_cast<double>(action->getDuration()) + 1.0 : rest;
        const double left = action->step(static_cast<float>(given));
        // A stop has cleared the target, so going on would start the next child on a null node.
        if (wasStopped()) return 0.f;
        if (!action->isDone()) {
            localTime += rest;
            return 0.f;
        }
        if (!finishAll) {
            // Only the time this child used counts here. With children of 0.5 s and 1 s, a step of
            // 0.7 s uses 0.5 s on the first and passes 0.2 s to the second.
            localTime += rest - left;
            rest = left;
        }
        // Lets go of the target so the finished step could run elsewhere.
        action->stop();
        ++current;
        // Each step starts from the state the previous one left behind.
        if (current < actions.size()) actions.at(current)->startWithTarget(getTarget());
    }
    markDone();
    return finishAll ? 0.f : static_cast<float>(rest);
}

void Sequence::stop() {
    // Earlier children were stopped as they finished and later ones have not started, so only the
    // current one needs stopping.
    if (current < actions.size() && actions.at(current)->getTarget()) actions.at(current)->stop();
    ActionInterval::stop();
}

// --- Spawn -------------------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> list) {
    return create(std::vector<FiniteTimeAction*>(list));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& list) {
    auto* action = new Spawn();
    action->initWithActions(list);
    action->autorelease();
    return action;
}

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& list) {
    float longest = 0.f;
    for (FiniteTimeAction* action : list) {
        if (!action) continue;
        actions.pushBack(action);
        longest = std::max(longest, action->getDuration());
    }
    ActionInterval::initWithDuration(longest);
    return true;
}

void Spawn::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    localTime = 0.0;
    for (FiniteTimeAction* action : actions) action->startWithTarget(node);
}

float Spawn::step(float dt) {
    if (isDone()) return dt;
    return advance(sanitize(dt), false);
}

void Spawn::update(float progress) {
    if (isDone()) return;
    const double goal = static_cast<double>(progress) * getDuration();
    advance(std::max(0.0, goal - localTime), progress >= 1.f);
}

float Spawn::advance(double dt, bool finishAll) {
    localTime += dt;
    bool allDone = true;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        FiniteTimeAction* action = actions.at(i);
        if (!action->isDone()) {
            action->step(static_cast<float>(finishAll ? action->getDuration() + 1.0 : dt));
            if (wasStopped()) return 0.f;
        }
        allDone = allDone && action->isDone();
    }
    if (!allDone) return 0.f;
    markDone();
    if (finishAll) return 0.f;
    // What is left is measured from the longest child, not from what the children return: with 0.3
    // s and 0.5 s, a step of 0.6 s gives back 0.1 s.
    return static_cast<float>(std::max(0.0, localTime - getDuration()));
}

void Spawn::stop() {
    // advance() leaves finished children attached to the node, so they are let go here too.
    for (FiniteTimeAction* action : actions) {
        if (action->getTarget()) action->stop();
    }
    ActionInterval::stop();
}

// --- RepeatForever -------------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* repeat = new RepeatForever();
    repeat->inner = action;
    repeat->autorelease();
    return repeat;
}

void RepeatForever::startWithTarget(Node* node) {
    Action::startWithTarget(node);
    inner->startWithTarget(node);
}

// Time left by one round goes into the next: an inner action of 0.5 s given 1.2 s runs two full
// rounds and is left 0.2 s into the third. It never marks itself done, so it ends only through
// stop(); time still left after the round limit is dropped.
float RepeatForever::step(float dt) {
    if (isDone()) return dt;
    double rest = sanitize(dt);
    for (int round = 0; round < kMaxRoundsPerStep; ++round) {
        const double left = inner->step(static_cast<float>(rest));
        if (wasStopped()) return 0.f;
        if (!inner->isDone()) return 0.f;
        inner->startWithTarget(getTarget());
        // A round that takes no time would spin forever: once per frame is enough.
        if (inner->getDuration() <= ACTION_TIME_EPSILON) return 0.f;
        rest = left;
    }
    return 0.f;
}

void RepeatForever::stop() {
    if (inner->getTarget()) inner->stop();
    Action::stop();
}

// --- Stepped ------------------------------------------------------------------------------

Stepped* Stepped::create(Action* action, float interval) {
    if (!action) return nullptr;
    auto* stepped = new Stepped();
    stepped->inner = action;
    stepped->interval = std::isfinite(interval) && interval > 0.f ? interval : 0.f;
    stepped->autorelease();
    return stepped;
}

void Stepped::startWithTarget(Node* node) {
    Action::startWithTarget(node);
    clock = 0.0;
    lastStep = 0.0;
    nextStep = double(interval);
    inner->startWithTarget(node);
}

float Stepped::step(float dt) {
    if (isDone()) return dt;
    const double frame = sanitize(dt);
    clock += frame;
    // Steps keep to their own grid, each taken in the frame nearest it: frames rarely divide
    // the interval exactly (a window's frame times wander).
    if (clock + frame / 2.0 < nextStep) return 0.f;
    while (interval > 0.f && nextStep <= clock + frame / 2.0) nextStep += double(interval);
    // The inner action gets all the time since its last step, so none is lost by waiting. With an
    // interval of 0.1 and frames of 0.03, it first steps on the third frame with 0.09, then on the
    // seventh with 0.12.
    const float left = inner->step(static_cast<float>(clock - lastStep));
    lastStep = clock;
    if (wasStopped()) return 0.f;
    if (!inner->isDone()) return 0.f;
    markDone();
    return left;
}

void Stepped::stop() {
    if (inner->getTarget()) inner->stop();
    Action::stop();
}

}  // namespace engine
