// SPDX-License-Identifier: MIT
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// Takes the matching entries out of service first and calls their stop() afterwards: a
// stop() may reach back into the manager, which must not find a list being walked.
template <class Entries, class Match>
void takeOutMatching(Entries& entries, Match match, bool firstOnly,
                     std::vector<RefPtr<Action>>& stopped) {
    for (auto& entry : entries) {
        // Tests the shared `stopped` list and not a local flag, so once m_entries has supplied a
        // match, the caller's second pass over m_pending ends at once.
        if (firstOnly && !stopped.empty())
            return;
        if (!entry.alive || !match(entry))
            continue;
        // Only marked, not erased: update() may be walking this list by index. The reference in
        // `stopped` keeps the action alive until its stop() has run.
        entry.alive = false;
        stopped.push_back(entry.action);
    }
}

}  // namespace

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;
ActionManager::ActionManager(ActionManager&&) noexcept = default;
ActionManager& ActionManager::operator=(ActionManager&&) noexcept = default;

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) {
        ENGINE_ASSERT(false, "addAction needs an action and a target");
        return;
    }
    for (const std::vector<Entry>* list : {&m_entries, &m_pending}) {
        for (const Entry& entry : *list) {
            // Dead entries are ignored, so an action stopped during the current update can be
            // added again before its old entry is swept out.
            if (entry.alive && entry.action.get() == action) {
                ENGINE_ASSERT(false, "the action is already running");
                return;
            }
        }
    }
    Entry entry{RefPtr<Action>(action), target, true};
    // Starts right away, even if the entry then waits in m_pending, so start values are those at
    // the time of adding. The entry above already holds a reference while this runs.
    action->startWithTarget(target);
    // A waiting action joins m_entries at the end of an update, so its first step comes with the
    // following one.
    if (m_updating || m_holdingNew) {
        m_pending.push_back(std::move(entry));
    } else {
        m_entries.push_back(std::move(entry));
    }
}

// Does nothing if the action is in neither list.
void ActionManager::removeAction(Action* action) {
    std::vector<RefPtr<Action>> stopped;
    auto match = [action](const Entry& e) { return e.action.get() == action; };
    takeOutMatching(m_entries, match, false, stopped);
    takeOutMatching(m_pending, match, false, stopped);
    finishStopping(stopped);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    // Only the first running action with that tag.
    std::vector<RefPtr<Action>> stopped;
    auto match = [tag, target](const Entry& e) {
        return e.target == target && e.action->getTag() == tag;
    };
    takeOutMatching(m_entries, match, true, stopped);
    takeOutMatching(m_pending, match, true, stopped);
    finishStopping(stopped);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    std::vector<RefPtr<Action>> stopped;
    auto match = [target](const Entry& e) { return e.target == target; };
    takeOutMatching(m_entries, match, false, stopped);
    takeOutMatching(m_pending, match, false, stopped);
    finishStopping(stopped);
}

void ActionManager::finishStopping(std::vector<RefPtr<Action>>& stopped) {
    if (stopped.empty())
        return;
    // Dead entries leave before any stop() runs, so one that adds or removes actions finds the
    // list already tidy. The loop below walks the caller's own vector, which such calls cannot
    // touch.
    compactIfIdle();
    for (RefPtr<Action>& action : stopped)
        action->stop();
}

// Actions still waiting in m_pending count as running; those marked dead do not, even if they have
// yet to be erased.
bool ActionManager::hasRunningActions() const {
    for (const std::vector<Entry>* list : {&m_entries, &m_pending}) {
        for (const Entry& entry : *list) {
            if (entry.alive)
                return true;
        }
    }
    return false;
}

size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    size_t n = 0;
    for (const std::vector<Entry>* list : {&m_entries, &m_pending}) {
        for (const Entry& entry : *list) {
            if (entry.alive && entry.target == target)
                ++n;
        }
    }
    return n;
}

// Erasing during an update would shift entries under its index and skip some, so the sweep waits
// for the end. Dead entries in m_pending are dropped when update() merges that list.
void ActionManager::compactIfIdle() {
    if (m_updating)
        return;
    auto dead = [](const Entry& e) { return !e.alive; };
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), dead), m_entries.end());
}

// A nested call from an action's own callback returns at once, so no action is stepped twice in
// one pass.
void ActionManager::update(float dt) {
    if (m_paused || m_updating)
        return;
    m_updating = true;
    // Actions added meanwhile go to m_pending, so m_entries keeps its size and addresses.
    for (size_t i = 0; i < m_entries.size(); ++i) {
        // An action stepped earlier in this pass may have removed this one.
        if (!m_entries[i].alive)
            continue;
        RefPtr<Action> action = m_entries[i].action;
        action->step(dt);
        // The step may have taken its own action out, as RemoveSelf does, and stop() has then run
        // already; testing `alive` again avoids a second call. The flag is cleared before stop()
        // for the same reason.
        if (m_entries[i].alive && action->isDone()) {
            m_entries[i].alive = false;
            action->stop();
        }
    }
    // Must come before compactIfIdle(), which does nothing while the flag is set.
    m_updating = false;
    compactIfIdle();
    // Waiting actions are appended in the order they were added, without those stopped meanwhile.
    // Three entries with one finished, plus two waiting with one stopped, leave 3 - 1 + 1 = 3.
    for (Entry& entry : m_pending) {
        if (entry.alive)
            m_entries.push_back(std::move(entry));
    }
    m_pending.clear();
}

}  // namespace engine
