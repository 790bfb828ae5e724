/*
 * Runs repeating, one-shot and per-frame callbacks, grouped by a target pointer that serves as a
 * key and is never dereferenced here. The timers and updates vectors own the entries, while
 * timersByTarget and updateByTarget hold raw pointers to live ones. Removal takes two steps: an
 * entry is marked dead and unlinked from its map, then compact frees it later. While update walks
 * the lists, both callback release and compaction are held back so its indices stay valid. A frame
 * runs timers, then updates, then functions queued through performFunctionInMainThread.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/actions/Action.h"

namespace engine {

struct Scheduler::Timer {
    Callback callback;
    void* target = nullptr;
    std::string key;
    double interval = 0.0;
    // Unspent time towards the next call; it stands still while the target is paused, and any
    // remainder carries over after a call.
    double elapsed = 0.0;
    bool once = false;
    bool alive = true;
};

struct Scheduler::UpdateEntry {
    Callback callback;
    void* target = nullptr;
    int priority = 0;
    // Breaks ties between equal priorities, so those entries run in the order they were scheduled.
    std::uint64_t sequence = 0;
    bool alive = true;
};

namespace {

// NaN, infinite, zero and negative input all become 0.0, which as a timer interval means a call on
// every frame.
double sanitizeSeconds(float seconds) {
    return std::isfinite(seconds) && seconds > 0.f ? static_cast<double>(seconds) : 0.0;
}

}  // namespace

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::Timer* Scheduler::findTimer(void* target, const std::string& key) const {
    const auto found = timersByTarget.find(target);
    if (found == timersByTarget.end()) return nullptr;
    for (Timer* timer : found->second) {
        if (timer->key == key) return timer;
    }
    return nullptr;
}

// The alive check makes a second call harmless to the dead count. A live timer is always in its
// target's list, so the find below cannot return end, which erase would not accept.
void Scheduler::retire(Timer* timer) {
    if (!timer->alive) return;
    timer->alive = false;
    ++deadTimers;
    const auto found = timersByTarget.find(timer->target);
    if (found == timersByTarget.end()) return;
    std::vector<Timer*>& list = found->second;
    list.erase(std::find(list.begin(), list.end(), timer));
    if (list.empty()) timersByTarget.erase(found);
}

void Scheduler::retire(UpdateEntry* entry) {
    if (!entry->alive) return;
    entry->alive = false;
    ++deadUpdates;
    const auto found = updateByTarget.find(entry->target);
    // The map entry goes only if it still points at this entry, so a newer update for the same
    // target would keep its place.
    if (found != updateByTarget.end() && found->second == entry) updateByTarget.erase(found);
}

template <class Entries>
void Scheduler::releaseCallbacks(const Entries& dead) {
    // A running callback may be the one unscheduled; the frame's end releases those.
    if (updating) return;
    // Releasing may free a node whose destructor unschedules more: nothing is compacted
    // (no entry freed) until these are done.
    ++releasing;
    for (auto* entry : dead) {
        Callback dying;
        // Swapping empties the entry first, so code run by the captures' destructors finds no
        // half-destroyed callback in it.
        dying.swap(entry->callback);
    }
    --releasing;
}

void Scheduler::addTimer(Callback callback, void* target, float interval, const std::string& key,
                         bool paused, bool once) {
    if (!callback) return;
    // This pauses everything the target has, not just the new timer. Passing false does not resume
    // a target that is already paused.
    if (paused) pauseTarget(target);
    if (Timer* existing = findTimer(target, key)) {
        // The old callback dies after the timer is updated (its captures may unschedule).
        Callback old = std::exchange(existing->callback, std::move(callback));
        // Elapsed time is kept on a reschedule: with 0.4 s already counted, changing the interval
        // from 1 s to 0.3 s makes the timer due on the next unpaused frame.
        existing->interval = sanitizeSeconds(interval);
        existing->once = once;
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->callback = std::move(callback);
    timer->target = target;
    timer->key = key;
    timer->interval = sanitizeSeconds(interval);
    timer->once = once;
    timersByTarget[target].push_back(timer.get());
    timers.push_back(std::move(timer));
}

void Scheduler::schedule(Callback callback, void* target, float interval, const std::string& key,
                         bool paused) {
    addTimer(std::move(callback), target, interval, key, paused, false);
}

void Scheduler::scheduleOnce(Callback callback, void* target, float delay, const std::string& key,
                             bool paused) {
    addTimer(std::move(callback), target, delay, key, paused, true);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (Timer* timer = findTimer(target, key)) {
        retire(timer);
        Timer* const one[1] = {timer};
        releaseCallbacks(one);
        compact();
    }
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
    return findTimer(target, key) != nullptr;
}

void Scheduler::scheduleUpdate(void* target, int priority, Callback callback, bool paused) {
    if (!callback) return;
    if (paused) pauseTarget(target);
    UpdateEntry* replaced = nullptr;
    if (const auto found = updateByTarget.find(target); found != updateByTarget.end()) {
        replaced = found->second;
        // Unlinked now but released further down, once the new entry is in the list, since
        // releasing can run destructors that call back into the scheduler.
        retire(replaced);
    }
    auto entry = std::make_unique<UpdateEntry>();
    entry->callback = std::move(callback);
    entry->target = target;
    entry->priority = priority;
    entry->sequence = nextSequence++;
    updateByTarget[target] = entry.get();
    if (updating) {
        // Keep the list order untouched while it is walked; the new entry goes last and
        // finds its place when the frame ends.
        updates.push_back(std::move(entry));
        updatesUnsorted = true;
        return;
    }
    // The binary search relies on updates being sorted, which holds outside a frame because update
    // sorts the list again before it compacts.
    auto at =
        std::upper_bound(updates.begin(), updates.end(), entry, [](const auto& a, const auto& b) {
            if (a->priority != b->priority) return a->priority < b->priority;
            return a->sequence < b->sequence;
        });
    updates.insert(at, std::move(entry));
    if (replaced) {
        UpdateEntry* const one[1] = {replaced};
        releaseCallbacks(one);
    }
    compact();
}

void Scheduler::unscheduleUpdate(void* target) {
    const auto found = updateByTarget.find(target);
    if (found == updateByTarget.end()) return;
    UpdateEntry* entry = found->second;
    retire(entry);
    UpdateEntry* const one[1] = {entry};
    releaseCallbacks(one);
    compact();
}

bool Scheduler::isUpdateScheduled(void* target) const {
    return updateByTarget.count(target) > 0;
}

// Also forgets the paused state, so whatever is scheduled for this target next starts unpaused
// unless asked otherwise.
void Scheduler::unscheduleAllForTarget(void* target) {
    pausedTargets.erase(target);
    std::vector<Timer*> dead;
    if (const auto found = timersByTarget.find(target); found != timersByTarget.end()) {
        // Taking the whole list at once avoids a search and erase per timer. The entries must then
        // be marked and counted here, as retire would look for them in the map.
        dead.swap(found->second);
        timersByTarget.erase(found);
    }
    for (Timer* timer : dead) {
        timer->alive = false;
        ++deadTimers;
    }
    UpdateEntry* update = nullptr;
    if (const auto found = updateByTarget.find(target); found != updateByTarget.end()) {
        update = found->second;
        retire(update);
    }
    if (dead.empty() && !update) return;
    releaseCallbacks(dead);
    if (update) {
        UpdateEntry* const one[1] = {update};
        releaseCallbacks(one);
    }
    compact();
}

void Scheduler::unscheduleAll() {
    for (auto& timer : timers) {
        if (timer->alive) ++deadTimers;
        timer->alive = false;
    }
    for (auto& entry : updates) {
        if (entry->alive) ++deadUpdates;
        entry->alive = false;
    }
    timersByTarget.clear();
    updateByTarget.clear();
    pausedTargets.clear();
    // Does nothing when called from inside a frame; the entries are already dead, so the frame
    // skips them and frees them at its end.
    compact(true);
    std::lock_guard<std::mutex> lock(queueMutex);
    queued.clear();
}

void Scheduler::pauseTarget(void* target) {
    pausedTargets.insert(target);
}
void Scheduler::resumeTarget(void* target) {
    pausedTargets.erase(target);
}
bool Scheduler::isTargetPaused(void* target) const {
    return pausedTargets.count(target) > 0;
}

void Scheduler::performFunctionInMainThread(std::function<void()> function) {
    if (!function) return;
    std::lock_guard<std::mutex> lock(queueMutex);
    queued.push_back(std::move(function));
}

void Scheduler::runFunctionsFromOtherThreads() {
    // Swapping the queue out keeps the lock short and lets a function queue another without
    // blocking on the mutex. Such a late arrival waits for the next call.
    std::vector<std::function<void()>> now;
    {
        std::lock_guard<std::mutex> lock(queueMutex);
        now.swap(queued);
    }
    for (auto& function : now) function();
}

// A negative or non-finite scale is ignored and the previous one stays. At zero, per-frame
// callbacks still run, with a step of 0.
void Scheduler::setTimeScale(float scale) {
    if (std::isfinite(scale) && scale >= 0.f) timeScale = scale;
}

void Scheduler::compact(bool always) {
    if (updating || compacting || releasing > 0) return;
    // Amortised: the lists are rewritten once a good share of them is dead, so tearing
    // down n nodes one by one costs O(n), not O(n) each.
    const auto due = [always](std::size_t dead, std::size_t all) {
        return dead > 0 && (always || (dead >= 32 && dead * 2 >= all));
    };
    if (!due(deadTimers, timers.size()) && !due(deadUpdates, updates.size())) return;
    compacting = true;
    // Callbacks are destroyed only after the lists are whole again: a callback may own the
    // last reference to a node, whose destructor unschedules more.
    for (;;) {
        std::vector<std::unique_ptr<Timer>> doneTimers;
        std::vector<std::unique_ptr<UpdateEntry>> doneUpdates;
        auto split = [](auto& list, auto& dead) {
            std::size_t kept = 0;
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (!list[i]->alive) {
                    dead.push_back(std::move(list[i]));
                } else {
                    if (kept != i) list[kept] = std::move(list[i]);
                    ++kept;
                }
            }
            list.resize(kept);
        };
        split(timers, doneTimers);
        split(updates, doneUpdates);
        deadTimers = 0;
        deadUpdates = 0;
        if (doneTimers.empty() && doneUpdates.empty()) break;
    }
    compacting = false;
}

void Scheduler::update(float frameTime) {
    const double dt = sanitizeSeconds(frameTime) * timeScale;
    // From here until it is cleared, unscheduling only marks entries dead and scheduleUpdate only
    // appends.
    updating = true;

    // Timers: entries are heap objects, so a callback that schedules more cannot move the
    // one that is running. Only timers that existed when the frame began run in it.
    const std::size_t timerCount = timers.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        Timer* timer = timers[i].get();
        if (!timer->alive || pausedTargets.count(timer->target)) continue;
        if (timer->interval <= 0.0) {
            // Retired before the call so the callback can schedule the same key again: findTimer
            // no longer sees this timer, and a new one is added.
            if (timer->once) retire(timer);
            timer->callback(static_cast<float>(dt));
            continue;
        }
        timer->elapsed += dt;
        // Catches up after a long frame: an interval of 0.5 s and a step of 1.2 s give two calls,
        // each passed 0.5, and leave 0.2 s. A callback that unschedules the timer or pauses its
        // target ends the loop early.
        while (timer->alive && !pausedTargets.count(timer->target) &&
               timer->elapsed + ACTION_TIME_EPSILON >= timer->interval) {
            // The epsilon lets a timer fire slightly early, when the subtraction would go just
            // below zero; the clamp stops that deficit from building up.
            timer->elapsed = std::max(0.0, timer->elapsed - timer->interval);
            if (timer->once) retire(timer);
            timer->callback(static_cast<float>(timer->interval));
        }
    }

    // Counted after the timers ran, so an update scheduled by a timer callback runs this same
    // frame, after the sorted ones whatever its priority. One scheduled by an update callback
    // waits for the next frame.
    const std::size_t updateCount = updates.size();
    for (std::size_t i = 0; i < updateCount; ++i) {
        UpdateEntry* entry = updates[i].get();
        if (!entry->alive || pausedTargets.count(entry->target)) continue;
        entry->callback(static_cast<float>(dt));
    }

    // Must be cleared before compact, which returns at once while it is set.
    updating = false;
    // Updates scheduled during the frame were appended; put them in priority order.
    if (updatesUnsorted) {
        std::stable_sort(updates.begin(), updates.end(), [](const auto& a, const auto& b) {
            if (a->priority != b->priority) return a->priority < b->priority;
            return a->sequence < b->sequence;
        });
        updatesUnsorted = false;
    }
    compact(true);

    runFunctionsFromOtherThreads();
}

}  // namespace engine
