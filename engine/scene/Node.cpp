// SPDX-License-Identifier: MIT
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Callbacks run from onEnter/onExit/cleanup may add or remove siblings, so those walks go
// over a retained copy of the child list.
std::vector<RefPtr<Node>> retainedCopy(const std::vector<Node*>& children) {
    return std::vector<RefPtr<Node>>(children.begin(), children.end());
}

// Adding 127 rounds to the nearest value, and 255 leaves the other factor unchanged: 128 with 255
// gives 128, 128 with 128 gives 64.
uint8_t multiplyOpacity(uint8_t a, uint8_t b) {
    return uint8_t((unsigned(a) * b + 127u) / 255u);
}

}  // namespace

Node::Node() = default;

Node* Node::create() {
    Node* node = new Node();
    node->init();
    node->autorelease();
    return node;
}

Node::~Node() {
    Director& director = Director::instance();
    // Actions and timers are filed under this address, so they must go before the memory does.
    director.getActionManager().removeAllActionsFromTarget(this);
    director.getScheduler().unscheduleAll(this);
    for (Node* child : m_children) {
        // A child retained elsewhere outlives this node, so its parent pointer is cleared before
        // the release. Children get no onExit on this path.
        child->m_parent = nullptr;
        child->release();
    }
    m_children.clear();
}

// ---- tree ------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // Keeps the child's present z-order. Null is passed on to the last overload, which reports it.
    addChild(child, child ? child->m_zOrder : 0);
}

void Node::addChild(Node* child, int zOrder) {
    addChild(child, zOrder, child ? child->m_tag : -1);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        ENGINE_ASSERT(false, "addChild of a null node");
        return;
    }
    // A node has one parent at a time: it must be removed from the old one before it is added
    // here. The call then returns without changing either tree.
    if (child->m_parent) {
        ENGINE_ASSERT(false, "addChild of a node that already has a parent");
        return;
    }
    if (child == this) {
        ENGINE_ASSERT(false, "addChild of a node to itself");
        return;
    }
    // This is the parent's own reference. detachChild hands it to the autorelease pool, and the
    // destructor releases it.
    child->retain();
    child->m_tag = tag;
    insertChild(child, zOrder);
    // Set before onEnter, so that the child's callback can already reach its ancestors and compute
    // world positions.
    child->m_parent = this;
    if (m_running)
        child->onEnter();
}

void Node::insertChild(Node* child, int zOrder) {
    child->m_zOrder = zOrder;
    // Arrival numbers only order siblings of equal z. The list itself is sorted later, when
    // getChildren is next called, so adding many children costs one sort.
    child->m_orderOfArrival = m_nextOrderOfArrival++;
    m_children.push_back(child);
    m_childrenDirty = true;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : getChildren()) {
        if (child->m_tag == tag)
            return child;
    }
    return nullptr;
}

// Tests each child and then its whole subtree before the next sibling. This node's own name is not
// tested.
Node* Node::findByName(const std::string& name) const {
    for (Node* child : getChildren()) {
        if (child->m_name == name)
            return child;
        if (Node* found = child->findByName(name))
            return found;
    }
    return nullptr;
}

void Node::sortChildrenIfNeeded() const {
    if (!m_childrenDirty)
        return;
    std::stable_sort(m_children.begin(), m_children.end(), [](const Node* a, const Node* b) {
        if (a->m_zOrder != b->m_zOrder)
            return a->m_zOrder < b->m_zOrder;
        // The arrival number decides ties, not the place in the list, because reorderChild renews
        // the number without moving the entry.
        return a->m_orderOfArrival < b->m_orderOfArrival;
    });
    m_childrenDirty = false;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    // This is the live list: adding or removing a child changes it under the caller. Walks that
    // run callbacks therefore take a retained copy.
    return m_children;
}

void Node::detachChild(Node* child, bool cleanupChild) {
    // The child stays alive through its own callbacks below and to the end of the frame.
    RefPtr<Node> keep(child);
    // Exit and cleanup run while the child is still in the list with its parent set, so its
    // callbacks see the tree as it was.
    if (child->m_running)
        child->onExit();
    if (cleanupChild)
        child->cleanup();
    // Searched only now, as the callbacks may have changed the list and made an earlier iterator
    // invalid.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end())
        return;  // a callback above already took it out
    m_children.erase(it);
    child->m_parent = nullptr;
    // Gives up the reference taken in addChild, but only when the pool is drained.
    child->autorelease();
}

void Node::removeChild(Node* child, bool cleanupChild) {
    // A node that belongs to another parent is left alone.
    if (!child || child->m_parent != this)
        return;
    detachChild(child, cleanupChild);
}

void Node::removeChildByTag(int tag, bool cleanupChild) {
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanupChild);
}

void Node::removeAllChildren(bool cleanupChild) {
    for (const RefPtr<Node>& child : retainedCopy(getChildren())) {
        // Callbacks of an earlier child may have removed this one or moved it elsewhere, so its
        // parent is checked again.
        if (child->m_parent == this)
            detachChild(child.get(), cleanupChild);
    }
}

void Node::removeFromParent(bool cleanupNode) {
    if (m_parent)
        m_parent->removeChild(this, cleanupNode);
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->m_parent != this)
        return;
    child->m_zOrder = zOrder;
    // The child goes behind its siblings of equal z, even when its z-order stays the same: of two
    // children at z 0, reordering the first to 0 draws it last.
    child->m_orderOfArrival = m_nextOrderOfArrival++;
    m_childrenDirty = true;
}

// ---- geometry --------------------------------------------------------------------------------

void Node::setPosition(Vec2 p) {
    m_position = p;
}
void Node::setAnchorPoint(Vec2 anchor) {
    m_anchorPoint = anchor;
}
void Node::setContentSize(Size size) {
    m_contentSize = size;
}

void Node::setScale(float s) {
    m_scaleX = m_scaleY = s;
}

void Node::setScale(float sx, float sy) {
    m_scaleX = sx;
    m_scaleY = sy;
}

void Node::setScaleX(float sx) {
    m_scaleX = sx;
}
void Node::setScaleY(float sy) {
    m_scaleY = sy;
}
void Node::setRotation(float degrees) {
    m_rotation = degrees;
}

bool Node::isVisibleInTree() const {
    for (const Node* node = this; node; node = node->m_parent) {
        if (!node->m_visible)
            return false;
    }
    return true;
}

AffineTransform Node::nodeToParentTransform() const {
    // translate(position) * rotate(clockwise) * scale * translate(-anchor in points)
    float cosR = 1.f, sinR = 0.f;
    if (m_rotation != 0.f) {
        // Exact values for the unrotated case keep positions bit-exact.
        float radians = m_rotation * float(M_PI / 180.0);
        cosR = std::cos(radians);
        sinR = std::sin(radians);
    }
    AffineTransform t;
    // A point maps to (a * x + c * y + tx, b * x + d * y + ty). At 90 degrees and scale 1, (1, 0)
    // turns to (0, -1), which is clockwise with y upwards.
    t.a = cosR * m_scaleX;
    t.b = -sinR * m_scaleX;
    t.c = sinR * m_scaleY;
    t.d = cosR * m_scaleY;
    float ax = m_anchorPoint.x * m_contentSize.width;
    float ay = m_anchorPoint.y * m_contentSize.height;
    // Chosen so that the anchor lands exactly on the position: position (100, 50), size 40 x 20
    // and anchor (0.5, 0.5) give an offset of (80, 40).
    t.tx = m_position.x - (t.a * ax + t.c * ay);
    t.ty = m_position.y - (t.b * ax + t.d * ay);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Works outwards from this node: each ancestor's transform is applied after those already
    // gathered.
    for (const Node* p = m_parent; p; p = p->m_parent)
        t = p->nodeToParentTransform().concat(t);
    return t;
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    // Needs non-zero scales on this node and all its ancestors, as a flattened space cannot be
    // mapped back.
    return nodeToWorldTransform().inverse().apply(worldPoint);
}

Rect Node::getBoundingBox() const {
    // For a rotated node this is the upright box around the turned content. Children that reach
    // beyond the content size are not counted.
    return nodeToParentTransform().applyToBounds(
        Rect(0.f, 0.f, m_contentSize.width, m_contentSize.height));
}

// ---- life cycle ------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the walk, so that a child added by a callback is entered by addChild at once. The
    // m_running test below then keeps it from being entered twice.
    m_running = true;
    for (const RefPtr<Node>& child : retainedCopy(getChildren())) {
        if (child->m_parent == this && !child->m_running)
            child->onEnter();
    }
}

void Node::onExit() {
    for (const RefPtr<Node>& child : retainedCopy(getChildren())) {
        if (child->m_parent == this && child->m_running)
            child->onExit();
    }
    // Cleared last, so this node still counts as running while its children leave. Overrides must
    // call this base method, or the flag and the subtree go stale.
    m_running = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    // Goes through the virtual cleanup of each child, so the whole subtree is covered, running or
    // not.
    for (const RefPtr<Node>& child : retainedCopy(m_children)) {
        if (child->m_parent == this)
            child->cleanup();
    }
}

// ---- actions ---------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        ENGINE_ASSERT(false, "runAction with a null action");
        return nullptr;
    }
    Director::instance().getActionManager().addAction(action, this);
    return action;
}

void Node::stopAllActions() {
    Director::instance().getActionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // An action that runs on another node is left running.
    if (action && action->getTarget() == this) {
        Director::instance().getActionManager().removeAction(action);
    }
}

void Node::stopActionByTag(int tag) {
    Director::instance().getActionManager().removeActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return Director::instance().getActionManager().numberOfRunningActionsInTarget(this);
}

// ---- timers ----------------------------------------------------------------------------------

void Node::schedule(const std::string& key, TimerCallback callback, float interval) {
    Director::instance().getScheduler().schedule(this, key, std::move(callback), interval, false);
}

void Node::schedule(const std::string& key, TimerCallback callback, float interval,
                    std::function<bool()> hasWork) {
    Scheduler& scheduler = Director::instance().getScheduler();
    scheduler.schedule(this, key, std::move(callback), interval, false);
    // The work test is attached to the timer by node and key, so both calls must use the same key.
    scheduler.setTimerWork(this, key, std::move(hasWork));
}

void Node::scheduleOnce(const std::string& key, TimerCallback callback, float delay) {
    // The last argument tells a one-shot timer from the repeating ones above.
    Director::instance().getScheduler().schedule(this, key, std::move(callback), delay, true);
}

void Node::unschedule(const std::string& key) {
    Director::instance().getScheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::instance().getScheduler().isScheduled(this, key);
}

void Node::scheduleUpdate() {
    Director::instance().getScheduler().scheduleUpdate(this);
}
void Node::unscheduleUpdate() {
    Director::instance().getScheduler().unscheduleUpdate(this);
}
void Node::unscheduleAllCallbacks() {
    Director::instance().getScheduler().unscheduleAll(this);
}

// ---- drawing ---------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity) {
    // Hiding a node skips its whole subtree, without touching the children's own flags.
    if (!m_visible)
        return;
    AffineTransform toWorld = parentToWorld.concat(nodeToParentTransform());
    // Opacity multiplies down the tree: a child at 128 under a parent at 128 is drawn at 64.
    uint8_t opacity = multiplyOpacity(parentOpacity, m_opacity);
    const std::vector<Node*>& children = getChildren();
    size_t i = 0;
    // The list is sorted by z, so the negative ones come first and the second loop goes on from
    // the same index. The walk uses the live list, so drawing must not add or remove children.
    for (; i < children.size() && children[i]->m_zOrder < 0; ++i) {
        children[i]->visit(renderer, toWorld, opacity);
    }
    draw(renderer, toWorld, opacity);
    for (; i < children.size(); ++i)
        children[i]->visit(renderer, toWorld, opacity);
}

// A plain node paints nothing itself and serves to group, move and fade its children.
void Node::draw(Renderer&, const AffineTransform&, uint8_t) {}

}  // namespace engine
