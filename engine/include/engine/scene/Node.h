// The scene-graph node: a 2-D transform (position, anchor, size, scale, skew, rotation),
// tint and opacity, z-ordered children, and the door to actions, timers and touch
// listeners. A parent retains its children; nodes never delete each other.
//
//   auto* card = Node::create();
//   card->setPosition(100, 200);
//   table->addChild(card, 2, "card");
//   card->runAction(MoveTo::create(0.3f, {400, 200}));
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/Renderer.h"

namespace engine {

class Action;
class ActionManager;
class Scene;

class Node : public Ref {
  public:
    // The one construction pattern: allocate, init(), auto-release; null when init fails.
    static Node* create();
    virtual bool init();
    ~Node() override;

    // --- Transform. Angles are in degrees; rotation turns clockwise for positive values.
    void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, position.y)); }
    void setPositionY(float y) { setPosition(Vec2(position.x, y)); }
    const Vec2& getPosition() const { return position; }
    float getPositionX() const { return position.x; }
    float getPositionY() const { return position.y; }

    // Normalised: (0, 0) is the bottom-left corner, (1, 1) the top-right. The pivot of
    // scale, skew and rotation, and the point that `position` places.
    void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint; }
    // The anchor in points: anchor * content size.
    Vec2 getAnchorPointInPoints() const;
    // When on, `position` places the bottom-left corner whatever the anchor (layers, scenes).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize; }

    void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);
    // The x scale; equal to the y scale unless they were set apart.
    float getScale() const { return scaleX; }
    float getScaleX() const { return scaleX; }
    float getScaleY() const { return scaleY; }

    // A skew along x tilts vertical lines (x' = x + tan(skewX) * y); along y, horizontal ones.
    void setSkewX(float degrees);
    void setSkewY(float degrees);
    float getSkewX() const { return skewX; }
    float getSkewY() const { return skewY; }

    void setRotation(float degrees);
    float getRotation() const { return rotation; }

    // Children with a lower z draw first; equal z keeps the order they were added (or last
    // given a z) in. Negative z draws below the parent itself.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder; }

    void setVisible(bool visible);
    bool isVisible() const { return visible; }
    // Visible, and every node above it too: what a frame draws.
    bool isDrawn() const;

    // --- Tint and opacity. With cascading on, children multiply this node's displayed
    // values into their own.
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color; }
    Color3B getDisplayedColor() const;
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity; }
    uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor; }

    void setName(const std::string& value) { name = value; }
    const std::string& getName() const { return name; }
    void setTag(int value) { tag = value; }
    int getTag() const { return tag; }

    // --- Children. A child already under a parent is refused with a log line.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int z);
    virtual void addChild(Node* child, int z, const std::string& name);
    // With cleanup the child's actions, timers and listeners (and its children's) stop.
    // Removing a node that is not a child does nothing, so removing twice is safe.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // First direct child with that name, or null.
    Node* getChildByName(const std::string& name) const;
    Node* getChildByTag(int tag) const;
    // In the order they were added until the next draw or touch, which sort them by z.
    const RefVector<Node>& getChildren() const { return children; }
    std::size_t getChildrenCount() const { return children.size(); }
    Node* getParent() const { return parent; }
    // The scene at the root of this node's tree, or null when it hangs in no scene.
    Scene* getScene() const;

    // --- Geometry.
    // The content rectangle in the parent's space (the bounds of its four corners).
    Rect getBoundingBox() const;
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    // World space is the space of the root (the scene: design units, y up).
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, measured from the anchor point instead of the bottom-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;

    // --- Life in the running scene. Overrides must call the base version.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running; }
    // Stops the actions, timers and touch listeners of this node and all its children.
    virtual void cleanup();

    // --- Actions (they advance only while the node is running).
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- Timers (they fire only while the node is running).
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // Every `interval` seconds (0: every frame) under `key`; scheduling a key again
    // replaces its callback and interval.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, const std::string& key) {
        schedule(std::move(callback), 0.f, key);
    }
    // Once, after `delay` seconds.
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Stops the update and every keyed timer of this node.
    void unscheduleAllCallbacks();

    // --- Drawing. visit() walks the children sorted by z: negative z, then draw(), then
    // the rest; an invisible node skips itself and its children. `parentDirty` tells
    // whether any transform above changed since the last visit.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform,
                       bool parentDirty);
    // Draws this node alone with the full transform to target pixels. Nothing in Node.
    virtual void draw(Renderer& renderer, const AffineTransform& transform);
    // The transform used in the last visit (target pixels).
    const AffineTransform& getLastDrawTransform() const { return drawTransform; }

    // Sorts children by (z, order of arrival) if a change left them unsorted; drawing and
    // touch order both walk the sorted list.
    void sortAllChildren();

  protected:
    Node();
    // Marks the local transform for recomputation (subclasses that change geometry), and
    // the frame for drawing.
    void markTransformDirty();
    // Marks the frame for drawing: a change to this node shows. Not while an action of a
    // node that is not drawn steps and this node is not drawn either (Director::isStepHidden).
    void markFrameChanged() const;

  private:
    friend class ActionManager;

    void insertChild(Node* child, int z);
    void updateArrival();

    Vec2 position;
    Vec2 anchorPoint;
    Size contentSize;
    float scaleX = 1.f;
    float scaleY = 1.f;
    float skewX = 0.f;
    float skewY = 0.f;
    float rotation = 0.f;
    bool ignoreAnchorForPosition = false;

    mutable AffineTransform localTransform;
    mutable bool transformDirty = true;
    AffineTransform drawTransform;
    bool drawTransformDirty = true;

    int localZOrder = 0;
    std::uint64_t orderOfArrival = 0;
    bool childrenUnsorted = false;
    bool visible = true;
    bool running = false;

    Color3B color;
    uint8_t opacity = 255;
    bool cascadeOpacity = false;
    bool cascadeColor = false;

    std::string name;
    int tag = -1;

    Node* parent = nullptr;
    RefVector<Node> children;
    // Actions the action manager holds for this node; lets it skip idle nodes cheaply.
    std::size_t actionCount = 0;
};

}  // namespace engine
