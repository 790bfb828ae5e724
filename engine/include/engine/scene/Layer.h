// A plain node that covers the design area: content size = design size, position places
// its bottom-left corner. Scenes usually hold one layer that builds the screen.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
  public:
    static Layer* create();
    bool init() override;

  protected:
    Layer();
};

}  // namespace engine
