// Must not build: the engine's plain factory cannot make a dialog, which has no constructor
// without a context.
#include "Views/UI/Overlay.h"
#include "engine/core/Make.h"

class GiftView : public Overlay {
  public:
    using Overlay::Overlay;
    static GiftView* create() { return engine::make<GiftView>(); }
    bool init() override { return true; }
    void ProcessButtonAction(engine::Button*) override {}
};

GiftView* (*const made)() = &GiftView::create;
