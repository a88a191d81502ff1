// SPDX-License-Identifier: MIT
// The tabbix page: the game in the browser. The page passes its address's parameters as
// arguments: "?epoch=SECONDS" as "--epoch SECONDS" and "?autoplay=N" as "--autoplay N" (the
// game plays N level ends itself, for measurements). The assets are preloaded under
// /Resources and the record is the browser's localStorage; the autoplay plays on a record
// of its own, begun empty, so the player's record is never touched by it.

#include <memory>
#include <string>

#include "Autoplay/Autoplay.h"
#include "Launch/AppDelegate.h"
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
    int autoplayLevels = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i], value = argv[i + 1];
        if (name == "--epoch") {
            options.epoch = engine::parseEpochSeconds(value);
            if (!options.epoch)
                engine::log("page: epoch=%s is not whole seconds since 1970; using the clock",
                            value.c_str());
        } else if (name == "--autoplay") {
            const auto levels = engine::parseLevelCount(value);
            autoplayLevels = levels ? *levels : 0;
            if (!levels)
                engine::log(
                    "page: autoplay=%s is not a whole number of levels of 1 or more; "
                    "no autoplay",
                    value.c_str());
        }
    }
    engine::FileUtils::instance().setAssetRoot(options.assetDir);
    engine::Settings::instance().open(autoplayLevels > 0 ? "autoplay" : "");
    static AppDelegate app;
    return engine::runInBrowser(app, options,
                                autoplayLevels > 0 ? MakeAutoplayDriver(autoplayLevels) : nullptr);
}
