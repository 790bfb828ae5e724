// "Leave the game?" with Leave and Stay: what Back at the lobby asks on the desktop. Leave
// ends the program the way closing the window does, saving on the way out; Stay, Back
// again or a tap outside the box only closes the alert.
#pragma once

#include "Views/UI/Overlay.h"

class LeaveGameAlert : public Overlay {
  public:
    using Overlay::Overlay;
    static LeaveGameAlert* create(GameContext& game);
    bool init() override;

    // Centred on the scene that holds `node`, z 100; nothing when there is no scene.
    void show(engine::Node* node);
    void ProcessButtonAction(engine::Button* button) override;

  private:
    void stay();
    void leave();
};
