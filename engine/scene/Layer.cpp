// SPDX-License-Identifier: MIT
#include "engine/scene/Layer.h"

#include "engine/director/Director.h"

namespace engine {

namespace {

TouchDispatcher& dispatcher() {
    return Director::instance().getTouchDispatcher();
}

}  // namespace

Layer::Layer() = default;

Layer::~Layer() {
    // A layer freed without leaving the scene (its parent destroyed) must not stay registered.
    dispatcher().removeDelegate(this);
}

// The new layer is handed to the autorelease pool, so the caller must add it to a parent or retain
// it to keep it.
Layer* Layer::create() {
    Layer* layer = new Layer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool Layer::init() {
    setAnchorPoint(Vec2(0.f, 0.f));
    setContentSize(Director::instance().getDesignResolution());
    return true;
}

void Layer::onEnter() {
    // Comes before Node::onEnter, which enters the children, so this layer registers ahead of any
    // layers beneath it.
    registerTouches();
    Node::onEnter();
}

void Layer::onExit() {
    unregisterTouches();
    Node::onExit();
}

// Both kinds may be registered at once. It adds without removing, so callers on a running layer
// unregister first.
void Layer::registerTouches() {
    TouchDispatcher& touches = dispatcher();
    if (m_targeted)
        touches.addTargetedDelegate(this, m_targetedPriority, m_swallows);
    if (m_touchEnabled)
        touches.addStandardDelegate(this, 0);
}

void Layer::unregisterTouches() {
    dispatcher().removeDelegate(this);
}

void Layer::setTouchEnabled(bool enabled) {
    // Without this check, enabling twice would register the layer twice.
    if (enabled == m_touchEnabled)
        return;
    m_touchEnabled = enabled;
    // Before onEnter only the flag is stored; registerTouches reads it later.
    if (!isRunning())
        return;
    if (enabled) {
        dispatcher().addStandardDelegate(this, 0);
    } else {
        // The dispatcher removes a delegate as a whole: put the targeted part back.
        unregisterTouches();
        if (m_targeted)
            dispatcher().addTargetedDelegate(this, m_targetedPriority, m_swallows);
    }
}

void Layer::setTargetedTouch(int priority, bool swallows) {
    m_targeted = true;
    m_targetedPriority = priority;
    m_swallows = swallows;
    if (!isRunning())
        return;
    // Registering afresh makes a changed priority or swallow setting take effect at once, and
    // restores the standard part that the removal also took.
    unregisterTouches();
    registerTouches();
}

void Layer::clearTargetedTouch() {
    if (!m_targeted)
        return;
    m_targeted = false;
    if (!isRunning())
        return;
    // The targeted flag is already off, so only standard touches, if enabled, come back.
    unregisterTouches();
    registerTouches();
}

bool Layer::onTouchBegan(Touch*) {
    // A subclass must override this to receive moved and ended for a targeted touch.
    return false;
}
void Layer::onTouchMoved(Touch*) {}
void Layer::onTouchEnded(Touch*) {}
void Layer::onTouchCancelled(Touch*) {}
void Layer::onTouchesBegan(const std::vector<Touch*>&) {}
void Layer::onTouchesMoved(const std::vector<Touch*>&) {}
void Layer::onTouchesEnded(const std::vector<Touch*>&) {}
void Layer::onTouchesCancelled(const std::vector<Touch*>&) {}

}  // namespace engine
