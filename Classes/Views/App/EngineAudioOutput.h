// The audio manager's output on the engine's audio (SDL_mixer, or the silent backend of
// headless runs). The application installs it in its context.
#pragma once

#include "Host/AudioOutput.h"

class EngineAudioOutput final : public AudioOutput {
  public:
    // The one the application installs; it holds no state of its own.
    static EngineAudioOutput& shared();

    void setEffectsVolume(float volume) override;
    unsigned playEffect(const std::string& file, bool loop) override;
    void playMusic(const std::string& file) override;
    void setMusicVolume(float volume) override;
    void stopMusic() override;
    void pauseMusic() override;
};
