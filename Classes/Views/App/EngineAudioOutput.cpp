/*
 * Passes each audio request on to the engine's audio engine, which is fetched anew for every call,
 * so no pointer to it is kept here.
 */
#include "Views/App/EngineAudioOutput.h"

#include "engine/audio/AudioEngine.h"

namespace {

engine::AudioEngine* audio() {
    return engine::AudioEngine::getInstance();
}

}  // namespace

// Created on the first call and alive until the program exits, so its address can be handed out
// and kept.
EngineAudioOutput& EngineAudioOutput::shared() {
    static EngineAudioOutput output;
    return output;
}

void EngineAudioOutput::setEffectsVolume(float volume) {
    audio()->setEffectsVolume(volume);
}

unsigned EngineAudioOutput::playEffect(const std::string& file, bool loop) {
    return audio()->playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

void EngineAudioOutput::playMusic(const std::string& file) {
    audio()->playBackgroundMusic(file, true);
}

void EngineAudioOutput::setMusicVolume(float volume) {
    audio()->setBackgroundMusicVolume(volume);
}

void EngineAudioOutput::stopMusic() {
    audio()->stopBackgroundMusic(false);
}

void EngineAudioOutput::pauseMusic() {
    audio()->pauseBackgroundMusic();
}
