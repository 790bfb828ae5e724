// The kept rounds of one revealed shoe, opened from its row of the fairness panel: one line
// per round (its cards, the winner, the net and where it sat in the shoe), oldest first; a
// tap on a line opens that round as the board does (RoundDialog).
#pragma once

#include <vector>

#include "Logic/Fairness/FairShoe.h"
#include "Logic/Table/BaccaratTable.h"
#include "Views/UI/Overlay.h"

class ShoeRoundsDialog : public Overlay {
  public:
    using Overlay::Overlay;
    static ShoeRoundsDialog* create(const RevealedShoe& shoe, std::vector<BaccaratRound> rounds,
                                    GameContext& game);
    bool init(const RevealedShoe& shoe, std::vector<BaccaratRound> rounds);

    // Over the panel: z 110.
    void show(engine::Node* node);
    void ProcessButtonAction(engine::Button* button) override;

    const std::vector<BaccaratRound>& getRounds() const { return rounds; }
    // One round's line: "Round 2  -  cards 5 to 8  -  Player 4D 10S  /  Banker 9C KD  -
    // Banker wins  -  net +900".
    static std::string lineOf(std::size_t index, const BaccaratRound& round);

  private:
    std::vector<BaccaratRound> rounds;
};
