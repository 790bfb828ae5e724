// Intrusive reference counting: every node, action, listener and picture is a Ref.
// `create()` functions hand out auto-released objects: they live until the end of the
// current frame unless something retains them (a parent node, a RefPtr, a RefVector).
// Counting is not atomic: Refs belong to the main thread.
#pragma once

namespace engine {

class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Drops one reference; the object deletes itself when the last one goes.
    void release();
    // Hands one reference to the auto-release pool, which drops it at the end of the frame.
    Ref* autorelease();
    int getReferenceCount() const { return referenceCount; }

    // Refs alive in the process right now: a count that keeps growing over a long session
    // is a leak (the monkey test watches it).
    static long getLiveCount();

  protected:
    Ref();

  private:
    int referenceCount = 1;
};

}  // namespace engine

#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "engine/core/RefVector.h"
