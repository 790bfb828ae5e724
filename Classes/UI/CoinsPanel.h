// The coin balance of the top bar, refreshed from the profile twice a second.
#pragma once

#include "engine/scene/Node.h"

namespace engine {
class Label;
}

class CoinsPanel : public engine::Node {
  public:
    static CoinsPanel* create();
    bool init() override;
    // Reads the balance from the profile (called by the 0.5 s timer).
    void update(float dt) override;

  private:
    engine::Label* balance = nullptr;  // owned by the panel's picture
};
