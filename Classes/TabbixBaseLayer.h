// SPDX-License-Identifier: MIT
#pragma once
// Base of every screen, dialog and list cell of the game: a layer built from a layout file
// that binds named members and resolves button selectors, and that can switch its own
// buttons on and off. A layer that returns a LayoutTable from GetLayoutTable gets all of
// that from its rows; one that needs more overrides the hooks and asks the base for the rest. When
// registered for single touches (setTargetedTouch) it claims every touch that begins; moved, ended
// and cancelled do nothing.

#include <string>
#include <vector>

#include "LayoutTable.h"
#include "ScreenEvents.h"

#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Layer.h"

class TabbixBaseLayer : public engine::Layer,
                        public engine::MemberBinder,
                        public engine::SelectorResolver,
                        public ScreenEvents {
public:
    ~TabbixBaseLayer() override;
    bool init() override;
    /// Gives the table's kTouchFirst buttons their priority before the children enter.
    void onEnter() override;
    /// Enables or disables the layer's own buttons: the table's kSwitched rows.
    virtual void SwitchControl(bool enable);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch*) override {}
    void onTouchEnded(engine::Touch*) override {}
    void onTouchCancelled(engine::Touch*) override {}

    bool onAssignMember(engine::Ref* target, const std::string& memberName,
                        engine::Node* node) override;
    engine::ControlHandler onResolveControlSelector(engine::Ref* target,
                                                    const std::string& selector) override;

protected:
    TabbixBaseLayer() = default;
    /// The layer's members and selectors; null for a layer that binds by hand.
    virtual const LayoutTable* GetLayoutTable() const { return nullptr; }
    /// Drops the references to the bound members (the layer's fields keep pointing at the
    /// nodes). The base's destructor calls it; a layer whose own destructor takes its
    /// children away calls it first, so that the members go with them.
    void ReleaseLayoutMembers();

private:
    // One retained node (or null) per member row, released with the layer; the layer's
    // typed fields point at the same nodes.
    std::vector<engine::Node*> m_bound;
};

/// Opens a layer from its layout file as the frame does everywhere: a library with the
/// default loaders and `loader` registered under `className`, the file `fileName` read with
/// the running scene as owner, and (when a node came back and a scene is running) the node
/// added to the scene with `zOrder` and `tag`. Returns the node when it is a T, else null.
engine::Node* OpenLayoutNode(const std::string& className, engine::NodeLoader* loader,
                             const std::string& fileName, int zOrder, int tag,
                             bool addToScene = true);

template <class T>
T* OpenLayer(const std::string& className, const std::string& fileName, int zOrder, int tag,
             bool addToScene = true) {
    return dynamic_cast<T*>(OpenLayoutNode(className, engine::NodeLoaderFor<T>::loader(), fileName,
                                           zOrder, tag, addToScene));
}
