// The coin balance of the top bar, refreshed from the profile twice a second.
#pragma once

#include <optional>

#include "Host/GameContext.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
}

class CoinsPanel : public engine::Node {
  public:
    static CoinsPanel* create(GameContext& game);
    bool init(GameContext& game);
    // Reads the balance from the profile (called by the 0.5 s timer).
    void update(float dt) override;

  private:
    using Node::init;

    GameContext* context = nullptr;
    engine::Label* balance = nullptr;     // owned by the panel's picture
    std::optional<long long> shownCoins;  // what the label shows
};
