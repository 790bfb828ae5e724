#include "engine/actions/TransformActions.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {
namespace {

// Exact at both ends: lerp(a, b, 1) is b, not a + (b - a).
float lerp(float a, float b, float t) {
    return a * (1.f - t) + b * t;
}

}  // namespace

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* action = new MoveBy();
    action->initWithDuration(duration, delta);
    action->autorelease();
    return action;
}

bool MoveBy::initWithDuration(float duration, const Vec2& value) {
    ActionInterval::initWithDuration(duration);
    delta = value;
    return true;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition = previousPosition = target->getPosition();
}

void MoveBy::update(float progress) {
    Node* target = getTarget();
    if (!target) return;
    // Keep whatever moved the node since the last update (another move, a drag).
    startPosition += target->getPosition() - previousPosition;
    const Vec2 next = startPosition + delta * progress;
    target->setPosition(next);
    previousPosition = next;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new MoveTo();
    action->initWithDuration(duration, {});
    action->endPosition = position;
    action->autorelease();
    return action;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    delta = endPosition - target->getPosition();
}

void MoveTo::update(float progress) {
    Node* target = getTarget();
    if (!target) return;
    target->setPosition(lerp(startPosition.x, endPosition.x, progress),
                        lerp(startPosition.y, endPosition.y, progress));
}

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo();
    action->initWithDuration(duration);
    action->endX = scaleX;
    action->endY = scaleY;
    action->autorelease();
    return action;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX = target->getScaleX();
    startY = target->getScaleY();
}

void ScaleTo::update(float progress) {
    if (Node* target = getTarget()) {
        target->setScale(lerp(startX, endX, progress), lerp(startY, endY, progress));
    }
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleBy();
    action->initWithDuration(duration);
    action->factorX = scaleX;
    action->factorY = scaleY;
    action->autorelease();
    return action;
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    endX = startX * factorX;
    endY = startY * factorY;
}

SkewTo* SkewTo::create(float duration, float skewX, float skewY) {
    auto* action = new SkewTo();
    action->initWithDuration(duration);
    action->endX = skewX;
    action->endY = skewY;
    action->autorelease();
    return action;
}

void SkewTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX = target->getSkewX();
    startY = target->getSkewY();
}

void SkewTo::update(float progress) {
    if (Node* target = getTarget()) {
        target->setSkewX(lerp(startX, endX, progress));
        target->setSkewY(lerp(startY, endY, progress));
    }
}

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* action = new RotateBy();
    action->initWithDuration(duration);
    action->angle = std::isfinite(degrees) ? degrees : 0.f;
    action->autorelease();
    return action;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startAngle = target->getRotation();
}

void RotateBy::update(float progress) {
    if (Node* target = getTarget()) target->setRotation(startAngle + angle * progress);
}

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* action = new RotateTo();
    action->initWithDuration(duration);
    action->endAngle = std::isfinite(degrees) ? degrees : 0.f;
    action->autorelease();
    return action;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startAngle = target->getRotation();
    // The short way round: a turn in (-180, 180].
    turn = std::fmod(endAngle - startAngle, 360.f);
    if (turn > 180.f) turn -= 360.f;
    if (turn <= -180.f) turn += 360.f;
}

void RotateTo::update(float progress) {
    if (Node* target = getTarget()) {
        target->setRotation(progress >= 1.f ? endAngle : startAngle + turn * progress);
    }
}

}  // namespace engine
