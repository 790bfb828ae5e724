// Routes touches, keys and the mouse wheel to listeners. Order of hearing a touch's began
// (and a key, and a turn of the wheel):
//   1. fixed priorities below 0, lowest first;
//   2. scene-graph listeners, what is drawn on top first (the reverse of draw order over
//      the running scene); a listener added earlier to the same node hears first;
//   3. fixed priorities above 0, lowest first.
// Scene-graph listeners of nodes that are not running in the running scene, or that sit
// under an invisible node, hear nothing. A claimed touch keeps reaching its listener until
// it ends, unless the listener is removed or its node leaves the scene.
// A key or a wheel turn goes down that order until a listener says it handled it.
// Listeners and nodes may be added or removed from inside any callback.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/core/RefVector.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerMouse.h"
#include "engine/input/EventListenerTouchOneByOne.h"

namespace engine {

class Node;

class EventDispatcher {
  public:
    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Retains the listener until it is removed or `node` is cleaned up or destroyed.
    // A listener can be registered once; a second registration is refused with a log line.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // `priority` must not be 0 (that place belongs to the scene graph).
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();
    std::size_t getListenerCount() const { return listeners.size(); }

    // Entry points for the platform and the test harness, in design coordinates. A began
    // for an id that is still down cancels the old touch first; moves and ends of unknown
    // ids are ignored.
    void touchBegan(int id, const Vec2& designPoint);
    void touchMoved(int id, const Vec2& designPoint);
    void touchEnded(int id, const Vec2& designPoint);
    void touchCancelled(int id, const Vec2& designPoint);
    // Cancels every touch that is down (the app going to the background).
    void cancelAllTouches();
    std::size_t getActiveTouchCount() const { return touches.size(); }

    // A key went down (repeats of a held key are the platform's to drop). True when a
    // listener handled it.
    bool keyPressed(KeyCode key);
    // Typed text, to the keyboard listeners' onTextEntered in the keys' order.
    bool textEntered(const std::string& text);
    // The wheel turned by `wheel` notches with the pointer at `designPoint`. True when a
    // listener used it.
    bool mouseScrolled(const Vec2& designPoint, const Vec2& wheel);

  private:
    struct ActiveTouch {
        RefPtr<Touch> touch;
        RefVector<EventListenerTouchOneByOne> claimedBy;
    };

    void add(EventListener* listener);
    // The listeners of one kind in the order they hear an event.
    template <class T>
    RefVector<T> listenersInOrder(EventListener::Kind kind) const;
    void finish(int id, const Vec2& designPoint, Event::Type type);
    static bool canHear(const EventListener* listener);

    RefVector<EventListener> listeners;
    std::map<int, ActiveTouch> touches;
    unsigned long nextOrder = 0;
};

}  // namespace engine
