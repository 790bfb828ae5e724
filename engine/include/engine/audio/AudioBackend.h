// What a sound backend must do. AudioEngine keeps the state (volumes, the current track,
// effect ids) and hands the backend resolved file paths.
#pragma once

#include <string>

namespace engine {

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // `name` is what the game asked for, `path` the file it resolved to ("" if none).
    virtual bool playMusic(const std::string& name, const std::string& path, bool loop,
                           float volume) = 0;
    virtual void stopMusic(bool releaseData) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;

    // `volume` is the effects volume times the effect's gain.
    virtual bool playEffect(unsigned id, const std::string& name, const std::string& path,
                            bool loop, float pitch, float pan, float volume) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

}  // namespace engine
