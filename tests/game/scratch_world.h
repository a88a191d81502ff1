// SPDX-License-Identifier: MIT
#pragma once
// What the game's board and screen tests stand on: a fresh store in a scratch folder, the
// real assets linked into an asset root of their own (a test may add or hide files there),
// the screens registered as the launch does, the log captured, and the clock at a fixed
// time of day. Close() puts everything back.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Launch/GameScreens.h"
#include "User/PStringData.h"
#include "User/TabbixDataMgr.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/store/Settings.h"

class ScratchWorld {
public:
    /// False when the scratch folder or the store cannot be made.
    bool Open(const std::string& kind, int64_t epoch) {
        std::string pattern = "/tmp/tabbix-" + kind + "-XXXXXX";
        if (!mkdtemp(pattern.data()))
            return false;
        m_dir = pattern;
        if (!engine::Settings::instance().open(m_dir + "/store"))
            return false;
        resetTabbixDataMgrForTests();
        // The screens the launch registers, for the tests that open dialogs without one.
        RegisterGameScreens();
        BuildAssetRoot();
        m_previousSink = engine::setLogSink([this](const std::string& l) { m_log.push_back(l); });
        auto& director = engine::Director::instance();
        director.reset();
        director.getClock().reset(engine::TimeOfDay{epoch, 0});
        return true;
    }

    /// With `showLog`, the captured lines go to standard error first.
    void Close(bool showLog) {
        if (showLog)
            for (const std::string& line : m_log)
                std::fprintf(stderr, "log: %s\n", line.c_str());
        engine::Director::instance().reset();
        engine::AutoreleasePool::instance().drain();
        getPStringData()->Clear();
        resetTabbixDataMgrForTests();
        engine::Settings::instance().close();
        engine::FileUtils::instance().setAssetRoot(m_previousRoot);
        engine::setLogSink(m_previousSink);
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    bool Logged(const std::string& text) const { return LogCount(text) > 0; }
    /// The captured lines that hold `text`.
    int LogCount(const std::string& text) const {
        int n = 0;
        for (const std::string& line : m_log)
            n += line.find(text) != std::string::npos;
        return n;
    }
    void ClearLog() { m_log.clear(); }
    /// The scratch folder, removed by Close().
    const std::string& Dir() const { return m_dir; }

private:
    // Every entry of the real asset folder linked into a root of this world's own.
    void BuildAssetRoot() {
        namespace fs = std::filesystem;
        auto& files = engine::FileUtils::instance();
        m_previousRoot = files.getAssetRoot();
        const char* env = std::getenv("TABBIX_ASSETS");
        const fs::path real = fs::absolute(env ? fs::path(env) : fs::path(m_previousRoot));
        const fs::path root = m_dir + "/assets";
        fs::create_directories(root);
        if (fs::is_directory(real))
            for (const auto& entry : fs::directory_iterator(real))
                fs::create_symlink(entry.path(), root / entry.path().filename());
        files.setAssetRoot(root.string());
    }

    std::string m_dir;
    std::string m_previousRoot;
    std::vector<std::string> m_log;
    engine::LogSink m_previousSink;
};
