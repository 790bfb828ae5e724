// The mouse wheel turning with the pointer over a point of the screen. The amount is in
// wheel notches (fractions from smooth wheels and touchpads): y > 0 turned away from the
// user, x > 0 to the right, whatever the system's "natural scrolling" setting says.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/input/Event.h"

namespace engine {

class EventMouse : public Event {
  public:
    EventMouse(const Vec2& at, const Vec2& scroll)
        : Event(Type::MouseScrolled), location(at), wheel(scroll) {}
    // Where the pointer is, in design coordinates.
    const Vec2& getLocation() const { return location; }
    const Vec2& getWheel() const { return wheel; }

  private:
    Vec2 location;
    Vec2 wheel;
};

}  // namespace engine
