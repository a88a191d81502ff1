#pragma once
// What the game's screen tests stand on: a fresh store in a scratch folder, the real assets
// linked into an asset root of their own beside stand-in layouts for files the assets lack,
// the log captured, and the clock at a fixed time of day. Close() puts everything back.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "User/PStringData.h"
#include "User/TabbixDataMgr.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/store/Settings.h"

class ScratchWorld {
public:
    /// The stand-in text of a layout, or null when there is none.
    using StandIn = std::function<const char*(const std::string& name)>;

    /// False when the scratch folder or the store cannot be made.
    bool Open(const std::string& kind, int64_t epoch, const std::vector<std::string>& layouts,
              const StandIn& standIn) {
        std::string pattern = "/tmp/tabbix-" + kind + "-XXXXXX";
        if (!mkdtemp(pattern.data()))
            return false;
        m_dir = pattern;
        if (!engine::Settings::instance().open(m_dir + "/store"))
            return false;
        resetTabbixDataMgrForTests();
        BuildAssetRoot(layouts, standIn);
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

    bool Logged(const std::string& text) const {
        for (const std::string& line : m_log)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

private:
    // Every asset folder linked; layouts linked one by one, with stand-ins for the missing.
    void BuildAssetRoot(const std::vector<std::string>& layouts, const StandIn& standIn) {
        namespace fs = std::filesystem;
        auto& files = engine::FileUtils::instance();
        m_previousRoot = files.getAssetRoot();
        const char* env = std::getenv("TABBIX_ASSETS");
        const fs::path real = env ? fs::path(env) : fs::path(m_previousRoot);
        const fs::path root = m_dir + "/assets";
        fs::create_directories(root / "layouts");
        if (fs::is_directory(real))
            for (const auto& entry : fs::directory_iterator(real))
                if (entry.path().filename() != "layouts")
                    fs::create_symlink(entry.path(), root / entry.path().filename());
        if (fs::is_directory(real / "layouts"))
            for (const auto& entry : fs::directory_iterator(real / "layouts"))
                fs::create_symlink(entry.path(), root / "layouts" / entry.path().filename());
        for (const std::string& name : layouts) {
            const fs::path file = root / "layouts" / (name + ".xml");
            const char* text = standIn(name);
            if (!fs::exists(file) && text)
                std::ofstream(file) << text;
        }
        files.setAssetRoot(root.string());
    }

    std::string m_dir;
    std::string m_previousRoot;
    std::vector<std::string> m_log;
    engine::LogSink m_previousSink;
};
