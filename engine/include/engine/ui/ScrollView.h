// A clipped viewport onto a larger inner container. Dragging moves the container along the
// allowed directions; released, it glides on (inertia) and springs back when dragged past
// an end (bounce). Children added to the scroll view go into the inner container. A press
// on a button inside that moves more than a few points becomes a drag and cancels the
// button, so a finger sweeping across a row of buttons scrolls instead of tapping. The mouse
// wheel over the view scrolls it too (a sideways list takes the ordinary wheel as well).
//
//   auto* list = ScrollView::create();
//   list->setDirection(ScrollView::Direction::Vertical);
//   list->setContentSize({850, 462});        // the viewport
//   list->setInnerContainerSize({850, 620});  // what scrolls; top-aligned at first
//   list->addChild(row);
#pragma once

#include "engine/input/EventListenerMouse.h"
#include "engine/ui/Layout.h"

namespace engine {

class ScrollView : public Layout {
  public:
    enum class Direction { None, Vertical, Horizontal, Both };

    // Distance in design units a press must travel before it becomes a drag.
    static constexpr float DRAG_THRESHOLD = 8.f;
    // Design units one notch of the mouse wheel moves the content.
    static constexpr float WHEEL_STEP = 60.f;

    static ScrollView* create();
    bool init() override;

    void setDirection(Direction value) { direction = value; }
    Direction getDirection() const { return direction; }

    // The inner container is at least as large as the viewport; the top-left corner stays
    // where it was relative to the viewport's top-left.
    void setInnerContainerSize(const Size& size);
    Size getInnerContainerSize() const;
    Layout* getInnerContainer() const { return inner; }
    void setInnerContainerPosition(const Vec2& position);
    Vec2 getInnerContainerPosition() const;

    void setBounceEnabled(bool value) { bounce = value; }
    bool isBounceEnabled() const { return bounce; }
    void setInertiaScrollEnabled(bool value) { inertia = value; }
    bool isInertiaScrollEnabled() const { return inertia; }
    void setScrollBarEnabled(bool enabled);
    bool isScrollBarEnabled() const { return scrollBarEnabled; }
    // True while the bar would show: enabled and the inner container larger than the view.
    bool isScrollBarShown() const;

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();

    bool isDragging() const { return dragging; }
    // True while gliding or springing back after a release.
    bool isAutoScrolling() const;

    void setContentSize(const Size& size) override;
    void addChild(Node* child) override;
    void addChild(Node* child, int z) override;
    void addChild(Node* child, int z, const std::string& name) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void removeChild(Node* child, bool cleanup = true) override;

    void onEnter() override;
    void update(float dt) override;

  protected:
    ScrollView() = default;

    bool interceptsDescendantTouches() const override { return true; }
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

  private:
    void beginPress(Touch* touch);
    void movePress(Touch* touch);
    void endPress();
    void dragBy(Vec2 delta);
    Vec2 minPosition() const;  // lowest allowed inner position (x and y)
    Vec2 clampToBounds(Vec2 position) const;
    Vec2 allowedAxes() const;
    void updateScrollBar();
    // True when the wheel was turned over the view (used even at an end, so nothing
    // below scrolls instead).
    bool scrollByWheel(const EventMouse& event);

    Layout* inner = nullptr;  // owned as a child
    Node* bar = nullptr;      // owned as a child
    RefPtr<EventListenerMouse> wheel;
    Direction direction = Direction::Vertical;
    bool bounce = false;
    bool inertia = true;
    bool scrollBarEnabled = true;

    bool pressing = false;
    bool dragging = false;
    Vec2 pressStart;
    Vec2 velocity;    // design units per second, while gliding
    Vec2 frameDelta;  // drag distance gathered since the last update
    float sinceLastMove = 0.f;
};

}  // namespace engine
