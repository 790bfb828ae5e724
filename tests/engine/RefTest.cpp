/*
 * Checks reference counting: who keeps an object alive, and the exact moment it dies. `Counted`
 * nodes raise a shared counter in their destructor, and the tests compare it after each release or
 * frame. A created object belongs to the autorelease pool until `harness.step` drains it, so most
 * tests step first to leave only the references under test. The last test compares the stable sort
 * of `RefVector` with the standard library's.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "support/Harness.h"

using namespace engine;

// Checked while compiling, so a change that makes `Ref` copyable breaks the build. A copy would
// have an address that no holder of the original knows about.
static_assert(!std::is_copy_constructible_v<Ref>, "a Ref has one identity");
static_assert(!std::is_copy_assignable_v<Ref>);
// Callers must write `get()`. An automatic conversion would let a raw pointer outlive a temporary
// `RefPtr` unnoticed.
static_assert(!std::is_constructible_v<Node*, RefPtr<Node>>, "no silent ownership transfer");

namespace {

// Outlives the fixtures, so `SetUp` has to zero it before each test.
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

// The parent comes from the pool too and would die in the step without `holdParent`. The child
// goes from one reference (pool) to two (parent) and back to one after the drain. Removal drops
// the last one, so it dies at once, without waiting for a frame.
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
    // Null is not stored, which is why the size stays 2.
    list.pushBack(nullptr);
    EXPECT_EQ(list.size(), 2u);
    harness.step();
    EXPECT_EQ(destroyed, 0);

    RefVector<Counted> copy(list);
    list.clear();
    EXPECT_EQ(destroyed, 0) << "the copy still holds both";
    EXPECT_TRUE(copy.contains(a.get()));
    EXPECT_EQ(copy.at(5), nullptr);
    // Index 1 is the object created inside the `pushBack` call. The copy is its last owner, so
    // erasing it frees it, while the first object still has `a`.
    copy.erase(copy.at(1));
    EXPECT_EQ(destroyed, 1);
    copy.clear();
    EXPECT_EQ(destroyed, 1) << "a still holds the first";
    a.reset();
    EXPECT_EQ(destroyed, 2);
}

// After the step `a` holds the only reference. Assigning or resetting to the same object must not
// release it before retaining it, or it would be freed midway. The move hands the reference over
// without changing the count and leaves `a` empty.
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

// Keys as z orders: sorted by key, equal keys in the order they were added, for lists
// short, long, sorted, reversed and random, against the standard library's stable sort.
TEST_F(RefTest, StableSortOrdersByKeyThenByArrival) {
    struct Case {
        const char* name;
        int count;
        int (*key)(int index, std::uint32_t random);
    };
    // Integer division makes runs of equal keys: i / 10 gives ten nodes each of 0 to 49. In the
    // newcomer case the last node alone must move to the front, with the other 299 unchanged.
    const Case cases[] = {
        {"empty", 0, [](int, std::uint32_t) { return 0; }},
        {"short random", 7, [](int, std::uint32_t r) { return int(r % 3); }},
        {"already sorted", 500, [](int i, std::uint32_t) { return i / 10; }},
        {"reversed", 500, [](int i, std::uint32_t) { return -i / 7; }},
        {"random, many ties", 5000, [](int, std::uint32_t r) { return int(r % 11) - 5; }},
        {"random, one odd length", 40001, [](int, std::uint32_t r) { return int(r % 100000); }},
        {"one newcomer out of place", 300, [](int i, std::uint32_t) { return i == 299 ? -1 : 0; }},
    };
    for (const Case& c : cases) {
        RefVector<Node> list;
        std::vector<std::pair<int, Node*>> expected;
        std::uint32_t seed = 99;
        for (int i = 0; i < c.count; ++i) {
            // Unsigned arithmetic wraps by definition, so each case sees the same sequence on
            // every run. The key uses the upper bits, since the low bits of such a generator
            // repeat quickly.
            seed = seed * 1664525u + 1013904223u;
            Node* node = Node::create();
            node->setLocalZOrder(c.key(i, seed >> 8));
            list.pushBack(node);
            expected.push_back({node->getLocalZOrder(), node});
        }
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        list.stableSort(
            [](const Node* a, const Node* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
        ASSERT_EQ(list.size(), expected.size()) << c.name;
        // Folds the comparison into one flag, so a bad sort reports once instead of up to 40001
        // times.
        bool same = true;
        for (std::size_t i = 0; i < expected.size(); ++i)
            same = same && list.at(i) == expected[i].second;
        EXPECT_TRUE(same) << c.name;
    }
}
