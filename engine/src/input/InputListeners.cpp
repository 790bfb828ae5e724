/*
 * Creates keyboard and mouse listeners on the heap and autoreleases them, so callers do not delete
 * the returned pointer themselves.
 */
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerMouse.h"

namespace engine {

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new EventListenerKeyboard();
    listener->autorelease();
    return listener;
}

EventListenerMouse* EventListenerMouse::create() {
    auto* listener = new EventListenerMouse();
    listener->autorelease();
    return listener;
}

}  // namespace engine
