// SPDX-License-Identifier: MIT
// A saved board as the record holds it, resumed on a fresh game screen and played on for
// a few frames so that the restored pop queue starts popping.
//
// Input: the board text up to the first newline, then a line "LEVEL SCORE", then the saved
// pop-queue text (JSON, or anything else) to the end.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Common/GameTypes.h"
#include "FuzzSupport.h"
#include "Interface/Tabbix/Tabbix.h"
#include "Interface/Tabbix/TabbixLayer.h"
#include "Launch/TimerLayer.h"
#include "User/TabbixDataMgr.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kFramesAfterResume = 12;
constexpr double kFrame = 1.0 / 60;

// Splits off the text up to the next newline (all of it when there is none).
std::string TakeLine(std::string& text) {
    const size_t end = text.find('\n');
    std::string line = text.substr(0, end);
    text.erase(0, end == std::string::npos ? text.size() : end + 1);
    return line;
}

int ReadInt(const char*& cursor) {
    char* end = nullptr;
    const long long value = std::strtoll(cursor, &end, 10);
    cursor = end;
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return int(value);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    engine::FileUtils::instance().setAssetRoot(fuzz::AssetRoot());
    engine::Director& director = engine::Director::instance();
    director.reset();
    director.getClock().reset(engine::TimeOfDay{1700000000, 0});
    engine::Scene* scene = engine::Scene::create();
    director.runWithScene(scene);
    scene->addChild(TimerLayer::create(), 0, kTagTimerLayer);
    director.mainLoop(kFrame);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string rest(reinterpret_cast<const char*>(data), size);
    const std::string board = TakeLine(rest);
    const std::string numbers = TakeLine(rest);
    const char* cursor = numbers.c_str();
    const int level = ReadInt(cursor);
    const int score = ReadInt(cursor);

    engine::Director& director = engine::Director::instance();
    engine::Scene* scene = director.getRunningScene();
    TabbixLayer* screen = TabbixLayer::create();
    if (!scene || !screen)
        return 0;
    scene->addChild(screen, 2, kTagTabbixLayer);

    TabbixDataMgr* record = getTabbixDataMgr();
    std::string boardText = board;
    record->saveCurStarsToFile(boardText);
    record->saveCurListRecToFile(rest);
    record->setPauseLv(level);
    record->setPauseScore(score);
    screen->getBoard()->resume();
    // With the controls off the hint never starts its search, which would take nearly all of
    // each run; the queue still pops and the level still ends. The solver has tests of its own.
    screen->SwitchControl(false);
    for (int frame = 0; frame < kFramesAfterResume; ++frame)
        director.mainLoop(kFrame);

    scene->removeChild(screen);
    director.mainLoop(kFrame);
    engine::AutoreleasePool::instance().drain();
    return 0;
}
