// The SDL2_mixer backend: opens the default audio device, streams music, keeps decoded
// effects by path and plays them on free channels.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

typedef struct _Mix_Music Mix_Music;
struct Mix_Chunk;
struct SDL_RWops;

namespace engine {

class MixerAudioBackend final : public AudioBackend {
  public:
    // Null (and a log line) when there is no usable audio device.
    static std::unique_ptr<MixerAudioBackend> create();
    ~MixerAudioBackend() override;

    // The two loaders, on an open stream (null when it is not a sound the mixer reads). Music
    // keeps the stream and closes it when freed, since it is streamed while it plays; a
    // sound is decoded whole and its stream closed at once. Both need the device open.
    static Mix_Music* loadMusic(SDL_RWops* stream);
    static Mix_Chunk* loadSound(SDL_RWops* stream);

    bool playMusic(const std::string& name, const std::string& path, bool loop,
                   float volume) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    bool playEffect(unsigned id, const std::string& name, const std::string& path, bool loop,
                    float pitch, float pan, float volume) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

  private:
    MixerAudioBackend() = default;
    Mix_Chunk* chunkFor(const std::string& path);

    Mix_Music* music = nullptr;
    std::string musicPath;
    std::map<std::string, Mix_Chunk*> chunks;
    std::map<unsigned, int> channels;  // effect id -> mixer channel
};

}  // namespace engine
