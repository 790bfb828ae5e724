// The strip across the top of the lobby and the table: back, coins, shop, level, settings.
// Anchored at its top centre; its owner places it at the top centre of the screen.
#pragma once

#include <functional>

#include "Host/GameContext.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

class TopBar : public engine::Node {
  public:
    static TopBar* create(std::function<void()> onBack, GameContext& game);
    bool init(GameContext& game, std::function<void()> onBack);

    // Switches the back, shop and settings buttons together (the table during a round).
    void setEnabled(bool enabled);
    // For the Back key, which presses it where the screen has no dialog open.
    engine::Button* getBackButton() const { return backButton; }

    void onButtonPressed(engine::Ref* sender, engine::Widget::TouchEventType type);
    void ProcessButtonAction(engine::Button* button);

  private:
    // The menu hangs from the settings button.
    void openMenu(engine::Button* settings);
    void openShop();
    void goBack();

    GameContext* context = nullptr;
    std::function<void()> onBack;
    engine::Button* shopButton = nullptr;      // owned by the strip
    engine::Button* settingsButton = nullptr;  // owned by the strip
    engine::Button* backButton = nullptr;      // owned by the strip
};
