// The strip along the bottom of the lobby: video, rate, leaderboard and profile buttons
// and, in the centre, the daily bonus: a glowing coin when it is due, else a countdown.
#pragma once

#include <cstdint>
#include <string>

#include "Host/GameContext.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

namespace engine {
class Label;
class Layout;
class Sprite;
}  // namespace engine

class BottomBar : public engine::Node {
  public:
    static BottomBar* create(GameContext& game);
    bool init(GameContext& game);
    ~BottomBar() override;

    // Re-evaluates the centre piece from the profile and the host clock (0.5 s timer).
    void update(float dt) override;
    // "HH:MM:SS".
    static std::string getTimeString(uint32_t seconds);

    void onButtonPressed(engine::Ref* sender, engine::Widget::TouchEventType type);
    void ProcessButtonAction(engine::Button* button);

    // True while the coin is offered (the bonus is due).
    bool isCollectShown() const;
    // Once placed and scaled: every button as big as a thumb needs on this screen, the coin
    // lifted clear of a grown COLLECT BONUS.
    void growForThumbs();
    // The top of the bonus coin, in world units.
    float getCoinTop() const;

  private:
    using Node::init;

    void playVideo();
    void rate();
    void showLeaderboard();
    void showComingSoon();
    void openChests();

    GameContext* context = nullptr;
    engine::Layout* coinArea = nullptr;  // owned by the bar picture
    engine::Button* coin = nullptr;      // owned by the bar picture
    engine::Button* collectLabel = nullptr;
    engine::Sprite* coinSlot = nullptr;
    engine::Label* timerLabel = nullptr;
};
