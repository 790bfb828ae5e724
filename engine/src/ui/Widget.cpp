/*
 * Turns raw touches into press, move, click and cancel callbacks. Three flags carry the state:
 * tracking lasts from an accepted touch until it ends, pressed until then or until cancelTouch,
 * and highlighted follows whether the finger is over the widget. The touch handlers inform the
 * nearest intercepting ancestor through propagate and then, if still pressed, the widget's own
 * listeners through emit. An ancestor such as a scroll view can thus take the touch over by
 * cancelling it in between.
 */
#include "engine/ui/Widget.h"

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/Layout.h"

namespace engine {

Widget* Widget::create() {
    auto* widget = new Widget();
    if (!widget->init()) {
        delete widget;
        return nullptr;
    }
    widget->autorelease();
    return widget;
}

// The dispatcher drops the listener itself when the node is cleaned up or destroyed.
Widget::~Widget() = default;

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallowTouches);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    return true;
}

void Widget::onEnter() {
    Node::onEnter();
    registerListener();
}

void Widget::registerListener() {
    // Cleanup (removal from the tree) unregisters the listener; entering again brings it back.
    if (listener && !listener->isRegistered())
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            listener.get(), this);
}

void Widget::setEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    markFrameChanged();  // the disabled picture, or the zoom, changes
    // enabled is already false here, so a CANCELED handler sees the new state.
    if (!enabled && pressed) cancelTouch();
    onHighlightChanged();
}

void Widget::setTouchEnabled(bool value) {
    touchEnabled = value;
}

void Widget::setSwallowTouches(bool swallow) {
    swallowTouches = swallow;
    if (listener) listener->setSwallowTouches(swallow);
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect({0, 0}, getContentSize()).containsPoint(local);
}

// A widget may be scrolled partly out of view, so its own hit test is not enough: each clipping
// Layout above it must contain the point too.
bool Widget::isInsideClippingAncestors(const Vec2& worldPoint) const {
    for (const Node* n = getParent(); n; n = n->getParent()) {
        const auto* layout = dynamic_cast<const Layout*>(n);
        if (layout && layout->isClippingEnabled() &&
            !Rect({0, 0}, layout->getContentSize())
                 .containsPoint(layout->convertToNodeSpace(worldPoint)))
            return false;
    }
    return true;
}

bool Widget::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

void Widget::setHighlighted(bool value) {
    if (highlighted == value) return;
    highlighted = value;
    markFrameChanged();
    onHighlightChanged();
}

void Widget::emit(TouchEventType type) {
    RefPtr<Widget> keep(this);  // a listener may remove this widget from its parent
    if (touchCallback) {
        // A copy is called because the handler may replace or clear the callback while it runs.
        TouchCallback callback = touchCallback;
        callback(this, type);
    }
    if (type == TouchEventType::ENDED && clickCallback) {
        ClickCallback callback = clickCallback;
        callback(this);
    }
}

// The search stops at the nearest interceptor, so one further up hears nothing from here.
Widget* Widget::findInterceptor() const {
    for (Node* n = getParent(); n; n = n->getParent()) {
        auto* widget = dynamic_cast<Widget*>(n);
        if (widget && widget->interceptsDescendantTouches()) return widget;
    }
    return nullptr;
}

void Widget::propagate(TouchEventType type, Touch* touch) {
    if (Widget* interceptor = findInterceptor())
        interceptor->interceptTouchEvent(type, this, touch);
}

void Widget::interceptTouchEvent(TouchEventType, Widget*, Touch*) {}

// pressed is cleared before emit, so a handler that calls back in does nothing. tracking stays
// set: further moves and the end still reach the interceptor, while the widget's own callbacks
// stay silent.
void Widget::cancelTouch() {
    if (!pressed) return;
    pressed = false;
    setHighlighted(false);
    emit(TouchEventType::CANCELED);
}

// Sends the callbacks of a full tap without a touch: no highlight, no word to ancestors. Returns
// true even when the BEGAN handler prevents ENDED.
bool Widget::click() {
    if (!enabled || !touchEnabled || tracking || !isRunning() || !isVisibleInTree()) return false;
    RefPtr<Widget> keep(this);
    emit(TouchEventType::BEGAN);
    // The BEGAN handler may have switched the widget off or removed it.
    if (enabled && isRunning()) emit(TouchEventType::ENDED);
    return true;
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    const Vec2& point = touch->getLocation();
    if (!enabled || !touchEnabled || !isVisibleInTree() || !hitTest(point) ||
        !isInsideClippingAncestors(point))
        return false;
    // Handlers called below may drop the last other reference to the widget.
    RefPtr<Widget> keep(this);
    tracking = true;
    pressed = true;
    setHighlighted(true);
    propagate(TouchEventType::BEGAN, touch);
    // The interceptor may already have cancelled the press.
    if (pressed) emit(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    if (!tracking) return;
    RefPtr<Widget> keep(this);
    propagate(TouchEventType::MOVED, touch);
    if (!pressed) return;
    // Sliding off drops the highlight but not the press, so sliding back restores it.
    setHighlighted(hitTest(touch->getLocation()));
    emit(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    if (!tracking) return;
    RefPtr<Widget> keep(this);
    // Cleared before the handlers run, because click() refuses to work while a touch is tracked.
    tracking = false;
    propagate(TouchEventType::ENDED, touch);
    if (!pressed) return;
    pressed = false;
    // A release outside the widget or its clipping ancestors counts as CANCELED and does not
    // click.
    const bool inside =
        hitTest(touch->getLocation()) && isInsideClippingAncestors(touch->getLocation());
    setHighlighted(false);
    emit(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    if (!tracking) return;
    RefPtr<Widget> keep(this);
    tracking = false;
    propagate(TouchEventType::CANCELED, touch);
    // After cancelTouch, for instance from a scroll, the listeners have had their CANCELED and
    // must not get a second.
    if (!pressed) return;
    pressed = false;
    setHighlighted(false);
    emit(TouchEventType::CANCELED);
}

}  // namespace engine
