// Holds the running actions of every node and steps them once a frame, in the order they
// were started. It retains the actions, not the nodes: a node that goes away (or is
// cleaned up) takes its actions with it, even from inside one of them. Actions of a node
// that is not running wait.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"

namespace engine {

class Node;

class ActionManager {
  public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts `action` on `target` at once (startWithTarget) and steps it from the next update.
    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;
    void removeAllActions();

    void update(float dt);

  private:
    struct Entry {
        Node* target;
        RefPtr<Action> action;
        bool alive;
    };

    // Marks a live entry dead and stops its action; `unlist` drops it from the index too.
    void kill(Entry* entry, bool unlist = true);
    // Drops dead entries; `always` even when few are dead.
    void compact(bool always);

    // In the order started; entries live on the heap so the index can point at them.
    std::vector<std::unique_ptr<Entry>> entries;
    // The live entries of each node, so removing a node's actions never walks everyone's.
    std::unordered_map<const Node*, std::vector<Entry*>> byTarget;
    std::vector<std::unique_ptr<Entry>> graveyard;  // reused by compaction
    std::size_t liveCount = 0;
    std::size_t deadCount = 0;
    int releasing = 0;
    bool updating = false;
    bool compacting = false;
};

}  // namespace engine
