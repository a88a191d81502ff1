// SPDX-License-Identifier: MIT
#pragma once
// Audio through SDL2_mixer. Effects are loaded once per path and kept; music is read with
// SDL_RWFromFile so the file's content, not its name, decides the format.

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/Audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

struct MixerLibrary;

class MixerAudioBackend : public AudioBackend {
public:
    /// Opens a sound device; without one, SDL's dummy driver; null when neither opens or
    /// SDL2_mixer cannot be loaded (MixerLibrary). Logs one line when it falls back.
    static std::unique_ptr<MixerAudioBackend> open();
    ~MixerAudioBackend() override;

    void playEffect(const std::string& fullPath) override;
    void playMusic(const std::string& fullPath, bool loop) override;
    void stopMusic(bool release) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;
    void releaseAll() override;

private:
    explicit MixerAudioBackend(const MixerLibrary& mix) : m_mix(mix) {}
    void freeMusic();

    const MixerLibrary& m_mix;
    std::unordered_map<std::string, Mix_Chunk*> m_effects;  // null: could not be loaded
    Mix_Music* m_music = nullptr;
    std::string m_musicPath;
};

}  // namespace engine
