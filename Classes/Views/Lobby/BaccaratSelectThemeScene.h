// The lobby: background, game logo, the top and bottom bars and a sideways-scrolling row of
// the eight city tables. Cities above the player's level are locked, with a bubble naming
// the level they need; an unlocked city opens its table through the loading screen.
#pragma once

#include <string>

#include "Host/GameContext.h"
#include "engine/input/EventKeyboard.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace engine {
class Button;
class Ref;
class Scene;
}  // namespace engine

class BaccaratSelectThemeScene : public engine::Layer {
  public:
    static engine::Scene* createScene(GameContext& game);
    static BaccaratSelectThemeScene* create(GameContext& game);

    bool init() override;
    void onEnter() override;

    // Press feedback of the city buttons: sound and grey on press, action on release.
    void onButtonPressed(engine::Ref* sender, engine::Widget::TouchEventType type);
    // Opens the table of the city the button is named after.
    void ProcessButtonAction(engine::Button* button);
    // The top bar's back button: the lobby is home, so it is built again.
    void onBackButtonPressed();
    // Keys with no dialog open. Back asks "Leave the game?" where the program can end
    // itself (the desktop); on a phone it goes to the system through the host.
    bool onKeyPressed(engine::KeyCode key);

  protected:
    BaccaratSelectThemeScene() = default;

  private:
    // Opens the city's table through the loading screen.
    void openTable(const std::string& theme);

    GameContext* context = nullptr;
};
