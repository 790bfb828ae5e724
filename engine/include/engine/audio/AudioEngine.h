// The simple audio engine: one background-music channel and fire-and-forget effects, with
// a volume for each. File names resolve through FileUtils. The backend is silent until the
// platform installs a real one, so tests and headless runs play nothing but can read back
// what would have played (SilentAudioBackend).
//
//   AudioEngine::getInstance()->playBackgroundMusic("music/BackgroundMusic/Home.mp3");
//   unsigned id = AudioEngine::getInstance()->playEffect("music/SlotsSound/TapBt.mp3");
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioEngine {
  public:
    // What playEffect returns when the backend could not start the effect.
    static constexpr unsigned INVALID_ID = ~0u;

    static AudioEngine* getInstance();

    // Replaces the backend; null puts a fresh silent one in. Music and effects stop.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* getBackend() const { return backend.get(); }

    void playBackgroundMusic(const std::string& file, bool loop = true);
    // The engine keeps a stopped track's data unless asked to release it.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const { return musicPlaying && !musicPaused; }
    bool isBackgroundMusicPaused() const { return musicPlaying && musicPaused; }
    const std::string& getBackgroundMusicFile() const { return musicFile; }
    // Clamped to 0..1.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume; }

    // `pitch` 1 is natural, `pan` -1 left .. 1 right, `gain` 0..1 on top of the effects volume.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.f,
                        float pan = 0.f, float gain = 1.f);
    void stopEffect(unsigned id);
    void stopAllEffects();
    // Clamped to 0..1.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume; }

    // Back to a silent backend and default volumes (tests).
    void reset();

  private:
    AudioEngine();
    std::string resolve(const std::string& file) const;

    std::unique_ptr<AudioBackend> backend;
    std::string musicFile;
    bool musicPlaying = false;
    bool musicPaused = false;
    float musicVolume = 1.f;
    float effectsVolume = 1.f;
    unsigned nextEffectId = 1;
};

}  // namespace engine
