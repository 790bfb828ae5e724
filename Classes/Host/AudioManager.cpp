/*
 * Keeps the volumes, the current track's name and a started flag, musicHandle, and forwards calls
 * to the output when there is one. The state is updated even without an output, so a later call
 * can pick it up.
 */
#include "Host/AudioManager.h"

#include "Host/AudioOutput.h"
#include "Logic/Profile/ProfileKeys.h"
#include "Logic/Profile/SettingsTable.h"

namespace {

// The switches only ever set 0 or 1; the thresholds keep rounding noise from mattering.
// Effects play from 0.01 up, music only above it.
constexpr float MIN_SOUNDS_VOLUME = 0.01f;
constexpr float MIN_MUSIC_VOLUME = 0.01f;

}  // namespace

void AudioManager::setSoundsVolume(float volume) {
    soundsVolume = volume;
    if (out) out->setEffectsVolume(volume);
}

void AudioManager::setMusicVolume(float volume) {
    musicVolume = volume;
    // With no track started the volume is only remembered; PlayBackgroundMusic() sends it.
    if (out && musicHandle >= 0) out->setMusicVolume(volume);
}

unsigned AudioManager::PlaySoundEffect(std::string name, bool loop) {
    if (soundsVolume < MIN_SOUNDS_VOLUME || !out) return ~0u;
    out->setEffectsVolume(soundsVolume);
    return out->playEffect(name + soundsExtension, loop);
}

void AudioManager::PlayBackgroundMusic(std::string name) {
    StopBackgroundMusic();
    // Remembered before the volume test, so a track requested while music is off can start when it
    // is switched on.
    currentMusic = name;
    if (musicVolume > MIN_MUSIC_VOLUME && out) {
        out->playMusic(name + musicExtension);
        out->setMusicVolume(musicVolume);
        musicHandle = 0;
    }
}

void AudioManager::StopBackgroundMusic() {
    if (musicHandle < 0) return;
    if (out) out->stopMusic();
    // currentMusic is kept, so ResumeBackgroundMusic() still works after a stop.
    musicHandle = -1;
}

void AudioManager::PauseBackgroundMusic() {
    if (out && musicHandle >= 0) out->pauseMusic();
}

void AudioManager::ResumeBackgroundMusic() {
    // Before any track was asked for there is nothing to restart (not even a file named ".mp3").
    if (currentMusic.empty()) return;
    PlayBackgroundMusic(currentMusic);
}

void AudioManager::applySetting(std::string_view key, bool on) {
    if (key == ProfileKeys::SETTINGS_MUSIC) {
        if (on) {
            // The volume must come first: PlayBackgroundMusic() tests it, and at 0 would start
            // nothing.
            setMusicVolume(1.0f);
            ResumeBackgroundMusic();
        } else {
            // Only pauses, so musicHandle stays 0; switching on again stops this track and
            // restarts it from the beginning.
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
