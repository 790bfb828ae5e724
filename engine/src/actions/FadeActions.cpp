#include "engine/actions/FadeActions.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* action = new FadeTo();
    action->initWithDuration(duration, opacity);
    action->autorelease();
    return action;
}

bool FadeTo::initWithDuration(float seconds, uint8_t opacity) {
    ActionInterval::initWithDuration(seconds);
    endOpacity = opacity;
    return true;
}

void FadeTo::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    startOpacity = node->getOpacity();
}

void FadeTo::update(float progress) {
    Node* node = getTarget();
    if (!node) return;
    const float value =
        static_cast<float>(startOpacity) +
        (static_cast<float>(endOpacity) - static_cast<float>(startOpacity)) * progress;
    node->setOpacity(static_cast<uint8_t>(std::lround(std::fmin(255.f, std::fmax(0.f, value)))));
}

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn();
    action->initWithDuration(duration, 255);
    action->autorelease();
    return action;
}

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut();
    action->initWithDuration(duration, 0);
    action->autorelease();
    return action;
}

}  // namespace engine
