#include "engine/platform/sdl/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 1024;

bool openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkSize) == 0)
        return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

int mixerVolume(float volume) {
    return int(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open() {
    if (!openDevice()) {
        std::string reason = SDL_GetError();
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!openDevice()) {
            log("audio: no sound device (%s); running silent", reason.c_str());
            return nullptr;
        }
        log("audio: no sound device (%s); playing into SDL's dummy driver", reason.c_str());
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend);
}

MixerAudioBackend::~MixerAudioBackend() {
    releaseAll();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::playEffect(const std::string& fullPath) {
    auto found = m_effects.find(fullPath);
    if (found == m_effects.end()) {
        Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
        if (!chunk)
            log("audio: cannot load the sound \"%s\": %s", fullPath.c_str(), Mix_GetError());
        found = m_effects.emplace(fullPath, chunk).first;
    }
    if (found->second)
        Mix_PlayChannel(-1, found->second, 0);
}

void MixerAudioBackend::playMusic(const std::string& fullPath, bool loop) {
    if (!m_music || fullPath != m_musicPath) {
        freeMusic();
        SDL_RWops* file = SDL_RWFromFile(fullPath.c_str(), "rb");
        m_music = file ? Mix_LoadMUS_RW(file, 1) : nullptr;
        if (!m_music) {
            log("audio: cannot load the music \"%s\": %s", fullPath.c_str(), Mix_GetError());
            return;
        }
        m_musicPath = fullPath;
    }
    Mix_PlayMusic(m_music, loop ? -1 : 1);
}

void MixerAudioBackend::stopMusic(bool release) {
    Mix_HaltMusic();
    if (release)
        freeMusic();
}

void MixerAudioBackend::pauseMusic() {
    Mix_PauseMusic();
}

void MixerAudioBackend::resumeMusic() {
    Mix_ResumeMusic();
}

void MixerAudioBackend::setMusicVolume(float volume) {
    Mix_VolumeMusic(mixerVolume(volume));
}

void MixerAudioBackend::setEffectsVolume(float volume) {
    Mix_Volume(-1, mixerVolume(volume));
}

void MixerAudioBackend::freeMusic() {
    if (m_music) {
        Mix_HaltMusic();
        Mix_FreeMusic(m_music);
    }
    m_music = nullptr;
    m_musicPath.clear();
}

void MixerAudioBackend::releaseAll() {
    Mix_HaltChannel(-1);
    freeMusic();
    for (auto& [path, chunk] : m_effects) {
        if (chunk)
            Mix_FreeChunk(chunk);
    }
    m_effects.clear();
}

}  // namespace engine
