// Must not build: a dialog that leaves the context out has no way to be made.
#include "Views/UI/Overlay.h"

class GiftView : public Overlay {
  public:
    static GiftView* create(GameContext& game) { return Overlay::make<GiftView>(game, 5); }
    bool init(int amount) { return amount > 0; }
    void ProcessButtonAction(engine::Button*) override {}
};

GiftView* (*const made)(GameContext&) = &GiftView::create;
