// The one place the game plays sounds through: adds the ".mp3" extension to base names,
// remembers the current track so it can be restarted, and applies the settings' sound and
// music switches (each fully on or fully off). Main thread only. The game context owns it;
// what it plays goes to the output installed (nothing plays without one).
#pragma once

#include <string>
#include <string_view>

class PlayerProfile;

class AudioOutput;

class AudioManager {
  public:
    // The current game context's manager.
    static AudioManager* getInstance();

    // Not owned; null silences the manager. It keeps its state (volumes, the current track).
    void setOutput(AudioOutput* output) { out = output; }

    void setSoundsVolume(float volume);
    void setMusicVolume(float volume);
    float getSoundsVolume() const { return soundsVolume; }
    float getMusicVolume() const { return musicVolume; }

    // Plays name + ".mp3"; returns the output's effect id, or all bits set when sounds are off
    // (or there is no output).
    unsigned PlaySoundEffect(std::string name, bool loop);
    // Starts name + ".mp3" looping from its beginning (remembered even while music is off).
    void PlayBackgroundMusic(std::string name);
    void StopBackgroundMusic();
    void PauseBackgroundMusic();
    // Starts the remembered track again from its beginning.
    void ResumeBackgroundMusic();

    // The one place music and sounds follow their settings: a switch of the settings table
    // that applies to audio, turned on or off (other keys change nothing) ...
    void applySetting(std::string_view key, bool on);
    // ... and, at launch, every such switch as the profile holds it.
    void applySettings(const PlayerProfile& profile);

    const std::string& getCurrentMusic() const { return currentMusic; }
    // 0 while a track has been started on the output (playing or paused), -1 otherwise.
    int getMusicHandle() const { return musicHandle; }

  private:
    friend class GameContext;
    AudioManager() = default;

    AudioOutput* out = nullptr;
    float soundsVolume = 1.0f;
    float musicVolume = 1.0f;
    std::string soundsExtension = ".mp3";
    std::string musicExtension = ".mp3";
    std::string currentMusic;
    int musicHandle = -1;
};
