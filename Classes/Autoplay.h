#pragma once
// `tabbix --headless --autoplay --levels N`: plays a new game through the real screens.
// From the main menu it starts a new game, taps the first cell (row-major) of the largest
// group through the touch path, waits until taps are accepted again, and answers the
// dialogs (next level after a pass; after a failure, continue while it has a life or 10
// coins, else give up). Prints "level L passed|failed score S left T" per level end and
// stops with status 0 after N level ends or when the game is over.

#include <memory>

#include "engine/platform/Runner.h"

std::unique_ptr<engine::HeadlessDriver> MakeAutoplayDriver(int levels);
