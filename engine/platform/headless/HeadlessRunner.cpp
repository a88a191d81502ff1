// SPDX-License-Identifier: MIT
// runHeadless: no window and no sound device. Frames advance a virtual clock by exactly
// 1/60 s; nothing is drawn except when the driver asks for a screenshot, which draws the
// current scene into a software surface of the design size, one pixel a point.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/FrameStats.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/NodeLookup.h"
#include "engine/platform/PointerInput.h"
#include "engine/platform/Runner.h"
#include "engine/platform/Share.h"
#include "engine/platform/headless/SilentAudioBackend.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/render/ChangeTrackingRenderer.h"
#include "engine/render/MeasuringTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kFramesPerStatsLine = 60;

/// `--stats` headless: each frame is compared with the one before as the window would, so
/// the line tells what a window of the design size would draw; nothing is drawn.
class HeadlessStats {
public:
    explicit HeadlessStats(bool on) : m_on(on), m_tracker(&m_target) {}
    /// The renderer frames go to: the measuring tracker, or one that draws nothing.
    Renderer& renderer() {
        if (m_on)
            return m_tracker;
        return m_none;
    }
    void runFrame() {
        if (!m_on) {
            Director::instance().mainLoop(kFrameSeconds);
            return;
        }
        auto start = std::chrono::steady_clock::now();
        Director::instance().mainLoop(kFrameSeconds);
        std::chrono::duration<double> work = std::chrono::steady_clock::now() - start;
        m_stats.addFrame(work.count(), m_tracker.lastFrameDrawn(), m_tracker.lastFramePixels());
        if (m_stats.frames() == kFramesPerStatsLine)
            printLine();
    }
    /// The frames since the last line, if any.
    void finish() {
        if (m_on && m_stats.frames() > 0)
            printLine();
    }

private:
    void printLine() {
        std::fprintf(stderr, "%s\n", m_stats.takeLine().c_str());
        std::fflush(stderr);
    }
    bool m_on;
    NullRenderer m_none;
    MeasuringTarget m_target;
    ChangeTrackingRenderer m_tracker;
    FrameStats m_stats;
};

/// A software renderer drawing into a surface of the design size, made on first use.
class ScreenshotTarget {
public:
    ~ScreenshotTarget() {
        m_renderer.reset();  // its SDL textures belong to m_sdlRenderer
        if (m_sdlRenderer)
            SDL_DestroyRenderer(m_sdlRenderer);
        if (m_surface)
            SDL_FreeSurface(m_surface);
    }

    SdlRenderer* renderer() {
        if (m_renderer)
            return m_renderer.get();
        if (!m_surface) {
            const Size frame = Director::instance().getFrameSize();
            m_surface = SDL_CreateRGBSurfaceWithFormat(0, int(std::lround(frame.width)),
                                                       int(std::lround(frame.height)), 32,
                                                       SDL_PIXELFORMAT_ARGB8888);
        }
        if (m_surface && !m_sdlRenderer)
            m_sdlRenderer = SDL_CreateSoftwareRenderer(m_surface);
        if (!m_sdlRenderer) {
            log("headless: cannot make the drawing surface: %s", SDL_GetError());
            return nullptr;
        }
        m_renderer = std::make_unique<SdlRenderer>(m_sdlRenderer, m_surface);
        return m_renderer.get();
    }

    SDL_Surface* surface() const { return m_surface; }

private:
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> m_renderer;
};

class HeadlessSession : public HeadlessControl {
public:
    explicit HeadlessSession(Application& app) : m_app(app), m_lifecycle(app) {}

    void tap(Vec2 viewPoint) override { m_pointer.tap(viewPoint); }

    bool press(const std::string& name) override {
        Director& director = Director::instance();
        Node* node = findTopmostVisibleNamed(director.getRunningScene(), name);
        if (!node)
            return false;
        m_pointer.tap(director.convertToUI(sceneCentreOf(*node)));
        return true;
    }

    void pauseRequest() override { m_app.applicationDidRequestPause(); }
    void key(Key key) override { m_app.applicationDidPressKey(key); }
    void enterBackground() override { m_lifecycle.enterBackground(); }
    void enterForeground() override { m_lifecycle.enterForeground(); }

    bool shot(const std::string& path) override {
        SdlRenderer* renderer = m_target.renderer();
        if (!renderer)
            return false;
        Director::instance().drawScene(*renderer);
        // Written and closed by hand: a full disk shows only when the buffered file is
        // closed, which IMG_SavePNG does without a word, leaving an empty or cut PNG.
        SDL_RWops* file = SDL_RWFromFile(path.c_str(), "wb");
        bool written = file && IMG_SavePNG_RW(m_target.surface(), file, 0) == 0;
        if (file && SDL_RWclose(file) != 0)
            written = false;
        // The script's own line reports the failure; one line is enough.
        return written;
    }

private:
    Application& m_app;
    AppLifecycle m_lifecycle;
    PointerInput m_pointer;
    ScreenshotTarget m_target;
};

}  // namespace

void HeadlessControl::key(Key key) {
    log("headless: this control drops the key %s", keyName(key));
}

int runHeadless(Application& app, const RunOptions& options, HeadlessDriver& driver) {
    Director& director = Director::instance();
    Audio::instance().setBackend(std::make_unique<SilentAudioBackend>());
    director.getClock().reset(options.epoch ? TimeOfDay{*options.epoch, 0} : Clock::systemNow());
    // The frame is the design area, one pixel a point, so that script points and shots are
    // design points; the application may set its design while it launches.
    director.setFrameSize(director.getDesignResolution());
    HeadlessStats stats(options.stats);
    director.setRenderer(&stats.renderer());
    // A stand-in clipboard, so a session shares as a window does (the trace shows it).
    setShareSink([](const std::string&) { return true; });

    int status = 0;
    {
        HeadlessSession session(app);
        if (app.applicationDidFinishLaunching()) {
            director.setFrameSize(director.getDesignResolution());
            while (!director.isEndRequested()) {
                int frames = driver.beforeFrames(session);
                if (frames < 0) {
                    status = -(frames + 1);
                    break;
                }
                for (int i = 0; i < std::max(frames, 1) && !director.isEndRequested(); ++i) {
                    stats.runFrame();
                }
            }
        }
    }
    stats.finish();
    director.setRenderer(nullptr);
    setShareSink(nullptr);
    return status;
}

}  // namespace engine
