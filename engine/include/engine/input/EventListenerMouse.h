// Hears the mouse wheel. Like keys, the wheel travels the touch order, top first; returning
// true means it was used and no later listener hears it.
#pragma once

#include <functional>

#include "engine/input/EventListener.h"
#include "engine/input/EventMouse.h"

namespace engine {

class EventListenerMouse : public EventListener {
  public:
    static EventListenerMouse* create();

    std::function<bool(EventMouse*)> onMouseScroll;

  protected:
    EventListenerMouse() : EventListener(Kind::Mouse) {}
};

}  // namespace engine
