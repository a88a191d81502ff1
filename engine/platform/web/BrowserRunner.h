#pragma once
// The game in a browser page's canvas: SDL2 (built for the browser) draws with WebGL, plays
// through WebAudio and delivers touch, mouse and keys as in the window; the browser's
// animation frames drive the frame loop.

namespace engine {

class Application;
struct RunOptions;

/// Starts the game in the page's canvas "#canvas" and hands the frame loop to the browser:
/// it returns only when the game cannot start (with the exit status 1). `app` and `options`
/// must outlive the page.
int runInBrowser(Application& app, const RunOptions& options);

}  // namespace engine
