// SPDX-License-Identifier: MIT
#include "engine/platform/sdl/MixerLibrary.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace engine {

namespace {

#if !defined(__EMSCRIPTEN__)
// The soname of the SDL2_mixer 2.x that the program was built against.
constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";

// Looks up one function by name and stores it in `out`. Function is deduced from the MixerLibrary
// field passed in, so the cast takes exactly the type that field was declared with. A missing name
// leaves the field null and returns false.
template <class Function>
bool take(void* library, const char* name, Function& out) {
    out = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
    return out != nullptr;
}

// Fills `mix` from the shared library and returns true only when every function was found. The
// chain of && stops at the first missing name, so SDL_GetError() below still describes that one;
// the fields after it stay unset, and the table must not be used.
bool load(MixerLibrary& mix) {
    void* library = SDL_LoadObject(kLibraryName);
    if (!library) {
        log("audio: cannot load %s (%s); playing nothing", kLibraryName, SDL_GetError());
        return false;
    }
    // Kept loaded for the life of the process: decoders may still run on SDL's audio thread.
    const bool all = take(library, "Mix_Init", mix.init) && take(library, "Mix_Quit", mix.quit) &&
                     take(library, "Mix_OpenAudio", mix.openAudio) &&
                     take(library, "Mix_CloseAudio", mix.closeAudio) &&
                     take(library, "Mix_LoadWAV", mix.loadWav) &&
                     take(library, "Mix_FreeChunk", mix.freeChunk) &&
                     take(library, "Mix_PlayChannel", mix.playChannel) &&
                     take(library, "Mix_HaltChannel", mix.haltChannel) &&
                     take(library, "Mix_Volume", mix.volume) &&
                     take(library, "Mix_LoadMUS_RW", mix.loadMusic) &&
                     take(library, "Mix_FreeMusic", mix.freeMusic) &&
                     take(library, "Mix_PlayMusic", mix.playMusic) &&
                     take(library, "Mix_HaltMusic", mix.haltMusic) &&
                     take(library, "Mix_PauseMusic", mix.pauseMusic) &&
                     take(library, "Mix_ResumeMusic", mix.resumeMusic) &&
                     take(library, "Mix_VolumeMusic", mix.volumeMusic);
    if (!all)
        log("audio: %s lacks a function (%s); playing nothing", kLibraryName, SDL_GetError());
    return all;
}
#endif

}  // namespace

const MixerLibrary* mixerLibrary() {
#if defined(__EMSCRIPTEN__)
    // The initialisers are matched to the fields by position, so they must keep the order in which
    // MixerLibrary declares them.
    static const MixerLibrary linked{
        &Mix_Init,      &Mix_Quit,       &Mix_OpenAudio,   &Mix_CloseAudio,
        &Mix_LoadWAV,   &Mix_FreeChunk,  &Mix_PlayChannel, &Mix_HaltChannel,
        &Mix_Volume,    &Mix_LoadMUS_RW, &Mix_FreeMusic,   &Mix_PlayMusic,
        &Mix_HaltMusic, &Mix_PauseMusic, &Mix_ResumeMusic, &Mix_VolumeMusic};
    return &linked;
#else
    static MixerLibrary mix;
    // A static's initialiser runs once, so load() is tried on the first call only. A failure is
    // remembered as well: later calls return null without another attempt or log line.
    static const bool loaded = load(mix);
    return loaded ? &mix : nullptr;
#endif
}

}  // namespace engine
