// SPDX-License-Identifier: MIT
#pragma once
// The scene-graph node. A node keeps (retains) its children; removing a child with cleanup
// stops its actions and timers at once and for good, and hands the parent's reference to
// the autorelease pool, so a node removed inside its own callback lives to the end of the
// frame. Removing a node that has no parent does nothing.
//
// Geometry: `position` is where the anchor point sits in the parent's space (points);
// `anchorPoint` is in [0,1] of the content size (default (0.5, 0.5) for sprites and
// labels, (0, 0) for plain nodes, layers and scenes); rotation is in degrees, clockwise.
// Draw order: children with negative z, then the node itself, then the rest; equal z keeps
// insertion order.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Action;
class Renderer;

using TimerCallback = std::function<void(float dt)>;

class Node : public Ref {
public:
    static Node* create();
    virtual bool init() { return true; }
    ~Node() override;

    // ---- tree ----------------------------------------------------------------------------
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);
    /// The first child with this tag, or null.
    Node* getChildByTag(int tag) const;
    /// The first child with this tag when it is of class T, else null.
    template <class T>
    T* getChildByTagAs(int tag) const {
        return dynamic_cast<T*>(getChildByTag(tag));
    }
    /// The first descendant (depth first, in child order) with this name, or null.
    Node* findByName(const std::string& name) const;
    /// Children sorted by z-order, ties in insertion order.
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }
    /// With `cleanup`, the child's (and its subtree's) actions and timers stop for good.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void reorderChild(Node* child, int zOrder);

    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    int getZOrder() const { return m_zOrder; }
    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }

    // ---- geometry and look ---------------------------------------------------------------
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return m_anchorPoint; }
    virtual void setContentSize(Size size);
    Size getContentSize() const { return m_contentSize; }
    void setScale(float s);
    void setScale(float sx, float sy);
    void setScaleX(float sx);
    void setScaleY(float sy);
    /// The x scale (the uniform scale when both are equal).
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    void setRotation(float degrees);
    float getRotation() const { return m_rotation; }
    virtual void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }
    /// True when this node and every ancestor are visible.
    bool isVisibleInTree() const;
    virtual void setOpacity(uint8_t opacity) { m_opacity = opacity; }
    uint8_t getOpacity() const { return m_opacity; }
    virtual void setColor(Color3B color) { m_color = color; }
    Color3B getColor() const { return m_color; }

    /// Bounding box in the parent's space.
    Rect getBoundingBox() const;
    /// Node space (origin at the bottom-left of the content) to parent space.
    AffineTransform nodeToParentTransform() const;
    /// Node space to the scene's (world) space.
    AffineTransform nodeToWorldTransform() const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;

    // ---- life cycle ----------------------------------------------------------------------
    /// Called when the node joins the running scene (before its children's onEnter).
    virtual void onEnter();
    /// Called when the node leaves the running scene (after its children's onExit).
    virtual void onExit();
    /// True between onEnter and onExit.
    bool isRunning() const { return m_running; }
    /// Stops this node's and its subtree's actions and timers for good.
    virtual void cleanup();

    // ---- actions (run by the director's action manager) ----------------------------------
    /// Starts `action` on this node (retained until done or stopped); returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    size_t getNumberOfRunningActions() const;

    // ---- timers (run by the director's scheduler) ----------------------------------------
    /// Runs `callback` every `interval` seconds of scene time, at most once per frame, when
    /// the time accumulated since the last firing reaches the interval (the remainder is
    /// carried). An interval shorter than a frame fires every frame. `key` names the timer:
    /// scheduling an existing key replaces its callback and interval and keeps its
    /// accumulated time. The callback gets the time since the timer last fired.
    void schedule(const std::string& key, TimerCallback callback, float interval);
    /// As schedule, for a timer that often has nothing to do: while `hasWork` says false,
    /// the timer keeps firing but does not keep a waiting window loop awake.
    void schedule(const std::string& key, TimerCallback callback, float interval,
                  std::function<bool()> hasWork);
    /// Runs `callback` once, after `delay` seconds (the next frame for 0).
    void scheduleOnce(const std::string& key, TimerCallback callback, float delay);
    /// Stops the timer named `key`; may be called from any callback, its own included.
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    /// Calls `update(dt)` every frame, after the timers and actions of that frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    /// Stops every timer and the per-frame update of this node.
    void unscheduleAllCallbacks();
    virtual void update(float dt) { (void)dt; }
    /// How soon `update` next has something to do, in seconds of frame time: 0 (every
    /// frame, the default), a delay, or infinity (nothing until input, a timer or an action
    /// brings a frame). A waiting window loop sleeps accordingly; frames still call
    /// `update`, with all the time that passed.
    virtual double secondsUntilUpdateWanted() const { return 0.0; }

    // ---- drawing -------------------------------------------------------------------------
    /// Draws the subtree: negative-z children, then `draw`, then the others.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld,
                       uint8_t parentOpacity);
    /// Draws this node alone; `toWorld` maps node space to the scene. Nothing for Node.
    virtual void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity);

protected:
    Node();

private:
    void sortChildrenIfNeeded() const;
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, bool cleanup);

    Node* m_parent = nullptr;
    mutable std::vector<Node*> m_children;
    mutable bool m_childrenDirty = false;
    unsigned m_orderOfArrival = 0;
    unsigned m_nextOrderOfArrival = 0;
    int m_tag = -1;
    int m_zOrder = 0;
    std::string m_name;

    Vec2 m_position;
    Vec2 m_anchorPoint;
    Size m_contentSize;
    float m_scaleX = 1.f;
    float m_scaleY = 1.f;
    float m_rotation = 0.f;
    bool m_visible = true;
    uint8_t m_opacity = 255;
    Color3B m_color;
    bool m_running = false;

    friend class Scheduler;
    friend class ActionManager;
};

}  // namespace engine
