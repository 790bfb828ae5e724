// One round of the shoe in play, opened by a tap on its bead or big-road cell of the full
// scoreboard, a shoe's rounds or the player page: both hands' cards as pictures, the points,
// the winner, the player's stakes and net, why each hand drew its third card or stood, and
// where the round sat in the shoe (cards k to m of shoe n).
#pragma once

#include "Logic/Table/BaccaratTable.h"
#include "Views/UI/Overlay.h"

class RoundDialog : public Overlay {
  public:
    using Overlay::Overlay;
    static RoundDialog* create(const BaccaratRound& round, GameContext& game);
    bool init(const BaccaratRound& round);

    // Centred on the scene that holds `node`, z 120 (above the panel's list of rounds).
    void show(engine::Node* node);
    void ProcessButtonAction(engine::Button* button) override;

    // The lines it shows under the cards: "Player 7  -  Banker 5  -  Player wins", the stakes
    // and the net, and the round's place in its shoe.
    static std::string summary(const BaccaratRound& round);
    static std::string place(const BaccaratRound& round);
    // One line per hand on why it drew or stood ("Banker drew on 5: the Player's third card
    // was a 4"), or one for a natural; empty for cards the rules cannot read.
    static std::string reasons(const BaccaratRound& round);
};
