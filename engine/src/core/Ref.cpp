#include "engine/core/Ref.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Atomic because a picture may be made and dropped off the main thread.
std::atomic<long> liveCount{0};

}  // namespace

Ref::Ref() {
    liveCount.fetch_add(1, std::memory_order_relaxed);
}

long Ref::getLiveCount() {
    return liveCount.load(std::memory_order_relaxed);
}

Ref::~Ref() {
    liveCount.fetch_sub(1, std::memory_order_relaxed);
}

void Ref::retain() {
    ++referenceCount;
}

void Ref::release() {
    if (referenceCount <= 0) {
        // Releasing a dead object is a bug elsewhere; stop before memory is corrupted.
        log("Ref::release on an object with no references left");
        std::abort();
    }
    if (--referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

AutoreleasePool& AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::addObject(Ref* object) {
    if (object) objects.push_back(object);
}

void AutoreleasePool::clear() {
    // A destructor may autorelease more objects; keep draining until nothing is left.
    while (!objects.empty()) {
        std::vector<Ref*> draining;
        draining.swap(objects);
        for (Ref* object : draining) object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

}  // namespace engine
