// SPDX-License-Identifier: MIT
#pragma once
// Starting the program on a backend. The entry point (platform/main.cpp) parses the command
// line, builds its Application and calls `runWindowed` or `runHeadless`; `runStoreCommand`
// serves `tabbix store ...`. Everything a backend knows stays in engine/platform/<backend>.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/input/Key.h"

namespace engine {

class Application;

/// Which renderer draws the window: chosen for the machine, or forced.
enum class RendererChoice { Automatic, Software, Accelerated };

struct RunOptions {
    std::string dataDir;           ///< empty: Settings::defaultDirectory()
    std::string assetDir;          ///< empty: FileUtils::findAssetRoot(argv[0])
    std::string executable;        ///< argv[0]
    bool trace = false;            ///< audio requests and shares to standard error
    bool fullscreen = false;       ///< window: start in fullscreen
    std::optional<int64_t> epoch;  ///< headless: the time of day at the first frame
    bool stats = false;            ///< frame statistics on standard error
    RendererChoice renderer = RendererChoice::Automatic;  ///< the window's renderer
};

/// What a headless driver may do in a frame. Points are view points of the design area
/// (one pixel a point), origin top-left, as in a screenshot.
class HeadlessControl {
public:
    virtual ~HeadlessControl() = default;
    /// A touch that begins and ends at `viewPoint` (both delivered before the next frame).
    virtual void tap(Vec2 viewPoint) = 0;
    /// Taps the centre of the topmost visible node (in drawing order) named `name`;
    /// false when there is none.
    virtual bool press(const std::string& name) = 0;
    virtual void pauseRequest() = 0;
    /// A key going down, as the window passes it on. A control that cannot deliver keys
    /// logs that it drops them.
    virtual void key(Key key);
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
    /// Writes the current frame as a PNG of the design size; false with a log line on failure.
    virtual bool shot(const std::string& path) = 0;
};

/// Drives a headless run frame by frame (a script, the game's autoplay, a test).
class HeadlessDriver {
public:
    virtual ~HeadlessDriver() = default;
    /// Called before each frame. Return a number of frames to run before the next call
    /// (>= 1), or a negative value to stop with exit status -(value + 1): -1 stops with 0.
    virtual int beforeFrames(HeadlessControl& control) = 0;
};

/// Runs in an SDL2 window until it is closed. Returns the exit status.
int runWindowed(Application& app, const RunOptions& options);
/// Runs without window or sound device, exactly 1/60 s per frame, driven by `driver`.
int runHeadless(Application& app, const RunOptions& options, HeadlessDriver& driver);

/// A driver that plays a script file (see docs/command-line.md). Errors stop the run with
/// "script:LINE: message" on standard error and exit status 2. Null, with a message on
/// standard error, when the file cannot be read.
std::unique_ptr<HeadlessDriver> makeScriptDriver(const std::string& scriptPath);

/// `store dump | get KEY | set --int KEY N | set --string KEY TEXT`; `args` are the words
/// after "store". Prints to standard output; returns the exit status.
int runStoreCommand(const std::vector<std::string>& args, const std::string& dataDir);

}  // namespace engine
