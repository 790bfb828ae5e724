// The menu of four entries that hangs below the top bar's settings button.
#pragma once

#include "Views/UI/Overlay.h"

class PopupMenu : public Overlay {
  public:
    using Overlay::Overlay;
    static PopupMenu* create(GameContext& game);
    bool init() override;

    // Hangs the menu from `node` (the settings button), z 100, at its centre.
    void show(engine::Node* node);
    void ProcessButtonAction(engine::Button* button) override;

  private:
    void openSettings();
    void showAbout();
};
