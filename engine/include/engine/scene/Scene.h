// The root of a tree the director can run. Its content size is the design size, its
// position places its bottom-left corner, and its world space is design units.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
  public:
    static Scene* create();
    bool init() override;

  protected:
    Scene();

  private:
    friend class Director;
    // A scene that shows the outgoing scene itself (a transition) takes it over here and
    // returns true; the director then leaves the outgoing scene running for it.
    virtual bool adoptOutgoingScene(Scene* outgoing);
};

}  // namespace engine
