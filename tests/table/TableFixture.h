// A table opened in the real game, booted headless through the GameHarness, with the means
// to stack its shoe, lay chips by dragging them from the tray, press its buttons and play
// rounds to their end. Every finished round is captured from the ledger.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Logic/Cards/BaccaratDeck.h"
#include "Logic/Table/RoundLedger.h"
#include "Views/Table/BaccaratGameScene.h"
#include "gamesupport/GameHarness.h"

// A real eight-deck shoe whose first cards are the given ones, in dealing order (Player,
// Banker, Player, Banker, then any third cards); the rest of the shoe follows shuffled.
class StackedShoe : public BaccaratDeck {
  public:
    explicit StackedShoe(const std::vector<CardObject>& top);
    // Keeps only the first n cards (a shoe near its end).
    void keepOnly(int n);
};

// Card shorthand: card("7H"), card("10C"), card("KD").
CardObject card(const std::string& code);

class TableFixture {
  public:
    struct Options {
        std::string theme = "city1";
        bool draw = false;
        std::function<void(PlayerProfile&)> storedProfile;
        // The game talks to the sandbox VM over JNI instead of a recording host.
        bool javaHost = false;
        // The screen: 1366 x 768 at 160 dpi unless told.
        engine::Size frameSize{1366.f, 768.f};
        float dpi = 160.f;
    };

    TableFixture();
    explicit TableFixture(const Options& options);
    ~TableFixture();

    GameHarness& game() { return *harness; }
    BaccaratGameScene& table() const { return *scene; }
    PlayerProfile& profile() const { return harness->profile(); }
    const std::vector<RoundRecord>& rounds() const { return ledger; }

    // The next cards the table deals come from a stacked shoe.
    void stackShoe(const std::vector<CardObject>& top);

    // Drags a copy of tray chip `index` (0 is the lowest) and lets go at `to`.
    void dropChip(int index, const engine::Vec2& to);
    engine::Vec2 areaCentre(BaccaratGameScene::BetArea type) const;
    // Stake lying on an area (0 when empty).
    int stakeOn(BaccaratGameScene::BetArea type) const;
    void press(const std::string& buttonName);
    // Presses deal and steps until the controls are back (or `seconds` pass); true if back.
    bool dealAndFinish(float seconds = 20.f);
    // Steps until the round under way has been settled.
    bool finishSettlement(float seconds = 20.f);
    // Steps until the controls are back after a round.
    bool waitForControls(float seconds = 10.f);
    bool controlsOn() const;

  private:
    std::unique_ptr<GameHarness> harness;
    BaccaratGameScene* scene = nullptr;
    std::vector<RoundRecord> ledger;
};
