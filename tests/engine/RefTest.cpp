#include <gtest/gtest.h>

#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "support/Harness.h"

using namespace engine;

static_assert(!std::is_copy_constructible_v<Ref>, "a Ref has one identity");
static_assert(!std::is_copy_assignable_v<Ref>);
static_assert(!std::is_constructible_v<Node*, RefPtr<Node>>, "no silent ownership transfer");

namespace {

int destroyed = 0;

class Counted : public Node {
  public:
    static Counted* create() {
        auto* node = new Counted();
        node->autorelease();
        return node;
    }
    ~Counted() override { ++destroyed; }
};

class RefTest : public ::testing::Test {
  protected:
    void SetUp() override { destroyed = 0; }
    Harness harness;
};

TEST_F(RefTest, ObjectNobodyAddsIsFreedAtTheEndOfTheFrame) {
    Counted::create();
    EXPECT_EQ(destroyed, 0) << "alive until the pool drains";
    harness.step();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(RefTest, ParentKeepsChildAliveUntilRemoved) {
    Node* parent = Node::create();
    RefPtr<Node> holdParent(parent);
    Counted* child = Counted::create();
    parent->addChild(child);
    harness.step();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(child->getReferenceCount(), 1);
    child->removeFromParent();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(RefTest, RefPtrAndRefVectorRetainAndRelease) {
    RefPtr<Counted> a(Counted::create());
    RefVector<Counted> list;
    list.pushBack(a.get());
    list.pushBack(Counted::create());
    list.pushBack(nullptr);
    EXPECT_EQ(list.size(), 2u);
    harness.step();
    EXPECT_EQ(destroyed, 0);

    RefVector<Counted> copy(list);
    list.clear();
    EXPECT_EQ(destroyed, 0) << "the copy still holds both";
    EXPECT_TRUE(copy.contains(a.get()));
    EXPECT_EQ(copy.at(5), nullptr);
    copy.erase(copy.at(1));
    EXPECT_EQ(destroyed, 1);
    copy.clear();
    EXPECT_EQ(destroyed, 1) << "a still holds the first";
    a.reset();
    EXPECT_EQ(destroyed, 2);
}

TEST_F(RefTest, RefPtrSelfAssignmentAndMoveKeepTheObject) {
    RefPtr<Counted> a(Counted::create());
    harness.step();
    RefPtr<Counted>& same = a;  // through a reference, as aliasing code would
    a = same;
    a.reset(a.get());
    RefPtr<Counted> b(std::move(a));
    EXPECT_FALSE(a);
    EXPECT_TRUE(b);
    EXPECT_EQ(b->getReferenceCount(), 1);
    EXPECT_EQ(destroyed, 0);
    b = nullptr;
    EXPECT_EQ(destroyed, 1);
}

}  // namespace
