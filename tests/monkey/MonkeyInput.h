// What the monkey can aim at on the running screen: the visible, enabled buttons, chips,
// switches and scrolling lists, each with a weight that biases the monkey towards what moves
// the game on (deal when chips lie on the table, a city in the lobby, the dialogs' buttons).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

class BaccaratGameScene;

namespace monkey {

struct Target {
    enum class Kind { Button, SourceChip, Stack, Switch, List };
    Kind kind = Kind::Button;
    engine::Node* node = nullptr;
    std::string name;
    engine::Rect rect;                // in design (world) coordinates
    engine::Node* overlay = nullptr;  // the dialog it belongs to, or null
    double weight = 1.0;
};

struct Screen {
    // "logo", "lobby", "loading", "table" or "transition".
    std::string kind;
    BaccaratGameScene* table = nullptr;
    // Dialogs up, in the order they are drawn (the last one is on top).
    std::vector<engine::Node*> dialogs;
    std::vector<Target> targets;

    // The dialog that hears touches first (the level-up overlay takes none), or null.
    engine::Node* topDialog() const;
    bool hasDialog(const std::string& name) const;
};

// Looks at the running scene (a transition's incoming one included).
Screen lookAt(engine::Scene* running);

// A dialog's class name ("ShopView", "MessageAlert" ...), or empty if the node is none.
std::string dialogName(const engine::Node* node);

// The node's content rectangle in world coordinates.
engine::Rect worldRect(const engine::Node* node);

// Stakes lying on the table's three areas.
long long stakesOnTable(const BaccaratGameScene* table);

}  // namespace monkey
