// The coin shop: six store packs in a scrolling list, a buy button for the chosen pack and
// a free-coins button. The coins themselves come later, from the host's callbacks.
#pragma once

#include <string>

#include "Host/StoreProducts.h"
#include "Views/UI/Overlay.h"
#include "Views/UI/UIConstants.h"

class ShopView : public Overlay {
  public:
    using Overlay::Overlay;
    static ShopView* create(GameContext& game);
    bool init() override;

    // Centred on the window, in the scene above `node`, z 10000, fading in over 0.3 s.
    void show(engine::Node* node);
    void hide() override;
    void ProcessButtonAction(engine::Button* button) override;

    const std::string& getSelectedProduct() const { return selectedProduct; }

  private:
    void getFreeCoins();
    void buySelected();
    // Marks the pack's row and remembers its product for the buy button.
    void select(engine::Button* row);
    void addPackRow(engine::Node* container, float y, const StoreProduct& pack);

    std::string selectedProduct;
    engine::Sprite* selector = nullptr;  // owned by the row it marks
};
