/*
 * Drives the real game through a harness that steps time and sends touches, and reads the
 * process's memory and CPU time from the kernel. Opening a table stores the scene that betting and
 * round checks work on; before that they return false. A round is a chip dragged to the Player
 * area, a tap on deal, then frames until the controls return. Timed frames bypass the harness and
 * go to the director.
 */
#include "GameStage.h"

#include <sys/resource.h>
#include <unistd.h>

#include <ctime>
#include <fstream>

#include "EveryDialog.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileKeys.h"
#include "Views/Lobby/BaccaratSelectThemeScene.h"
#include "Views/Table/BaccaratGameScene.h"
#include "Views/UI/RatemeAlert.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"

namespace bench {

namespace {

GameHarness::Options stageOptions(bool bonusDue) {
    GameHarness::Options options;
    options.seed = 1;
    options.frameTime = FRAME_TIME;
    // Without a host the clock reads 0: a stamp after it offers the coin at once.
    if (bonusDue)
        options.storedProfile = [](PlayerProfile& stored) {
            stored.setDefaults();
            stored.setUIntValue(ProfileKeys::DAILY_BONUS_TIME, 5000);
        };
    return options;
}

}  // namespace

GameStage::GameStage(bool bonusDue)
    : harness(std::make_unique<GameHarness>(stageOptions(bonusDue))) {}

GameStage::~GameStage() = default;

void GameStage::openLobby() {
    // Logo for 2 s, then a 1 s cross-fade into the lobby.
    harness->advanceUntil(
        [this] {
            // The lobby can already be found while the fade is still the running scene, so both
            // conditions are needed.
            return harness->findFirst<BaccaratSelectThemeScene>() &&
                   !dynamic_cast<engine::TransitionFade*>(harness->scene());
        },
        10.f);
    settle(1.f);
}

void GameStage::openTable(const std::string& theme) {
    engine::Director::getInstance()->replaceScene(
        BaccaratGameScene::createScene(theme, harness->context()));
    // One step runs before the lookup, so that the new table is there to be found.
    harness->step();
    scene = harness->findFirst<BaccaratGameScene>();
    settle(1.f);
}

bool GameStage::betAndDeal() {
    if (!scene || scene->getTokens().size() == 0) return false;
    // The rate prompt comes up after the fifth round and holds every touch until the
    // player answers; this player says "later".
    if (RatemeAlert* prompt = harness->findFirst<RatemeAlert>()) {
        prompt->hide();
        // Half a second of game time passes before the chip is dragged, as the prompt would hold
        // that touch.
        settle(0.5f);
    }
    const CoinToken* chip = scene->getTokens().at(0);
    const engine::Vec2 area = scene->getBets().at(BaccaratGameScene::BET_PLAYER).centre();
    harness->drag(GameHarness::centreOf(chip), area, 4);
    harness->step();
    harness->tap(harness->centreOf("deal"));
    harness->step();
    return scene->isRoundInProgress();
}

bool GameStage::roundUnderWay() const {
    if (!scene) return false;
    const engine::Button* deal =
        scene->getButtons().size() > 1 ? scene->getButtons().at(1) : nullptr;
    // A disabled deal button still counts as under way, which covers the time after the round
    // itself ends but before the next bet is possible.
    return scene->isRoundInProgress() || (deal && !deal->isEnabled());
}

bool GameStage::playRound() {
    if (!betAndDeal()) return false;
    return harness->advanceUntil([this] { return !roundUnderWay(); }, 30.f);
}

bool GameStage::playRoundQuickly() {
    if (!betAndDeal()) return false;
    constexpr float STEP = 0.25f;
    // At most 120 steps of 0.25 s, the same 30 s of game time that playRound allows.
    for (float waited = 0.f; waited < 30.f; waited += STEP) {
        harness->step(STEP);
        if (!roundUnderWay()) return true;
    }
    return false;
}

int GameStage::openEveryDialog() {
    return bench::openEveryDialog(scene, harness->context());
}

void GameStage::frame(bool forceDraw) {
    // The mark must come before the loop call, which otherwise may skip drawing an unchanged
    // frame.
    if (forceDraw) engine::Director::markFrameDirty();
    engine::Director::getInstance()->mainLoop(FRAME_TIME);
}

void GameStage::settle(float seconds) {
    harness->advance(seconds);
}

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long long size = 0, resident = 0;
    // The first two fields are total and resident size, counted in pages: 25600 resident pages of
    // 4096 bytes give 100 MB.
    if (!(statm >> size >> resident)) return 0.0;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double processCpuSeconds() {
    // This clock adds up the CPU time of all the process's threads, so its difference can exceed
    // the wall time elapsed.
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

}  // namespace bench
