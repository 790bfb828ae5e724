/*
 * Creates autoreleased touches and touch listeners; a new touch has equal start, previous and
 * current locations, and moving it changes only the last two.
 */
#include "engine/input/Touch.h"

#include "engine/input/EventListenerTouchOneByOne.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& location) {
    auto* touch = new Touch();
    touch->id = id;
    touch->location = touch->previousLocation = touch->startLocation = location;
    touch->autorelease();
    return touch;
}

void Touch::moveTo(const Vec2& newLocation) {
    // Saved before the overwrite: moving from (10, 10) to (15, 10) leaves (10, 10) as previous.
    previousLocation = location;
    location = newLocation;
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

}  // namespace engine
