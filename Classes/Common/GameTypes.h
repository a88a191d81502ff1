// SPDX-License-Identifier: MIT
#pragma once
// Records shared by the board, its screen and the configuration tables.

#include <cstdint>

/// An entry of the board's pop queue, of the saved list and of the rotation order.
struct _tagStarPos {
    int32_t row = 0;
    int32_t col = 0;
    int32_t _nIndex = 0;
};

/// One flying tile score waiting to leave (row 0 bottom, col 0 left).
struct _tagScoreMoveInfo {
    int32_t row = 0;
    int32_t col = 0;
    int32_t score = 0;
};

/// Display events the board raises on its game screen (`TabbixLayer::onGuiEvent`).
enum GUI_EVENT_TYPE {
    GUI_EVENT_CUR_SCORE = 0,
    GUI_EVENT_TARGET_SCORE = 1,
    GUI_EVENT_LEVEL = 2,
    GUI_EVENT_SELECT_INFO = 3,
    GUI_EVENT_HISTORY_SCORE = 4,
    GUI_EVENT_HISTORY_LEVEL_SCORE = 5,
    GUI_EVENT_AWARD_SCORE = 6,
    GUI_EVENT_LEFT_STARS = 7,
};

/// Running-scene child tags.
enum SceneTag {
    kTagTimerLayer = 10,
    kTagCenterLayer = 12,
    kTagShopLayer = 15,
    kTagTabbixLayer = 17,
    kTagGameWin = 24,
    kTagGameFail = 25,
    kTagCoinLayer = 29,
    kTagAwardScore = 34,  // child of the game screen
    kTagCoinShow = 36,
    kTagGhostLayer = 38,
    kTagHelpLayer = 39,
    kTagPauseLayer = 40,
    kTagKeyFocus = 90,  // the keyboard's cursor and focus ring, above everything
};
