// The level number and level progress bar of the top bar, refreshed twice a second.
#pragma once

#include "Host/GameContext.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
class ProgressTimer;
}  // namespace engine

class ExperiencePanel : public engine::Node {
  public:
    static ExperiencePanel* create(GameContext& game);
    bool init(GameContext& game);
    // Reads the level and its progress from the profile (called by the 0.5 s timer).
    void update(float dt) override;

    // The fill, in percent, for a fill picture `width` points wide at progress 0..1: the
    // first 28 points always show and the last 9 never do.
    static float fillPercentage(float width, float progress);

  private:
    using Node::init;

    GameContext* context = nullptr;
    engine::Label* level = nullptr;         // owned by the bar
    engine::ProgressTimer* fill = nullptr;  // owned by the bar
};
