// Builds: a dialog takes the overlay's constructor over and is made with its context.
#include "Views/UI/Overlay.h"

class GiftView : public Overlay {
  public:
    using Overlay::Overlay;
    static GiftView* create(GameContext& game) { return Overlay::make<GiftView>(game, 5); }
    bool init(int amount) { return amount > 0; }
    void ProcessButtonAction(engine::Button*) override {}
};

GiftView* (*const made)(GameContext&) = &GiftView::create;
