// SPDX-License-Identifier: MIT
#include "Launch/GameScreens.h"

#include "Interface/Center/CenterLayer.h"
#include "ScreenRegistry.h"

// Makes the main menu reachable through OpenScreen by its class name.
void RegisterGameScreens() {
    RegisterScreen<CenterLayer>("CenterLayer");
}
