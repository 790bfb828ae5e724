// The player page, opened by the lobby's PROFILE button: level and progress, coins, the
// all-time totals kept in the profile (rounds played, won / lost / pushed, the biggest win and
// the net of them all) and, from the rounds file, the net over the last 100 rounds, how often
// Player and Banker won when staked on, the longest streaks and the last 50 rounds. Back or
// the close button shuts it.
#pragma once

#include <string>

#include "Views/UI/Overlay.h"

struct RoundRecord;

class PlayerPage : public Overlay {
  public:
    using Overlay::Overlay;
    static PlayerPage* create(GameContext& game);
    bool init();

    // Centred on the scene that holds `node`, z 100.
    void show(engine::Node* node);
    void ProcessButtonAction(engine::Button* button) override;

    // One round of the list: "Banker wins 8-6  staked 1,000  +950".
    static std::string roundLine(const RoundRecord& round);
};
