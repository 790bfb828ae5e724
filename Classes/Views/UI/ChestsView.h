// The daily bonus: three closed chests; the one tapped opens, shows its coins, credits
// them and the dialog closes itself. Opening one starts the hour the bottom bar counts.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Views/UI/Overlay.h"

class ChestsView : public Overlay {
  public:
    using Overlay::Overlay;
    enum BonusType : int32_t { BONUS_TYPE_DAILY = 0 };

    static ChestsView* create(BonusType type, std::function<void()> onClose, GameContext& game);
    bool init(BonusType type, std::function<void()> onClose);

    // Centred on the scene that holds `node`, z 100.
    void show(engine::Node* node);
    // Waits 2 s, calls the on-close callback, removes the view.
    void hide() override;
    // Chest buttons report here; the button's tag is the chest index.
    void onChestOpen(engine::Ref* sender);
    // Shows and credits the reward over chest `index`, stores the time of the tap as the
    // bonus time and saves both together, then starts hide.
    void showResult(int64_t coins, int index);
    // There are no named buttons: the chests use onChestOpen.
    void ProcessButtonAction(engine::Button*) override {}

    const std::vector<engine::Sprite*>& getChests() const { return chests; }
    const std::vector<engine::Button*>& getChestButtons() const { return chestButtons; }

  private:
    BonusType type = BONUS_TYPE_DAILY;
    uint32_t openedAt = 0;                      // the host's clock at the tap
    std::vector<engine::Sprite*> chests;        // owned by the background
    std::vector<engine::Button*> chestButtons;  // owned by the background
};
