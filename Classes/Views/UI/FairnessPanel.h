// The fairness panel, opened from the table: the shoe in play's commitment, client text and
// cards dealt so far; before the shoe's first card, a field to type a client seed of one's own
// (SDL text input: the soft keyboard on a phone, which leaves the upper half of the screen,
// where the field sits, free) and the "new client seed" button; what the commitment proves;
// and every shoe of fairness.txt, newest first, each revealed one with CHECK (its order against
// its rounds in rounds.txt, card by card) and COPY (its line to the clipboard).
// While the panel is open no key reaches the table; while the field has focus every key goes
// to it: Enter takes the text, Back/Escape leaves the client seed as it was.
#pragma once

#include <string>
#include <vector>

#include "Logic/Fairness/FairShoe.h"
#include "Views/UI/Overlay.h"
#include "engine/input/EventKeyboard.h"

namespace engine {
class Label;
class ScrollView;
}  // namespace engine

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
    void hide() override;
    // A panel taken away while its field had focus turns text input off too.
    void onExit() override;
    void ProcessButtonAction(engine::Button* button) override;

    engine::Button* getNewSeedButton() const { return newSeedButton; }
    engine::Button* getSeedField() const { return seedField; }
    engine::ScrollView* getRevealedList() const { return list; }
    bool isTyping() const { return typing; }
    // The listed shoes, newest first, and what CHECK or COPY last said of row i.
    const std::vector<RevealedShoe>& getListedShoes() const { return shoes; }
    std::string rowResult(std::size_t row) const;
    // What CHECK and COPY do for row i (their buttons call these).
    void checkShoe(std::size_t row);
    void copyShoe(std::size_t row);
    // Lists row i's kept rounds from rounds.txt; each opens as the board's rounds do.
    void showRounds(std::size_t row);

  private:
    // The lines about the shoe in play, again after the client seed changed.
    void refreshShoe();
    void newClientSeed();
    void startTyping();
    void stopTyping(bool accept);
    void refreshField();
    // The shoe in play's number, cards dealt, commitment and client text.
    void showShoeLines();
    // Places the listed shoes' rows under each other, again when a row's result changed.
    void layoutRows();
    bool buttonsSideBySide() const;
    float buttonsHeight() const;  // of a row's CHECK and COPY as laid out
    bool onKey(engine::KeyCode key);
    bool onText(const std::string& text);

    FairnessBook* book = nullptr;
    FairShoe* shoe = nullptr;
    engine::Label* shoeLine = nullptr;  // the labels and buttons are owned by the background
    engine::Label* commitmentLine = nullptr;
    engine::Label* clientLine = nullptr;
    engine::Label* seedHint = nullptr;
    engine::Button* newSeedButton = nullptr;
    engine::Button* seedField = nullptr;
    engine::Label* fieldText = nullptr;
    engine::ScrollView* list = nullptr;
    std::vector<RevealedShoe> shoes;
    // One per listed shoe, owned by the list; a lost shoe's row has no buttons.
    struct Row {
        engine::Label* text = nullptr;
        engine::Label* result = nullptr;  // what CHECK or COPY last said
        engine::Button* rounds = nullptr;
        engine::Button* check = nullptr;
        engine::Button* copy = nullptr;
    };
    std::vector<Row> rows;
    engine::Label* emptyLine = nullptr;
    std::string typed;
    bool typing = false;
};
