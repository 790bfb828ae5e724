// The backend for tests, CI and --headless: plays nothing and records what would have
// played, in order, with the volumes in force at the time.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend final : public AudioBackend {
  public:
    struct PlayedEffect {
        unsigned id;
        std::string file;  // the name the game asked for
        bool loop;
        float pitch;
        float pan;
        float volume;  // effects volume times gain
    };

    bool playMusic(const std::string& name, const std::string& path, bool loop,
                   float volume) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    bool playEffect(unsigned id, const std::string& name, const std::string& path, bool loop,
                    float pitch, float pan, float volume) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

    const std::vector<PlayedEffect>& getPlayedEffects() const { return effects; }
    // Every track started, in order (a restart of the same track counts again).
    const std::vector<std::string>& getStartedMusic() const { return musicStarts; }
    const std::string& getMusicFile() const { return musicFile; }
    bool isMusicPlaying() const { return musicPlaying && !musicPaused; }
    bool isMusicPaused() const { return musicPlaying && musicPaused; }
    float getMusicVolume() const { return musicVolume; }
    float getEffectsVolume() const { return effectsVolume; }
    int getStopAllCount() const { return stopAllCount; }
    void clearRecord();

  private:
    std::vector<PlayedEffect> effects;
    std::vector<std::string> musicStarts;
    std::string musicFile;
    bool musicPlaying = false;
    bool musicPaused = false;
    float musicVolume = 1.f;
    float effectsVolume = 1.f;
    int stopAllCount = 0;
};

}  // namespace engine
