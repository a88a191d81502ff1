#pragma once
// After an offer was taken: refreshes every layer of the running scene that shows coins or
// tools (menu, coin shop, game screen, coin offer) and closes the reward dialog.

void FreshLayers();
