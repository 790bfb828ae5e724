// How to play: card values, naturals, the Player's and the Banker's drawing tables (drawn from
// the drawing rules themselves), the payouts under the table's rules and what each road of the
// scoreboard means, in one scrolling page. Opened from the table's "?" button and the popup
// menu; Back or the close button shuts it.
#pragma once

#include "Logic/Table/BaccaratRules.h"
#include "Views/UI/Overlay.h"

namespace engine {
class ScrollView;
}

class RulesView : public Overlay {
  public:
    using Overlay::Overlay;
    // The payouts are told under `rules`, the table's rules where it opens.
    static RulesView* create(GameContext& game, TableRules rules);
    bool init(TableRules rules);

    // Centred on the scene that holds `node`, z 100.
    void show(engine::Node* node);
    void ProcessButtonAction(engine::Button* button) override;

    engine::ScrollView* getPage() const { return page; }

  private:
    engine::ScrollView* page = nullptr;
};
