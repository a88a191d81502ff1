// SPDX-License-Identifier: MIT
#include "engine/touch/TouchDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/touch/Touch.h"

namespace engine {

// Keeps touch handlers sorted by priority and walks them for each batch of touches. The four entry
// points all run dispatch(), which offers each touch to the targeted handlers in turn, collects
// the touches left unswallowed and passes these as one set to the standard handlers. Registrations
// wait in m_toAdd and removals clear an alive flag. applyPending() then merges and sorts, at once
// when idle or at the end of a running dispatch, with m_dispatching deciding which.
void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallows) {
    if (!delegate)
        return;
    m_toAdd.push_back(Handler{delegate, priority, true, swallows, m_nextOrder++, true, {}});
    if (!m_dispatching)
        applyPending();
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* delegate, int priority) {
    if (!delegate)
        return;
    m_toAdd.push_back(Handler{delegate, priority, false, false, m_nextOrder++, true, {}});
    if (!m_dispatching)
        applyPending();
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    // Marked at once, so a handler removed mid-dispatch is not called again in it.
    for (Handler& handler : m_handlers) {
        if (handler.delegate == delegate)
            handler.alive = false;
    }
    // A registration still waiting in m_toAdd is dropped outright, since no dispatch loop walks
    // that list.
    m_toAdd.erase(std::remove_if(m_toAdd.begin(), m_toAdd.end(),
                                 [delegate](const Handler& h) { return h.delegate == delegate; }),
                  m_toAdd.end());
    if (!m_dispatching)
        applyPending();
}

// Reaches waiting registrations as well as active ones. During a dispatch the new number is stored
// at once, but the order of calls changes only when applyPending() sorts afterwards.
void TouchDispatcher::setPriority(TouchDelegate* delegate, int priority) {
    for (std::vector<Handler>* list : {&m_handlers, &m_toAdd}) {
        for (Handler& handler : *list) {
            if (handler.delegate == delegate && handler.alive)
                handler.priority = priority;
        }
    }
    if (!m_dispatching)
        applyPending();
}

bool TouchDispatcher::hasDelegate(const TouchDelegate* delegate) const {
    for (const std::vector<Handler>* list : {&m_handlers, &m_toAdd}) {
        for (const Handler& handler : *list) {
            if (handler.delegate == delegate && handler.alive)
                return true;
        }
    }
    return false;
}

void TouchDispatcher::applyPending() {
    // Dead entries go first, so a delegate removed and added again within one dispatch is not
    // taken for a duplicate below. Its new entry starts without claims and gets nothing more of
    // touches it had claimed before.
    m_handlers.erase(std::remove_if(m_handlers.begin(), m_handlers.end(),
                                    [](const Handler& h) { return !h.alive; }),
                     m_handlers.end());
    for (Handler& handler : m_toAdd) {
        // The kind is part of the comparison: one delegate may be registered once as targeted and
        // once as standard.
        bool duplicate = std::any_of(m_handlers.begin(), m_handlers.end(), [&](const Handler& h) {
            return h.delegate == handler.delegate && h.targeted == handler.targeted;
        });
        if (duplicate) {
            ENGINE_ASSERT(false, "a touch handler registered twice");
            continue;
        }
        m_handlers.push_back(std::move(handler));
    }
    m_toAdd.clear();
    m_toRemove.clear();
    std::stable_sort(m_handlers.begin(), m_handlers.end(), [](const Handler& a, const Handler& b) {
        if (a.priority != b.priority)
            return a.priority < b.priority;
        return a.order < b.order;
    });
}

void TouchDispatcher::touchesBegan(const std::vector<Touch*>& touches) {
    dispatch(Phase::Began, touches);
}
void TouchDispatcher::touchesMoved(const std::vector<Touch*>& touches) {
    dispatch(Phase::Moved, touches);
}
void TouchDispatcher::touchesEnded(const std::vector<Touch*>& touches) {
    dispatch(Phase::Ended, touches);
}
void TouchDispatcher::touchesCancelled(const std::vector<Touch*>& touches) {
    dispatch(Phase::Cancelled, touches);
}

void TouchDispatcher::dispatch(Phase phase, const std::vector<Touch*>& touches) {
    // A call made from inside a delegate returns here without delivering its touches, which keeps
    // the claim lists and indices of the outer dispatch valid.
    if (touches.empty() || m_dispatching)
        return;
    m_dispatching = true;
    // m_handlers keeps its size during the dispatch: additions wait in m_toAdd.
    std::vector<Touch*> unswallowed;
    for (Touch* touch : touches) {
        bool swallowed = false;
        for (size_t i = 0; i < m_handlers.size() && !swallowed; ++i) {
            Handler& handler = m_handlers[i];
            if (!handler.alive || !handler.targeted)
                continue;
            auto claim = std::find(handler.claimed.begin(), handler.claimed.end(), touch);
            bool claimedBefore = claim != handler.claimed.end();
            if (phase == Phase::Began) {
                // A claim left by a touch that never ended (the backend reuses the object).
                if (claimedBefore)
                    handler.claimed.erase(claim);
                if (!handler.delegate->onTouchBegan(touch))
                    continue;
                // The delegate may have removed itself in onTouchBegan.
                if (!m_handlers[i].alive)
                    continue;
                m_handlers[i].claimed.push_back(touch);
            } else {
                if (!claimedBefore)
                    continue;
                // The claim is erased while the iterator is still fresh, before the delegate runs.
                // A moved touch keeps its claim for the phases to come.
                if (phase != Phase::Moved)
                    handler.claimed.erase(claim);
                if (phase == Phase::Moved)
                    handler.delegate->onTouchMoved(touch);
                if (phase == Phase::Ended)
                    handler.delegate->onTouchEnded(touch);
                if (phase == Phase::Cancelled)
                    handler.delegate->onTouchCancelled(touch);
            }
            // Reached only by a handler that claimed the touch, now or when it began. With a
            // non-swallowing claimer at priority 0 and a swallowing one at 1, both get the touch,
            // while handlers at 2 and the standard ones do not.
            if (m_handlers[i].swallows)
                swallowed = true;
        }
        if (!swallowed)
            unswallowed.push_back(touch);
    }
    if (!unswallowed.empty()) {
        for (size_t i = 0; i < m_handlers.size(); ++i) {
            Handler& handler = m_handlers[i];
            // Checked on each turn, because an earlier delegate in this loop may have removed a
            // later one.
            if (!handler.alive || handler.targeted)
                continue;
            switch (phase) {
                case Phase::Began:
                    handler.delegate->onTouchesBegan(unswallowed);
                    break;
                case Phase::Moved:
                    handler.delegate->onTouchesMoved(unswallowed);
                    break;
                case Phase::Ended:
                    handler.delegate->onTouchesEnded(unswallowed);
                    break;
                case Phase::Cancelled:
                    handler.delegate->onTouchesCancelled(unswallowed);
                    break;
            }
        }
    }
    m_dispatching = false;
    applyPending();
}

}  // namespace engine
