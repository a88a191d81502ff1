// SPDX-License-Identifier: MIT
#pragma once
// Sound effects and background music. Paths are asset paths. Effects are loaded once and
// kept. With no audio device the engine runs silent (one log line at start). With trace on,
// every request is written to standard error as one line:
//   "sound PATH", "music PATH", "music-volume V", "effects-volume V", "music-stop"
// (V printed with %g), so tests can see what played.

#include <memory>
#include <string>

namespace engine {

/// The platform side of audio (SDL2_mixer, or silence).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void playEffect(const std::string& fullPath) = 0;
    virtual void playMusic(const std::string& fullPath, bool loop) = 0;
    /// Stops the music; with `release`, frees it too.
    virtual void stopMusic(bool release) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual void releaseAll() = 0;
};

class Audio {
public:
    static Audio& instance();
    /// Installs the backend (null: silent). Owned. A backend installed late (the window
    /// opens its sound device after the first frame) takes over the volumes and the music
    /// that is playing, paused or not; effects asked for before are not played.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    void setTrace(bool trace) { m_trace = trace; }

    void playEffect(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop = true);
    void stopBackgroundMusic(bool release = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    /// 0.0 ... 1.0 (clamped).
    void setBackgroundMusicVolume(float volume);
    void setEffectsVolume(float volume);
    float getBackgroundMusicVolume() const { return m_musicVolume; }
    float getEffectsVolume() const { return m_effectsVolume; }
    /// The music path last started and not stopped, or empty.
    const std::string& currentMusic() const { return m_music; }
    void shutdown();

private:
    std::unique_ptr<AudioBackend> m_backend;
    bool m_trace = false;
    float m_musicVolume = 1.f;
    float m_effectsVolume = 1.f;
    std::string m_music;
    bool m_musicLoops = true;
    bool m_musicPaused = false;
};

}  // namespace engine
