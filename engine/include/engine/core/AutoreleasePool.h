// Holds the references that `autorelease()` hands over and drops them all at once. The
// director drains the one pool at the end of every frame, so an object created with
// `create()` and added to nobody is freed then.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
  public:
    static AutoreleasePool& getInstance();

    void addObject(Ref* object);
    // Releases every pooled reference. Objects pooled while draining (from a destructor)
    // are released in the same call.
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects.size(); }

  private:
    AutoreleasePool() = default;
    std::vector<Ref*> objects;
};

}  // namespace engine
