// What the monkey checks besides the book of coins: the screens it reached, the watchdogs
// that catch a game that stops answering, the probes that close every dialog and count
// live objects, the saved profile, and the host's record of calls.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>

#include "BuildSettings.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Logic/Profile/ProfileFile.h"
#include "Monkey.h"
#include "SandboxHost.h"
#include "Views/App/LoadingScene.h"
#include "Views/App/LoadingSplash.h"
#include "Views/Cards/HandView.h"
#include "Views/Scoreboard/ScoreboardView.h"
#include "Views/Table/BaccaratGameScene.h"
#include "Views/UI/ChestsView.h"
#include "Views/UI/CoinToken.h"
#include "engine/files/DataFiles.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "gamesupport/GameHarness.h"

namespace monkey {

using sandbox::SandboxHost;
namespace {

// drainLog() compares whole lines with this text, so it must match the game's log line to the last
// character. If the two drift apart, roundsLogged stays at 0 and finish() reports a mismatch with
// the ledger.
const char ROUND_FINISHED[] = "hackyhack: BaccaratGameScene --> round is finished!";

// Counts the node itself and everything below it, so a lone node gives 1 and a missing scene gives
// 0.
long countNodes(const engine::Node* node) {
    if (!node) return 0;
    long count = 1;
    for (const engine::Node* child : node->getChildren()) count += countNodes(child);
    return count;
}

// Longest time a state may last before the game counts as stuck, in simulated seconds; the
// slack covers a trip to the background in the middle.
// Squeezed cards the monkey leaves alone turn by themselves, one after another: at most
// the second card of each hand and two third cards.
constexpr float SQUEEZE_WAITS = 4 * HandView::SQUEEZE_TIMEOUT;
// The probe's limit for the whole way back to input, round and settlement together. It is 15 s
// tighter than what limitFor() grants a round alone.
constexpr float ROUND_LIMIT = 25.f + SQUEEZE_WAITS;

// The names must be those watchLiveness() sets. A new state there needs a line here as well: with
// the 0.0 at the end it would be reported as stuck as soon as some time had passed in it.
double limitFor(const std::string& state) {
    if (state == "transition") return 4.0;              // a 1 s cross-fade
    if (state == "loading") return 5.0;                 // a 2 s loading screen
    if (state == "logo") return 6.0;                    // 2 s of logo
    if (state == "round") return 40.0 + SQUEEZE_WAITS;  // about 9 s at most, unsqueezed
    if (state == "table waiting") return 5.0;           // input comes back 2 s after the settlement
    return 0.0;
}

}  // namespace

// Each name must be spelled as noteScreens() counts it: a screen kind from lookAt() or a name from
// dialogName().
const std::vector<std::string>& Monkey::requiredScreens() {
    static const std::vector<std::string> screens = {
        "lobby",      "loading",    "table",        "PopupMenu",   "SettingsView",
        "ShopView",   "ChestsView", "MessageAlert", "RatemeAlert", "CongratulationsView",
        "PlayerPage", "RulesView",
    };
    return screens;
}

// Works on a copy of the lines and clears the game's log before counting, so a line is counted
// once however often this runs.
void Monkey::drainLog() {
    if (!game) return;
    const std::vector<std::string> lines = game->logLines();
    if (lines.empty()) return;
    game->clearLog();
    for (const std::string& line : lines)
        if (line == ROUND_FINISHED) ++roundsLogged;
}

// Books each reward picture with the coin audit once, when it is first seen on a chest. Pictures
// that have left the running scene are forgotten first, so the list holds just those still on
// show.
void Monkey::noteChestRewards() {
    std::erase_if(rewardsSeen, [](const auto& reward) { return !reward->isRunning(); });
    engine::Scene* scene = game->scene();
    if (!scene) return;
    for (engine::Node* child : scene->getChildren()) {
        auto* view = dynamic_cast<ChestsView*>(child);
        if (!view) continue;
        for (engine::Sprite* chest : view->getChests()) {
            engine::Node* reward = chest->getChildByName("reward");
            // A picture stays up over many calls. Without the search through rewardsSeen the same
            // reward would be booked again on each of them.
            if (!reward || std::any_of(rewardsSeen.begin(), rewardsSeen.end(),
                                       [reward](const auto& seen) { return seen == reward; }))
                continue;
            // Marked as seen before the amount is read, so a picture with unreadable text gives
            // one finding and not one per call.
            rewardsSeen.emplace_back(reward);
            // The amount on the reward picture is the one number the player is shown.
            auto* amount = dynamic_cast<engine::Label*>(reward->getChildByName("amount"));
            const std::string text = amount ? amount->getString() : "";
            int64_t value = 0;
            // The number must take up the whole text. from_chars stops at the first character that
            // is no digit, so "150" passes, while "1,000" yields 1 with the end at the comma and
            // is reported. An empty text fails through ec.
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (ec != std::errc() || end != text.data() + text.size()) {
                finding("a chest reward without a readable amount: \"" + text + "\"");
                continue;
            }
            coins.onChestReward(value, game->profile().getLevel());
        }
    }
}

// playEvent() calls this with the snapshot it is about to act on, so the tallies count events at
// which something was up, not frames. The second half times the dialogs that should go away
// without help.
void Monkey::noteScreens(const Screen& screen) {
    ++screens[screen.kind];
    if (screen.table) {
        ++screens["table " + screen.table->getThemeName()];
        if (screen.table->isHistoryOpened()) ++screens["history tab open"];
        if (screen.table->getChildByName("placeBetNotice")) ++screens["notice: make a bet"];
        if (screen.table->getChildByName("notEnoughNotice")) ++screens["notice: not enough"];
        if (screen.table->getBackground()->getChildByName("banner")) ++screens["result banner"];
    }

    // Dialogs that close by themselves must do so in time; the others wait for the player.
    const double now = activeTime();
    // Dialogs that have gone are dropped before the rest are timed, so one that is opened anew
    // starts with a fresh clock. The entry holds a reference, which keeps the address from passing
    // to another dialog while it is compared here.
    std::erase_if(overlaysSeen, [&screen](const auto& entry) {
        return std::find(screen.dialogs.begin(), screen.dialogs.end(), entry.first) ==
               screen.dialogs.end();
    });
    for (engine::Node* dialog : screen.dialogs) {
        const std::string name = dialogName(dialog);
        ++screens[name];
        // Zero stands for no limit: such a dialog gets no entry in overlaysSeen and may stay up as
        // long as the player likes.
        double limit = 0.0;
        if (name == "CongratulationsView") limit = 6.0;  // 3.7 s of celebration
        // The chests view waits for the player until a chest is tapped. Its first button being
        // disabled is taken as the sign of that tap, and from then on the view has to close in
        // time.
        if (auto* chests = dynamic_cast<ChestsView*>(dialog);
            chests && !chests->getChestButtons().empty() &&
            !chests->getChestButtons().front()->isEnabled())
            limit = 7.0;  // about 4 s from the tap on a chest to the dialog's end
        if (limit == 0.0) continue;
        // try_emplace leaves an existing entry alone, so the stored time stays that of the first
        // sighting. A CongratulationsView first seen at 100.0 is reported once the clock has
        // passed 106.0.
        auto [it, added] =
            overlaysSeen.try_emplace(dialog, engine::RefPtr<engine::Node>(dialog), now);
        if (!added && now - it->second.second > limit) {
            finding(name + " still up " + std::to_string(now - it->second.second) +
                    " s after it began closing itself");
            // Restarting the clock spaces out the reports: a dialog that stays up is reported
            // again after another full limit, not at the next event.
            it->second.second = now;
        }
    }
}

// Gives the present situation a name and measures how long that name has stayed the same. The
// empty name means that nothing is pending, and it is not timed.
void Monkey::watchLiveness(const TableState& now) {
    std::string state;
    engine::Scene* scene = game->scene();
    if (dynamic_cast<engine::TransitionFade*>(scene)) {
        state = "transition";
    } else if (scene && !scene->getChildren().empty()) {
        // The first child of a scene is the layer that tells which screen it is, as in lookAt().
        engine::Node* layer = scene->getChildren().at(0);
        if (dynamic_cast<LoadingSplash*>(layer)) state = "loading";
        if (dynamic_cast<LoadingScene*>(layer)) state = "logo";
    }
    // The table's own state overrides what was found above. A round under way is "round", a
    // finished one with the controls still off is "table waiting", and a table ready for input is
    // the empty state.
    if (now.atTable) state = now.inRound ? "round" : now.controlsOn ? "" : "table waiting";

    const double elapsed = activeTime();
    if (state != watchedState) {
        watchedState = state;
        watchedSince = elapsed;
        // A change of state arms the report again. Within one stay a single finding is enough,
        // however long the game hangs.
        watchReported = false;
    } else if (!state.empty() && !watchReported && elapsed - watchedSince > limitFor(state)) {
        finding("the game stayed in \"" + state + "\" for more than " +
                std::to_string(limitFor(state)) + " s");
        watchReported = true;
    }
}

// Brings the game to a comparable resting state, then measures it: dialogs closed, round over,
// board folded, stakes cleared, chips landed. Each step that fails returns before the sample is
// taken, since a sample from a busy table would spoil the comparison in checkLeaks(). A probe that
// ends in the lobby takes no sample either.
void Monkey::probe() {
    ++probes;
    if (!closeDialogs()) return;
    // Up to 40 steps of 0.25 s, so 10 s for a fade, a loading screen or the logo to give way to a
    // screen that can be probed.
    for (int i = 0; i < 40; ++i) {
        const std::string kind = lookAt(game->scene()).kind;
        if (kind == "lobby" || kind == "table") break;
        advance(0.25f);
    }
    const Screen screen = lookAt(game->scene());
    if (screen.kind != "lobby" && screen.kind != "table") {
        finding("the game stayed on the " + screen.kind + " screen through a probe");
        return;
    }
    if (!screen.table) return;
    if (!waitForTable(ROUND_LIMIT)) {
        finding("the table did not come back to input within " +
                std::to_string(static_cast<int>(ROUND_LIMIT)) + " s");
        return;
    }
    // A settlement may have put up the rate prompt or the level-up overlay.
    if (!closeDialogs()) return;
    advance(0.6f);  // chips in flight land (the fly-home takes 0.5 s)
    // Every frame may switch scenes (a back pressed just before the probe takes the game to
    // the lobby), so the table is looked up again after each wait.
    BaccaratGameScene* table = lookAt(game->scene()).table;
    // Being in the lobby by now is a normal outcome, so it is no finding.
    if (!table) return;
    // A phone's board covers the table like a dialog: it is closed first.
    if (ScoreboardView* board = table->getScoreboardView();
        board && board->coversStrip() && (board->isBoardOpen() || board->isSliding())) {
        // A slide under way has to finish before isBoardOpen() is asked, because the board may be
        // on its way to either end. Toggling it in mid-slide could open what was closing. The
        // second wait covers the slide that the toggle starts.
        advance(ScoreboardView::SLIDE_SECONDS + 0.1f);
        if (board->isBoardOpen()) table->toggleScoreboard();
        advance(ScoreboardView::SLIDE_SECONDS + 0.1f);
    }
    // Chips left on the bets are nodes too, so their number would vary the samples from probe to
    // probe.
    if (stakesOnTable(table) > 0) {
        // Relies on "clear" being the first of the table's buttons.
        engine::Button* clear = table->getButtons().at(0);
        const engine::Vec2 p = GameHarness::centreOf(clear);
        down(p, 0);
        up(p, 0);
        // No frame is advanced between the lifted finger and this look, so the stakes must be gone
        // at once, even while the chips are still flying home. The finding lists the dialogs and
        // targets, which shows whether something was in the way of the button.
        if (stakesOnTable(table) > 0) {
            const Screen after = lookAt(game->scene());
            std::string seen;
            for (const Target& t : after.targets) seen += " " + t.name;
            finding("\"clear\" left chips on the table (clear enabled " +
                    std::to_string(clear->isEnabled()) + ", dialogs " +
                    std::to_string(after.dialogs.size()) + ", targets" + seen + ")");
        }
    }
    // The wait may itself end in a change of scene, hence one more look before the sample.
    advance(1.6f);  // chips flying off, notices fading
    if (!lookAt(game->scene()).table) return;
    sampleLiveObjects();
    checkLeaderboard("at a probe");
}

// Compares the score twice: with what the coin audit derives from the credits, then with what the
// host has been told. One finding per run is enough for both, as a score that is off would be off
// at each later check too.
void Monkey::checkLeaderboard(const std::string& when) {
    if (leaderboardReported) return;
    const int64_t score = game->profile().getLeaderboardScore();
    if (score != coins.expectedLeaderboard()) {
        finding("leaderboard score " + std::to_string(score) + " where the credits give " +
                std::to_string(coins.expectedLeaderboard()) + ", " + when);
        leaderboardReported = true;
        return;
    }
    // Every addition reports the score and the host keeps the best one it heard, also from
    // an earlier session in this process.
    const auto hosted = SandboxHost::leaderboardScore(LEADERBOARD_ID);
    // With 5000 held from an earlier session and a score of 1200 now, the host must still hold
    // 5000. With a score of 6000 it must hold 6000.
    const int64_t best = std::max<int64_t>(hostedBefore, score);
    // A score of 0 means there may have been nothing to report yet, and a best score beyond the
    // int range cannot be compared. An absent host entry differs from any number, so it counts as
    // a mismatch and is printed as -2.
    if (score > 0 && best <= INT32_MAX && hosted != static_cast<int>(best)) {
        finding("the host's leaderboard holds " + std::to_string(hosted.value_or(-2)) +
                " where the game's score is " + std::to_string(score) + ", " + when);
        leaderboardReported = true;
    }
}

// Deals with one dialog per pass: look, act on the top one, let time run, look again. The fresh
// look matters because closing one dialog may uncover or bring up another. True means that no
// dialog is left, the celebration included.
bool Monkey::closeDialogs() {
    const double deadline = game->elapsed() + 40.0;
    // Holding a reference keeps a new dialog from getting the old one's address and with it the
    // time already spent on it.
    engine::RefPtr<engine::Node> current;
    double currentSince = 0.0;
    while (game->elapsed() < deadline) {
        const Screen screen = lookAt(game->scene());
        engine::Node* top = screen.topDialog();
        // topDialog() passes over CongratulationsView, so no top dialog does not yet mean an empty
        // screen. That view ends by itself and is simply waited for.
        if (!top) {
            if (!screen.hasDialog("CongratulationsView")) return true;
            advance(0.25f);
            continue;
        }
        const std::string name = dialogName(top);
        if (current.get() != top) {
            current = top;
            currentSince = game->elapsed();
        } else if (game->elapsed() - currentSince > 8.0) {
            finding(name + " could not be closed within 8 s");
            return false;
        }
        // Points into this pass's screen.targets, so it must not outlive the snapshot.
        const Target* button = nullptr;
        for (const Target& target : screen.targets) {
            if (target.overlay != top) continue;
            // The chests view is closed by opening a chest: any name that begins with
            // "chestbutton" will do, and the first one is taken. Disabled buttons are not among
            // the targets, so once the chests are disabled a later pass falls through to Back.
            const bool closes = name == "ChestsView" ? target.name.rfind("chestbutton", 0) == 0
                                                     : target.name == "close";
            if (closes) {
                button = &target;
                break;
            }
        }
        if (name == "PopupMenu") {
            // The menu closes on a touch that ends outside it.
            down({683.f, 300.f}, 0);
            up({683.f, 300.f}, 0);
        } else if (button) {
            const engine::Vec2 p(button->rect.getMidX(), button->rect.getMidY());
            down(p, 0);
            up(p, 0);
            // Checked as soon as the finger is lifted, so the settings must have reached the file
            // by then.
            if (name == "SettingsView") checkSavedProfile("after closing the settings");
        } else {
            // No close button (the leave alert's is "stay"): Back, as a player would.
            const TableState before = tableState();
            game->pressKey(engine::KeyCode::Back);
            afterStep("Back to close a dialog", before);
        }
        // Gives the dialog time to leave, so that the next pass does not act on one that is
        // already closing.
        advance(0.6f);
    }
    finding("dialogs were still up after 40 s of closing them");
    return false;
}

// Looks before it waits, so a table that is ready costs no simulated time. False means either that
// the time ran out or that the game left the table.
bool Monkey::waitForTable(float seconds) {
    const double end = game->elapsed() + seconds;
    while (game->elapsed() < end) {
        const TableState state = tableState();
        if (!state.atTable) return false;
        if (!state.inRound && state.controlsOn) return true;
        advance(0.25f);
    }
    return false;
}

// Both lists are emptied first because they hold on to nodes the game may have dropped, which
// would then count as live objects. Call it when no chest reward is on show, since a forgotten
// reward would be booked a second time.
void Monkey::sampleLiveObjects() {
    rewardsSeen.clear();
    overlaysSeen.clear();
    LiveSample sample;
    sample.event = played;
    sample.rounds = roundsPlayed();
    sample.refs = engine::Ref::getLiveCount();
    sample.nodes = countNodes(game->scene());
    samples.push_back(sample);
}

// Compares the highest count in the first third of the warm samples with the highest in the last
// third, which evens out single odd samples better than comparing the first with the last.
void Monkey::checkLeaks() {
    // Early rounds fill caches and the results column; only growth after that counts.
    std::vector<LiveSample> warm;
    for (const LiveSample& s : samples)
        if (s.rounds >= 20) warm.push_back(s);
    // Six samples are the fewest that put two into each third.
    if (warm.size() < 6) return;
    // Rounded down: with 8 samples a third is 2, so the first two are compared with the last two
    // and the four between them are left out.
    const std::size_t third = warm.size() / 3;
    // The member pointer lets one scan serve both the object count and the node count.
    auto maxOf = [](auto begin, auto end, long LiveSample::*field) {
        long m = 0;
        for (auto it = begin; it != end; ++it) m = std::max(m, (*it).*field);
        return m;
    };
    for (auto [field, what] : {std::pair{&LiveSample::refs, "live objects"},
                               std::pair{&LiveSample::nodes, "nodes in the scene"}}) {
        const long early = maxOf(warm.begin(), warm.begin() + third, field);
        const long late = maxOf(warm.end() - third, warm.end(), field);
        // With 2000 objects early on the slack is 300, and more than 2300 is a finding. From 3000
        // upwards the tenth takes over: 5000 may grow to 5500.
        const long slack = std::max(300L, early / 10);
        if (late > early + slack)
            finding(std::string(what) + " grew from at most " + std::to_string(early) + " to " +
                    std::to_string(late) + " at the idle table over " +
                    std::to_string(warm.back().rounds - warm.front().rounds) + " rounds");
    }
}

// Reads the file back through the game's own loader into a fresh profile and compares it entry by
// entry with the live one. Call it right after a moment at which the game must have saved, as
// coins won since then would show up as a difference.
void Monkey::checkSavedProfile(const std::string& when) {
    if (!std::filesystem::exists(game->profilePath())) {
        finding("no profile file " + when);
        return;
    }
    PlayerProfile saved;
    const engine::DataFileRead read =
        engine::readDataFile(game->profilePath(), MAX_PROFILE_FILE_BYTES);
    loadProfileFromBytes(saved, read.data.data(), read.data.size());
    const auto& live = game->profile().getEntries();
    // The loop below looks for the first live entry that is missing or different in the file and
    // stops there. Getting past it means that every live entry matched, so the difference must be
    // extra keys in the file.
    if (saved.getEntries() == live) return;
    for (const auto& [key, value] : live) {
        const auto it = saved.getEntries().find(key);
        if (it == saved.getEntries().end() || it->second != value) {
            finding("the saved profile has " + key + "=" +
                    (it == saved.getEntries().end() ? std::string("(nothing)") : it->second) +
                    " where the game holds " + value + ", " + when);
            return;
        }
    }
    finding("the saved profile holds keys the game does not, " + when);
}

// Sorts the host's recorded calls into tallies by name and adds up what was asked of the store.
// finish() holds these totals against what reached the game.
void Monkey::reconcileHost() {
    for (const std::string& call : SandboxHost::takeRecordedCalls()) {
        // Without a bracket open is npos, and substr then takes the whole call as the key.
        const std::size_t open = call.find('(');
        std::string key = call.substr(0, open);
        // The rest of such a line varies, so all deliveries are put under one key.
        if (key.rfind("delivered ", 0) == 0) key = "delivered";
        ++calls[key];
        if (key == "buyProduct" && open != std::string::npos && call.back() == ')') {
            ++purchasesRequested;
            // Cuts out what stands between the brackets. For "buyProduct(abc)" open is 10 and the
            // size 15, so 3 characters are taken from position 11.
            purchaseCoinsRequested +=
                CoinAudit::coinsForProduct(call.substr(open + 1, call.size() - open - 2));
        } else if (key == "playRewardedVideo") {
            ++videosRequested;
        }
    }
}

// The order matters: the probe brings the table to rest, the outstanding answers are awaited, a
// few frames let the game take them in, and only then are the host's calls compared with the
// ledger. Comparing earlier would report purchases that were merely still on their way.
void Monkey::finish() {
    probe();
    if (!SandboxHost::awaitDeliveries(10000)) finding("the host's last answers did not arrive");
    frames(3);
    reconcileHost();
    const CoinMovements& moved = coins.movements();
    if (purchasesRequested != moved.purchasesCompleted)
        finding(std::to_string(purchasesRequested) + " purchases asked of the store, " +
                std::to_string(moved.purchasesCompleted) + " completions reached the game");
    if (purchaseCoinsRequested != moved.purchases)
        finding("purchases worth " + std::to_string(purchaseCoinsRequested) + " coins credited " +
                std::to_string(moved.purchases));
    if (videosRequested != moved.videosRewarded)
        finding(std::to_string(videosRequested) + " videos played, " +
                std::to_string(moved.videosRewarded) + " rewards reached the game");
    if (roundsLogged != moved.rounds)
        finding(std::to_string(roundsLogged) + " rounds logged as finished, " +
                std::to_string(moved.rounds) + " in the ledger");
    // Asking count() first keeps a mere question from adding an empty entry to the tallies.
    const long interstitials =
        calls.count("showInterstitialAdmob") ? calls["showInterstitialAdmob"] : 0;
    // Whole division: 23 rounds call for 2 interstitials, 24 for 3.
    if (interstitials != moved.rounds / 8)
        finding(std::to_string(interstitials) + " interstitials after " +
                std::to_string(moved.rounds) + " rounds (one per 8 expected)");
    // The probe has already waited for the table, so a round still open in the ledger was not
    // settled in that time.
    if (coins.roundUnderWay())
        finding("a round was still unsettled at the end, on the " + lookAt(game->scene()).kind +
                " screen");

    const TableState before = tableState();
    // Going to the background is what should make the game save, so the file is compared before
    // the game comes back and can change anything.
    game->toBackground();
    afterStep("going to the background at the end", before);
    checkSavedProfile("at the end");
    game->toForeground();
    coins.check(game->profile().getCoins(), "the end");
    checkLeaderboard("at the end");
    checkLeaks();
}

}  // namespace monkey
