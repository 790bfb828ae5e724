// Keys and the mouse wheel through the dispatcher: the touch order (top first), the first
// listener that handles an event ends its trip, and listeners that cannot hear are skipped.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// Runs one empty scene and collects in one string what the key listeners heard, so order, repeats
// and silence are all checked by comparing text.
class KeyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = Scene::create();
        harness.run(scene);
    }

    // Writes "<name> " into `heard` and handles the key when `handles` says so.
    EventListenerKeyboard* listen(Node* node, const std::string& name, bool handles) {
        auto* listener = EventListenerKeyboard::create();
        listener->onKeyPressed = [this, name, handles](KeyCode key, Event* event) {
            // Any key other than Back is marked with a question mark after the name, so the text
            // also shows which kind of key arrived.
            heard += name + (key == KeyCode::Back ? "" : "?") + " ";
            EXPECT_EQ(event->getType(), Event::Type::KeyPressed);
            return handles;
        };
        // Without a node the listener is returned unregistered, and the caller must add it itself,
        // here with a fixed priority.
        if (node) {
            dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
        }
        return listener;
    }
    Node* add(Node* parent, int z) {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }
    static EventDispatcher& dispatcher() { return *Director::getInstance()->getEventDispatcher(); }

    Harness harness;
    Scene* scene = nullptr;
    std::string heard;
};

TEST_F(KeyTest, TopmostHearsFirstAndTheFirstToHandleEndsIt) {
    Node* table = add(scene, 0);
    Node* dialog = add(scene, 100);
    // The inner node has z 1 inside the table and the menu lies inside that one. The table's whole
    // tree sits at z 0 in the scene, so the dialog at 100 is above all of it.
    Node* menu = add(add(table, 1), 0);  // deep in the table, still drawn above the table
    listen(table, "table", true);
    listen(dialog, "dialog", false);
    listen(menu, "menu", false);
    auto* first = listen(nullptr, "first", false);
    dispatcher().addEventListenerWithFixedPriority(first, -1);
    auto* last = listen(nullptr, "last", true);
    dispatcher().addEventListenerWithFixedPriority(last, 1);

    // The listener with priority -1 goes before the scene's nodes and the one with 1 would come
    // after them. The nodes go dialog, menu, table; the table handles the key, so "last" hears
    // nothing.
    EXPECT_TRUE(harness.pressKey(KeyCode::Back));
    EXPECT_EQ(heard, "first dialog menu table ");

    heard.clear();
    dialog->setVisible(false);
    // Removing the table takes the menu along, and the dialog is hidden, so just the two fixed
    // listeners are left. The second of them handles the key, which makes the result true.
    table->removeFromParent();
    EXPECT_TRUE(harness.pressKey(KeyCode::Space));
    EXPECT_EQ(heard, "first? last? ") << "hidden and removed nodes hear nothing";

    heard.clear();
    dispatcher().removeEventListener(last);
    first->setEnabled(false);
    EXPECT_FALSE(harness.pressKey(KeyCode::Back)) << "nobody handled it";
    EXPECT_EQ(heard, "");
}

TEST_F(KeyTest, AListenerMayRemoveItsNodeAndTheNextOneFromItsCallback) {
    Node* back = add(scene, 0);
    Node* front = add(scene, 1);
    listen(back, "back", false);
    auto* listener = EventListenerKeyboard::create();
    // Returning false lets the key travel on, and the next in line would be the node just removed.
    // The dispatcher must notice that in the middle of the trip and also cope with losing the
    // listener it is calling.
    listener->onKeyPressed = [&](KeyCode, Event*) {
        heard += "front ";
        back->removeFromParent();
        front->removeFromParent();
        return false;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, front);
    EXPECT_FALSE(harness.pressKey(KeyCode::Back));
    EXPECT_EQ(heard, "front ");
    // The second press finds neither node in the scene, so the text stays as it was and the two
    // pointers are not used again.
    EXPECT_FALSE(harness.pressKey(KeyCode::Back));
    EXPECT_EQ(heard, "front ");
}

TEST_F(KeyTest, TheWheelTravelsTheSameOrderWithItsPointAndTurn) {
    Node* below = add(scene, 0);
    Node* above = add(scene, 1);
    std::string order;
    Vec2 point, turn;
    auto wheel = [&](Node* node, const char* name, bool uses) {
        auto* listener = EventListenerMouse::create();
        // The name and the answer are captured by value because they are parameters that are gone
        // by the time the wheel turns. The order, point and turn belong to the test and outlive
        // the call.
        listener->onMouseScroll = [&, name, uses](EventMouse* event) {
            order += std::string(name) + " ";
            point = event->getLocation();
            turn = event->getWheel();
            return uses;
        };
        dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    };
    wheel(below, "below", true);
    wheel(above, "above", false);
    listen(above, "keys", true);  // a key listener hears no wheel
    // The upper node passes the event on and the lower one uses it, so both write the point and
    // the turn. The fraction -1.5 must arrive unrounded.
    EXPECT_TRUE(harness.turnWheel({40, 50}, {0, -1.5f}));
    EXPECT_EQ(order, "above below ");
    EXPECT_EQ(point, Vec2(40, 50));
    EXPECT_EQ(turn, Vec2(0, -1.5f));
    EXPECT_EQ(heard, "");
}

}  // namespace
