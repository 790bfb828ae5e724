/*
 * Holds the scene tree: placement, child order, colour, running state and drawing. Setters store a
 * value and mark what it outdates; the local matrix is rebuilt when next asked for, and visit
 * composes it with the parent's on the way down the tree. Entering and exiting pass down too,
 * resuming and pausing timers. Actions, timers and listeners live in managers that know a node by
 * its address, so cleanup and the destructor must both unregister it there.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// One counter serves all nodes, so no two arrivals are equal and siblings of the same z always
// have a definite order.
std::uint64_t nextArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}

float finiteOr(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

}  // namespace

Node::Node() : orderOfArrival(nextArrival()) {}

Node::~Node() {
    // Whatever still refers to this node by address lets go now; children lose their parent.
    Director* director = Director::getInstance();
    if (actionCount > 0) director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
    // A child referenced elsewhere outlives this node, and walks such as isDrawn or getScene would
    // follow its stale parent pointer.
    for (Node* child : children) child->parent = nullptr;
}

Node* Node::create() {
    Node* node = new Node();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool Node::init() {
    return true;
}

// Two flags, because they are cleared at different times. getBoundingBox may rebuild the local
// matrix and clear transformDirty before the next draw; drawTransformDirty stays set until visit,
// so the children still hear that their parent moved.
void Node::markTransformDirty() {
    transformDirty = true;
    drawTransformDirty = true;
    markFrameChanged();
}

// Looks at visibility alone: a detached node with visible ancestors counts as drawn, even though
// no scene visits it.
bool Node::isDrawn() const {
    for (const Node* node = this; node; node = node->parent) {
        if (!node->visible) return false;
    }
    return true;
}

void Node::markFrameChanged() const {
    // Only while the director reports a hidden step is the tree climbed; a change below an
    // invisible node then costs no draw. At other times each change marks the frame.
    if (Director::isStepHidden() && !isDrawn()) return;
    Director::markFrameDirty();
}

// Setters given the value a node already has change nothing, so they leave the frame clean:
// a panel that re-sets its text or a widget that re-sizes its picture every frame costs no draw.

void Node::setPosition(const Vec2& value) {
    // One bad coordinate rejects the whole point, so NaN never reaches the matrix.
    if (!std::isfinite(value.x) || !std::isfinite(value.y) || value == position) return;
    position = value;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (!std::isfinite(anchor.x) || !std::isfinite(anchor.y) || anchor == anchorPoint) return;
    anchorPoint = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchorPoint.x * contentSize.width, anchorPoint.y * contentSize.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    if (ignore == ignoreAnchorForPosition) return;
    ignoreAnchorForPosition = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    // Unlike a position, a bad size is not refused but turned into zero on that axis: (-5, 20)
    // becomes (0, 20).
    const Size sane(std::max(0.f, finiteOr(size.width, 0.f)),
                    std::max(0.f, finiteOr(size.height, 0.f)));
    if (sane == contentSize) return;
    contentSize = sane;
    markTransformDirty();
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float sx, float sy) {
    // Each axis falls back to its own current value, so setScale(NaN, 2) still changes y.
    sx = finiteOr(sx, scaleX);
    sy = finiteOr(sy, scaleY);
    if (sx == scaleX && sy == scaleY) return;
    scaleX = sx;
    scaleY = sy;
    markTransformDirty();
}

void Node::setScaleX(float sx) {
    setScale(sx, scaleY);
}
void Node::setScaleY(float sy) {
    setScale(scaleX, sy);
}

void Node::setSkewX(float degrees) {
    degrees = finiteOr(degrees, skewX);
    if (degrees == skewX) return;
    skewX = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees) {
    degrees = finiteOr(degrees, skewY);
    if (degrees == skewY) return;
    skewY = degrees;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    degrees = finiteOr(degrees, rotation);
    if (degrees == rotation) return;
    rotation = degrees;
    markTransformDirty();
}

void Node::updateArrival() {
    orderOfArrival = nextArrival();
}

void Node::setLocalZOrder(int z) {
    if (z == localZOrder) return;
    localZOrder = z;
    // A node given a new z goes behind the others of that z, as if just added.
    updateArrival();
    // Sorting waits for the parent's next visit, so many z changes in a frame cost one sort.
    if (parent) parent->childrenUnsorted = true;
    markFrameChanged();
}

// markFrameChanged would not do here: a node just hidden is no longer drawn by its own test, and
// the frame that should lose it would never be requested. The parent is asked instead.
void Node::setVisible(bool value) {
    if (value == visible) return;
    visible = value;
    // Shown or hidden, it changes the frame if what holds it is drawn.
    if (Director::isStepHidden() && parent && !parent->isDrawn()) return;
    Director::markFrameDirty();
}

void Node::setColor(const Color3B& value) {
    if (value == color) return;
    color = value;
    markFrameChanged();
}

// Climbs until a parent does not cascade, multiplying channel by channel on the way back. 200
// under 128 gives 25600 / 255, cut to 100; 255 leaves the other value exactly as it was.
Color3B Node::getDisplayedColor() const {
    if (!parent || !parent->cascadeColor) return color;
    const Color3B above = parent->getDisplayedColor();
    auto mix = [](uint8_t own, uint8_t other) {
        return static_cast<uint8_t>(static_cast<unsigned>(own) * other / 255u);
    };
    return {mix(color.r, above.r), mix(color.g, above.g), mix(color.b, above.b)};
}

void Node::setOpacity(uint8_t value) {
    if (value == opacity) return;
    opacity = value;
    markFrameChanged();
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (enabled == cascadeOpacity) return;
    cascadeOpacity = enabled;
    markFrameChanged();
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (enabled == cascadeColor) return;
    cascadeColor = enabled;
    markFrameChanged();
}

uint8_t Node::getDisplayedOpacity() const {
    // Opacity follows its own cascade switch, apart from colour: 128 under a cascading parent
    // shown at 128 comes out as 64.
    if (!parent || !parent->cascadeOpacity) return opacity;
    return static_cast<uint8_t>(static_cast<unsigned>(opacity) * parent->getDisplayedOpacity() /
                                255u);
}

// --- Children ------------------------------------------------------------------------

void Node::addChild(Node* child) {
    addChild(child, child ? child->localZOrder : 0);
}

void Node::addChild(Node* child, int z) {
    insertChild(child, z);
}

void Node::addChild(Node* child, int z, const std::string& childName) {
    if (!child) return;
    // Named before insertion, so an onEnter run by it can already see the name.
    child->name = childName;
    insertChild(child, z);
}

void Node::insertChild(Node* child, int z) {
    if (!child) {
        log("Node::addChild: null child ignored");
        return;
    }
    // A child has one parent at a time; moving it means removing it from the old one first.
    if (child->parent) {
        log("Node::addChild: the child already has a parent");
        return;
    }
    if (child == this) {
        log("Node::addChild: a node cannot be its own child");
        return;
    }
    // A loop in the tree would make every climb to the root, and the visit downwards, run for
    // ever.
    for (const Node* above = this; above; above = above->parent) {
        if (above == child) {
            log("Node::addChild: adding an ancestor as a child would make a loop");
            return;
        }
    }
    child->localZOrder = z;
    child->updateArrival();
    child->parent = this;
    // The parent is set by now, so the visibility test in markFrameChanged looks through the new
    // ancestors, and the child's subtree is treated as moved at the next visit.
    child->markTransformDirty();
    children.pushBack(child);
    childrenUnsorted = true;
    // Comes last, so onEnter finds the child fully linked. Under a node that is not running yet,
    // the child waits for that node's own onEnter.
    if (running) child->onEnter();
}

void Node::removeChild(Node* child, bool doCleanup) {
    if (!child || child->parent != this) return;
    // The list may hold the last reference; this one keeps the child alive through the callbacks
    // and until the erase is done.
    RefPtr<Node> keep(child);
    if (child->running) child->onExit();
    // onExit may already have removed the child (or moved it elsewhere).
    if (child->parent != this) return;
    if (doCleanup) child->cleanup();
    // cleanup can run foreign code as well, so the parent is checked once more before unlinking.
    if (child->parent != this) return;
    child->parent = nullptr;
    children.erase(child);
    markFrameChanged();  // shows where this node is drawn
}

void Node::removeFromParentAndCleanup(bool doCleanup) {
    if (parent) parent->removeChild(this, doCleanup);
}

void Node::removeAllChildrenWithCleanup(bool doCleanup) {
    // The copy keeps the children alive and the loop steady while onExit changes the list;
    // removeChild passes over one that has already left.
    const RefVector<Node> snapshot(children);
    for (Node* child : snapshot) removeChild(child, doCleanup);
}

// Searches direct children only and returns the first match in list order, which may change when
// the children are sorted.
Node* Node::getChildByName(const std::string& childName) const {
    for (Node* child : children) {
        if (child->name == childName) return child;
    }
    return nullptr;
}

Node* Node::getChildByTag(int childTag) const {
    for (Node* child : children) {
        if (child->tag == childTag) return child;
    }
    return nullptr;
}

// Null when the topmost node is not a Scene, as with a subtree that has not been added to one.
Scene* Node::getScene() const {
    const Node* root = this;
    while (root->parent) root = root->parent;
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

void Node::sortAllChildren() {
    if (!childrenUnsorted) return;
    // Lower z first, then earlier arrival. Children with z 0 arrived 5th and 9th and one with z -1
    // arrived 12th sort as 12th, 5th, 9th.
    children.stableSort([](const Node* a, const Node* b) {
        if (a->localZOrder != b->localZOrder) return a->localZOrder < b->localZOrder;
        return a->orderOfArrival < b->orderOfArrival;
    });
    childrenUnsorted = false;
}

// --- Geometry --------------------------------------------------------------------------

const AffineTransform& Node::getNodeToParentTransform() const {
    if (!transformDirty) return localTransform;
    const Vec2 anchor = getAnchorPointInPoints();
    Vec2 origin = position;
    // Cancels the pivot below, so position names the corner. A 100x50 node at (10, 10) with a
    // centred anchor gets origin (60, 35); unrotated and unscaled, its corner lands back on (10,
    // 10).
    if (ignoreAnchorForPosition) origin += anchor;

    // Clockwise rotation: x' = x cos + y sin, y' = -x sin + y cos.
    const float radians = rotation * kPi / 180.f;
    const float cosR = std::cos(radians);
    const float sinR = std::sin(radians);
    const AffineTransform rotate{cosR, -sinR, sinR, cosR, 0.f, 0.f};
    const AffineTransform scale{scaleX, 0.f, 0.f, scaleY, 0.f, 0.f};
    const AffineTransform skew{
        1.f, std::tan(skewY * kPi / 180.f), std::tan(skewX * kPi / 180.f), 1.f, 0.f, 0.f};
    const AffineTransform translate{1.f, 0.f, 0.f, 1.f, origin.x, origin.y};
    const AffineTransform pivot{1.f, 0.f, 0.f, 1.f, -anchor.x, -anchor.y};
    // The rightmost factor acts first: the anchor is moved to the origin, then the node is skewed,
    // scaled, rotated and put in place. Changing the order would make it turn about its corner or
    // shear after rotating.
    localTransform = translate * rotate * scale * skew * pivot;
    transformDirty = false;
    return localTransform;
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().inverted();
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor multiplies from the left, so its transform is applied after those below it, up
    // to and including the root's own.
    for (const Node* p = parent; p; p = p->parent) t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // Measured from the anchor instead of the corner: the middle of a 100x50 node with a centred
    // anchor is (0, 0) here and (50, 25) in convertToNodeSpace.
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// In the parent's coordinates. All four corners are needed, as rotation or a negative scale can
// make any of them the extreme: a 100x50 node turned by 90 degrees has a 50x100 box. Children are
// not counted.
Rect Node::getBoundingBox() const {
    const AffineTransform& t = getNodeToParentTransform();
    const Vec2 corners[4] = {t.apply({0.f, 0.f}), t.apply({contentSize.width, 0.f}),
                             t.apply({0.f, contentSize.height}),
                             t.apply({contentSize.width, contentSize.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// --- Running ---------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the walk: a child added during it is not in the snapshot, and insertChild enters
    // it only if this node already runs.
    running = true;
    Director::getInstance()->getScheduler()->resumeTarget(this);
    const RefVector<Node> snapshot(children);
    for (Node* child : snapshot) {
        // Skips a child that an earlier sibling's onEnter removed, or one that is already running,
        // so none is entered twice.
        if (child->parent == this && !child->running) child->onEnter();
    }
}

void Node::onExit() {
    // Cleared before the walk, so a child added by some onExit is not entered into a tree that is
    // leaving.
    running = false;
    Director::getInstance()->getScheduler()->pauseTarget(this);
    const RefVector<Node> snapshot(children);
    for (Node* child : snapshot) {
        // A child that was removed meanwhile has already had its exit from removeChild.
        if (child->parent == this && child->running) child->onExit();
    }
}

void Node::cleanup() {
    // Releasing a timer or a call may drop the last reference to this node.
    RefPtr<Node> keep(this);
    stopAllActions();
    unscheduleAllCallbacks();
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    const RefVector<Node> snapshot(children);
    // Goes through the whole subtree but unlinks nothing; the children stay attached and lose only
    // their actions, timers and listeners.
    for (Node* child : snapshot) child->cleanup();
}

// --- Actions ---------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    Director::getInstance()->getActionManager()->addAction(action, this);
    return action;
}

void Node::stopAllActions() {
    // The count spares nodes without actions a search in the manager; the methods by tag rely on
    // it too.
    if (actionCount > 0)
        Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // An action running on another node is left alone.
    if (action && action->getTarget() == this) {
        Director::getInstance()->getActionManager()->removeAction(action);
    }
}

void Node::stopActionByTag(int actionTag) {
    if (actionCount > 0) {
        Director::getInstance()->getActionManager()->removeActionByTag(actionTag, this);
    }
}

Action* Node::getActionByTag(int actionTag) const {
    if (actionCount == 0) return nullptr;
    return Director::getInstance()->getActionManager()->getActionByTag(actionTag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return actionCount;
}

// --- Timers ----------------------------------------------------------------------------

void Node::scheduleUpdate() {
    // A node that is not running registers its timer paused, and onEnter resumes it, so update is
    // not called before the node is in a running tree. schedule and scheduleOnce pass the same
    // flag.
    Director::getInstance()->getScheduler()->scheduleUpdate(
        this, 0, [this](float dt) { update(dt); }, !running);
}

void Node::unscheduleUpdate() {
    Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    Director::getInstance()->getScheduler()->schedule(std::move(callback), this, interval, key,
                                                      !running);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    Director::getInstance()->getScheduler()->scheduleOnce(std::move(callback), this, delay, key,
                                                          !running);
}

void Node::unschedule(const std::string& key) {
    Director::getInstance()->getScheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(key, const_cast<Node*>(this));
}

void Node::unscheduleAllCallbacks() {
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

// --- Drawing ---------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform, bool parentDirty) {
    if (!visible) {
        // A hidden node is not composed, so it remembers that an ancestor moved and passes that on
        // to its children once it is shown again.
        if (parentDirty) drawTransformDirty = true;
        return;
    }
    // Only the local transform (the trigonometry) is cached. The world transform is
    // composed on every visit: one node may be drawn under different parents in a frame
    // (into a render target, inside a transition).
    const bool dirty = parentDirty || drawTransformDirty;
    drawTransform = parentTransform * getNodeToParentTransform();
    drawTransformDirty = false;
    sortAllChildren();
    // Indexes, not iterators: a draw that changes the children must not break the walk.
    std::size_t i = 0;
    for (; i < children.size(); ++i) {
        Node* child = children.at(i);
        // Children with negative z are drawn behind the node itself, the rest in front. With z
        // values -1, 0 and 3 this loop draws the first, and the last loop carries on from the same
        // index with the other two.
        if (child->localZOrder >= 0) break;
        child->visit(renderer, drawTransform, dirty);
    }
    draw(renderer, drawTransform);
    for (; i < children.size(); ++i) children.at(i)->visit(renderer, drawTransform, dirty);
}

void Node::draw(Renderer&, const AffineTransform&) {}

}  // namespace engine
