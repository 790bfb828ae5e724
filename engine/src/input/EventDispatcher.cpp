/*
 * Routes touches, key presses, entered text and mouse scrolling to registered listeners: negative
 * fixed priorities hear first, then scene-graph listeners from the topmost drawn node down, then
 * positive priorities. A new touch, key, text or scroll gets a freshly sorted list, and canHear is
 * asked again just before a callback because an earlier one may have removed or disabled the
 * listener. Touches carry state between calls: listeners whose began callback returns true are
 * stored under the touch id, and its moves and its end or cancel go to them alone. Keys, text and
 * scrolling store nothing and stop at the first listener that consumes them.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Visit order (the order things are drawn in) over visible, running nodes.
void collectDrawOrder(Node* node, std::vector<Node*>& out) {
    // Returning here drops the whole subtree, so listeners on children of a hidden node are not
    // reached either.
    if (!node->isVisible() || !node->isRunning()) return;
    // The split below stops at the first child whose z-order is not negative, so it needs the
    // children sorted.
    node->sortAllChildren();
    const auto& children = node->getChildren();
    std::size_t i = 0;
    // Children below zero are drawn before their parent: with z-orders -1, 0 and 2 the output is
    // -1, the node, 0, 2. Read backwards for input, that becomes 2, 0, the node, -1.
    for (; i < children.size() && children.at(i)->getLocalZOrder() < 0; ++i) {
        collectDrawOrder(children.at(i), out);
    }
    out.push_back(node);
    for (; i < children.size(); ++i) collectDrawOrder(children.at(i), out);
}

}  // namespace

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

// Callers have already checked that the listener is unregistered and set its node and priority.
// The growing order number breaks ties between equal fixed priorities, so the earlier registration
// hears first.
void EventDispatcher::add(EventListener* listener) {
    listener->registered = true;
    listener->order = nextOrder++;
    listeners.pushBack(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        log("EventDispatcher: a scene-graph listener needs a listener and a node");
        return;
    }
    if (listener->registered) {
        log("EventDispatcher: the listener is already registered");
        return;
    }
    listener->node = node;
    // Zero marks a scene-graph listener; canHear and listenersInOrder both tell the two sorts
    // apart by this value.
    listener->fixedPriority = 0;
    add(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener) return;
    // A listener with priority 0 and no node would be filed as a scene-graph one and fail canHear,
    // so it is refused here.
    if (priority == 0) {
        log("EventDispatcher: fixed priority 0 belongs to the scene graph; listener refused");
        return;
    }
    if (listener->registered) {
        log("EventDispatcher: the listener is already registered");
        return;
    }
    listener->node = nullptr;
    listener->fixedPriority = priority;
    add(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered) return;
    // Held until the list is consistent: releasing may run destructors that remove more.
    RefPtr<EventListener> keep(listener);
    // Cleared before the erase, because a dispatch in progress may still hold this listener in its
    // own list; canHear then skips it.
    listener->registered = false;
    listener->node = nullptr;
    listeners.erase(listener);
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    if (!node || listeners.empty()) return;
    // Matches are gathered first, since removeEventListener erases from the very list this loop
    // walks.
    RefVector<EventListener> removed;
    for (EventListener* listener : listeners) {
        if (listener->node == node) removed.pushBack(listener);
    }
    for (EventListener* listener : removed) removeEventListener(listener);
}

// Works from a copy for the same reason, and goes through removeEventListener so that each
// listener's registered flag is reset and it can be added again later.
void EventDispatcher::removeAllEventListeners() {
    RefVector<EventListener> removed(listeners);
    for (EventListener* listener : removed) removeEventListener(listener);
}

bool EventDispatcher::canHear(const EventListener* listener) {
    if (!listener->registered || !listener->enabled) return false;
    // Fixed-priority listeners have no node; scene-graph ones need theirs in the scene.
    return listener->fixedPriority != 0 || (listener->node && listener->node->isRunning());
}

// Builds a separate list, so callbacks may add or remove listeners while the caller walks it; one
// added during a dispatch waits for the next event. The cast relies on kind matching T, so callers
// must pass a matching pair.
template <class T>
RefVector<T> EventDispatcher::listenersInOrder(EventListener::Kind kind) const {
    std::vector<T*> below, above;
    std::unordered_map<Node*, std::vector<T*>> byNode;
    for (EventListener* listener : listeners) {
        if (listener->kind != kind) continue;
        T* typed = static_cast<T*>(listener);
        if (listener->fixedPriority < 0) {
            below.push_back(typed);
        } else if (listener->fixedPriority > 0) {
            above.push_back(typed);
        } else {
            byNode[listener->node].push_back(typed);
        }
    }
    // Lower numbers come first within each group: -10 before -1, and 1 before 5.
    auto byPriority = [](const T* a, const T* b) {
        if (a->fixedPriority != b->fixedPriority) return a->fixedPriority < b->fixedPriority;
        return a->order < b->order;
    };
    std::stable_sort(below.begin(), below.end(), byPriority);
    std::stable_sort(above.begin(), above.end(), byPriority);

    RefVector<T> ordered;
    for (T* listener : below) ordered.pushBack(listener);
    Scene* scene = Director::getInstance()->getRunningScene();
    // Without a running scene the scene-graph listeners are left out, while fixed-priority ones
    // are still heard.
    if (scene && !byNode.empty()) {
        std::vector<Node*> drawOrder;
        collectDrawOrder(scene, drawOrder);
        // Walking the draw order backwards asks the node drawn on top first. A listener whose node
        // is absent from it, for instance because a parent is hidden, is not added; several on one
        // node keep their registration order.
        for (auto it = drawOrder.rbegin(); it != drawOrder.rend(); ++it) {
            auto found = byNode.find(*it);
            if (found == byNode.end()) continue;
            for (T* listener : found->second) ordered.pushBack(listener);
        }
    }
    for (T* listener : above) ordered.pushBack(listener);
    return ordered;
}

void EventDispatcher::touchBegan(int id, const Vec2& designPoint) {
    // An id that is still active means its end never arrived, so the old touch is cancelled at its
    // last location before the new one takes the id.
    if (touches.count(id))
        finish(id, touches[id].touch->getLocation(), Event::Type::TouchCancelled);
    RefPtr<Touch> touch(Touch::create(id, designPoint));
    RefVector<EventListenerTouchOneByOne> claimed;
    Event event(Event::Type::TouchBegan);
    const RefVector<EventListenerTouchOneByOne> ordered =
        listenersInOrder<EventListenerTouchOneByOne>(EventListener::Kind::Touch);
    for (EventListenerTouchOneByOne* listener : ordered) {
        if (!canHear(listener) || !listener->onTouchBegan) continue;
        event.setCurrentTarget(listener->node);
        // A copy: the callback may replace itself.
        const auto began = listener->onTouchBegan;
        const bool claims = began(touch.get(), &event);
        // A listener that removed itself inside its callback is not recorded, even if it returned
        // true.
        if (claims && listener->registered) claimed.pushBack(listener);
        // Claiming alone lets later listeners claim the same touch too; a swallowing claim or a
        // stopped event ends the search.
        if ((claims && listener->isSwallowTouches()) || event.isStopped()) break;
    }
    // A touch nobody claimed is not stored, so its later moves and its end find no entry and
    // return at once.
    if (!claimed.empty()) touches[id] = ActiveTouch{touch, std::move(claimed)};
}

void EventDispatcher::touchMoved(int id, const Vec2& designPoint) {
    auto found = touches.find(id);
    if (found == touches.end()) return;
    // The touch and the claimants are copied out because a callback may end this touch, which
    // erases the table entry.
    RefPtr<Touch> touch = found->second.touch;
    const RefVector<EventListenerTouchOneByOne> claimed = found->second.claimedBy;
    touch->moveTo(designPoint);
    Event event(Event::Type::TouchMoved);
    for (EventListenerTouchOneByOne* listener : claimed) {
        if (!canHear(listener) || !listener->onTouchMoved) continue;
        event.setCurrentTarget(listener->node);
        const auto moved = listener->onTouchMoved;
        moved(touch.get(), &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::touchEnded(int id, const Vec2& designPoint) {
    finish(id, designPoint, Event::Type::TouchEnded);
}

void EventDispatcher::touchCancelled(int id, const Vec2& designPoint) {
    finish(id, designPoint, Event::Type::TouchCancelled);
}

// Shared by ends and cancels. The touch is moved to its final point before the callbacks run, so
// they read that location; an id without an entry is ignored.
void EventDispatcher::finish(int id, const Vec2& designPoint, Event::Type type) {
    auto found = touches.find(id);
    if (found == touches.end()) return;
    // Out of the table first: a callback may start a new touch with the same id.
    ActiveTouch active = std::move(found->second);
    touches.erase(found);
    active.touch->moveTo(designPoint);
    Event event(type);
    for (EventListenerTouchOneByOne* listener : active.claimedBy) {
        if (!canHear(listener)) continue;
        const auto callback =
            type == Event::Type::TouchEnded ? listener->onTouchEnded : listener->onTouchCancelled;
        if (!callback) continue;
        event.setCurrentTarget(listener->node);
        callback(active.touch.get(), &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::cancelAllTouches() {
    // Ids and locations are copied first, since finish erases from the table being read. If a
    // callback ends another touch meanwhile, finish finds no entry for it and returns.
    std::vector<std::pair<int, Vec2>> down;
    for (const auto& [id, active] : touches) down.emplace_back(id, active.touch->getLocation());
    for (const auto& [id, location] : down) finish(id, location, Event::Type::TouchCancelled);
}

// Returns true once a callback returns true or stops the event, and later listeners are then not
// asked; false means nobody consumed the key.
bool EventDispatcher::keyPressed(KeyCode key) {
    EventKeyboard event(key);
    const RefVector<EventListenerKeyboard> ordered =
        listenersInOrder<EventListenerKeyboard>(EventListener::Kind::Keyboard);
    for (EventListenerKeyboard* listener : ordered) {
        if (!canHear(listener) || !listener->onKeyPressed) continue;
        event.setCurrentTarget(listener->node);
        const auto pressed = listener->onKeyPressed;
        if (pressed(key, &event) || event.isStopped()) return true;
    }
    return false;
}

// Uses the same keyboard listeners and order as keyPressed, but a listener without onTextEntered
// is passed over, so one may handle keys, text or both.
bool EventDispatcher::textEntered(const std::string& text) {
    Event event(Event::Type::TextEntered);
    const RefVector<EventListenerKeyboard> ordered =
        listenersInOrder<EventListenerKeyboard>(EventListener::Kind::Keyboard);
    for (EventListenerKeyboard* listener : ordered) {
        if (!canHear(listener) || !listener->onTextEntered) continue;
        event.setCurrentTarget(listener->node);
        const auto entered = listener->onTextEntered;
        if (entered(text, &event) || event.isStopped()) return true;
    }
    return false;
}

// Listeners are asked by priority and draw order, not by position: no hit test happens here, so a
// callback must compare the event's point with its own area.
bool EventDispatcher::mouseScrolled(const Vec2& designPoint, const Vec2& wheel) {
    EventMouse event(designPoint, wheel);
    const RefVector<EventListenerMouse> ordered =
        listenersInOrder<EventListenerMouse>(EventListener::Kind::Mouse);
    for (EventListenerMouse* listener : ordered) {
        if (!canHear(listener) || !listener->onMouseScroll) continue;
        event.setCurrentTarget(listener->node);
        const auto scrolled = listener->onMouseScroll;
        if (scrolled(&event) || event.isStopped()) return true;
    }
    return false;
}

}  // namespace engine
