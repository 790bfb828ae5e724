// Launch as the platform drives it: resolution policy by aspect ratio, the art set, the
// profile loaded from its file, the sound switches, and saving on each trip to the background.
#include <gtest/gtest.h>

#include <filesystem>

#include "Host/AudioManager.h"
#include "Host/GameContext.h"
#include "Logic/Profile/PlayerProfile.h"
#include "Views/App/GameApplication.h"
#include "Views/App/LoadingScene.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/services/RenderView.h"
#include "gamesupport/GameHarness.h"

namespace {

using engine::Director;
using engine::ResolutionPolicy;

// 1366 x 768 is a hair wider than 16:9, so the design frame itself is fitted by its height
// (at scale 1, the same picture as before).
struct FrameCase {
    float width;
    float height;
    // Frames up to 16:9, about 1.7778, expect NoBorder and wider ones FixedHeight. 1920 x 1080 is
    // exactly 16:9 and stays with NoBorder, while 1366 x 768 is about 1.7786 and just crosses
    // over.
    ResolutionPolicy policy;
};

class StartupPolicyTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(StartupPolicyTest, PolicyByAspectRatioAndTheHdSet) {
    GameHarness::Options options;
    options.frameSize = {GetParam().width, GetParam().height};
    options.draw = false;
    GameHarness game(options);

    Director* director = Director::getInstance();
    EXPECT_EQ(director->getResolutionPolicy(), GetParam().policy);
    // The design size stays the same for each frame tested; only the policy that fits it to the
    // screen changes.
    EXPECT_EQ(director->getDesignResolutionSize().width, 1366.f);
    EXPECT_EQ(director->getDesignResolutionSize().height, 768.f);
    EXPECT_EQ(director->getContentScaleFactor(), 1.0f);
    // The division is done in float and then widened, which is not the same number as 1.0 / 60 in
    // double. The comparison is exact, so the cast has to stay outside.
    EXPECT_EQ(director->getAnimationInterval(), double(1.0f / 60));
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(), std::vector<std::string>{"HD"});
    ASSERT_NE(engine::RenderView::getInstance(), nullptr);
    EXPECT_EQ(engine::RenderView::getInstance()->getWindowName(), "QuorvelCasino");
    EXPECT_NE(game.findFirst<LoadingScene>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Frames, StartupPolicyTest,
                         ::testing::Values(FrameCase{1920, 1080, ResolutionPolicy::NoBorder},
                                           FrameCase{1366, 768, ResolutionPolicy::FixedHeight},
                                           FrameCase{1024, 768, ResolutionPolicy::NoBorder},
                                           FrameCase{2340, 1080, ResolutionPolicy::FixedHeight},
                                           FrameCase{2560, 1080, ResolutionPolicy::FixedHeight}));

TEST(StartupTest, SurfaceAsksForRgba8Depth24Stencil8) {
    GameHarness game;
    // A static getter, read after the harness has launched the application.
    const engine::GLContextAttrs attrs = engine::Application::getGLContextAttrs();
    EXPECT_EQ(attrs.red, 8);
    EXPECT_EQ(attrs.green, 8);
    EXPECT_EQ(attrs.blue, 8);
    EXPECT_EQ(attrs.alpha, 8);
    EXPECT_EQ(attrs.depth, 24);
    EXPECT_EQ(attrs.stencil, 8);
}

TEST(StartupTest, WiderFrameThanEverySetStillTakesTheFirst) {
    const std::vector<GFXSet> sets = GameApplication::graphicsSets();
    // With a single set there is nothing to choose between, so a wide frame and a narrow one must
    // both get it. The two checks below read its directory and its name, which differ.
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(GameApplication::chooseGraphicsSet(sets, 2560.f).directory, "HD");
    EXPECT_EQ(GameApplication::chooseGraphicsSet(sets, 800.f).name, "Normal");
}

TEST(StartupTest, StoredSoundsOffAndMissingMusicStartMutedEffectsAndMusicOn) {
    GameHarness::Options options;
    options.draw = false;
    options.storedProfile = [](PlayerProfile& stored) {
        stored.setDefaults();
        // Only the sounds switch is stored. The music switch stays absent, and an absent switch
        // has to count as on.
        stored.setUIntValue("SettingsSounds", 0);
    };
    GameHarness game(options);
    // Getting the fallback back proves that launching did not write the missing key, so the full
    // music volume below really comes from its absence.
    EXPECT_EQ(game.profile().getStringValue("SettingsMusic", "missing"), "missing");
    EXPECT_EQ(AudioManager::getInstance()->getSoundsVolume(), 0.0f);
    EXPECT_EQ(AudioManager::getInstance()->getMusicVolume(), 1.0f);
}

TEST(StartupTest, AnyStoredValueButOneSwitchesOff) {
    GameHarness::Options options;
    options.draw = false;
    options.storedProfile = [](PlayerProfile& stored) {
        stored.setDefaults();
        // Only a stored 1 means on. The 2 here would count as on if the switch were read as "not
        // zero".
        stored.setUIntValue("SettingsSounds", 2);
        stored.setUIntValue("SettingsMusic", 0);
    };
    GameHarness game(options);
    EXPECT_EQ(AudioManager::getInstance()->getSoundsVolume(), 0.0f);
    EXPECT_EQ(AudioManager::getInstance()->getMusicVolume(), 0.0f);
}

TEST(StartupTest, StoredProfileIsLoadedAtLaunch) {
    GameHarness::Options options;
    options.draw = false;
    // Fills the profile that the launch will find stored, so the level read back below has passed
    // through loading.
    options.storedProfile = [](PlayerProfile& stored) {
        stored.setDefaults();
        stored.setLevel(30);
    };
    GameHarness game(options);
    EXPECT_EQ(game.profile().getLevel(), 30);
}

TEST(StartupTest, EachApplicationStartsFromAContextOfItsOwn) {
    GameHarness::Options options;
    options.draw = false;
    {
        // The inner block destroys the first harness before the second one launches. Coins,
        // spinning count, ledger and sound volume are all changed in it, so anything carried over
        // would show up below.
        GameHarness first(options);
        first.profile().addCoins(-400000);
        first.context().setSpinningCount(5);
        first.context().ledger().record({});
        first.context().audio().setSoundsVolume(0.0f);
    }
    GameHarness second(options);
    EXPECT_EQ(&second.context(), &GameContext::current());
    EXPECT_EQ(second.profile().getCoins(), 1000000);
    EXPECT_EQ(second.context().getSpinningCount(), 0);
    EXPECT_EQ(second.context().ledger().getRoundCount(), 0);
    EXPECT_EQ(AudioManager::getInstance()->getSoundsVolume(), 1.0f);
}

TEST(LifecycleTest, EachTripToTheBackgroundSavesAndComingBackDoesNot) {
    GameHarness::Options options;
    options.draw = false;
    GameHarness game(options);
    const std::filesystem::path file = game.profilePath();
    // Launching alone must not write a profile, so the file that appears later can only come from
    // the trip to the background.
    ASSERT_FALSE(std::filesystem::exists(file));

    game.profile().setLevel(7);
    game.toBackground();
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(Director::getInstance()->isAnimating());

    // A save replaces the file, so a changed inode shows that it was written again.
    const auto firstWrite = std::filesystem::last_write_time(file);
    // Setting the file's time back an hour turns it into a marker. A rewrite stamps the current
    // time, so it is noticed even when it comes too soon after the first for the clock to tell
    // them apart.
    std::filesystem::last_write_time(file, firstWrite - std::chrono::hours(1));
    game.toForeground();
    EXPECT_TRUE(Director::getInstance()->isAnimating());
    // The marker is still there, so coming back wrote nothing.
    EXPECT_EQ(std::filesystem::last_write_time(file), firstWrite - std::chrono::hours(1));

    game.profile().setLevel(8);
    game.toBackground();
    EXPECT_NE(std::filesystem::last_write_time(file), firstWrite - std::chrono::hours(1));
    PlayerProfile reread;
    // A separate profile read from the file, so level 8 is shown to be on disk and not just in the
    // running game's memory.
    reread.Load("profile.dat");
    EXPECT_EQ(reread.getLevel(), 8);
}

TEST(LifecycleTest, TwoTripsInARowWriteTheFileTwice) {
    GameHarness::Options options;
    options.draw = false;
    GameHarness game(options);
    const std::filesystem::path file = game.profilePath();
    game.toBackground();
    ASSERT_TRUE(std::filesystem::exists(file));
    const auto aged = std::filesystem::last_write_time(file) - std::chrono::hours(1);
    std::filesystem::last_write_time(file, aged);
    game.profile().setLevel(12);
    // No return to the foreground in between: a second call in a row must still save, and the file
    // must hold level 12.
    game.toBackground();
    EXPECT_NE(std::filesystem::last_write_time(file), aged);
    PlayerProfile reread;
    reread.Load("profile.dat");
    EXPECT_EQ(reread.getLevel(), 12);
}

TEST(LifecycleTest, BackgroundPausesTheMusicAndTheForegroundRestartsIt) {
    GameHarness::Options options;
    options.draw = false;
    GameHarness game(options);
    game.advance(3.1f);  // the lobby, with its music
    ASSERT_TRUE(game.audio().isMusicPlaying());
    // Counted before the trip because the lobby has already started its music at least once.
    const std::size_t starts = game.audio().getStartedMusic().size();

    game.toBackground();
    EXPECT_TRUE(game.audio().isMusicPaused());
    game.advance(1.f);  // no time passes for the game meanwhile
    game.toForeground();
    EXPECT_TRUE(game.audio().isMusicPlaying());
    // One more start, and not just a lifted pause: the foreground plays the lobby's track anew.
    ASSERT_EQ(game.audio().getStartedMusic().size(), starts + 1);
    EXPECT_EQ(game.audio().getStartedMusic().back(), "music/BackgroundMusic/Home.mp3");
}

}  // namespace
