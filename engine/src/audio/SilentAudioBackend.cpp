#include "engine/audio/SilentAudioBackend.h"

namespace engine {

bool SilentAudioBackend::playMusic(const std::string& name, const std::string&, bool,
                                   float volume) {
    musicFile = name;
    musicPlaying = true;
    musicPaused = false;
    musicVolume = volume;
    musicStarts.push_back(name);
    return true;
}

void SilentAudioBackend::stopMusic(bool) {
    musicPlaying = false;
    musicPaused = false;
}

void SilentAudioBackend::pauseMusic() {
    musicPaused = musicPlaying;
}

void SilentAudioBackend::resumeMusic() {
    musicPaused = false;
}

void SilentAudioBackend::setMusicVolume(float volume) {
    musicVolume = volume;
}

bool SilentAudioBackend::playEffect(unsigned id, const std::string& name, const std::string&,
                                    bool loop, float pitch, float pan, float volume) {
    effects.push_back({id, name, loop, pitch, pan, volume});
    return true;
}

void SilentAudioBackend::stopEffect(unsigned) {}

void SilentAudioBackend::stopAllEffects() {
    ++stopAllCount;
}

void SilentAudioBackend::setEffectsVolume(float volume) {
    effectsVolume = volume;
}

void SilentAudioBackend::clearRecord() {
    effects.clear();
    musicStarts.clear();
    stopAllCount = 0;
}

}  // namespace engine
