// SPDX-License-Identifier: MIT
#pragma once
// Runs every node's actions once per frame, in the order they were started. Stopping or
// starting actions from inside an action's callback is safe: a stopped action never steps
// again, a started one first steps in the next frame. The same holds for an action started
// while new actions are held back (the director holds them while the frame's timers fire).

#include <cstddef>
#include <vector>

#include "engine/base/RefPtr.h"

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    // Out of line: the entries hold actions, complete only in the implementation.
    ActionManager();
    ~ActionManager();
    ActionManager(ActionManager&&) noexcept;
    ActionManager& operator=(ActionManager&&) noexcept;

    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    size_t numberOfRunningActionsInTarget(const Node* target) const;
    /// True while any action is running (the next frame must step it).
    bool hasRunningActions() const;
    /// Steps every running action by `dt`; done actions are stopped and dropped.
    void update(float dt);
    void setPaused(bool paused) { m_paused = paused; }
    bool isPaused() const { return m_paused; }
    /// While set, an action started waits for the next `update` and first steps in the one
    /// after it. A timer fires at the end of its frame's time span, so an action it starts
    /// has used none of that frame yet: stepping it there would put it one frame ahead.
    void setHoldingNewActions(bool holding) { m_holdingNew = holding; }

private:
    void compactIfIdle();
    void finishStopping(std::vector<RefPtr<Action>>& stopped);

    struct Entry {
        RefPtr<Action> action;
        Node* target;
        bool alive;
    };
    std::vector<Entry> m_entries;
    std::vector<Entry> m_pending;  // added during update
    bool m_updating = false;
    bool m_paused = false;
    bool m_holdingNew = false;
};

}  // namespace engine
