// The fairness panel, opened from the table: the shoe in play's commitment, client text and
// cards dealt so far, the "new client seed" button (only before the shoe's first card), a few
// sentences on how to check a shoe, a word on a shoe that ended with the game unrevealed, and
// the revealed shoes, newest first.
#pragma once

#include "Views/UI/Overlay.h"

namespace engine {
class Label;
class ScrollView;
}  // namespace engine

class FairShoe;
class FairnessBook;

class FairnessPanel : public Overlay {
  public:
    using Overlay::Overlay;
    // shoe is the table's shoe in play (null when it is not a verifiable one); the book and
    // the shoe belong to the table, which outlives its dialogs.
    static FairnessPanel* create(FairnessBook& book, FairShoe* shoe, GameContext& game);
    bool init(FairnessBook& book, FairShoe* shoe);

    // Centred on the scene that holds `node`, z 100.
    void show(engine::Node* node);
    void ProcessButtonAction(engine::Button* button) override;

    engine::Button* getNewSeedButton() const { return newSeedButton; }
    engine::ScrollView* getRevealedList() const { return list; }

  private:
    // The lines about the shoe in play, again after the client seed changed.
    void refreshShoe();
    void newClientSeed();

    FairnessBook* book = nullptr;
    FairShoe* shoe = nullptr;
    engine::Label* shoeLine = nullptr;  // the labels and buttons are owned by the background
    engine::Label* commitmentLine = nullptr;
    engine::Label* clientLine = nullptr;
    engine::Label* seedHint = nullptr;
    engine::Button* newSeedButton = nullptr;
    engine::ScrollView* list = nullptr;
};
