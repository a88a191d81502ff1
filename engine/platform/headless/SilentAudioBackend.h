// SPDX-License-Identifier: MIT
#pragma once
// The audio backend of runs without a sound device: every request is accepted and dropped.
// Audio's trace still reports each request.

#include "engine/audio/Audio.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
public:
    void playEffect(const std::string&) override {}
    void playMusic(const std::string&, bool) override {}
    void stopMusic(bool) override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void setMusicVolume(float) override {}
    void setEffectsVolume(float) override {}
    void releaseAll() override {}
};

}  // namespace engine
