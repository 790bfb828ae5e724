// One finger on the screen, in design coordinates (y up).
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Touch : public Ref {
  public:
    static Touch* create(int id, const Vec2& location);

    int getId() const { return id; }
    const Vec2& getLocation() const { return location; }
    const Vec2& getPreviousLocation() const { return previousLocation; }
    const Vec2& getStartLocation() const { return startLocation; }
    // Location minus previous location.
    Vec2 getDelta() const { return location - previousLocation; }

    // The dispatcher moves the touch; the previous location becomes the old one.
    void moveTo(const Vec2& newLocation);

  protected:
    Touch() = default;

  private:
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
};

}  // namespace engine
