#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() {
    removeAllActions();
}

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    if (action->getTarget()) {
        log("ActionManager::addAction: the action is already running");
        return;
    }
    entries.push_back({target, RefPtr<Action>(action), true});
    ++target->actionCount;
    ++liveCount;
    action->startWithTarget(target);
}

void ActionManager::kill(std::size_t index) {
    Entry& entry = entries[index];
    if (!entry.alive) return;
    entry.alive = false;
    --entry.target->actionCount;
    --liveCount;
    ++deadCount;
    // The entry keeps the action alive until compaction; stop it now so it lets go of the node.
    RefPtr<Action> action = entry.action;
    action->stop();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].alive && entries[i].action == action) {
            kill(i);
            break;
        }
    }
    compact(false);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!target || target->actionCount == 0) return;
    for (std::size_t i = 0; i < entries.size() && target->actionCount > 0; ++i) {
        if (entries[i].alive && entries[i].target == target) kill(i);
    }
    compact(false);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].alive && entries[i].target == target && entries[i].action->getTag() == tag) {
            kill(i);
            break;
        }
    }
    compact(false);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& entry : entries) {
        if (entry.alive && entry.target == target && entry.action->getTag() == tag) {
            return entry.action.get();
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return target ? target->actionCount : 0;
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    return liveCount;
}

void ActionManager::removeAllActions() {
    for (std::size_t i = 0; i < entries.size(); ++i) kill(i);
    compact(true);
}

void ActionManager::compact(bool always) {
    if (updating || compacting || deadCount == 0) return;
    // Amortised: a long list is rewritten only once half of it is dead.
    if (!always && deadCount < 32 && deadCount <= liveCount) return;
    compacting = true;
    while (deadCount > 0) {
        std::vector<RefPtr<Action>> dead;
        std::vector<Entry> kept;
        kept.reserve(liveCount);
        for (Entry& entry : entries) {
            if (entry.alive) {
                kept.push_back(std::move(entry));
            } else {
                dead.push_back(std::move(entry.action));
            }
        }
        entries.swap(kept);
        deadCount = 0;
        // Releasing may free a node (a call captured it), which stops its actions and
        // marks more entries dead: go round again.
        dead.clear();
    }
    compacting = false;
}

void ActionManager::update(float dt) {
    updating = true;
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!entries[i].alive || !entries[i].target->isRunning()) continue;
        RefPtr<Action> action = entries[i].action;
        // A running action is taken as changing what shows, even one that only waits.
        Director::markFrameDirty();
        action->step(dt);
        // The step may have stopped this action, removed its node or added new entries.
        if (entries[i].alive && action->isDone()) kill(i);
    }
    updating = false;
    compact(true);
}

}  // namespace engine
