// Base of the touchable widgets. A widget claims a touch that begins inside its content
// rectangle while it and all its ancestors are visible, it is enabled, and no clipping
// ancestor cuts the point away; it then swallows that touch and reports began / moved /
// ended to its listeners. A release outside reports CANCELED instead of ENDED.
// Widgets tint and fade their whole subtree (cascading colour and opacity are on).
#pragma once

#include <functional>

#include "engine/core/RefPtr.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"

namespace engine {

class Widget : public Node {
  public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    static Widget* create();
    bool init() override;
    ~Widget() override;

    // A disabled widget hears no touches; a press under way is cancelled.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled; }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches; }

    void addTouchEventListener(TouchCallback callback) { touchCallback = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { clickCallback = std::move(callback); }

    // True while a claimed touch is down over the widget.
    bool isHighlighted() const { return highlighted; }

    // The point (world space) lies in the content rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Every clipping ancestor contains the point.
    bool isInsideClippingAncestors(const Vec2& worldPoint) const;
    // This widget and every ancestor are visible.
    bool isVisibleInTree() const;

    // Ends the touch this widget holds as CANCELED; the rest of that touch is ignored.
    // A scroll view calls it when a press on one of its buttons turns into a drag.
    void cancelTouch();

    // A key standing in for a finger: reports BEGAN then ENDED, as a tap on the widget
    // would, when it is enabled, touchable, visible in the tree and not held by a touch.
    // False (and nothing reported) otherwise.
    bool click();

    void onEnter() override;

  protected:
    Widget() = default;

    // A scroll view hears every phase of the touches its descendants claim.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    // Buttons change pictures and zoom here.
    virtual void onHighlightChanged() {}

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    void setHighlighted(bool value);
    void emit(TouchEventType type);
    // Nearest ancestor that intercepts descendants' touches (a scroll view), or null.
    Widget* findInterceptor() const;
    virtual bool interceptsDescendantTouches() const { return false; }

  private:
    void registerListener();
    void propagate(TouchEventType type, Touch* touch);

    RefPtr<EventListenerTouchOneByOne> listener;
    TouchCallback touchCallback;
    ClickCallback clickCallback;
    bool enabled = true;
    bool touchEnabled = false;
    bool swallowTouches = true;
    bool highlighted = false;
    bool tracking = false;  // the dispatcher delivers this touch to us
    bool pressed = false;   // ... and it is still our press (not taken over by a scroll)
};

}  // namespace engine
