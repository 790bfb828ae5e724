// Everything one run of the game shares: the player's profile, the audio manager, the host
// services and the bridge classes over them, the round ledger and the round counter behind
// the interstitial. The application makes one at start-up
// and hands it to the scenes, bars and dialogs it opens; they keep a reference, never a copy.
//
//   GameContext game;                          // what GameApplication owns
//   game.profile().addCoins(500);
//   LoadingScene::createScene(game);
//
// The context hands each part what it needs when it makes it (the bridge gets the host
// services and the profile) and wires the profile's progress reports to the app manager,
// held until the save that keeps their coins. The design's singletons
// (PlayerProfile::getInstance(), AudioManager::getInstance(), the bridge's shared(),
// Platform::unixTime()) are defined here, onto the current context, for the host callbacks
// and the small nodes that only play a sound. Tools, fuzzers and logic tests have no
// application: for them a default context is made on first use.
#pragma once

#include <cstdint>
#include <memory>

#include "Host/AdmobChartboost.h"
#include "Host/AppManager.h"
#include "Host/AudioManager.h"
#include "Host/HostServices.h"
#include "Host/PaymentManager.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProgressObserver.h"
#include "Logic/Table/RoundLedger.h"

class GameContext {
  public:
    // Without host services of its own it talks to the host over JNI.
    explicit GameContext(std::unique_ptr<HostServices> hostServices = nullptr);
    ~GameContext();
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    PlayerProfile& profile() { return playerProfile; }
    AudioManager& audio() { return audioManager; }
    RoundLedger& ledger() { return roundLedger; }
    HostServices& host() { return *hostServices; }
    AppManager& appManager() { return manager; }
    AdmobChartboost& ads() { return advertising; }
    PaymentManager& payments() { return store; }

    // Finished rounds modulo 8, shared by every table visit of this run and never saved.
    int32_t getSpinningCount() const { return spinningCount; }
    void setSpinningCount(int32_t count) { spinningCount = count; }

    // The context the singletons reach: the one made current last, else the default one.
    static GameContext& current();
    // Makes `next` current (null: back to the default) and returns the one it replaces.
    // Main thread only. Host answers already queued for the main thread run first, so each
    // lands in the context that was current when it arrived.
    static GameContext* makeCurrent(GameContext* next);

  private:
    std::unique_ptr<HostServices> hostServices;
    PlayerProfile playerProfile;
    AdmobChartboost advertising{*hostServices, playerProfile};
    AppManager manager{*hostServices, advertising};
    PaymentManager store{*hostServices, playerProfile};
    ReportsAfterSave reports{manager};
    AudioManager audioManager;
    RoundLedger roundLedger;
    int32_t spinningCount = 0;
};
