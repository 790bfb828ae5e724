// The app's lifecycle as a device reports it: SDL's events sent from another thread (SDL's
// activity sends them from the Java UI thread) while a round is under way, and acted on
// only when the game thread pumps them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "Logic/Profile/PlayerProfile.h"
#include "TableFixture.h"
#include "Views/App/GameApplication.h"
#include "engine/scene/Director.h"
#include "engine/services/AppLifecycle.h"

namespace {

using Bet = BaccaratGameScene::BetArea;
using engine::AppLifecycle;

void sendFromAnotherThread(void (*send)()) {
    std::thread(send).join();
}

void sendLowMemory() {
    SDL_Event event{};
    event.type = SDL_APP_LOWMEMORY;
    SDL_PushEvent(&event);
}

void sendTerminating() {
    SDL_Event event{};
    event.type = SDL_APP_TERMINATING;
    SDL_PushEvent(&event);
}

class DeviceLifecycle : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    static int64_t storedCoins() {
        PlayerProfile stored;
        stored.Load("profile.dat");
        return stored.getCoins();
    }
};

TEST_F(DeviceLifecycle, ATripSentMidRoundSavesAndPausesOnTheGameThreadAndTheRoundGoesOn) {
    TableFixture fixture;
    GameHarness& game = fixture.game();
    AppLifecycle life(&game.app());
    fixture.dropChip(0, fixture.areaCentre(Bet::BET_PLAYER));
    fixture.press("deal");
    game.advance(0.5f);
    ASSERT_FALSE(fixture.controlsOn()) << "the round is under way";
    ASSERT_TRUE(game.audio().isMusicPlaying());
    // The table and the deal save as they happen; only the trip may write the file now.
    const std::filesystem::path file = game.profilePath();
    std::filesystem::remove(file);

    sendFromAnotherThread(&AppLifecycle::pushBackground);
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing is saved on the sending thread";
    EXPECT_TRUE(game.audio().isMusicPlaying());

    life.pump();
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(storedCoins(), fixture.profile().getCoins()) << "the stake already left";
    EXPECT_TRUE(game.audio().isMusicPaused());
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    EXPECT_TRUE(life.isInBackground());

    sendFromAnotherThread(&AppLifecycle::pushForeground);
    EXPECT_TRUE(game.audio().isMusicPaused()) << "resumed only when the game thread pumps";
    life.pump();
    EXPECT_TRUE(game.audio().isMusicPlaying());
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    EXPECT_FALSE(life.isInBackground());

    EXPECT_TRUE(fixture.waitForControls(20.f)) << "the round finishes after the trip";
    EXPECT_EQ(fixture.rounds().size(), 1u);
}

TEST_F(DeviceLifecycle, ATripOutAndBackBetweenTwoPumpsSavesOnceAndEndsInFront) {
    TableFixture fixture;
    GameHarness& game = fixture.game();
    AppLifecycle life(&game.app());
    std::filesystem::remove(game.profilePath());  // the table saved as it opened
    sendFromAnotherThread([] {
        AppLifecycle::pushBackground();
        AppLifecycle::pushForeground();
    });
    life.pump();
    EXPECT_TRUE(std::filesystem::exists(game.profilePath()));
    EXPECT_FALSE(life.isInBackground());
    EXPECT_TRUE(game.audio().isMusicPlaying());

    // Pumping again does nothing: each event is acted on once.
    std::filesystem::remove(game.profilePath());
    life.pump();
    EXPECT_FALSE(std::filesystem::exists(game.profilePath()));
}

TEST_F(DeviceLifecycle, TerminatingSavesEvenAfterTheTripToTheBackgroundSaved) {
    TableFixture fixture;
    GameHarness& game = fixture.game();
    AppLifecycle life(&game.app());
    std::filesystem::remove(game.profilePath());  // the table saved as it opened
    sendFromAnotherThread(&AppLifecycle::pushBackground);
    life.pump();
    ASSERT_TRUE(std::filesystem::exists(game.profilePath()));
    std::filesystem::remove(game.profilePath());
    fixture.profile().addCoins(12345);  // a purchase that arrived while away

    sendFromAnotherThread(&sendTerminating);
    EXPECT_FALSE(std::filesystem::exists(game.profilePath()));
    life.pump();
    ASSERT_TRUE(std::filesystem::exists(game.profilePath()));
    EXPECT_EQ(storedCoins(), fixture.profile().getCoins());
}

TEST_F(DeviceLifecycle, LowMemoryNeitherSavesNorLeavesTheForeground) {
    TableFixture fixture;
    GameHarness& game = fixture.game();
    AppLifecycle life(&game.app());
    std::filesystem::remove(game.profilePath());  // the table saved as it opened
    sendFromAnotherThread(&sendLowMemory);
    life.pump();
    EXPECT_FALSE(std::filesystem::exists(game.profilePath()));
    EXPECT_FALSE(life.isInBackground());
    EXPECT_TRUE(game.audio().isMusicPlaying());
}

}  // namespace
