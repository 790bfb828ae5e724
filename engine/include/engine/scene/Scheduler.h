// Per-frame updates and keyed interval timers for any target (nodes use `this`), plus the
// one thread-safe door into the main thread. The director calls update() once a frame:
// timers first, then per-frame updates, then the functions queued from other threads.
// Callbacks may schedule or unschedule anything, themselves included; what is scheduled
// during a frame starts on the next one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Scheduler {
  public:
    using Callback = std::function<void(float)>;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs `callback` every `interval` seconds (0 or less: every frame, with the frame
    // time). Long frames fire a timer as many times as its interval fits, each time with
    // the interval; the remainder carries into the next frame. Scheduling an existing
    // (target, key) replaces its callback and interval and keeps its elapsed time.
    void schedule(Callback callback, void* target, float interval, const std::string& key,
                  bool paused = false);
    // Runs `callback` once, `delay` seconds from now.
    void scheduleOnce(Callback callback, void* target, float delay, const std::string& key,
                      bool paused = false);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, void* target) const;

    // Calls `callback(dt)` every frame. Lower priority runs first; equal priorities keep
    // the order they were scheduled in. One update per target: scheduling again replaces it.
    void scheduleUpdate(void* target, int priority, Callback callback, bool paused = false);
    void unscheduleUpdate(void* target);
    bool isUpdateScheduled(void* target) const;

    // Drops the update and every timer of the target.
    void unscheduleAllForTarget(void* target);
    // Drops everything (the main-thread queue too).
    void unscheduleAll();

    // A paused target keeps its timers but nothing fires or accumulates time. Scheduling
    // with `paused` true pauses the whole target.
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    // Safe from any thread: `function` runs on the main thread during the next update.
    void performFunctionInMainThread(std::function<void()> function);
    // Runs what is queued now (the director calls this also while the loop is stopped).
    void runFunctionsFromOtherThreads();

    // Advances everything by `dt` seconds.
    void update(float dt);

    void setTimeScale(float scale);
    float getTimeScale() const { return timeScale; }

  private:
    struct Timer;
    struct UpdateEntry;

    Timer* findTimer(void* target, const std::string& key) const;
    void addTimer(Callback callback, void* target, float interval, const std::string& key,
                  bool paused, bool once);
    // Marks a live entry dead and drops it from the by-target index.
    void retire(Timer* timer);
    void retire(UpdateEntry* entry);
    // Destroys the callbacks of dead entries now, unless a frame is running them.
    template <class Entries>
    void releaseCallbacks(const Entries& dead);
    // Drops dead entries once enough of them gathered; `always` whenever any is dead.
    void compact(bool always = false);

    // In the order scheduled; dead entries wait here for compaction.
    std::vector<std::unique_ptr<Timer>> timers;
    std::vector<std::unique_ptr<UpdateEntry>> updates;
    // Live entries only, so a node's tear-down touches its own timers and not everyone's.
    std::unordered_map<void*, std::vector<Timer*>> timersByTarget;
    std::unordered_map<void*, UpdateEntry*> updateByTarget;
    std::size_t deadTimers = 0;
    std::size_t deadUpdates = 0;
    int releasing = 0;
    std::unordered_set<void*> pausedTargets;
    std::uint64_t nextSequence = 0;
    bool updating = false;
    bool updatesUnsorted = false;
    bool compacting = false;
    float timeScale = 1.f;

    std::mutex queueMutex;
    std::vector<std::function<void()>> queued;
};

}  // namespace engine
