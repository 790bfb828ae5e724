// The level-up celebration: a light burst, a title, a rising arrow and two captions; after
// a few seconds everything shrinks away and the view removes itself. Touches pass through.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Views/UI/Overlay.h"

class CongratulationsView : public Overlay {
  public:
    using Overlay::Overlay;
    enum CongratulationType : int32_t {
        CONGRATULATION_BIG_WIN = 0,
        CONGRATULATION_BONUS = 1,
        CONGRATULATION_LEVEL_UP = 2,
    };

    static CongratulationsView* create(CongratulationType type, std::function<void()> onFinish,
                                       GameContext& game);
    bool init(CongratulationType type, std::function<void()> onFinish);

    // Plays the kind's sound, adds the view to `parent` at z 100, centred, and animates.
    void show(engine::Node* parent);
    // Shrinks everything; 0.5 s later calls onFinish and removes the view.
    void hide() override;
    void ProcessButtonAction(engine::Button*) override {}

    // "Got <coins> Coins[, Unlocked <city>]" for a player now at `level`.
    static std::string tipForLevelUp(uint32_t level);

  private:
    CongratulationType type = CONGRATULATION_LEVEL_UP;
    engine::Sprite* light = nullptr;
    engine::Sprite* character = nullptr;
    engine::Sprite* arrow = nullptr;
    std::vector<engine::Node*> extras;  // owned as children
};
