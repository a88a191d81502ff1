// SPDX-License-Identifier: MIT
// The tabbix program: parses the command line and runs the game in a window or headless,
// or serves `tabbix store ...`.

#include <cstdio>
#include <string>

#include "Autoplay/Autoplay.h"
#include "Launch/AppDelegate.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/ExecutablePath.h"
#include "engine/platform/Runner.h"
#include "engine/platform/Share.h"
#include "engine/store/DirectoryLock.h"
#include "engine/store/Settings.h"

#ifndef TABBIX_VERSION
// Turns the command line into one of four outcomes: help, version, a store command or a game. A
// game run first locks its data directory, then sets the asset root and opens the settings, and
// only then builds the application. The window or headless runner supplies the exit status, and
// teardown follows in a fixed order before that status is returned.
#define TABBIX_VERSION "unknown"
#endif

namespace {

constexpr int kUsageError = 2;
constexpr int kRecordInUse = 4;
// Long enough to outlast a `store set`, short enough that a refusal comes at once.
constexpr int kLockWaitMilliseconds = 1000;

int runGame(const engine::CommandLine& command) {
    const engine::RunOptions& options = command.run;
    const std::string dataDir =
        options.dataDir.empty() ? engine::Settings::defaultDirectory() : options.dataDir;
    // Held until the process ends: one game per record.
    engine::DirectoryLock lock;
    // Locking precedes opening the settings, so a refused run never opens the record. Only InUse
    // refuses; with another result the game goes on.
    if (lock.acquire(dataDir, kLockWaitMilliseconds) == engine::DirectoryLock::Result::InUse) {
        std::fprintf(stderr, "tabbix: the record in \"%s\" is in use by a running game\n",
                     dataDir.c_str());
        return kRecordInUse;
    }
    engine::FileUtils::instance().setAssetRoot(
        options.assetDir.empty()
            ? engine::FileUtils::findAssetRoot(engine::executablePath(options.executable))
            : options.assetDir);
    engine::Settings::instance().open(dataDir);
    engine::Audio::instance().setTrace(options.trace);
    engine::setShareTrace(options.trace);

    int status = 0;
    {
        // The inner scope destroys the application before audio shuts down and the settings close,
        // while the director is reset with the application still alive.
        AppDelegate app;
        if (command.mode == engine::CommandLine::Mode::Window) {
            status = engine::runWindowed(app, options);
        } else {
            const AutoplayPlayer player{command.player == "solver", command.budgetMs};
            // Both makers may return null, which skips the run and ends with the usage error
            // status; the message below is for autoplay alone.
            auto driver = command.autoplay ? MakeAutoplayDriver(command.levels, player)
                                           : engine::makeScriptDriver(command.scriptPath);
            if (!driver && command.autoplay)
                std::fputs("autoplay is not available\n", stderr);
            status = driver ? engine::runHeadless(app, options, *driver) : kUsageError;
        }
        engine::Director::instance().reset();
    }
    engine::Audio::instance().shutdown();
    engine::Settings::instance().close();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    engine::CommandLine command;
    std::string error;
    if (!engine::parseCommandLine(argc, argv, command, error)) {
        std::fprintf(stderr, "tabbix: %s\n%s", error.c_str(), engine::usageText());
        return kUsageError;
    }
    switch (command.mode) {
        case engine::CommandLine::Mode::Help:
            std::fputs(engine::usageText(), stdout);
            return 0;
        case engine::CommandLine::Mode::Version:
            // Joined by literal concatenation, so a build that defines TABBIX_VERSION must make it
            // a quoted string.
            std::puts("tabbix " TABBIX_VERSION);
            return 0;
        case engine::CommandLine::Mode::Store:
            return engine::runStoreCommand(command.storeArgs, command.run.dataDir);
        // Window and headless runs both land here; runGame tells them apart.
        default:
            return runGame(command);
    }
}
