// The bars and dialogs against the desktop sandbox host in a real Java VM: the bonus
// countdown on the host's clock (fixed by the test), and the store, the video and the
// invitations answered by the host. One VM serves the whole process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "Host/HostConstants.h"
#include "Logic/Profile/ProfileKeys.h"
#include "SandboxHost.h"
#include "Views/UI/BottomBar.h"
#include "Views/UI/ChestsView.h"
#include "Views/UI/CoinsPanel.h"
#include "Views/UI/LeaveGameAlert.h"
#include "Views/UI/PopupMenu.h"
#include "Views/UI/SettingsView.h"
#include "Views/UI/ShopView.h"
#include "Views/UI/TopBar.h"
#include "engine/scene/Director.h"

using sandbox::SandboxHost;

namespace {

using dialogtest::inside;
using dialogtest::textOf;

// A new player whose game talks to the sandbox VM over JNI.
GameHarness::Options playerWithHost() {
    // The stored profile is the usual default one. Only the host differs, so what these tests see
    // beyond the plain dialogs comes from the answers of the VM.
    GameHarness::Options options = dialogtest::storedPlayer();
    options.javaHost = true;
    return options;
}

// A fixed time in seconds from which the expected stamps and countdowns are worked out, so no
// result depends on when the test runs.
constexpr int32_t NOW = 1700000000;

void setHostClock(int32_t seconds) {
    SandboxHost::setClock(seconds);
}

// A call is recorded as its name with its arguments in brackets, separated by a comma and a space,
// and the whole text must match. A wrong argument therefore counts as not called.
bool wasCalled(const std::string& call) {
    for (const std::string& recorded : SandboxHost::recordedCalls())
        if (recorded == call) return true;
    return false;
}

// Waits for the sandbox's answers, then lets the game's main-thread queue apply them.
void awaitHost(GameHarness& game) {
    // There are two waits in turn: first real time, up to 10000 ms, for the host to answer, then
    // half a second of game time for the queue to run. A timeout leaves this helper before the
    // second wait, but the calling test goes on.
    ASSERT_TRUE(SandboxHost::awaitDeliveries(10000))
        << "the sandbox host did not answer within 10 s";
    game.advance(0.5f);
}

// A global environment is set up once, before the first test, which suits a VM that is started a
// single time for the process.
class HostVm : public ::testing::Environment {
  public:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(SandboxHost::start({}, error)) << error;
        engine::Director::getInstance();
    }
};

// The sandbox's clock and its list of calls outlive a test. Both are set anew before each one, so
// wasCalled finds just the calls of the current test and the clock starts at NOW.
class WithHost : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(SandboxHost::isRunning());
        setHostClock(NOW);
        SandboxHost::clearRecordedCalls();
    }
    void TearDown() override { setHostClock(-1); }
};

TEST_F(WithHost, ANewProfileShowsTheBonusCoinAtOnce) {
    GameHarness game(playerWithHost());
    // The fallback of 7 comes back only if nothing usable is stored. A fallback of 0 could not be
    // told from a stored stamp of 0.
    ASSERT_EQ(game.profile().getUIntValue(ProfileKeys::DAILY_BONUS_TIME, 7), 7u)
        << "a new player has no stamp";
    dialogtest::openLobby(game);
    EXPECT_TRUE(dialogtest::bottomBar(game)->isCollectShown());
}

TEST_F(WithHost, CountdownFollowsTheHostClockAfterAChestIsOpened) {
    GameHarness game(playerWithHost());
    dialogtest::openLobby(game);
    BottomBar* bar = dialogtest::bottomBar(game);
    game.tap(GameHarness::centreOf(inside(bar, "coin")));
    auto* chests = game.findFirst<ChestsView>();
    ASSERT_NE(chests, nullptr);
    game.tap(GameHarness::centreOf(chests->getChestButtons()[0]));
    // The clock's time at the tap is saved with the coins, when they are credited.
    game.advance(1.6f);
    // Read from the file rather than from memory, which shows that the stamp was saved and not
    // just set.
    EXPECT_EQ(dialogtest::savedProfile(game).getUIntValue(ProfileKeys::DAILY_BONUS_TIME, 0),
              uint32_t(NOW));
    game.advance(0.5f);
    EXPECT_FALSE(bar->isCollectShown());
    // The host's clock has not moved since the tap, however much game time was played, so the full
    // hour is left.
    EXPECT_EQ(textOf(bar, "timer"), "01:00:00");

    struct Tick {
        int32_t after;
        const char* timer;  // null: the coin is offered
    };
    // The text is 3600 less the seconds gone by: after 3541 s, 59 are left. Exactly 3600 still
    // shows zeros, and the coin comes one second later. Going back to 0 after that brings the
    // countdown back, so the bar follows the clock and does not keep its last state. A clock set
    // before the stamp offers the coin at once.
    const Tick ticks[] = {{1, "00:59:59"}, {3541, "00:00:59"}, {3600, "00:00:00"}, {3601, nullptr},
                          {0, "01:00:00"}, {-100, nullptr},    {-1, nullptr}};
    for (const Tick& tick : ticks) {
        SCOPED_TRACE(tick.after);
        setHostClock(NOW + tick.after);
        // Gives the bar time to read the changed clock before it is looked at.
        game.advance(0.5f);
        EXPECT_EQ(bar->isCollectShown(), tick.timer == nullptr);
        EXPECT_EQ(inside(bar, "timer")->isVisible(), tick.timer != nullptr);
        if (tick.timer) {
            EXPECT_EQ(textOf(bar, "timer"), tick.timer);
        }
    }
}

TEST_F(WithHost, ThirdRowThenBuyAsksTheStoreAndTheCoinsArrive) {
    GameHarness game(playerWithHost());
    dialogtest::openLobby(game);
    game.tap(GameHarness::centreOf(inside(dialogtest::topBar(game), "buybutton")));
    game.advance(0.3f);
    auto* shop = game.findFirst<ShopView>();
    ASSERT_NE(shop, nullptr);
    const int64_t before = game.profile().getCoins();

    game.tap(GameHarness::centreOf(inside(shop, "buybutton")));
    game.advance(0.1f);
    EXPECT_FALSE(wasCalled(std::string("buyProduct(") + IAP3_STRING_ID + ")"));

    // The row's node is named by its product's ID. It has to be chosen before the buy button is
    // tapped for this product to be asked for.
    game.tap(GameHarness::centreOf(inside(shop, IAP3_STRING_ID)));
    game.tap(GameHarness::centreOf(inside(shop, "buybutton")));
    // The request is looked for before waiting, as it goes out with the tap itself. The coins come
    // only with the host's answer.
    EXPECT_TRUE(wasCalled(std::string("buyProduct(") + APPLICATION_ID + ".iap3)"));
    awaitHost(game);
    EXPECT_EQ(game.profile().getCoins(), before + 2000000);
    // The balance read here also fixes the starting sum: 3,000,000 less the 2,000,000 bought
    // leaves 1,000,000.
    EXPECT_EQ(textOf(game.findFirst<CoinsPanel>(), "balance"), "3,000,000");
    EXPECT_EQ(game.findFirst<ShopView>(), shop) << "the shop stays open after a purchase";
}

TEST_F(WithHost, VideoButtonsOfTheShopAndTheBottomBarBringTheReward) {
    GameHarness game(playerWithHost());
    dialogtest::openLobby(game);
    const int64_t start = game.profile().getCoins();
    // The sandbox holds its reward as text, so it is turned into a number to be added up.
    const int reward = std::stoi(SANDBOX_VIDEO_REWARD);

    game.tap(GameHarness::centreOf(inside(dialogtest::bottomBar(game), "stats")));
    awaitHost(game);
    EXPECT_EQ(game.profile().getCoins(), start + reward);

    game.tap(GameHarness::centreOf(inside(dialogtest::topBar(game), "buybutton")));
    game.advance(0.3f);
    game.tap(GameHarness::centreOf(inside(game.findFirst<ShopView>(), "freecoins")));
    awaitHost(game);
    // Measured from the same start as the first reward, so both must have landed, each of them
    // once.
    EXPECT_EQ(game.profile().getCoins(), start + 2 * reward);
}

TEST_F(WithHost, InvitationsShareOnTheirChannels) {
    GameHarness game(playerWithHost());
    dialogtest::openLobby(game);
    game.tap(GameHarness::centreOf(inside(dialogtest::topBar(game), "settings")));
    game.tap(GameHarness::centreOf(inside(game.findFirst<PopupMenu>(), "settings")));
    game.advance(0.3f);
    auto* view = game.findFirst<SettingsView>();
    ASSERT_NE(view, nullptr);
    // Everything but the channel is the same for the three buttons, so the expected call is this
    // prefix, the channel's number and a closing bracket.
    const std::string share = std::string("shareTheGame(") + MCONSTANTS_TEXT_SHARE_GAME + ", " +
                              MCONSTANTS_TEXT_SUBJECT + ", ";
    const std::pair<const char*, int> buttons[] = {
        {"InviteWhatsapp", 0}, {"InviteEMail", 1}, {"InviteSMS", 2}};
    for (const auto& [name, channel] : buttons) {
        game.tap(GameHarness::centreOf(inside(view, name)));
        EXPECT_TRUE(wasCalled(share + std::to_string(channel) + ")")) << name;
    }
}

TEST_F(WithHost, BackAtTheLobbyOfAPhoneGoesToTheSystemThroughTheHost) {
    // Both outcomes are checked on each pass, so exactly one may happen: the call to the host if
    // the game cannot quit, the alert if it can.
    for (bool canQuit : {false, true}) {
        SCOPED_TRACE(canQuit ? "desktop" : "phone");
        GameHarness::Options options = playerWithHost();
        options.canQuit = canQuit;
        GameHarness game(options);
        dialogtest::openLobby(game);
        // Without this the "backToSystem()" recorded on the first pass would still be found on the
        // second, where it must be absent.
        SandboxHost::clearRecordedCalls();
        game.pressKey(engine::KeyCode::Back);
        EXPECT_EQ(wasCalled("backToSystem()"), !canQuit);
        EXPECT_EQ(game.findFirst<LeaveGameAlert>() != nullptr, canQuit);
    }
}

}  // namespace

// The environment has to be added before the tests are run. GoogleTest takes ownership of it and
// deletes it, so it must come from new and not be deleted here.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new HostVm);
    return RUN_ALL_TESTS();
}
