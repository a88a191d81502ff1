// SPDX-License-Identifier: MIT
// Drawing only what changed: in a played session (the menu's idle animations, a level's
// entry, pops with particles and flying scores, the counted-up score, the pause dialog
// dropping in, the keyboard's focus ring and board cursor, the hint's pulse), every frame drawn
// onto the kept frame by changed areas equals the same frame drawn whole, pixel for pixel, at a
// window size that scales every image.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "Common/GameTypes.h"
#include "Interface/Keys/KeyFocusOverlay.h"
#include "Interface/Tabbix/TabbixLayer.h"
#include "engine/director/Director.h"
#include "engine/input/Key.h"
#include "engine/platform/PointerInput.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/render/ChangeTrackingRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/ParticleSystem.h"
#include "frame_fixture.h"

namespace {

// Not the design size: every image is drawn scaled, the hardest case for clipped redraws.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

/// A software renderer drawing into a surface of the window's size.
class SoftwareTarget {
public:
    SoftwareTarget() {
        m_surface =
            SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        m_sdl = m_surface ? SDL_CreateSoftwareRenderer(m_surface) : nullptr;
        if (m_sdl)
            m_renderer = std::make_unique<engine::SdlRenderer>(m_sdl, m_surface);
        // As the window's software path draws.
        if (m_renderer)
            m_renderer->setSpanImagesAlways(true);
    }
    ~SoftwareTarget() {
        m_renderer.reset();
        if (m_sdl)
            SDL_DestroyRenderer(m_sdl);
        if (m_surface)
            SDL_FreeSurface(m_surface);
    }
    engine::SdlRenderer* renderer() const { return m_renderer.get(); }
    SDL_Surface* surface() const { return m_surface; }

private:
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_sdl = nullptr;
    std::unique_ptr<engine::SdlRenderer> m_renderer;
};

/// The first pixel where two surfaces differ, as "x,y", or empty when they are alike.
std::string firstDifference(SDL_Surface* a, SDL_Surface* b) {
    for (int y = 0; y < a->h; ++y) {
        auto rowA = static_cast<const Uint32*>(a->pixels) + y * a->pitch / 4;
        auto rowB = static_cast<const Uint32*>(b->pixels) + y * b->pitch / 4;
        if (std::memcmp(rowA, rowB, size_t(a->w) * 4) == 0)
            continue;
        for (int x = 0; x < a->w; ++x) {
            if (rowA[x] != rowB[x])
                return std::to_string(x) + "," + std::to_string(y);
        }
    }
    return "";
}

bool hasParticles(const engine::Node* node) {
    for (const engine::Node* child : node->getChildren()) {
        if (dynamic_cast<const engine::ParticleSystem*>(child) || hasParticles(child))
            return true;
    }
    return false;
}

class RedrawTest : public frame_test::LaunchedGameTest {
protected:
    void SetUp() override {
        LaunchedGameTest::SetUp();
        ASSERT_NE(m_kept.renderer(), nullptr);
        ASSERT_NE(m_whole.renderer(), nullptr);
        engine::Director& director = engine::Director::instance();
        director.setFrameSize(engine::Size(float(kWidth), float(kHeight)));
        m_tracker = std::make_unique<engine::ChangeTrackingRenderer>(m_kept.renderer());
        director.setRenderer(m_tracker.get());
    }

    void TearDown() override {
        engine::Director::instance().setRenderer(nullptr);
        LaunchedGameTest::TearDown();
    }

    /// Runs frames; each one drawn by areas must match the whole frame.
    void CheckedFrames(int n, const char* phase) {
        engine::Director& director = engine::Director::instance();
        for (int i = 0; i < n; ++i) {
            Frames(1);
            if (Scene() && hasParticles(Scene()))
                m_sawParticles = true;
            if (!m_tracker->lastFrameDrawn())
                continue;
            bool whole = m_tracker->lastAreas().size() == 1 &&
                         m_tracker->lastAreas()[0] == m_kept.renderer()->outputArea();
            m_partialFrames += whole ? 0 : 1;
            director.drawScene(*m_whole.renderer());
            std::string at = firstDifference(m_kept.surface(), m_whole.surface());
            ASSERT_EQ(at, "") << phase << ", frame " << i << ": the redrawn areas differ from "
                              << "the whole frame at pixel " << at;
        }
    }

    void PressNamed(const char* name) {
        auto* button = dynamic_cast<engine::ControlButton*>(Scene()->findByName(name));
        ASSERT_NE(button, nullptr) << name;
        Press(button);
    }

    /// Taps the board cell (row 0 at the bottom).
    void TapCell(int row, int col) {
        engine::Vec2 scene(72.f * float(col) + 36.f, 72.f * float(row) + 36.f);
        m_pointer.tap(engine::Director::instance().convertToUI(scene));
    }

    SoftwareTarget m_kept;
    SoftwareTarget m_whole;
    std::unique_ptr<engine::ChangeTrackingRenderer> m_tracker;
    engine::PointerInput m_pointer;
    int m_partialFrames = 0;
    bool m_sawParticles = false;
};

TEST_F(RedrawTest, EveryFrameDrawnByChangedAreasEqualsTheWholeFrame) {
    Launch();
    CheckedFrames(100, "menu");
    PressNamed("btn_startgame");
    CheckedFrames(150, "level entry");
    ASSERT_NE(Child<engine::Node>(kTagTabbixLayer), nullptr);
    // Taps across the board until a group pops, then the pops, scores and count-up play out.
    int startScore = getTabbixDataMgr()->getCurScore();
    for (int cell = 0; cell < 100 && getTabbixDataMgr()->getCurScore() == startScore; ++cell) {
        TapCell(cell % 10, cell / 10 * 3 % 10);
        CheckedFrames(2, "taps");
    }
    ASSERT_GT(getTabbixDataMgr()->getCurScore(), startScore) << "no group popped";
    CheckedFrames(90, "pops and flying scores");
    EXPECT_TRUE(m_sawParticles);
    m_app.applicationDidRequestPause();
    CheckedFrames(60, "pause dialog");
    ASSERT_NE(Child<engine::Node>(kTagPauseLayer), nullptr);
    // The focus ring drawn over the dialog's buttons and moved between them.
    for (engine::Key key : {engine::Key::Tab, engine::Key::Tab, engine::Key::Down}) {
        m_app.applicationDidPressKey(key);
        CheckedFrames(3, "focus ring");
    }
    auto* ring = Child<KeyFocusOverlay>(kTagKeyFocus);
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->isRingShown());
    m_app.applicationDidPressKey(engine::Key::Escape);
    CheckedFrames(60, "pause dialog closing");
    // The board cursor, moved across the board, then the hint's pulse.
    for (engine::Key key : {engine::Key::Up, engine::Key::Right, engine::Key::Right}) {
        m_app.applicationDidPressKey(key);
        CheckedFrames(3, "board cursor");
    }
    int before = m_partialFrames;
    m_app.applicationDidPressKey(engine::Key::H);
    CheckedFrames(2, "hint pulse");
    auto* game = Child<TabbixLayer>(kTagTabbixLayer);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->getHint().isShown()) << "H showed no hint";
    CheckedFrames(88, "hint pulse");
    EXPECT_GT(m_partialFrames - before, 60) << "the pulse was not drawn by areas";
    EXPECT_GT(m_partialFrames, 200) << "too few frames were drawn by areas to tell";
}

}  // namespace
