#include "engine/actions/ActionManager.h"

#include <algorithm>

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
    entries.push_back(std::make_unique<Entry>(Entry{target, RefPtr<Action>(action), true}));
    byTarget[target].push_back(entries.back().get());
    ++target->actionCount;
    ++liveCount;
    action->startWithTarget(target);
}

void ActionManager::kill(Entry* entry, bool unlist) {
    if (!entry->alive) return;
    entry->alive = false;
    --entry->target->actionCount;
    --liveCount;
    ++deadCount;
    if (unlist) {
        const auto found = byTarget.find(entry->target);
        if (found != byTarget.end()) {
            std::vector<Entry*>& list = found->second;
            list.erase(std::find(list.begin(), list.end(), entry));
            if (list.empty()) byTarget.erase(found);
        }
    }
    if (updating) {
        // The entry keeps the action alive until compaction (it may be the one stepping);
        // stop it now so it lets go of the node.
        RefPtr<Action> action = entry->action;
        action->stop();
        return;
    }
    // Released at once: what the action holds (a call's captures) may be the last owner of
    // a node. Releasing may tear down more nodes and kill more entries, but frees none
    // until it is over.
    ++releasing;
    {
        RefPtr<Action> action = std::move(entry->action);
        entry->action = nullptr;
        action->stop();
    }
    --releasing;
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    if (const Node* target = action->getTarget()) {
        const auto found = byTarget.find(target);
        if (found != byTarget.end()) {
            for (Entry* entry : found->second) {
                if (entry->action == action) {
                    kill(entry);
                    break;
                }
            }
        }
    }
    compact(false);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!target || target->actionCount == 0) return;
    const auto found = byTarget.find(target);
    if (found == byTarget.end()) return;
    // Taken out first: stopping one may start or stop others, of this node too.
    std::vector<Entry*> list;
    list.swap(found->second);
    byTarget.erase(found);
    for (Entry* entry : list) kill(entry, false);
    compact(false);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    const auto found = byTarget.find(target);
    if (found != byTarget.end()) {
        for (Entry* entry : found->second) {
            if (entry->action->getTag() == tag) {
                kill(entry);
                break;
            }
        }
    }
    compact(false);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const auto found = byTarget.find(target);
    if (found == byTarget.end()) return nullptr;
    for (const Entry* entry : found->second) {
        if (entry->action->getTag() == tag) return entry->action.get();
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
    byTarget.clear();
    for (std::size_t i = 0; i < entries.size(); ++i) kill(entries[i].get(), false);
    compact(true);
}

void ActionManager::compact(bool always) {
    if (updating || compacting || releasing > 0 || deadCount == 0) return;
    // Amortised: a list is rewritten only once half of it is dead, so removing n actions
    // one by one costs O(n) in all.
    if (!always && (deadCount < 32 || deadCount < liveCount)) return;
    compacting = true;
    while (deadCount > 0) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (!entries[i]->alive) {
                graveyard.push_back(std::move(entries[i]));
            } else {
                if (kept != i) entries[kept] = std::move(entries[i]);
                ++kept;
            }
        }
        entries.resize(kept);
        deadCount = 0;
        // Releasing may free a node (a call captured it), which stops its actions and
        // marks more entries dead: go round again.
        std::vector<std::unique_ptr<Entry>> released;
        released.swap(graveyard);
        released.clear();
        if (graveyard.empty()) graveyard.swap(released);  // keep the buffer for next time
    }
    compacting = false;
}

void ActionManager::update(float dt) {
    updating = true;
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry* entry = entries[i].get();
        if (!entry->alive || !entry->target->isRunning()) continue;
        RefPtr<Action> action = entry->action;
        // A running action is taken as changing what shows, even one that only waits; one
        // whose node is not drawn changes nothing that shows, unless it reaches a drawn node
        // (shows its own, or one elsewhere), whose setters mark the frame then.
        const bool hidden = !entry->target->isDrawn();
        if (!hidden) Director::markFrameDirty();
        Director::setStepHidden(hidden);
        action->step(dt);
        Director::setStepHidden(false);
        // The step may have stopped this action, removed its node or added new entries.
        if (entry->alive && action->isDone()) kill(entry);
    }
    updating = false;
    compact(true);
}

}  // namespace engine
