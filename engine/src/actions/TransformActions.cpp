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

bool MoveBy::initWithDuration(float seconds, const Vec2& value) {
    ActionInterval::initWithDuration(seconds);
    delta = value;
    return true;
}

void MoveBy::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    startPosition = previousPosition = node->getPosition();
}

void MoveBy::update(float progress) {
    Node* node = getTarget();
    if (!node) return;
    // Keep whatever moved the node since the last update (another move, a drag).
    startPosition += node->getPosition() - previousPosition;
    const Vec2 next = startPosition + delta * progress;
    node->setPosition(next);
    previousPosition = next;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new MoveTo();
    action->initWithDuration(duration, {});
    action->endPosition = position;
    action->autorelease();
    return action;
}

void MoveTo::startWithTarget(Node* node) {
    MoveBy::startWithTarget(node);
    delta = endPosition - node->getPosition();
}

void MoveTo::update(float progress) {
    Node* node = getTarget();
    if (!node) return;
    node->setPosition(lerp(startPosition.x, endPosition.x, progress),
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

void ScaleTo::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    startX = node->getScaleX();
    startY = node->getScaleY();
}

void ScaleTo::update(float progress) {
    if (Node* node = getTarget()) {
        node->setScale(lerp(startX, endX, progress), lerp(startY, endY, progress));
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

void ScaleBy::startWithTarget(Node* node) {
    ScaleTo::startWithTarget(node);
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

void SkewTo::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    startX = node->getSkewX();
    startY = node->getSkewY();
}

void SkewTo::update(float progress) {
    if (Node* node = getTarget()) {
        node->setSkewX(lerp(startX, endX, progress));
        node->setSkewY(lerp(startY, endY, progress));
    }
}

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* action = new RotateBy();
    action->initWithDuration(duration);
    action->angle = std::isfinite(degrees) ? degrees : 0.f;
    action->autorelease();
    return action;
}

void RotateBy::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    startAngle = node->getRotation();
}

void RotateBy::update(float progress) {
    if (Node* node = getTarget()) node->setRotation(startAngle + angle * progress);
}

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* action = new RotateTo();
    action->initWithDuration(duration);
    action->endAngle = std::isfinite(degrees) ? degrees : 0.f;
    action->autorelease();
    return action;
}

void RotateTo::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    startAngle = node->getRotation();
    // The short way round: a turn in (-180, 180].
    turn = std::fmod(endAngle - startAngle, 360.f);
    if (turn > 180.f) turn -= 360.f;
    if (turn <= -180.f) turn += 360.f;
}

void RotateTo::update(float progress) {
    if (Node* node = getTarget()) {
        node->setRotation(progress >= 1.f ? endAngle : startAngle + turn * progress);
    }
}

}  // namespace engine
