#include "Host/AudioManager.h"

#include "Host/GameContext.h"
#include "Logic/Profile/ProfileKeys.h"
#include "Logic/Profile/SettingsTable.h"

#include "engine/audio/AudioEngine.h"

namespace {

// The switches only ever set 0 or 1; the thresholds keep rounding noise from mattering.
// Effects play from 0.01 up, music only above it.
constexpr float MIN_SOUNDS_VOLUME = 0.01f;
constexpr float MIN_MUSIC_VOLUME = 0.01f;

engine::AudioEngine* audio() {
    return engine::AudioEngine::getInstance();
}

}  // namespace

AudioManager* AudioManager::getInstance() {
    return &GameContext::current().audio();
}

void AudioManager::setSoundsVolume(float volume) {
    soundsVolume = volume;
    audio()->setEffectsVolume(volume);
}

void AudioManager::setMusicVolume(float volume) {
    musicVolume = volume;
    if (musicHandle >= 0) audio()->setBackgroundMusicVolume(volume);
}

unsigned AudioManager::PlaySoundEffect(std::string name, bool loop) {
    if (soundsVolume < MIN_SOUNDS_VOLUME) return ~0u;
    audio()->setEffectsVolume(soundsVolume);
    return audio()->playEffect(name + soundsExtension, loop, 1.0f, 0.0f, 1.0f);
}

void AudioManager::PlayBackgroundMusic(std::string name) {
    StopBackgroundMusic();
    currentMusic = name;
    if (musicVolume > MIN_MUSIC_VOLUME) {
        audio()->playBackgroundMusic(name + musicExtension, true);
        audio()->setBackgroundMusicVolume(musicVolume);
        musicHandle = 0;
    }
}

void AudioManager::StopBackgroundMusic() {
    if (musicHandle < 0) return;
    audio()->stopBackgroundMusic(false);
    musicHandle = -1;
}

void AudioManager::PauseBackgroundMusic() {
    if (musicHandle >= 0) audio()->pauseBackgroundMusic();
}

void AudioManager::ResumeBackgroundMusic() {
    // Before any track was asked for there is nothing to restart (not even a file named ".mp3").
    if (currentMusic.empty()) return;
    PlayBackgroundMusic(currentMusic);
}

void AudioManager::applySetting(std::string_view key, bool on) {
    if (key == ProfileKeys::SETTINGS_MUSIC) {
        if (on) {
            setMusicVolume(1.0f);
            ResumeBackgroundMusic();
        } else {
            PauseBackgroundMusic();
            setMusicVolume(0.0f);
        }
    } else if (key == ProfileKeys::SETTINGS_SOUNDS) {
        setSoundsVolume(on ? 1.0f : 0.0f);
    }
}

void AudioManager::applySettings(const PlayerProfile& profile) {
    for (const Settings::Setting& setting : Settings::TABLE)
        if (setting.applies == Settings::Applies::Audio)
            applySetting(setting.key, Settings::isOn(profile, setting));
}
