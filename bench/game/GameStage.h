// The real game booted headless for a benchmark, as the tests boot it: 1366 x 768 drawn by
// SDL's software renderer into an off-screen surface, a seeded shoe, silent audio and no
// Java host. It opens the lobby or a table, plays rounds through real touches and opens
// the dialogs; timed frames go straight to the director, without the harness's bookkeeping.
//
//   GameStage stage;
//   stage.openTable("city1");
//   stage.betAndDeal();
//   while (stage.roundUnderWay()) stage.frame(true);
#pragma once

#include <memory>
#include <string>

#include "engine/render/SdlRenderer.h"
#include "gamesupport/GameHarness.h"

class BaccaratGameScene;

namespace bench {

constexpr float FRAME_TIME = 1.f / 60.f;

class GameStage {
  public:
    // `bonusDue`: a player whose daily coin is waiting to be collected, so the lobby shows
    // it with its two turning shines; otherwise the lobby counts down to it.
    explicit GameStage(bool bonusDue = false);
    ~GameStage();

    GameHarness& game() { return *harness; }

    // From the logo to the lobby, with every start-up animation over.
    void openLobby();
    // A table of `theme`, straight from the lobby (no loading screen), settled.
    void openTable(const std::string& theme);
    BaccaratGameScene* table() const { return scene; }

    // One chip of the lowest value on the Player area, then deal. False if the table
    // refused (no round started).
    bool betAndDeal();
    // True from the deal until the controls come back.
    bool roundUnderWay() const;
    // Deals and plays one whole round with untimed frames; false if it did not finish.
    bool playRound();
    // The same in long steps of game time (the actions hand leftover time on), so that many
    // rounds take little real time.
    bool playRoundQuickly();

    // Opens the shop, settings, popup menu, bonus chests, message alert, rate alert and
    // the level-up celebration on the table; returns how many opened.
    int openEveryDialog();

    // One frame of 1/60 s. `forceDraw` draws it even when nothing changed, to time a
    // drawn frame.
    static void frame(bool forceDraw);
    // Untimed frames, to let animations end.
    void settle(float seconds);

  private:
    std::unique_ptr<GameHarness> harness;
    BaccaratGameScene* scene = nullptr;
};

// Process figures, from the kernel.
double peakResidentMegabytes();
double residentMegabytes();
double processCpuSeconds();

}  // namespace bench
