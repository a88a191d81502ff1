// SPDX-License-Identifier: MIT
#pragma once
// After an offer was taken: asks every layer of the running scene that shows coins or tools
// (menu, coin shop, game screen, coin offer) to refresh itself, and the reward dialog to
// close.

void FreshLayers();
