// SPDX-License-Identifier: MIT
#include "engine/platform/sdl/MixerAudioBackend.h"

#include <SDL.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/sdl/MixerLibrary.h"

namespace engine {

namespace {

// Plays sound effects and one piece of music at a time through the function table that
// mixerLibrary() supplies. open() gives a backend only once that table and a sound device are both
// ready, so the other methods call through m_mix unchecked. Effects stay cached by path until
// releaseAll(), while music is replaced when another path is asked for.
constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 1024;

bool openDevice(const MixerLibrary& mix) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (mix.openAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkSize) == 0)
        return true;
    // Balances the successful init above, since no backend will exist whose destructor could do
    // it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

// Scales 0...1 to the mixer's 0...128 and rounds to the nearest step: 0.3 gives 38.4, so 38.
int mixerVolume(float volume) {
    return int(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open() {
    const MixerLibrary* library = mixerLibrary();
    if (!library)
        return nullptr;  // logged
    const MixerLibrary& mix = *library;
    if (!openDevice(mix)) {
        // Not SDL's dummy device either: it would decode the music in real time for no one.
        log("audio: no sound device (%s); running silent", SDL_GetError());
        return nullptr;
    }
    mix.init(MIX_INIT_MP3 | MIX_INIT_OGG);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(mix));
}

MixerAudioBackend::~MixerAudioBackend() {
    // Sounds are freed while the device is still open; the rest then undoes open(), ending with
    // the audio subsystem.
    releaseAll();
    m_mix.closeAudio();
    m_mix.quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::playEffect(const std::string& fullPath) {
    auto found = m_effects.find(fullPath);
    if (found == m_effects.end()) {
        Mix_Chunk* chunk = m_mix.loadWav(fullPath.c_str());
        if (!chunk)
            log("audio: cannot load the sound \"%s\": %s", fullPath.c_str(), SDL_GetError());
        // A failed load is stored as null too, so the same path is neither read nor logged again
        // until releaseAll() empties the map.
        found = m_effects.emplace(fullPath, chunk).first;
    }
    if (found->second)
        m_mix.playChannel(-1, found->second, 0);
}

void MixerAudioBackend::playMusic(const std::string& fullPath, bool loop) {
    if (!m_music || fullPath != m_musicPath) {
        freeMusic();
        SDL_RWops* file = SDL_RWFromFile(fullPath.c_str(), "rb");
        // The 1 hands the file to the mixer, which closes it, so it is not closed here.
        m_music = file ? m_mix.loadMusic(file, 1) : nullptr;
        if (!m_music) {
            log("audio: cannot load the music \"%s\": %s", fullPath.c_str(), SDL_GetError());
            return;
        }
        m_musicPath = fullPath;
    }
    // Music counts plays, so 1 is once and -1 is forever; playChannel above counts repeats, so its
    // 0 is once.
    m_mix.playMusic(m_music, loop ? -1 : 1);
}

void MixerAudioBackend::stopMusic(bool release) {
    m_mix.haltMusic();
    // Music that is kept lets playMusic() restart the same path without opening the file again.
    if (release)
        freeMusic();
}

void MixerAudioBackend::pauseMusic() {
    m_mix.pauseMusic();
}

void MixerAudioBackend::resumeMusic() {
    m_mix.resumeMusic();
}

void MixerAudioBackend::setMusicVolume(float volume) {
    m_mix.volumeMusic(mixerVolume(volume));
}

void MixerAudioBackend::setEffectsVolume(float volume) {
    m_mix.volume(-1, mixerVolume(volume));
}

void MixerAudioBackend::freeMusic() {
    if (m_music) {
        m_mix.haltMusic();
        m_mix.freeMusic(m_music);
    }
    m_music = nullptr;
    m_musicPath.clear();
}

void MixerAudioBackend::releaseAll() {
    // Channels stop first, so none is still playing a chunk when it is freed.
    m_mix.haltChannel(-1);
    freeMusic();
    for (auto& [path, chunk] : m_effects) {
        if (chunk)
            m_mix.freeChunk(chunk);
    }
    m_effects.clear();
}

}  // namespace engine
