// The player page, opened by the lobby's PROFILE button: level and progress, coins, the
// all-time totals kept in the profile (rounds played, won / lost / pushed, the biggest win and
// the net of them all) and, from the rounds file, the net over the last 100 rounds, how often
// Player and Banker won when staked on, the longest streaks and the last 50 rounds, a tap on
// one opening it in the round view. Back or the close button shuts it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Logic/Table/BaccaratTable.h"
#include "Views/UI/Overlay.h"

struct RoundRecord;
namespace engine {
class ScrollView;
}

class PlayerPage : public Overlay {
  public:
    using Overlay::Overlay;
    static PlayerPage* create(GameContext& game);
    bool init();

    // Centred on the scene that holds `node`, z 100.
    void show(engine::Node* node);
    void ProcessButtonAction(engine::Button* button) override;

    // One round of the list: "Banker wins 8-6  staked 1,000  +950".
    static std::string roundLine(const RoundRecord& round);
    // The round of the rounds file's `newest`-th readable line from its end (0: the last) as
    // the round view shows it, placed in its shoe among the shoe's kept rounds; nothing when
    // there is no such line or its cards cannot be read.
    static std::optional<BaccaratRound> roundAt(const std::vector<std::string>& lines,
                                                std::size_t newest);
    // Opens the list's row `newest` (0: the newest round) in the round view.
    void openRound(std::size_t newest);

  private:
    void listenForRowTaps(engine::ScrollView* list);

    std::vector<std::string> fileLines;  // the rounds file as the page read it
    std::size_t shownRounds = 0;
    float rowHeight = 0.f;  // of the list, in design units
    engine::Vec2 tapStart;
    bool tapMoved = false;
};
