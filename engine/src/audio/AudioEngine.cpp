#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/services/ResourceStream.h"

namespace engine {

namespace {
float clampVolume(float v) {
    return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f);
}
}  // namespace

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine engine;
    return &engine;
}

AudioEngine::AudioEngine() : backend(std::make_unique<SilentAudioBackend>()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> replacement) {
    if (backend) {
        backend->stopAllEffects();
        backend->stopMusic(true);
    }
    musicPlaying = false;
    musicPaused = false;
    backend = replacement ? std::move(replacement) : std::make_unique<SilentAudioBackend>();
    backend->setMusicVolume(musicVolume);
    backend->setEffectsVolume(effectsVolume);
}

void AudioEngine::reset() {
    musicVolume = 1.f;
    effectsVolume = 1.f;
    musicFile.clear();
    nextEffectId = 1;
    setBackend(nullptr);
}

std::string AudioEngine::resolve(const std::string& file) const {
    std::string path = findResource(file);
    if (path.empty()) log("AudioEngine: sound %s not found", file.c_str());
    return path;
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    if (musicPlaying) backend->stopMusic(false);
    musicFile = file;
    musicPaused = false;
    musicPlaying = backend->playMusic(file, resolve(file), loop, musicVolume);
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    backend->stopMusic(releaseData);
    musicPlaying = false;
    musicPaused = false;
}

void AudioEngine::pauseBackgroundMusic() {
    if (!musicPlaying || musicPaused) return;
    backend->pauseMusic();
    musicPaused = true;
}

void AudioEngine::resumeBackgroundMusic() {
    if (!musicPlaying || !musicPaused) return;
    backend->resumeMusic();
    musicPaused = false;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume = clampVolume(volume);
    backend->setMusicVolume(musicVolume);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                 float gain) {
    const unsigned id = nextEffectId;
    nextEffectId = nextEffectId + 1 == INVALID_ID ? 1 : nextEffectId + 1;
    const float p = std::isfinite(pitch) && pitch > 0.f ? pitch : 1.f;
    const float side = std::isnan(pan) ? 0.f : std::clamp(pan, -1.f, 1.f);
    const float volume = effectsVolume * clampVolume(gain);
    return backend->playEffect(id, file, resolve(file), loop, p, side, volume) ? id : INVALID_ID;
}

void AudioEngine::stopEffect(unsigned id) {
    backend->stopEffect(id);
}

void AudioEngine::stopAllEffects() {
    backend->stopAllEffects();
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume = clampVolume(volume);
    backend->setEffectsVolume(effectsVolume);
}

}  // namespace engine
