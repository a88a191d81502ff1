// SPDX-License-Identifier: MIT
#pragma once
// Routes touches. For each touch that begins, targeted handlers are asked in priority order
// (lower first; equal priorities in registration order) until one claims it; a claiming
// handler then gets that touch's moved/ended/cancelled. When the claimer swallows, the
// touch goes no further; otherwise later targeted handlers are asked too. Then every
// standard handler (in priority, then registration order) gets the set of touches that no
// swallowing handler took. Handlers added or removed during a dispatch take effect after it;
// a handler removed during a dispatch is not called again in it.

#include <vector>

#include "engine/base/Types.h"

namespace engine {

class Touch;
class TouchDelegate;

class TouchDispatcher {
public:
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallows);
    void addStandardDelegate(TouchDelegate* delegate, int priority);
    void removeDelegate(TouchDelegate* delegate);
    void setPriority(TouchDelegate* delegate, int priority);
    bool hasDelegate(const TouchDelegate* delegate) const;

    /// Entry points for the backends (locations in scene points and view points).
    void touchesBegan(const std::vector<Touch*>& touches);
    void touchesMoved(const std::vector<Touch*>& touches);
    void touchesEnded(const std::vector<Touch*>& touches);
    void touchesCancelled(const std::vector<Touch*>& touches);

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    void dispatch(Phase phase, const std::vector<Touch*>& touches);
    void applyPending();

    struct Handler {
        TouchDelegate* delegate;
        int priority;
        bool targeted;
        bool swallows;
        unsigned order;
        bool alive;
        std::vector<const Touch*> claimed;
    };
    std::vector<Handler> m_handlers;
    std::vector<Handler> m_toAdd;
    std::vector<TouchDelegate*> m_toRemove;
    bool m_dispatching = false;
    unsigned m_nextOrder = 0;
};

}  // namespace engine
