#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
int mixVolume(float v) {
    return int(std::lround(v * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::create() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("Audio: no audio subsystem: %s", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("Audio: no audio device: %s", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(32);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music) Mix_FreeMusic(music);
    for (auto& [path, chunk] : chunks) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Music* MixerAudioBackend::loadMusic(SDL_RWops* stream) {
    return stream ? Mix_LoadMUS_RW(stream, 1) : nullptr;
}

Mix_Chunk* MixerAudioBackend::loadSound(SDL_RWops* stream) {
    return stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
}

bool MixerAudioBackend::playMusic(const std::string&, const std::string& path, bool loop,
                                  float volume) {
    if (path.empty()) return false;
    Mix_HaltMusic();
    if (!music || path != musicPath) {
        if (music) Mix_FreeMusic(music);
        music = loadMusic(SDL_RWFromFile(path.c_str(), "rb"));
        musicPath = music ? path : "";
        if (!music) {
            log("Audio: cannot load music %s: %s", path.c_str(), Mix_GetError());
            return false;
        }
    }
    Mix_VolumeMusic(mixVolume(volume));
    return Mix_PlayMusic(music, loop ? -1 : 1) == 0;
}

void MixerAudioBackend::stopMusic(bool releaseData) {
    Mix_HaltMusic();
    if (releaseData && music) {
        Mix_FreeMusic(music);
        music = nullptr;
        musicPath.clear();
    }
}

void MixerAudioBackend::pauseMusic() {
    Mix_PauseMusic();
}

void MixerAudioBackend::resumeMusic() {
    Mix_ResumeMusic();
}

void MixerAudioBackend::setMusicVolume(float volume) {
    Mix_VolumeMusic(mixVolume(volume));
}

Mix_Chunk* MixerAudioBackend::chunkFor(const std::string& path) {
    if (auto it = chunks.find(path); it != chunks.end()) return it->second;
    Mix_Chunk* chunk = loadSound(SDL_RWFromFile(path.c_str(), "rb"));
    if (!chunk) {
        log("Audio: cannot load sound %s: %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    chunks[path] = chunk;
    return chunk;
}

bool MixerAudioBackend::playEffect(unsigned id, const std::string&, const std::string& path,
                                   bool loop, float, float pan, float volume) {
    if (path.empty()) return false;
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk) return false;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return false;
    Mix_Volume(channel, mixVolume(volume));
    // Pitch is not offered by SDL_mixer; pan maps to the two speakers' levels.
    const auto right = Uint8(std::lround(127.5f * (1.f + pan)));
    Mix_SetPanning(channel, Uint8(255 - right), right);
    for (auto it = channels.begin(); it != channels.end();) {
        it = it->second == channel ? channels.erase(it) : std::next(it);
    }
    channels[id] = channel;
    return true;
}

void MixerAudioBackend::stopEffect(unsigned id) {
    auto it = channels.find(id);
    if (it == channels.end()) return;
    Mix_HaltChannel(it->second);
    channels.erase(it);
}

void MixerAudioBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
    channels.clear();
}

void MixerAudioBackend::setEffectsVolume(float) {
    // Each effect got its volume when it started; new effects use the new one.
}

}  // namespace engine
