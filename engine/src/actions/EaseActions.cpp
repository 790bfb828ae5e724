/*
 * Bends the timing of another interval action without changing its length. The wrapper keeps the
 * clock; on each update its progress goes through ease() and the result is passed straight to the
 * wrapped action's update(). The wrapped action is started and stopped with the wrapper but never
 * stepped by it.
 */
#include "engine/actions/EaseActions.h"

#include "engine/actions/Easing.h"

namespace engine {

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) return false;
    initWithDuration(action->getDuration());
    inner = action;
    return true;
}

void ActionEase::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    inner->startWithTarget(node);
}

void ActionEase::update(float progress) {
    // With sine-in, half the time gives about 0.29, so a wrapped 2 s action stands where it would
    // be after 0.59 s.
    inner->update(ease(progress));
}

void ActionEase::stop() {
    inner->stop();
    ActionInterval::stop();
}

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* ease = new EaseSineIn();
    ease->initWithAction(action);
    ease->autorelease();
    return ease;
}

float EaseSineIn::ease(float t) const {
    return easing::sineIn(t);
}

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* ease = new EaseSineOut();
    ease->initWithAction(action);
    ease->autorelease();
    return ease;
}

float EaseSineOut::ease(float t) const {
    return easing::sineOut(t);
}

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* ease = new EaseSineInOut();
    ease->initWithAction(action);
    ease->autorelease();
    return ease;
}

float EaseSineInOut::ease(float t) const {
    return easing::sineInOut(t);
}

}  // namespace engine
