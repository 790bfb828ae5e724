/*
 * Shows part of a larger inner container and moves it by touch, mouse wheel or direct jumps.
 * Touches on the view arrive through the onTouch methods and touches on a descendant through
 * interceptTouchEvent; both feed beginPress, movePress and endPress. During a press update samples
 * the finger's speed, and afterwards it runs the glide and the spring back. Within bounds the
 * container's position lies between minPosition, which is zero or negative, and 0: y = 0 shows the
 * bottom of the content and the minimum shows its top. Changes of its size or position end in
 * updateScrollBar.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/input/EventDispatcher.h"
#include "engine/render/Quad.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

constexpr float DECELERATION = 4.f;      // per second, exponential
constexpr float STOP_SPEED = 5.f;        // design units per second
constexpr float SPRING = 12.f;           // per second, how fast an overscroll returns
constexpr float OVERSCROLL_DRAG = 0.5f;  // a drag past an end moves at half speed
constexpr float STALE_RELEASE = 0.1f;    // a finger that rested this long releases with no glide
constexpr float BAR_WIDTH = 6.f;

// The bar is a flat rounded-free strip; ScrollView places and sizes it.
class ScrollBarStrip : public Node {
  public:
    static ScrollBarStrip* create() {
        auto* strip = new ScrollBarStrip();
        strip->init();
        strip->autorelease();
        return strip;
    }
    void draw(Renderer& renderer, const AffineTransform& transform) override {
        drawQuad(renderer, nullptr, transform, Rect({0, 0}, getContentSize()), {},
                 Color4B(52, 65, 87, uint8_t(getDisplayedOpacity() * 200 / 255)),
                 BlendMode::Normal);
    }
};

}  // namespace

ScrollView* ScrollView::create() {
    auto* view = new ScrollView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool ScrollView::init() {
    if (!Layout::init()) return false;
    setTouchEnabled(true);
    setClippingEnabled(true);
    inner = Layout::create();
    // Node::addChild is named outright because this class's own addChild would put the container
    // and the bar inside the container.
    Node::addChild(inner, 0);
    bar = ScrollBarStrip::create();
    bar->setVisible(false);
    Node::addChild(bar, 1 << 20);
    wheel = EventListenerMouse::create();
    wheel->onMouseScroll = [this](EventMouse* event) { return scrollByWheel(*event); };
    return true;
}

void ScrollView::onEnter() {
    Layout::onEnter();
    scheduleUpdate();
    // Cleanup unregisters it; entering again brings it back.
    if (!wheel->isRegistered())
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            wheel.get(), this);
}

// Returns true once the view is hit and can scroll, even if it is already at its end. Unlike a
// drag, the wheel cannot overscroll; it also ends a running glide.
bool ScrollView::scrollByWheel(const EventMouse& event) {
    const Vec2& point = event.getLocation();
    if (direction == Direction::None || !isVisibleInTree() || !hitTest(point) ||
        !isInsideClippingAncestors(point))
        return false;
    const Vec2 notches = event.getWheel();
    Vec2 delta;
    if (direction == Direction::Horizontal) {
        // Mice without a sideways wheel: turning towards the user moves on to the right.
        delta.x = (notches.x != 0.f ? -notches.x : notches.y) * WHEEL_STEP;
    } else {
        delta = {-notches.x * WHEEL_STEP, -notches.y * WHEEL_STEP};
    }
    const Vec2 axes = allowedAxes();
    velocity = {};
    const Vec2 p = inner->getPosition();
    setInnerContainerPosition(clampToBounds({p.x + delta.x * axes.x, p.y + delta.y * axes.y}));
    return true;
}

void ScrollView::addChild(Node* child) {
    inner->addChild(child);
}
void ScrollView::addChild(Node* child, int z) {
    inner->addChild(child, z);
}
void ScrollView::addChild(Node* child, int z, const std::string& childName) {
    inner->addChild(child, z, childName);
}
// Empties the container only; the container itself and the bar must stay.
void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    inner->removeAllChildrenWithCleanup(cleanup);
}
void ScrollView::removeChild(Node* child, bool cleanup) {
    if (child && child->getParent() == inner) {
        inner->removeChild(child, cleanup);
    } else {
        Layout::removeChild(child, cleanup);
    }
}

void ScrollView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    if (!inner) return;
    const Size old = inner->getContentSize();
    // Passing the old size back widens the container where the new viewport is larger and limits
    // its position to the new range.
    setInnerContainerSize(old);
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size view = getContentSize();
    const Size grown(std::max(size.width, view.width), std::max(size.height, view.height));
    // Keep the top edge where it was against the viewport's top (a new container: aligned).
    const bool fresh = inner->getContentSize() == Size();
    // With a view 100 high, a new container 300 high lands at y = 100 - 300 = -200, its top
    // showing. Growing it to 500 later keeps that top at 100, so y becomes -400.
    const float top = fresh ? view.height : inner->getPositionY() + inner->getContentSize().height;
    inner->setContentSize(grown);
    inner->setPosition(clampToBounds({inner->getPositionX(), top - grown.height}));
    updateScrollBar();
}

Size ScrollView::getInnerContainerSize() const {
    return inner->getContentSize();
}

// Does not clamp, since overscrolling needs positions outside the bounds; callers that must stay
// inside clamp first. It also leaves a running glide alone.
void ScrollView::setInnerContainerPosition(const Vec2& offset) {
    inner->setPosition(offset);
    updateScrollBar();
}

Vec2 ScrollView::getInnerContainerPosition() const {
    return inner->getPosition();
}

Vec2 ScrollView::minPosition() const {
    const Size view = getContentSize();
    const Size in = inner->getContentSize();
    // A view of 100 over a container of 300 gives -200. The min with 0 keeps the lower bound from
    // passing the upper one, which std::clamp requires.
    return {std::min(0.f, view.width - in.width), std::min(0.f, view.height - in.height)};
}

Vec2 ScrollView::clampToBounds(Vec2 p) const {
    const Vec2 lo = minPosition();
    return {std::clamp(p.x, lo.x, 0.f), std::clamp(p.y, lo.y, 0.f)};
}

Vec2 ScrollView::allowedAxes() const {
    switch (direction) {
        case Direction::Vertical:
            return {0, 1};
        case Direction::Horizontal:
            return {1, 0};
        case Direction::Both:
            return {1, 1};
        default:
            return {0, 0};
    }
}

// The jumps stop the glide first, or update would carry the container on from its new place.
void ScrollView::jumpToTop() {
    velocity = {};
    setInnerContainerPosition({inner->getPositionX(), minPosition().y});
}
void ScrollView::jumpToBottom() {
    velocity = {};
    setInnerContainerPosition({inner->getPositionX(), 0});
}
void ScrollView::jumpToLeft() {
    velocity = {};
    setInnerContainerPosition({0, inner->getPositionY()});
}
void ScrollView::jumpToRight() {
    velocity = {};
    setInnerContainerPosition({minPosition().x, inner->getPositionY()});
}

void ScrollView::setScrollBarEnabled(bool value) {
    scrollBarEnabled = value;
    updateScrollBar();
}

bool ScrollView::isScrollBarShown() const {
    return bar && bar->isVisible();
}

bool ScrollView::isAutoScrolling() const {
    if (dragging || pressing) return false;
    const Vec2 p = inner->getPosition();
    return velocity.length() > 0.f || !(clampToBounds(p) == p);
}

void ScrollView::dragBy(Vec2 delta) {
    const Vec2 axes = allowedAxes();
    delta = {delta.x * axes.x, delta.y * axes.y};
    Vec2 p = inner->getPosition();
    // Judged axis by axis on the position before the move: a step that crosses an end counts in
    // full, and with the container already 20 outside, a drag of 10 moves it 5.
    const Vec2 clamped = clampToBounds(p);
    // Past an end the container follows the finger at half speed, or not at all.
    const float kx = (p.x != clamped.x) ? OVERSCROLL_DRAG : 1.f;
    const float ky = (p.y != clamped.y) ? OVERSCROLL_DRAG : 1.f;
    p += Vec2(delta.x * kx, delta.y * ky);
    if (!bounce) p = clampToBounds(p);
    setInnerContainerPosition(p);
}

// Touching a gliding view stops it at once, and pressing keeps update from springing back
// meanwhile.
void ScrollView::beginPress(Touch* touch) {
    pressing = true;
    dragging = false;
    pressStart = touch->getLocation();
    velocity = {};
    frameDelta = {};
    sinceLastMove = 0.f;
}

void ScrollView::movePress(Touch* touch) {
    if (!pressing) return;
    if (!dragging) {
        const Vec2 travel =
            convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(pressStart);
        const Vec2 axes = allowedAxes();
        // Only travel along the scrolling axes counts, so a sideways swipe on a vertical view does
        // not start a drag.
        if (Vec2(travel.x * axes.x, travel.y * axes.y).length() <= DRAG_THRESHOLD) return;
        dragging = true;
    }
    // Just the latest step is applied, so the container does not leap by the whole threshold when
    // the drag starts. Subtracting two converted points leaves the delta in the view's own units.
    const Vec2 delta =
        convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
    dragBy(delta);
    frameDelta += delta;
    sinceLastMove = 0.f;
}

void ScrollView::endPress() {
    if (!pressing) return;
    pressing = false;
    if (dragging && inertia && sinceLastMove < STALE_RELEASE) {
        const Vec2 axes = allowedAxes();
        // frameDelta was gathered on both axes, so the blocked one is removed here.
        velocity = {velocity.x * axes.x, velocity.y * axes.y};
    } else {
        velocity = {};
    }
    dragging = false;
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    switch (type) {
        case TouchEventType::BEGAN:
            beginPress(touch);
            break;
        case TouchEventType::MOVED: {
            const bool wasDragging = dragging;
            movePress(touch);
            // Once a drag starts, the pressed descendant is cancelled so that its release does not
            // click. It goes on tracking the touch, which is why later moves still arrive here.
            if (dragging && !wasDragging && sender != this) sender->cancelTouch();
            break;
        }
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            endPress();
            break;
    }
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    if (!Layout::onTouchBegan(touch, event)) return false;
    beginPress(touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    movePress(touch);
    Layout::onTouchMoved(touch, event);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    endPress();
    Layout::onTouchEnded(touch, event);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    endPress();
    Layout::onTouchCancelled(touch, event);
}

void ScrollView::update(float dt) {
    // Written as a negation so that NaN is turned away too; dt is a divisor below.
    if (!(dt > 0.f)) return;
    if (pressing) {
        // The finger's speed, smoothed over frames, becomes the glide speed on release.
        const Vec2 instant = frameDelta / dt;
        // At a steady 600 units per second this goes 300, 450, 525; a resting finger halves it
        // every frame.
        velocity = velocity * 0.5f + instant * 0.5f;
        frameDelta = {};
        sinceLastMove += dt;
        return;
    }
    Vec2 p = inner->getPosition();
    if (velocity.length() > 0.f) {
        p += velocity * dt;
        // exp makes the decay factor fit the length of the frame. A start at 400 units per second
        // travels roughly 400 / 4 = 100 units. The decay alone would not reach zero, hence the
        // cut-off below.
        velocity = velocity * std::exp(-DECELERATION * dt);
        if (velocity.length() < STOP_SPEED) velocity = {};
    }
    const Vec2 inside = clampToBounds(p);
    if (!(inside == p)) {
        if (!bounce) {
            p = inside;
            velocity = {};
        } else {
            // Past an end the glide stops and a spring pulls the container back.
            if (p.x != inside.x) velocity.x = 0.f;
            if (p.y != inside.y) velocity.y = 0.f;
            // At 1/60 s k is 0.2, so 50 units outside become 40. The cap stops a long frame from
            // shooting past the end.
            const float k = std::min(1.f, SPRING * dt);
            p += (inside - p) * k;
            if ((inside - p).length() < 0.5f) p = inside;
        }
    }
    if (!(p == inner->getPosition())) setInnerContainerPosition(p);
}

void ScrollView::updateScrollBar() {
    if (!bar || !inner) return;
    const Size view = getContentSize();
    const Size in = inner->getContentSize();
    const bool vertical = direction == Direction::Vertical || direction == Direction::Both;
    const float viewLen = vertical ? view.height : view.width;
    const float innerLen = vertical ? in.height : in.width;
    const bool show = scrollBarEnabled && innerLen > viewLen && viewLen > 0;
    bar->setVisible(show);
    if (!show) return;
    // A view of 100 over 400 gives a bar of 25; the minimum keeps it visible over very long
    // content.
    const float length = std::max(BAR_WIDTH * 2, viewLen * viewLen / innerLen);
    const Vec2 lo = minPosition();
    // Clamped so that overscroll does not push the bar off its track.
    const Vec2 p = clampToBounds(inner->getPosition());
    // 0 when the container's start shows, 1 at its far end; the bar stays inside the track.
    const float t =
        vertical ? (lo.y < 0 ? (p.y - lo.y) / -lo.y : 0.f) : (lo.x < 0 ? p.x / lo.x : 0.f);
    if (vertical) {
        bar->setContentSize({BAR_WIDTH, length});
        // y grows upwards, so t = 0 must put the bar at the top: for view 100 and length 25, y =
        // 75.
        bar->setPosition(view.width - BAR_WIDTH - 2, (viewLen - length) * (1.f - t));
    } else {
        bar->setContentSize({length, BAR_WIDTH});
        bar->setPosition((viewLen - length) * t, 2);
    }
}

}  // namespace engine
