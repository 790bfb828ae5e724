#include "engine/actions/InstantActions.h"

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() {
    auto* action = new Show();
    action->autorelease();
    return action;
}

void Show::execute() {
    if (Node* node = getTarget()) node->setVisible(true);
}

Hide* Hide::create() {
    auto* action = new Hide();
    action->autorelease();
    return action;
}

void Hide::execute() {
    if (Node* node = getTarget()) node->setVisible(false);
}

Place* Place::create(const Vec2& position) {
    auto* action = new Place();
    action->position = position;
    action->autorelease();
    return action;
}

void Place::execute() {
    if (Node* node = getTarget()) node->setPosition(position);
}

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc();
    action->function = std::move(function);
    action->autorelease();
    return action;
}

void CallFunc::execute() {
    if (!function) return;
    // The call may stop the action tree that holds this one; stay alive until it returns.
    RefPtr<CallFunc> keep(this);
    function();
}

RemoveSelf* RemoveSelf::create() {
    auto* action = new RemoveSelf();
    action->autorelease();
    return action;
}

void RemoveSelf::execute() {
    if (Node* node = getTarget()) node->removeFromParentAndCleanup(true);
}

}  // namespace engine
