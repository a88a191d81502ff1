// SPDX-License-Identifier: MIT
#pragma once
// The game in a browser page's canvas: SDL2 (built for the browser) draws with WebGL, plays
// through WebAudio and delivers touch, mouse and keys as in the window; the browser's
// animation frames drive the frame loop.

#include <memory>

namespace engine {

class Application;
class HeadlessDriver;
struct RunOptions;

/// Starts the game in the page's canvas "#canvas" and hands the frame loop to the browser:
/// it returns only when the game cannot start (with the exit status 1). With a `driver`
/// (owned by the page from then on), it plays alongside the player's input until it stops;
/// the page's Module.onDriverDone(status) is then called. `app` and `options` must outlive
/// the page.
int runInBrowser(Application& app, const RunOptions& options,
                 std::unique_ptr<HeadlessDriver> driver = nullptr);

}  // namespace engine
