// SPDX-License-Identifier: MIT
// One frame of the main menu's idle animations (pulsing buttons, the turning glow) in a
// 972 x 1728 window's software path: drawn by changed areas onto the kept frame, against
// the same frame drawn whole, and by changed areas with the window's sleep between frames.
// Each iteration runs one real frame of the game (timers, actions, recording, comparing,
// drawing).

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "Launch/AppDelegate.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/render/ChangeTrackingRenderer.h"
#include "engine/store/Settings.h"

namespace {

constexpr int kWidth = 972;
constexpr int kHeight = 1728;

class MenuInWindow {
public:
    explicit MenuInWindow(bool whole) {
        std::string folder =
            (std::filesystem::temp_directory_path() / "tabbix-bench-XXXXXX").string();
        if (mkdtemp(folder.data()))
            m_folder = folder;
        engine::Settings::instance().open(m_folder);
        engine::FileUtils::instance().setAssetRoot(TABBIX_ASSETS_FOR_BENCH);
        engine::Director& director = engine::Director::instance();
        director.reset();
        director.setFrameSize(engine::Size(float(kWidth), float(kHeight)));
        m_surface =
            SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        m_sdl = SDL_CreateSoftwareRenderer(m_surface);
        m_target = std::make_unique<engine::SdlRenderer>(m_sdl, m_surface);
        m_target->setSpanImagesAlways(true);  // as the window's software path
        m_tracker = std::make_unique<engine::ChangeTrackingRenderer>(m_target.get());
        m_tracker->setAlwaysWhole(whole);
        director.setRenderer(m_tracker.get());
        m_app.applicationDidFinishLaunching();
        // Past the launch: every image is loaded and the animations are in their loop.
        for (int i = 0; i < 120; ++i)
            director.mainLoop(1.0 / 60.0);
    }
    ~MenuInWindow() {
        engine::Director& director = engine::Director::instance();
        director.setRenderer(nullptr);
        director.reset();
        m_tracker.reset();
        m_target.reset();
        SDL_DestroyRenderer(m_sdl);
        SDL_FreeSurface(m_surface);
        engine::Settings::instance().close();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    engine::ChangeTrackingRenderer& tracker() { return *m_tracker; }

private:
    std::string m_folder;
    AppDelegate m_app;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_sdl = nullptr;
    std::unique_ptr<engine::SdlRenderer> m_target;
    std::unique_ptr<engine::ChangeTrackingRenderer> m_tracker;
};

/// `pause`: the frame's remaining time slept between frames, out of the timing, as the
/// window's loop sleeps: each frame then starts with the caches others have used since.
void runMenuFrames(benchmark::State& state, bool whole, bool pause = false) {
    MenuInWindow menu(whole);
    long pixels = 0;
    for (auto _ : state) {
        engine::Director::instance().mainLoop(1.0 / 60.0);
        pixels += menu.tracker().lastFramePixels();
        if (pause) {
            state.PauseTiming();
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
            state.ResumeTiming();
        }
    }
    state.counters["pixels_per_frame"] =
        benchmark::Counter(double(pixels) / double(state.iterations()));
}

void BM_MenuIdleFrameChangedAreas(benchmark::State& state) {
    runMenuFrames(state, false);
}
BENCHMARK(BM_MenuIdleFrameChangedAreas)->Unit(benchmark::kMicrosecond);

// Fixed numbers of frames, for counting instructions under valgrind's callgrind, which
// repeats to the instruction whatever else the machine does: one run of each of a pair, and
// the difference of their totals is what 60 frames cost, soon after the launch (60 and 120)
// or once the animations' recurring sizes have their span images (600 and 660).
BENCHMARK(BM_MenuIdleFrameChangedAreas)->Name("BM_MenuIdleFrames/60")->Iterations(60);
BENCHMARK(BM_MenuIdleFrameChangedAreas)->Name("BM_MenuIdleFrames/120")->Iterations(120);
BENCHMARK(BM_MenuIdleFrameChangedAreas)->Name("BM_MenuIdleFrames/600")->Iterations(600);
BENCHMARK(BM_MenuIdleFrameChangedAreas)->Name("BM_MenuIdleFrames/660")->Iterations(660);

void BM_MenuIdleFrameChangedAreasPaced(benchmark::State& state) {
    runMenuFrames(state, false, true);
}
BENCHMARK(BM_MenuIdleFrameChangedAreasPaced)->Unit(benchmark::kMicrosecond);

void BM_MenuIdleFrameWhole(benchmark::State& state) {
    runMenuFrames(state, true);
}
BENCHMARK(BM_MenuIdleFrameWhole)->Unit(benchmark::kMicrosecond);

}  // namespace
