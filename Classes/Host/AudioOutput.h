// Where the audio manager's sounds and music go: the application installs the engine's
// audio; without an output nothing plays. File names arrive complete (".mp3" added).
#pragma once

#include <string>

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;

    virtual void setEffectsVolume(float volume) = 0;
    // Plays at neutral pitch, pan and gain; returns the effect's id.
    virtual unsigned playEffect(const std::string& file, bool loop) = 0;
    // Starts the track looping from its beginning.
    virtual void playMusic(const std::string& file) = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
};
