// Placeholder until the game's screens exist.
#include "Autoplay.h"

std::unique_ptr<engine::HeadlessDriver> MakeAutoplayDriver(int) { return nullptr; }
