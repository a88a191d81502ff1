// SPDX-License-Identifier: MIT
#pragma once
// SDL2_mixer's functions that the audio backend calls. On the desktop the library is
// loaded when the sound device is first opened (after the first frame), not with the
// program: it brings a dozen decoder libraries whose loading delayed the first frame. The
// browser build links it.

#include <SDL_mixer.h>

namespace engine {

struct MixerLibrary {
    decltype(&Mix_Init) init;
    decltype(&Mix_Quit) quit;
    decltype(&Mix_OpenAudio) openAudio;
    decltype(&Mix_CloseAudio) closeAudio;
    decltype(&Mix_LoadWAV) loadWav;
    decltype(&Mix_FreeChunk) freeChunk;
    decltype(&Mix_PlayChannel) playChannel;
    decltype(&Mix_HaltChannel) haltChannel;
    decltype(&Mix_Volume) volume;
    decltype(&Mix_LoadMUS_RW) loadMusic;
    decltype(&Mix_FreeMusic) freeMusic;
    decltype(&Mix_PlayMusic) playMusic;
    decltype(&Mix_HaltMusic) haltMusic;
    decltype(&Mix_PauseMusic) pauseMusic;
    decltype(&Mix_ResumeMusic) resumeMusic;
    decltype(&Mix_VolumeMusic) volumeMusic;
};

/// The library's functions, loaded on the first call; null (with one log line naming the
/// library and SDL's reason) when it or one of them cannot be loaded.
const MixerLibrary* mixerLibrary();

}  // namespace engine
