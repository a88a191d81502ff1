// The tabbix page: the game in the browser. The page passes "?epoch=SECONDS" as the only
// argument ("--epoch SECONDS"), the assets are preloaded under /Resources and the record is
// the browser's localStorage.

#include <cstdio>
#include <string>

#include "AppDelegate.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Runner.h"
#include "engine/platform/web/BrowserRunner.h"
#include "engine/store/Settings.h"

int main(int argc, char** argv) {
    // The page runs on after main: the application and its options live as long as it does.
    static engine::RunOptions options;
    options.assetDir = "/Resources";
    if (argc == 3 && std::string(argv[1]) == "--epoch") {
        options.epoch = engine::parseEpochSeconds(argv[2]);
        if (!options.epoch)
            engine::log("page: epoch=%s is not whole seconds since 1970; using the clock", argv[2]);
    }
    engine::FileUtils::instance().setAssetRoot(options.assetDir);
    engine::Settings::instance().open(std::string());
    static AppDelegate app;
    return engine::runInBrowser(app, options);
}
