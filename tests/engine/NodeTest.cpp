/*
 * Checks how a node places itself, draws, passes opacity and colour down, and keeps its family
 * links. Tests build small trees from autoreleased nodes, some of them through `box`, and compare
 * numbers worked out by hand. Geometry, opacity and colour are read straight from the nodes, so
 * those tests need no frame. The draw order test needs a running scene: `harness.run` installs it,
 * `harness.step` draws one frame, and `DrawRecorder` nodes append their names to a vector that the
 * test compares.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// Rotation and skew go through trigonometry and leave rounding errors, so points are compared
// within a thousandth of a unit.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

Node* box(Vec2 position, Size size, Vec2 anchor) {
    Node* node = Node::create();
    node->setContentSize(size);
    node->setAnchorPoint(anchor);
    node->setPosition(position);
    return node;
}

// Records the order in which nodes draw.
class DrawRecorder : public Node {
  public:
    // The new object's first reference goes to the autorelease pool, so the caller must add the
    // node to a parent to keep it past the frame. The vector is borrowed, not owned: it must exist
    // whenever the node is drawn.
    static DrawRecorder* create(const std::string& name, std::vector<std::string>* log) {
        auto* node = new DrawRecorder();
        node->setName(name);
        node->drawn = log;
        node->autorelease();
        return node;
    }
    // Logs the name instead of issuing draw commands, so the vector ends up holding the exact
    // traversal order.
    void draw(Renderer&, const AffineTransform&) override { drawn->push_back(getName()); }

  private:
    std::vector<std::string>* drawn = nullptr;
};

class NodeTest : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test, so each one starts with a new harness.
    Harness harness;
};

struct TransformCase {
    const char* what;
    float scale;
    float rotation;
    float skewX;
    Vec2 local;
    Vec2 world;
};

// The local point is taken relative to the anchor, transformed, then moved to the position. At
// scale 2, corner (0, 0) is (-50, -25) from the anchor, doubles to (-100, -50) and lands on (100,
// 50). With y pointing up, a clockwise quarter turn takes (50, 0) to (0, -50), hence (200, 50). A
// 45 degree skew shifts x by the height above the anchor, here 25.
TEST_F(NodeTest, TransformPivotsOnTheAnchor) {
    // A 100 x 50 box anchored at its centre, placed at (200, 100).
    const TransformCase cases[] = {
        {"plain corner", 1.f, 0.f, 0.f, {0, 0}, {150, 75}},
        {"plain far corner", 1.f, 0.f, 0.f, {100, 50}, {250, 125}},
        {"scaled about the centre", 2.f, 0.f, 0.f, {0, 0}, {100, 50}},
        {"clockwise quarter turn: right edge points down", 1.f, 90.f, 0.f, {100, 25}, {200, 50}},
        {"x skew tilts the vertical: top moves right", 1.f, 0.f, 45.f, {50, 50}, {225, 125}},
        {"the anchor stays put under everything", 3.f, 33.f, 20.f, {50, 25}, {200, 100}},
    };
    for (const auto& c : cases) {
        // Names the table row in a failure message, since the rows share the same two checks.
        SCOPED_TRACE(c.what);
        Node* node = box({200, 100}, {100, 50}, {0.5f, 0.5f});
        node->setScale(c.scale);
        node->setRotation(c.rotation);
        node->setSkewX(c.skewX);
        expectNear(node->convertToWorldSpace(c.local), c.world);
        // The same pair run backwards proves that the inverse matches the forward transform, scale
        // and skew included.
        expectNear(node->convertToNodeSpace(c.world), c.local);
    }
}

TEST_F(NodeTest, NestedParentsCompose) {
    Node* parent = box({10, 20}, {100, 100}, {0, 0});
    parent->setScale(2.f);
    Node* child = box({5, 5}, {10, 10}, {0.5f, 0.5f});
    parent->addChild(child);
    // Child centre at (5, 5) in the parent, so its top-right corner is (10, 10) there.
    expectNear(child->convertToWorldSpace({10, 10}), {10 + 2 * 10, 20 + 2 * 10});
    // The AR variants measure from the anchor instead of the corner: (5, 5) doubled by the
    // parent's scale plus (10, 20) gives (20, 30).
    expectNear(child->convertToWorldSpaceAR({0, 0}), {20, 30});
    expectNear(child->convertToNodeSpaceAR({20, 30}), {0, 0});
    // Moving the parent moves the child: the cache must notice.
    parent->setPosition(0, 0);
    // With the parent at the origin only its scale is left: 5 * 2 = 10. The conversions above have
    // already used the old parent position, so a stale result would show here.
    expectNear(child->convertToWorldSpaceAR({0, 0}), {10, 10});
}

// Unrotated, the left edge is 200 - 50 = 150. After a quarter turn the box that encloses the node
// is 50 wide and 100 high around the same anchor, so its origin is (200 - 25, 100 - 50) = (175,
// 50).
TEST_F(NodeTest, BoundingBoxIsInParentSpace) {
    Node* node = box({200, 100}, {100, 50}, {0.5f, 0.5f});
    Rect r = node->getBoundingBox();
    EXPECT_FLOAT_EQ(r.origin.x, 150);
    EXPECT_FLOAT_EQ(r.size.height, 50);
    node->setRotation(90.f);
    r = node->getBoundingBox();
    EXPECT_NEAR(r.origin.x, 175, 1e-3);
    EXPECT_NEAR(r.origin.y, 50, 1e-3);
    EXPECT_NEAR(r.size.width, 50, 1e-3);
    EXPECT_NEAR(r.size.height, 100, 1e-3);
}

// A layer's position refers to its corner, not its anchor, so an unmoved layer starts at the world
// origin. Scaling still pivots on the centre (683, 384): at half size the corner moves halfway
// towards it, to (341.5, 192).
TEST_F(NodeTest, IgnoringTheAnchorPlacesTheCorner) {
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(1366, 768));
    expectNear(layer->convertToWorldSpace({0, 0}), {0, 0});
    layer->setScale(0.5f);  // still shrinks about its centre
    expectNear(layer->convertToWorldSpace({0, 0}), {683 / 2.f, 384 / 2.f});
}

// Children with negative z draw before their parent, the others after it, and equal z keeps the
// order of adding. So b and f come first, then the parent, then a, c and e at 0, and d at 1.
TEST_F(NodeTest, DrawOrderFollowsZThenArrival) {
    std::vector<std::string> drawn;
    auto* parent = DrawRecorder::create("parent", &drawn);
    parent->addChild(DrawRecorder::create("a", &drawn), 0);
    parent->addChild(DrawRecorder::create("b", &drawn), -1);
    parent->addChild(DrawRecorder::create("c", &drawn), 0);
    parent->addChild(DrawRecorder::create("d", &drawn), 1);
    parent->addChild(DrawRecorder::create("e", &drawn), 0);
    parent->addChild(DrawRecorder::create("f", &drawn), -1);
    Scene* scene = Scene::create();
    scene->addChild(parent);
    harness.run(scene);
    harness.step();
    EXPECT_EQ(drawn, (std::vector<std::string>{"b", "f", "parent", "a", "c", "e", "d"}));

    // A new z puts the child behind the others of that z, as if just added.
    parent->getChildByName("c")->setLocalZOrder(5);
    // The z ends where it began, yet c now draws after e, because each change counts as a new
    // arrival. A sort on z alone would leave c in front of e.
    parent->getChildByName("c")->setLocalZOrder(0);
    parent->getChildByName("b")->setVisible(false);
    // Drops the first frame's names so that the comparison covers the second frame alone.
    drawn.clear();
    harness.step();
    EXPECT_EQ(drawn, (std::vector<std::string>{"f", "parent", "a", "e", "c", "d"}));
}

TEST_F(NodeTest, DrawTransformFollowsWhateverParentTransformItIsDrawnUnder) {
    // Drawn once into a target at identity, then on screen under a scale: both must hold.
    Node* parent = box({0, 0}, {10, 10}, {0, 0});
    Node* child = box({4, 6}, {1, 1}, {0, 0});
    parent->addChild(child);
    NullRenderer renderer;
    parent->visit(renderer, AffineTransform::identity(), true);
    expectNear(child->getLastDrawTransform().apply({0, 0}), {4, 6});
    // The second visit passes false but a different parent transform, and the child must not keep
    // its first result: (4, 6) doubled and moved by (100, 0) is (108, 12).
    parent->visit(renderer, AffineTransform{2, 0, 0, 2, 100, 0}, false);
    expectNear(child->getLastDrawTransform().apply({0, 0}), {108, 12});
}

struct CascadeCase {
    const char* what;
    bool cascade;
    uint8_t parentOpacity;
    uint8_t childOpacity;
    uint8_t displayed;
};

// The displayed value is the child's own opacity times the parent's, over 255, when the parent
// cascades: 128 * 128 / 255 is 64.25, stored as 64. Without cascading the child shows its own
// value.
TEST_F(NodeTest, OpacityCascadesOnlyWhenTheParentAsks) {
    const CascadeCase cases[] = {
        {"off", false, 128, 255, 255},
        {"on", true, 128, 255, 128},
        {"on, both half", true, 128, 128, 64},
        {"on, parent clear", true, 0, 200, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Node* parent = Node::create();
        Node* child = Node::create();
        parent->addChild(child);
        parent->setCascadeOpacityEnabled(c.cascade);
        parent->setOpacity(c.parentOpacity);
        child->setOpacity(c.childOpacity);
        EXPECT_EQ(child->getDisplayedOpacity(), c.displayed);
        // Cascading changes the displayed opacity only. The child's own value must survive, or
        // repeated updates would fade it further each time.
        EXPECT_EQ(child->getOpacity(), c.childOpacity);
    }
}

TEST_F(NodeTest, CascadeReachesGrandchildrenThroughCascadingParents) {
    Node* top = Node::create();
    Node* middle = Node::create();
    Node* leaf = Node::create();
    top->addChild(middle);
    middle->addChild(leaf);
    top->setCascadeOpacityEnabled(true);
    top->setOpacity(128);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 255) << "middle does not cascade";
    // Switching the flag on must refresh the leaf at once, since no opacity is set afterwards.
    middle->setCascadeOpacityEnabled(true);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 128);

    top->setCascadeColorEnabled(true);
    top->setColor({255, 128, 0});
    middle->setColor({128, 255, 255});
    // Colour multiplies channel by channel: 255 * 128, 128 * 255 and 0 * 255, each over 255, give
    // (128, 128, 0).
    EXPECT_EQ(middle->getDisplayedColor(), Color3B(128, 128, 0));
    EXPECT_EQ(leaf->getDisplayedColor(), Color3B(255, 255, 255))
        << "middle does not cascade colour";
}

TEST_F(NodeTest, ChildrenByNameTagAndScene) {
    Scene* scene = Scene::create();
    Node* parent = Node::create();
    Node* child = Node::create();
    scene->addChild(parent, 0, "parent");
    parent->addChild(child, 3, "child");
    child->setTag(7);
    EXPECT_EQ(scene->getChildByName("parent"), parent);
    EXPECT_EQ(parent->getChildByTag(7), child);
    EXPECT_EQ(child->getLocalZOrder(), 3);
    EXPECT_EQ(child->getScene(), scene);
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(Node::create()->getScene(), nullptr);
    harness.run(scene);
    EXPECT_EQ(harness.find("child"), child);
    // The child was attached before the scene ran, so running the scene must have reached down
    // through the parent.
    EXPECT_TRUE(child->isRunning());
}

// A node has at most one parent and can't become its own ancestor. The second `addChild(b)` leaves
// b with a, and adding a under its own child changes neither node. The refusal is logged and the
// program carries on.
TEST_F(NodeTest, AddingAChildTwiceOrALoopIsRefused) {
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(b);
    Node* other = Node::create();
    other->addChild(b);
    EXPECT_EQ(b->getParent(), a);
    b->addChild(a);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    EXPECT_TRUE(harness.hasLog("already has a parent"));
}

}  // namespace
