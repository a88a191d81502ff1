// SPDX-License-Identifier: MIT
#pragma once
// Numbers of the game that more than one file relies on. Each is said once here, so that
// the places that must agree (the tool buttons and the board charging for a tool, the
// result dialog and the autoplay looking for its offer window) cannot drift apart.

/// The design area in points; the director stretches it to the window. Code below the
/// launch reads it back from the director (visible size) instead of restating it.
constexpr float kDesignWidth = 720.f;
constexpr float kDesignHeight = 1280.f;

/// The side of a board cell in points; cell (row, col) spans
/// [kCellSize * col, kCellSize * (col + 1)) x [kCellSize * row, kCellSize * (row + 1)).
constexpr float kCellSize = 72.f;

/// Coins a tool costs when its stock is empty.
constexpr int kToolPrice = 5;

/// Game-screen child tag of the banner behind the colour palette.
constexpr int kPaletteBannerTag = 503;

/// Level-passed dialog: the offer window it opens for levels 1 to 4 and that window's
/// close button (a child of the window).
constexpr int kWinOfferPopupTag = 502;
constexpr int kWinOfferCloseTag = 7820;
