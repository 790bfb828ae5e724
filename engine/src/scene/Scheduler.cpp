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
    double elapsed = 0.0;
    bool once = false;
    bool alive = true;
};

struct Scheduler::UpdateEntry {
    Callback callback;
    void* target = nullptr;
    int priority = 0;
    std::uint64_t sequence = 0;
    bool alive = true;
};

namespace {

double sanitizeSeconds(float seconds) {
    return std::isfinite(seconds) && seconds > 0.f ? static_cast<double>(seconds) : 0.0;
}

}  // namespace

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::Timer* Scheduler::findTimer(void* target, const std::string& key) const {
    for (const auto& timer : timers) {
        if (timer->alive && timer->target == target && timer->key == key) return timer.get();
    }
    return nullptr;
}

void Scheduler::addTimer(Callback callback, void* target, float interval, const std::string& key,
                         bool paused, bool once) {
    if (!callback) return;
    if (paused) pauseTarget(target);
    if (Timer* existing = findTimer(target, key)) {
        // The old callback dies after the timer is updated (its captures may unschedule).
        Callback old = std::exchange(existing->callback, std::move(callback));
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
        timer->alive = false;
        compact();
    }
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
    return findTimer(target, key) != nullptr;
}

void Scheduler::scheduleUpdate(void* target, int priority, Callback callback, bool paused) {
    if (!callback) return;
    if (paused) pauseTarget(target);
    for (auto& entry : updates) {
        if (entry->alive && entry->target == target) entry->alive = false;
    }
    auto entry = std::make_unique<UpdateEntry>();
    entry->callback = std::move(callback);
    entry->target = target;
    entry->priority = priority;
    entry->sequence = nextSequence++;
    if (updating) {
        // Keep the list order untouched while it is walked; the new entry goes last and
        // finds its place when the frame ends.
        updates.push_back(std::move(entry));
        updatesUnsorted = true;
        return;
    }
    auto at =
        std::upper_bound(updates.begin(), updates.end(), entry, [](const auto& a, const auto& b) {
            if (a->priority != b->priority) return a->priority < b->priority;
            return a->sequence < b->sequence;
        });
    updates.insert(at, std::move(entry));
    compact();
}

void Scheduler::unscheduleUpdate(void* target) {
    for (auto& entry : updates) {
        if (entry->target == target) entry->alive = false;
    }
    compact();
}

bool Scheduler::isUpdateScheduled(void* target) const {
    return std::any_of(updates.begin(), updates.end(),
                       [&](const auto& e) { return e->alive && e->target == target; });
}

void Scheduler::unscheduleAllForTarget(void* target) {
    bool any = false;
    for (auto& timer : timers) {
        if (timer->target == target && timer->alive) {
            timer->alive = false;
            any = true;
        }
    }
    for (auto& entry : updates) {
        if (entry->target == target && entry->alive) {
            entry->alive = false;
            any = true;
        }
    }
    pausedTargets.erase(target);
    if (any) compact();
}

void Scheduler::unscheduleAll() {
    for (auto& timer : timers) timer->alive = false;
    for (auto& entry : updates) entry->alive = false;
    pausedTargets.clear();
    compact();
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
    std::vector<std::function<void()>> now;
    {
        std::lock_guard<std::mutex> lock(queueMutex);
        now.swap(queued);
    }
    for (auto& function : now) function();
}

void Scheduler::setTimeScale(float scale) {
    if (std::isfinite(scale) && scale >= 0.f) timeScale = scale;
}

void Scheduler::compact() {
    if (updating || compacting) return;
    compacting = true;
    // Callbacks are destroyed only after the lists are whole again: a callback may own the
    // last reference to a node, whose destructor unschedules more.
    for (;;) {
        std::vector<std::unique_ptr<Timer>> deadTimers;
        std::vector<std::unique_ptr<UpdateEntry>> deadUpdates;
        auto split = [](auto& list, auto& dead) {
            auto keep = std::stable_partition(list.begin(), list.end(),
                                              [](const auto& item) { return item->alive; });
            for (auto it = keep; it != list.end(); ++it) dead.push_back(std::move(*it));
            list.erase(keep, list.end());
        };
        split(timers, deadTimers);
        split(updates, deadUpdates);
        if (deadTimers.empty() && deadUpdates.empty()) break;
    }
    compacting = false;
}

void Scheduler::update(float frameTime) {
    const double dt = sanitizeSeconds(frameTime) * timeScale;
    updating = true;

    // Timers: entries are heap objects, so a callback that schedules more cannot move the
    // one that is running. Only timers that existed when the frame began run in it.
    const std::size_t timerCount = timers.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        Timer* timer = timers[i].get();
        if (!timer->alive || pausedTargets.count(timer->target)) continue;
        if (timer->interval <= 0.0) {
            if (timer->once) timer->alive = false;
            timer->callback(static_cast<float>(dt));
            continue;
        }
        timer->elapsed += dt;
        while (timer->alive && !pausedTargets.count(timer->target) &&
               timer->elapsed + ACTION_TIME_EPSILON >= timer->interval) {
            timer->elapsed = std::max(0.0, timer->elapsed - timer->interval);
            if (timer->once) timer->alive = false;
            timer->callback(static_cast<float>(timer->interval));
        }
    }

    const std::size_t updateCount = updates.size();
    for (std::size_t i = 0; i < updateCount; ++i) {
        UpdateEntry* entry = updates[i].get();
        if (!entry->alive || pausedTargets.count(entry->target)) continue;
        entry->callback(static_cast<float>(dt));
    }

    updating = false;
    // Updates scheduled during the frame were appended; put them in priority order.
    if (updatesUnsorted) {
        std::stable_sort(updates.begin(), updates.end(), [](const auto& a, const auto& b) {
            if (a->priority != b->priority) return a->priority < b->priority;
            return a->sequence < b->sequence;
        });
        updatesUnsorted = false;
    }
    compact();

    runFunctionsFromOtherThreads();
}

}  // namespace engine
