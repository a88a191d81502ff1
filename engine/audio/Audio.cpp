// SPDX-License-Identifier: MIT
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cstdio>

#include "engine/io/FileUtils.h"

namespace engine {

namespace {

// Keeps the requested music, its loop and pause state and both volumes, and passes requests to a
// backend when there is one. The state is updated even while no backend is set, so setBackend()
// can replay it to one installed later. Asset paths are resolved just before they are handed on,
// and a path that cannot be resolved plays nothing.
float clampVolume(float volume) {
    if (!(volume >= 0.f))
        return 0.f;  // also catches NaN
    return std::min(volume, 1.f);
}

void traceLine(const char* what, const std::string& argument) {
    std::fputs(what, stderr);
    if (!argument.empty()) {
        std::fputc(' ', stderr);
        std::fputs(argument.c_str(), stderr);
    }
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

void traceVolume(const char* what, float volume) {
    std::fprintf(stderr, "%s %g\n", what, double(volume));
    std::fflush(stderr);
}

}  // namespace

Audio& Audio::instance() {
    static Audio audio;
    return audio;
}

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    // The old backend lets go of its sounds before it is destroyed by the assignment below.
    if (m_backend)
        m_backend->releaseAll();
    m_backend = std::move(backend);
    if (!m_backend)
        return;
    m_backend->setMusicVolume(m_musicVolume);
    m_backend->setEffectsVolume(m_effectsVolume);
    if (m_music.empty())
        return;
    // m_music holds the asset path, so it is resolved again for the new backend.
    std::string full = FileUtils::instance().fullPathFor(m_music);
    if (full.empty())
        return;
    m_backend->playMusic(full, m_musicLoops);
    // The music has to be started before it can be paused in the new backend.
    if (m_musicPaused)
        m_backend->pauseMusic();
}

void Audio::playEffect(const std::string& path) {
    // Traced before the backend check, so a silent run logs the same requests.
    if (m_trace)
        traceLine("sound", path);
    if (!m_backend)
        return;
    std::string full = FileUtils::instance().fullPathFor(path);
    if (!full.empty())
        m_backend->playEffect(full);
}

void Audio::playBackgroundMusic(const std::string& path, bool loop) {
    if (m_trace)
        traceLine("music", path);
    m_music = path;
    m_musicLoops = loop;
    m_musicPaused = false;
    if (!m_backend)
        return;
    std::string full = FileUtils::instance().fullPathFor(path);
    if (!full.empty())
        m_backend->playMusic(full, loop);
}

void Audio::stopBackgroundMusic(bool release) {
    if (m_trace)
        traceLine("music-stop", "");
    // Forgetting the path keeps a later backend from starting music that was stopped.
    m_music.clear();
    if (m_backend)
        m_backend->stopMusic(release);
}

void Audio::pauseBackgroundMusic() {
    m_musicPaused = true;
    if (m_backend)
        m_backend->pauseMusic();
}

void Audio::resumeBackgroundMusic() {
    m_musicPaused = false;
    if (m_backend)
        m_backend->resumeMusic();
}

void Audio::setBackgroundMusicVolume(float volume) {
    // The limited value is stored, traced and sent: 3 becomes 1 and -0.5 becomes 0.
    m_musicVolume = clampVolume(volume);
    if (m_trace)
        traceVolume("music-volume", m_musicVolume);
    if (m_backend)
        m_backend->setMusicVolume(m_musicVolume);
}

void Audio::setEffectsVolume(float volume) {
    m_effectsVolume = clampVolume(volume);
    if (m_trace)
        traceVolume("effects-volume", m_effectsVolume);
    if (m_backend)
        m_backend->setEffectsVolume(m_effectsVolume);
}

// Volumes and the loop flag survive, so a backend installed afterwards gets the same volumes but
// no music.
void Audio::shutdown() {
    if (m_backend)
        m_backend->releaseAll();
    m_backend.reset();
    m_music.clear();
    m_musicPaused = false;
}

}  // namespace engine
