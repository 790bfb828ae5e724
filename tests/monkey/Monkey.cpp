// The session: boot the game with the sandbox host, play the events, probe now and then,
// and the primitives every event is made of, each followed by the per-step checks.
#include "Monkey.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>

#include "BuildSettings.h"
#include "Host/HostCallbacks.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileFile.h"
#include "SandboxHost.h"
#include "Views/Table/BaccaratGameScene.h"
#include "engine/files/DataFiles.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "engine/services/UrlOpener.h"
#include "engine/ui/Button.h"
#include "gamesupport/GameHarness.h"

namespace monkey {

using sandbox::SandboxHost;

Monkey::Monkey(const Options& value) : options(value), random(value.seed) {}

Monkey::~Monkey() {
    if (deliveryObserver) HostCallbacks::removeDeliveryObserver(deliveryObserver);
    engine::Application::setUrlOpener(nullptr);
    game.reset();
}

bool Monkey::run() {
    const auto started = std::chrono::steady_clock::now();
    std::string error;
    // Answers leave the delivery thread at once; the monkey decides when to wait for them,
    // so a seed replays the same session.
    sandbox::StartOptions host;
    host.delayMs = 0;
    host.videoReward = options.videoReward;
    host.checkJni = false;
    if (!SandboxHost::start(host, error)) {
        finding("the sandbox host did not start: " + error);
        return false;
    }
    coins.expectVideoReward(options.videoReward);
    // Purchases and videos are booked from the game's own record of each delivery, heard on
    // the main thread right after the coins went in.
    deliveryObserver = HostCallbacks::addDeliveryObserver(
        [this](const HostCallbacks::DeliveryRecord& record) { coins.onDelivery(record); });
    SandboxHost::setClock(clockBase);
    SandboxHost::takeRecordedCalls();
    hostedBefore = SandboxHost::leaderboardScore(LEADERBOARD_ID).value_or(-1);
    // Web pages are counted, never opened.
    engine::Application::setUrlOpener([this](const std::string& url) {
        ++urlsOpened;
        return engine::isOpenableUrl(url);
    });
    GameHarness::Options boot;
    boot.seed = options.seed;
    boot.dpi = options.dpi;
    boot.draw = false;
    boot.javaHost = true;
    if (options.startCoins) {
        boot.storedProfile = [coins = *options.startCoins](PlayerProfile& profile) {
            profile.setDefaults();
            profile.setLongValue("UserCoins", coins);
        };
    }
    game = std::make_unique<GameHarness>(boot);
    game->context().ledger().setSink([this](const RoundRecord& record) {
        coins.onRound(record);
        if (options.keepLedger) ledgerLines.push_back(RoundLedger::formatLine(record));
    });
    startCoins = game->profile().getCoins();
    coins.start(startCoins, game->profile().getLeaderboardScore());
    noteScreens(lookAt(game->scene()));
    advance(3.5f);  // the logo, its fade and the lobby

    nextProbe = options.probeEvery;
    while (played < options.events) {
        // One capture of standard output around the whole event, instead of one per frame
        // and touch; what the game and the host printed is dropped.
        game->captureStdout([this] {
            if (played >= nextProbe) {
                probe();
                nextProbe = played + randomInt(static_cast<int>(options.probeEvery / 2),
                                               static_cast<int>(options.probeEvery * 3 / 2));
            }
            playEvent();
        });
        game->clearStdout();
        ++played;
        if (options.afterEvent) {
            const TableState before = tableState();
            options.afterEvent(played);
            afterStep("the test's own step", before);
        }
        SandboxHost::setClock(hostClock());
        // Whatever the host was asked for is queued for the main thread before the next
        // frame, so the same seed plays the same session.
        if (!SandboxHost::awaitDeliveries(10000))
            finding("the host's answers did not arrive within 10 s");
        if (played % 64 == 0) reconcileHost();
        if (options.progressEvery > 0 && played % options.progressEvery == 0)
            std::fprintf(stderr, "monkey: %ld events, %d rounds, %ld findings\n", played,
                         roundsPlayed(), coins.findingCount() + problemTotal);
    }
    game->captureStdout([this] { finish(); });
    game->clearStdout();
    wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return findings().empty();
}

std::vector<std::string> Monkey::findings() const {
    std::vector<std::string> all = coins.findings();
    all.insert(all.end(), problems.begin(), problems.end());
    return all;
}

void Monkey::finding(const std::string& text) {
    ++problemTotal;
    if (problems.size() < 50)
        problems.push_back(text + " (event " + std::to_string(played) + ", " +
                           std::to_string(roundsPlayed()) + " rounds)");
}

uint32_t Monkey::hostClock() const {
    const double elapsed = game ? game->elapsed() : 0.0;
    return clockBase + static_cast<uint32_t>(elapsed) + clockJumps;
}

double Monkey::activeTime() const {
    return (game ? game->elapsed() : 0.0) - backgroundSeconds;
}

// --- Primitives.

Monkey::TableState Monkey::tableState() const {
    TableState state;
    const PlayerProfile& profile = game->profile();
    state.coins = profile.getCoins();
    state.level = profile.getLevel();
    engine::Scene* scene = game->scene();
    if (!scene || scene->getChildren().empty()) return state;
    auto* table = dynamic_cast<BaccaratGameScene*>(scene->getChildren().at(0));
    if (!table) return state;
    state.atTable = true;
    state.inRound = table->isRoundInProgress();
    const auto& buttons = table->getButtons();
    state.controlsOn = buttons.size() > 1 && buttons.at(1)->isEnabled();
    state.stakes = stakesOnTable(table);
    return state;
}

void Monkey::frame() {
    const TableState before = tableState();
    game->step();
    afterStep("a frame", before);
}

void Monkey::frames(int count) {
    for (int i = 0; i < count; ++i) frame();
}

void Monkey::advance(float seconds) {
    const int count = static_cast<int>(seconds / game->frameTime() + 0.5f);
    frames(std::max(count, 1));
}

void Monkey::down(const engine::Vec2& p, int id) {
    const TableState before = tableState();
    game->touchDown(p, id);
    afterStep("a touch down", before);
}

void Monkey::move(const engine::Vec2& p, int id) {
    const TableState before = tableState();
    game->touchMove(p, id);
    afterStep("a touch move", before);
}

void Monkey::up(const engine::Vec2& p, int id) {
    const TableState before = tableState();
    game->touchUp(p, id);
    afterStep("a touch up", before);
}

void Monkey::cancel(const engine::Vec2& p, int id) {
    const TableState before = tableState();
    game->touchCancel(p, id);
    afterStep("a cancelled touch", before);
}

void Monkey::afterStep(const char* what, const TableState& before) {
    drainLog();
    const TableState now = tableState();
    if (now.atTable && now.inRound && !(before.atTable && before.inRound)) {
        // A round starts only from a released "deal": the charge happened in this touch.
        DealObservation deal;
        deal.balanceBefore = before.coins;
        deal.balanceAfter = now.coins;
        deal.stakes = now.stakes;
        deal.levelBefore = before.level;
        deal.levelAfter = now.level;
        coins.onDeal(deal);
    }
    if (before.atTable && before.inRound && !now.atTable)
        finding("the table was left in the middle of a round; its " +
                std::to_string(coins.onRoundAbandoned()) + " coins staked never came back");
    noteChestRewards();
    coins.check(now.coins, what);
    coins.checkSaved(savedEntries(), game->profile().getEntries(), what);
    watchLiveness(now);
}

const ProfileEntries& Monkey::savedEntries() {
    struct stat info {};
    if (::stat(game->profilePath().c_str(), &info) != 0) {
        saved = SavedFile{};
        return saved.entries;
    }
    // Every save renames a new file into place, so a new inode or time means a new save.
    const long long modified = info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec;
    if (saved.exists && saved.inode == info.st_ino &&
        saved.size == static_cast<unsigned long long>(info.st_size) && saved.modifiedNs == modified)
        return saved.entries;
    const engine::DataFileRead read =
        engine::readDataFile(game->profilePath(), MAX_PROFILE_FILE_BYTES);
    const DecodedProfile decoded = decodeProfile(read.data.data(), read.data.size());
    if (!decoded.ok()) finding("the saved profile is damaged (" + decoded.damage + ")");
    saved.exists = true;
    saved.inode = info.st_ino;
    saved.size = static_cast<unsigned long long>(info.st_size);
    saved.modifiedNs = modified;
    saved.entries = decoded.entries;
    return saved.entries;
}

// --- Randomness.

int Monkey::randomInt(int low, int high) {
    if (high <= low) return low;
    return std::uniform_int_distribution<int>(low, high)(random);
}

bool Monkey::chance(double p) {
    return std::bernoulli_distribution(std::clamp(p, 0.0, 1.0))(random);
}

engine::Vec2 Monkey::pointIn(const engine::Rect& rect, float margin) {
    std::uniform_real_distribution<float> unit(margin, 1.f - margin);
    return {rect.origin.x + rect.size.width * unit(random),
            rect.origin.y + rect.size.height * unit(random)};
}

engine::Vec2 Monkey::randomPoint() {
    return pointIn(engine::Rect(0, 0, 1366, 768), 0.f);
}

}  // namespace monkey
