// SPDX-License-Identifier: MIT
#pragma once
// A board on a game screen in a running scene, on the scratch world of the screen tests (a
// fresh store, the real assets, the log captured, a fixed time of day), with a record of
// every sound requested and functions that lay tiles from a picture and advance time frame
// by frame.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Common/GameTypes.h"
#include "Interface/Tabbix/Star.h"
#include "Interface/Tabbix/Tabbix.h"
#include "Interface/Tabbix/TabbixLayer.h"
#include "Interface/Tabbix/TabbixState.h"
#include "Launch/TimerLayer.h"
#include "User/PStringData.h"
#include "User/TabbixDataMgr.h"
#include "engine/audio/Audio.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/store/Settings.h"
#include "scratch_world.h"

namespace board_test {

constexpr int64_t kEpoch = 1700000000;
constexpr double kFrame = 1.0 / 60;

/// Keeps the asset path of every effect and every music request.
class RecordingAudio : public engine::AudioBackend {
public:
    RecordingAudio(std::vector<std::string>* effects, std::vector<std::string>* music)
        : m_effects(effects), m_music(music) {}
    void playEffect(const std::string& fullPath) override { m_effects->push_back(Strip(fullPath)); }
    void playMusic(const std::string& fullPath, bool) override {
        m_music->push_back(Strip(fullPath));
    }
    void stopMusic(bool) override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void setMusicVolume(float) override {}
    void setEffectsVolume(float) override {}
    void releaseAll() override {}

private:
    static std::string Strip(const std::string& fullPath) {
        const std::string root = engine::FileUtils::instance().getAssetRoot() + "/";
        return fullPath.compare(0, root.size(), root) == 0 ? fullPath.substr(root.size())
                                                           : fullPath;
    }
    std::vector<std::string>* m_effects;
    std::vector<std::string>* m_music;
};

inline std::string AssetRoot() {
    const char* env = std::getenv("TABBIX_ASSETS");
    return env ? env : "Resources";
}

class BoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_world.Open("board", kEpoch));
        m_dir = m_world.Dir();
        engine::Audio::instance().setBackend(std::make_unique<RecordingAudio>(&m_sounds, &m_music));

        engine::Scene* scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        // The root layer loads the effect frames of the tools.
        scene->addChild(TimerLayer::create(), 0, kTagTimerLayer);
        NewScreen();
    }

    void TearDown() override {
        m_world.Close(HasFailure() || std::getenv("TABBIX_TEST_LOG"));
        engine::Audio::instance().setBackend(nullptr);
    }

    /// Replaces the game screen (tag 17) with a fresh one and its fresh board.
    void NewScreen() {
        engine::Scene* scene = Scene();
        if (m_screen)
            scene->removeChild(m_screen);
        m_screen = TabbixLayer::create();
        ASSERT_NE(m_screen, nullptr);
        scene->addChild(m_screen, 2, kTagTabbixLayer);
        m_board = m_screen->getBoard();
        ASSERT_NE(m_board, nullptr);
    }

    /// Lays tiles as in `picture` (ten lines, the top line is row 9; '.' empty, '1'..'5'
    /// colours) through the saved board and a resume, at `level` with `score`.
    void Place(const std::vector<std::string>& picture, int level = 1, int score = 0) {
        ASSERT_EQ(picture.size(), 10u);
        std::string text(100, '0');
        for (int line = 0; line < 10; ++line) {
            ASSERT_EQ(picture[line].size(), 10u) << "line " << line;
            for (int col = 0; col < 10; ++col) {
                const char ch = picture[line][col];
                text[(9 - line) * 10 + col] = ch == '.' ? '0' : ch;
            }
        }
        Resume(text, "", level, score);
    }

    void Resume(const std::string& text, const std::string& list, int level = 1, int score = 0) {
        TabbixDataMgr* record = getTabbixDataMgr();
        record->saveCurStarsToFile(text);
        record->saveCurListRecToFile(list);
        record->setPauseLv(level);
        record->setPauseScore(score);
        m_board->resume();
    }

    /// Deals with a start-type table of one pattern and starts the frame step.
    void Deal(int pattern) {
        getPStringData()->LoadStartType("<data><Param ID=\"" + std::to_string(pattern) +
                                        "\" Weights=\"1\"/></data>");
        ASSERT_TRUE(m_board->init());
        m_screen->StartBoardUpdate();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine::Director::instance().mainLoop(kFrame);
    }
    void RunSeconds(double seconds) { Frames(int(seconds * 60 + 0.5)); }
    /// Runs frames until `done` holds (at most `limit`); the number of frames run.
    template <class Fn>
    int FramesUntil(Fn done, int limit = 3000) {
        int n = 0;
        while (!done() && n < limit) {
            Frames(1);
            ++n;
        }
        return n;
    }

    void Tap(int row, int col) { m_board->onClick(CellCenter(row, col)); }
    int Color(int row, int col) const {
        const Star* star = m_board->getStar(row, col);
        return star ? star->getColor() : 0;
    }
    int Status() const { return m_board->getStatus(); }
    bool Still() const { return m_board->isAllStill(); }

    /// The effect sounds whose path begins with `prefix`, in order.
    std::vector<std::string> Sounds(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& s : m_sounds)
            if (s.compare(0, prefix.size(), prefix) == 0)
                out.push_back(s);
        return out;
    }
    int LogCount(const std::string& text) const { return m_world.LogCount(text); }
    void ClearLog() { m_world.ClearLog(); }

    engine::Scene* Scene() const { return engine::Director::instance().getRunningScene(); }
    TabbixDataMgr* Record() const { return getTabbixDataMgr(); }

    ScratchWorld m_world;
    std::string m_dir;  // the world's scratch folder
    std::vector<std::string> m_sounds;
    std::vector<std::string> m_music;
    TabbixLayer* m_screen = nullptr;
    Tabbix* m_board = nullptr;
};

/// A full board in which no two neighbours share a colour (a checkerboard of 1 and 2).
inline std::vector<std::string> NoGroups() {
    std::vector<std::string> picture;
    for (int line = 0; line < 10; ++line)
        picture.push_back(line % 2 ? "1212121212" : "2121212121");
    return picture;
}

}  // namespace board_test
