// The audio manager on the engine's output over the silent backend, which records what would
// have played.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Host/AudioManager.h"
#include "Views/App/EngineAudioOutput.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"

namespace {

using Tracks = std::vector<std::string>;

// The backend is new for each test, but the manager lives as long as the process, so its state has
// to be reset by hand. The remembered track is the one thing SetUp does not clear.
class AudioManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto silent = std::make_unique<engine::SilentAudioBackend>();
        // The pointer is kept because the engine takes ownership on the next line; it serves until
        // TearDown resets the engine.
        backend = silent.get();
        engine::AudioEngine::getInstance()->setBackend(std::move(silent));
        // The manager is a singleton: put it back to the state launch leaves it in.
        manager->setOutput(&EngineAudioOutput::shared());
        // Stopping comes first, so the volume changes below find no music handle from the test
        // before.
        manager->StopBackgroundMusic();
        manager->setSoundsVolume(1.0f);
        manager->setMusicVolume(1.0f);
        // Drops whatever the reset itself made the backend record, so the tests count from zero.
        backend->clearRecord();
    }
    void TearDown() override { engine::AudioEngine::getInstance()->reset(); }

    AudioManager* manager = AudioManager::getInstance();
    engine::SilentAudioBackend* backend = nullptr;
};

// Stopping keeps the track name, so once another test has played music this starting state cannot
// be restored. The assertion ends the test early in that case, since Resume would then have
// something to start.
TEST_F(AudioManagerTest, ResumeBeforeAnyTrackStartsNothing) {
    ASSERT_TRUE(manager->getCurrentMusic().empty()) << "this test must run first in its process";
    manager->ResumeBackgroundMusic();
    EXPECT_TRUE(backend->getStartedMusic().empty());
    EXPECT_EQ(manager->getMusicHandle(), -1);
}

TEST_F(AudioManagerTest, EffectPlaysTheMp3OnceWithNeutralPitchPanAndGain) {
    const unsigned id = manager->PlaySoundEffect("music/SlotsSound/TapBt", false);
    ASSERT_EQ(backend->getPlayedEffects().size(), 1u);
    // A reference into the backend's list, so it is read in full before the second effect is added
    // to that list.
    const auto& played = backend->getPlayedEffects()[0];
    EXPECT_EQ(played.file, "music/SlotsSound/TapBt.mp3");
    EXPECT_EQ(played.id, id);
    EXPECT_NE(id, ~0u);
    EXPECT_FALSE(played.loop);
    EXPECT_FLOAT_EQ(played.pitch, 1.0f);
    EXPECT_FLOAT_EQ(played.pan, 0.0f);
    EXPECT_FLOAT_EQ(played.volume, 1.0f);

    manager->PlaySoundEffect("music/Sounds/effect", true);
    // The record was not cleared in between, so the looping effect sits at index 1.
    EXPECT_TRUE(backend->getPlayedEffects().at(1).loop);
}

// The effect volume is compared with "at least": 0.0099 is refused and 0.01 plays. Music differs,
// as the next test shows, because 0.01 is still silent there.
TEST_F(AudioManagerTest, SoundsVolumeThresholdIsInclusiveAtOneHundredth) {
    struct Case {
        float volume;
        bool plays;
    };
    for (const Case c : {Case{0.0f, false}, Case{0.0099f, false}, Case{0.01f, true},
                         Case{0.5f, true}, Case{1.0f, true}}) {
        backend->clearRecord();
        manager->setSoundsVolume(c.volume);
        // The engine receives the volume even when it is too low for an effect to play.
        EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getEffectsVolume(), c.volume);
        const unsigned id = manager->PlaySoundEffect("music/Sounds/tie", false);
        EXPECT_EQ(backend->getPlayedEffects().size(), c.plays ? 1u : 0u) << c.volume;
        if (!c.plays) {
            EXPECT_EQ(id, ~0u) << "sounds off returns all bits set";
        }
    }
}

TEST_F(AudioManagerTest, MusicVolumeThresholdIsStrictlyAboveOneHundredth) {
    struct Case {
        float volume;
        bool starts;
    };
    for (const Case c :
         {Case{0.0f, false}, Case{0.01f, false}, Case{0.011f, true}, Case{1.0f, true}}) {
        // Each case starts from handle -1 and an empty record, so a handle of 0 or a started track
        // can come only from this case's play call.
        manager->StopBackgroundMusic();
        backend->clearRecord();
        manager->setMusicVolume(c.volume);
        manager->PlayBackgroundMusic("music/BackgroundMusic/Home");
        EXPECT_EQ(backend->getStartedMusic().size(), c.starts ? 1u : 0u) << c.volume;
        EXPECT_EQ(manager->getMusicHandle(), c.starts ? 0 : -1) << c.volume;
        // The track is remembered whether or not the volume let it start; switching music on later
        // depends on that.
        EXPECT_EQ(manager->getCurrentMusic(), "music/BackgroundMusic/Home");
    }
}

// Playing at volume 0 stores the name and starts nothing. Resume then starts that stored track, so
// the player hears the current scene's music without the scene asking again.
TEST_F(AudioManagerTest, MusicOffAtLaunchRemembersTheTrackAndSwitchingOnStartsIt) {
    manager->setMusicVolume(0.0f);
    manager->PlayBackgroundMusic("music/BackgroundMusic/Home");
    EXPECT_TRUE(backend->getStartedMusic().empty());
    EXPECT_EQ(manager->getCurrentMusic(), "music/BackgroundMusic/Home");

    manager->setMusicVolume(1.0f);
    manager->ResumeBackgroundMusic();
    EXPECT_EQ(backend->getStartedMusic(), Tracks{"music/BackgroundMusic/Home.mp3"});
    EXPECT_TRUE(backend->isMusicPlaying());
    EXPECT_FLOAT_EQ(backend->getMusicVolume(), 1.0f);
}

TEST_F(AudioManagerTest, BackgroundAndBackRestartsTheTrackFromItsBeginning) {
    manager->PlayBackgroundMusic("music/BackgroundMusic/Ingame");
    manager->PauseBackgroundMusic();
    EXPECT_TRUE(backend->isMusicPaused());
    EXPECT_EQ(manager->getMusicHandle(), 0) << "pausing keeps the handle";

    manager->ResumeBackgroundMusic();
    // Two entries for one track show that Resume starts it anew; continuing the paused one would
    // have left a single entry.
    EXPECT_EQ(backend->getStartedMusic(),
              (Tracks{"music/BackgroundMusic/Ingame.mp3", "music/BackgroundMusic/Ingame.mp3"}));
    EXPECT_TRUE(backend->isMusicPlaying());
}

TEST_F(AudioManagerTest, PlayingTheSameTrackAgainRestartsIt) {
    manager->PlayBackgroundMusic("music/BackgroundMusic/Home");
    manager->PlayBackgroundMusic("music/BackgroundMusic/Home");
    // There is no shortcut for a track that is already playing: the second call reaches the
    // backend too.
    EXPECT_EQ(backend->getStartedMusic(),
              (Tracks{"music/BackgroundMusic/Home.mp3", "music/BackgroundMusic/Home.mp3"}));
}

// The handle decides whether pause and volume changes reach the engine, while the name decides
// what Resume can start. Stop clears just the first.
TEST_F(AudioManagerTest, StopForgetsTheHandleButNotTheTrack) {
    manager->PlayBackgroundMusic("music/BackgroundMusic/Home");
    manager->StopBackgroundMusic();
    EXPECT_EQ(manager->getMusicHandle(), -1);
    EXPECT_FALSE(backend->isMusicPlaying());
    EXPECT_EQ(manager->getCurrentMusic(), "music/BackgroundMusic/Home");
    // A stopped track is not paused again, nor does its volume change reach the engine.
    manager->PauseBackgroundMusic();
    EXPECT_FALSE(backend->isMusicPaused());
    manager->setMusicVolume(0.0f);
    // With handle -1 the manager keeps the 0 to itself, so the engine still holds the earlier 1.0.
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getBackgroundMusicVolume(), 1.0f);
}

TEST_F(AudioManagerTest, SettingsMusicOffThenOnFollowsTheSwitch) {
    manager->PlayBackgroundMusic("music/BackgroundMusic/Home");
    manager->PauseBackgroundMusic();
    manager->setMusicVolume(0.0f);
    // A paused track keeps its handle, so here the volume does reach the engine, unlike after a
    // stop.
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.0f);
    // A new scene while music is off: remembered, not started.
    manager->PlayBackgroundMusic("music/BackgroundMusic/Ingame");
    EXPECT_EQ(backend->getStartedMusic(), Tracks{"music/BackgroundMusic/Home.mp3"});
    manager->setMusicVolume(1.0f);
    manager->ResumeBackgroundMusic();
    // Ingame replaced Home as the remembered track while music was off, so Resume starts Ingame
    // and Home is not played a second time.
    EXPECT_EQ(backend->getStartedMusic(),
              (Tracks{"music/BackgroundMusic/Home.mp3", "music/BackgroundMusic/Ingame.mp3"}));
}

}  // namespace
