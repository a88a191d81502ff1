// The repeating timers the board's entry patterns run on the game screen: each start
// operation ticks a board step, each stop operation ends that timer.

#include "Interface/Tabbix/Tabbix.h"
#include "Interface/Tabbix/TabbixLayer.h"

namespace {

// Every `interval` seconds, `step` of the board while the screen has one.
void StartBoardTimer(TabbixLayer* layer, const char* key, void (Tabbix::*step)(), float interval) {
    layer->schedule(
        key,
        [layer, step](float) {
            if (Tabbix* board = layer->getBoard())
                (board->*step)();
        },
        interval);
}

const char* const kOneByOne = "_StartInitStarOneByOne";
const char* const kFromTopRight = "_StartInitStarsFromTopRight";
const char* const kFromTopLeft = "_StartInitStarsFromTopLeft";
const char* const kBoundOneByOne = "_StartInitStarsBoundOneByOne";
const char* const kInterRotation = "_InterRotation";
const char* const kReverseInterRotation = "_ReverseInterRotation";
const char* const kColBound = "_InitColBound";
const char* const kRowBound = "_InitRowBound";

}  // namespace

void TabbixLayer::_StartInitStarOneByOne() {
    StartBoardTimer(this, kOneByOne, &Tabbix::_InitStarsOneByOneCallback, 0.001f);
}

void TabbixLayer::_CancelStartInitStarOneByOne() {
    unschedule(kOneByOne);
}

void TabbixLayer::_StartInitStarsFromTopRight() {
    StartBoardTimer(this, kFromTopRight, &Tabbix::_StartInitStarsFromTopRightHandle, 0.001f);
}

void TabbixLayer::_UnStartInitStarsFromTopRight() {
    unschedule(kFromTopRight);
}

void TabbixLayer::_StartInitStarsFromTopLeft() {
    StartBoardTimer(this, kFromTopLeft, &Tabbix::_StartInitStarsFromTopLeftHandle, 0.001f);
}

void TabbixLayer::_UnStartInitStarsFromTopLeft() {
    unschedule(kFromTopLeft);
}

void TabbixLayer::_StartInitStarsBoundOneByOne() {
    StartBoardTimer(this, kBoundOneByOne, &Tabbix::_StartInitStarsBoundOneByOneCallback, 0.05f);
}

void TabbixLayer::_UnStartInitStarsBoundOneByOne() {
    unschedule(kBoundOneByOne);
}

void TabbixLayer::_InterRotation() {
    // No stop operation: the rotation's timer runs for the life of the screen.
    StartBoardTimer(this, kInterRotation, &Tabbix::_InterRotationCallback, 0.001f);
}

void TabbixLayer::_ReverseInterRotation() {
    StartBoardTimer(this, kReverseInterRotation, &Tabbix::_ReverseInterRotationCallback, 0.04f);
}

void TabbixLayer::_UnReverseInterRotation() {
    unschedule(kReverseInterRotation);
}

void TabbixLayer::_InitColBound() {
    StartBoardTimer(this, kColBound, &Tabbix::_InitColBoundCallback, 0.01f);
}

void TabbixLayer::_UnInitColBound() {
    unschedule(kColBound);
}

void TabbixLayer::_InitRowBound() {
    StartBoardTimer(this, kRowBound, &Tabbix::_InitRowBoundCallback, 0.01f);
}

void TabbixLayer::_UnInitRowBound() {
    unschedule(kRowBound);
}
