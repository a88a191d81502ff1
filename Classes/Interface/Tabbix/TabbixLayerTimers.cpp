// SPDX-License-Identifier: MIT
// The one timer path of the board's entry patterns: the screen's timer only forwards each
// tick to the board's step, and ends when the step reports its pattern complete.

#include "Interface/Tabbix/Tabbix.h"
#include "Interface/Tabbix/TabbixLayer.h"

void TabbixLayer::RunDealTimer(const char* name, float interval, bool (Tabbix::*step)()) {
    schedule(
        name,
        [this, name, step](float) {
            if (Tabbix* board = getBoard())
                if (!(board->*step)())
                    unschedule(name);
        },
        interval);
}
