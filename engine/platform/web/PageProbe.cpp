// SPDX-License-Identifier: MIT
// What the page's end-to-end tests ask the running game: where a named node is, so that a
// real touch can be aimed at it (the browser's counterpart of a script's `press NAME`), and
// how far the game's clock has run (it stands still while the page is hidden).

#include <emscripten.h>

#include "engine/director/Director.h"
#include "engine/platform/NodeLookup.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

/// Writes the centre of the topmost visible node named `name` into where[0..1] as fractions
/// of the canvas's width and height (origin top-left); 0 when there is no such node.
extern "C" EMSCRIPTEN_KEEPALIVE int tabbix_node_centre(const char* name, float* where) {
    engine::Director& director = engine::Director::instance();
    engine::Node* root = director.getRunningScene();
    engine::Node* node = root ? engine::findTopmostVisibleNamed(root, name) : nullptr;
    if (!node)
        return 0;
    const engine::Vec2 view = director.convertToUI(engine::sceneCentreOf(*node));
    const engine::Size frame = director.getFrameSize();
    where[0] = view.x / frame.width;
    where[1] = view.y / frame.height;
    return 1;
}

/// Seconds of game time run since the start.
extern "C" EMSCRIPTEN_KEEPALIVE double tabbix_clock_seconds() {
    return engine::Director::instance().getClock().elapsed();
}
