// A touch listener that hears one touch at a time. onTouchBegan decides: returning true
// claims the touch, and only then do its moves, end or cancel come to this listener.
//
//   auto* listener = EventListenerTouchOneByOne::create();
//   listener->setSwallowTouches(true);
//   listener->onTouchBegan = [this](Touch* t, Event*) { return hit(t->getLocation()); };
//   dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
#pragma once

#include <functional>

#include "engine/input/Event.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

namespace engine {

class EventListenerTouchOneByOne : public EventListener {
  public:
    static EventListenerTouchOneByOne* create();

    // A swallowing listener that claims a touch hides its began from every listener after it.
    void setSwallowTouches(bool swallow) { swallowTouches = swallow; }
    bool isSwallowTouches() const { return swallowTouches; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

  protected:
    EventListenerTouchOneByOne() : EventListener(Kind::Touch) {}

  private:
    bool swallowTouches = false;
};

}  // namespace engine
