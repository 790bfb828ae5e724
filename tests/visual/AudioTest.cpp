// The audio engine on its silent backend: the same state a real device would have, and a
// record of what would have played.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"

namespace engine {
namespace {

// The engine is one instance shared by the whole process, so it is reset on both sides of each
// test: volumes or music left by one would otherwise show up in the next.
class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override { audio->reset(); }
    void TearDown() override { audio->reset(); }
    // The unchecked cast holds only while the silent backend is installed, which the first test
    // verifies with a dynamic_cast. The backend is looked up on each call, so after a replacement
    // this returns the new one.
    SilentAudioBackend& record() { return *static_cast<SilentAudioBackend*>(audio->getBackend()); }
    AudioEngine* audio = AudioEngine::getInstance();
};

TEST_F(AudioTest, EffectsAreRecordedWithTheirVolumes) {
    ASSERT_NE(dynamic_cast<SilentAudioBackend*>(audio->getBackend()), nullptr)
        << "silent until a platform installs a device";
    const unsigned first = audio->playEffect("music/SlotsSound/TapBt.mp3");
    audio->setEffectsVolume(0.5f);
    // After the file come loop, pitch, pan and gain. The effects volume of 0.5 times the gain of
    // 0.5 gives the 0.25 expected below, while the first effect keeps the 1 it was played with.
    const unsigned second = audio->playEffect("music/Sounds/effect.mp3", true, 1.5f, -0.25f, 0.5f);
    EXPECT_NE(first, AudioEngine::INVALID_ID);
    EXPECT_NE(first, second);
    const auto& played = record().getPlayedEffects();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].file, "music/SlotsSound/TapBt.mp3");
    EXPECT_FLOAT_EQ(played[0].volume, 1.f);
    EXPECT_FALSE(played[0].loop);
    EXPECT_EQ(played[1].file, "music/Sounds/effect.mp3");
    EXPECT_FLOAT_EQ(played[1].volume, 0.25f) << "effects volume times gain";
    EXPECT_TRUE(played[1].loop);
    EXPECT_FLOAT_EQ(played[1].pitch, 1.5f);
    EXPECT_FLOAT_EQ(played[1].pan, -0.25f);
    EXPECT_EQ(played[1].id, second);
    audio->stopAllEffects();
    EXPECT_EQ(record().getStopAllCount(), 1);
}

TEST_F(AudioTest, MusicStateFollowsPlayPauseResumeAndStop) {
    audio->playBackgroundMusic("music/BackgroundMusic/Home.mp3");
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(record().isMusicPlaying());
    EXPECT_EQ(record().getMusicFile(), "music/BackgroundMusic/Home.mp3");
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio->isBackgroundMusicPaused());
    EXPECT_TRUE(record().isMusicPaused());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(record().isMusicPlaying());
    audio->playBackgroundMusic("music/BackgroundMusic/Home.mp3");
    // Two starts, one for each play call; the resume in between continues the track and adds none.
    EXPECT_EQ(record().getStartedMusic().size(), 2u) << "asking again restarts the track";
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_FALSE(record().isMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_FALSE(record().isMusicPlaying()) << "a stopped track does not resume";
}

TEST_F(AudioTest, VolumesAreClampedAndReachTheBackend) {
    struct Case {
        float asked, kept;
    };
    // NaN needs its own case because every ordered comparison with it is false, so it can slip
    // through a plain range check. It has to end up as silence.
    for (const Case& c : {Case{0.4f, 0.4f}, Case{1.5f, 1.f}, Case{-2.f, 0.f}, Case{NAN, 0.f}}) {
        audio->setBackgroundMusicVolume(c.asked);
        audio->setEffectsVolume(c.asked);
        EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), c.kept);
        EXPECT_FLOAT_EQ(record().getMusicVolume(), c.kept);
        EXPECT_FLOAT_EQ(record().getEffectsVolume(), c.kept);
    }
}

TEST_F(AudioTest, ReplacingTheBackendStopsTheMusic) {
    audio->setBackgroundMusicVolume(0.3f);
    audio->playBackgroundMusic("a.mp3");
    audio->setBackend(std::make_unique<SilentAudioBackend>());
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // The old backend had a.mp3 started, so an empty list shows that the music was not carried
    // over to the new one.
    EXPECT_TRUE(record().getStartedMusic().empty());
    EXPECT_FLOAT_EQ(record().getMusicVolume(), 0.3f) << "the new backend gets the volumes";
}

}  // namespace
}  // namespace engine
