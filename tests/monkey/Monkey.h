// The monkey: seeded random input that plays the whole game headless, with the Java sandbox
// host answering purchases and videos from its own thread, and checks after every step that
// no coin appears or vanishes without a cause, that nothing leaks, and that the game always
// answers (every dialog closes, the table always comes back to input).
//
//   monkey::Options options;
//   options.seed = 7;
//   options.events = 20000;
//   monkey::Monkey m(options);
//   m.run();
//   m.writeReport("monkey-report.txt");
//   EXPECT_TRUE(m.findings().empty());
//
// One Monkey at a time: it owns the process's one GameHarness while it runs.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "CoinAudit.h"
#include "MonkeyInput.h"
#include "engine/core/RefPtr.h"
#include "engine/input/EventKeyboard.h"

class GameHarness;

namespace monkey {

struct Options {
    uint64_t seed = 1;
    long events = 20000;
    // 400 dpi on a 1366 x 768 frame is a 3.9-inch phone: chips drag with the magnifier.
    float dpi = 400.f;
    // Input events between two liveness probes (each probe closes every dialog, waits for
    // the table and counts live objects), chosen at random up to twice this.
    long probeEvery = 200;
    // Coins the sandbox pays for a rewarded video.
    int64_t videoReward = 3100;
    // A returning player with this balance instead of a new one with 1,000,000 (a poor
    // player meets the not-enough notice and stakes the whole balance).
    std::optional<int64_t> startCoins;
    // Prints a line of progress to standard error every this many events (0: silent).
    long progressEvery = 0;
    // Keeps every ledger line of the session (see ledger()).
    bool keepLedger = false;
    // Runs after each event with the event's number, inside the session (tests use it to
    // slip in what the monkey must notice).
    std::function<void(long event)> afterEvent;
};

// Live objects counted at one probe, with the table idle, no dialog open and no chip moving.
struct LiveSample {
    long event = 0;
    int rounds = 0;
    long refs = 0;   // every engine object alive in the process
    long nodes = 0;  // nodes in the running scene
};

class Monkey {
  public:
    explicit Monkey(const Options& options);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    // Plays the whole session; false when something was found (see findings()).
    bool run();

    std::vector<std::string> findings() const;
    const CoinAudit& audit() const { return coins; }
    long eventsPlayed() const { return played; }
    int roundsPlayed() const { return coins.movements().rounds; }
    // Screens and dialogs seen, with the number of events during which each was up.
    const std::map<std::string, long>& screensReached() const { return screens; }
    const std::vector<LiveSample>& liveSamples() const { return samples; }
    const std::map<std::string, long>& hostCalls() const { return calls; }
    const std::map<std::string, long>& eventKinds() const { return kinds; }
    // The ledger lines of the session's rounds, when Options::keepLedger is set.
    const std::vector<std::string>& ledger() const { return ledgerLines; }

    void writeReport(const std::string& path) const;

    // The screens and dialogs a session must reach to count as covering the game.
    static const std::vector<std::string>& requiredScreens();

  private:
    // The table around one step, to see a deal happen.
    struct TableState {
        bool atTable = false;
        bool inRound = false;
        bool controlsOn = false;
        int64_t coins = 0;
        uint32_t level = 0;
        long long stakes = 0;
    };

    // --- One input event of a random kind (MonkeyEvents.cpp).
    void playEvent();
    void tapTarget(const Target& target);
    void dragChip(const Target& source);
    void dragFrom(const Target& target);
    void longPress(const Target& target);
    void twoFingers(const std::vector<Target>& targets);
    void cancelledPress(const Target& target);
    // A key as the desktop sends it; none but Back may touch the table under a dialog.
    void pressKey(engine::KeyCode key, const Screen& screen);
    void visitBackground();
    void answerFromHost();
    // Text typed as SDL gives it (pieces of at most 31 bytes), allowed and other characters
    // mixed; in the fairness panel, sometimes Enter after it.
    void typeText();

    // --- Primitives: each one is followed by every per-step check.
    void frame();
    void frames(int count);
    void advance(float seconds);
    void down(const engine::Vec2& p, int id);
    void move(const engine::Vec2& p, int id);
    void up(const engine::Vec2& p, int id);
    void cancel(const engine::Vec2& p, int id);
    TableState tableState() const;
    void afterStep(const char* what, const TableState& before);
    uint32_t hostClock() const;
    // Simulated seconds the game was in the foreground (a backgrounded game stands still).
    double activeTime() const;

    // --- Checks (MonkeyChecks.cpp).
    void drainLog();
    void noteChestRewards();
    void noteScreens(const Screen& screen);
    void watchLiveness(const TableState& now);
    void probe();
    bool closeDialogs();
    bool waitForTable(float seconds);
    void sampleLiveObjects();
    void checkLeaks();
    void checkSavedProfile(const std::string& when);
    // The saved file's entries, read again only when the file changed since the last step.
    const ProfileEntries& savedEntries();
    void checkLeaderboard(const std::string& when);
    void reconcileHost();
    void finish();
    void finding(const std::string& text);

    engine::Vec2 pointIn(const engine::Rect& rect, float margin);
    engine::Vec2 randomPoint();
    int randomInt(int low, int high);
    bool chance(double p);

    Options options;
    int deliveryObserver = 0;  // the coin book's ear on the host's deliveries
    std::mt19937_64 random;
    std::unique_ptr<GameHarness> game;
    CoinAudit coins;
    long played = 0;
    long nextProbe = 0;
    uint32_t clockBase = 1700000000;
    uint32_t clockJumps = 0;

    std::map<std::string, long> screens;
    std::map<std::string, long> calls;
    std::map<std::string, long> kinds;
    std::vector<LiveSample> samples;
    std::vector<std::string> ledgerLines;
    std::vector<std::string> problems;  // liveness, leaks, host, files
    struct SavedFile {
        bool exists = false;
        unsigned long long inode = 0, size = 0;
        long long modifiedNs = 0;
        ProfileEntries entries;
    } saved;
    long problemTotal = 0;

    // Watchdogs: when the current state began, in simulated seconds.
    std::string watchedState;
    double watchedSince = 0;
    bool watchReported = false;
    bool leaderboardReported = false;
    int64_t hostedBefore = -1;  // the host's best score when the session began
    double backgroundSeconds = 0;
    std::map<engine::Node*, std::pair<engine::RefPtr<engine::Node>, double>> overlaysSeen;
    std::vector<engine::RefPtr<engine::Node>> rewardsSeen;
    long storePurchasesAsked = 0;  // purchases the monkey made the store answer by itself
    long videosAsked = 0;          // videos the monkey made the ad network pay by itself
    long purchasesRequested = 0;   // buyProduct calls in the host's record, whoever made them
    int64_t purchaseCoinsRequested = 0;
    long videosRequested = 0;
    long roundsLogged = 0;
    long urlsOpened = 0;
    long probes = 0;
    int64_t startCoins = 0;
    double wallSeconds = 0;
};

}  // namespace monkey
