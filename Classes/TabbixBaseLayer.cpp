// SPDX-License-Identifier: MIT
#include "TabbixBaseLayer.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

// Connects layout nodes and button selectors to a layer through the rows of its LayoutTable. As
// members are assigned, onAssignMember fills m_bound, one retained slot per member row; onEnter
// and SwitchControl later pair slot i with row i to find the buttons they act on. OpenLayoutNode
// starts the reading of a layout file and attaches the resulting node to the running scene.
TabbixBaseLayer::~TabbixBaseLayer() {
    ReleaseLayoutMembers();
}

void TabbixBaseLayer::ReleaseLayoutMembers() {
    std::vector<engine::Node*> bound;
    // The swap empties m_bound before anything is released, so a second call, such as the
    // destructor's after a derived class's own, releases nothing twice.
    bound.swap(m_bound);
    for (engine::Node* node : bound)
        if (node)
            node->release();
}

bool TabbixBaseLayer::init() {
    return engine::Layer::init();
}

void TabbixBaseLayer::onEnter() {
    // m_bound stays empty until a first member binds, so the loop checks both sizes.
    if (const LayoutTable* table = GetLayoutTable())
        for (size_t i = 0; i < m_bound.size() && i < table->members.size(); ++i)
            if (table->members[i].flags & kTouchFirst)
                if (auto* button = dynamic_cast<engine::ControlButton*>(m_bound[i]))
                    button->setTouchPriority(table->buttonPriority);
    engine::Layer::onEnter();
}

void TabbixBaseLayer::SwitchControl(bool enable) {
    if (const LayoutTable* table = GetLayoutTable())
        for (size_t i = 0; i < m_bound.size() && i < table->members.size(); ++i)
            if (table->members[i].flags & kSwitched)
                if (auto* button = dynamic_cast<engine::ControlButton*>(m_bound[i]))
                    button->setEnabled(enable);
}

bool TabbixBaseLayer::onTouchBegan(engine::Touch* touch) {
    (void)touch;
    return true;
}

bool TabbixBaseLayer::onAssignMember(engine::Ref* target, const std::string& memberName,
                                     engine::Node* node) {
    const LayoutTable* table = GetLayoutTable();
    if (target != this || !table)
        return false;
    for (size_t i = 0; i < table->members.size(); ++i) {
        const LayoutMember& row = table->members[i];
        if (row.name != memberName)
            continue;
        // Sized for the whole table at once: binding row 2 of 3 first leaves slots 0 and 1 null.
        m_bound.resize(table->members.size(), nullptr);
        engine::Node* typed = row.assign(*this, node);
        // Retain first: binding the node the member already holds must not free it.
        if (typed)
            typed->retain();
        if (m_bound[i])
            m_bound[i]->release();
        m_bound[i] = typed;
        if (!typed)
            engine::logAssertion(row.file, row.line,
                                 "layout member '" + memberName + "' is of the wrong kind");
        // A node of the wrong kind still counts as handled; its slot is null and the mismatch is
        // logged.
        return true;
    }
    return false;
}

engine::ControlHandler TabbixBaseLayer::onResolveControlSelector(engine::Ref* target,
                                                                 const std::string& selector) {
    const LayoutTable* table = GetLayoutTable();
    if (target != this || !table)
        return {};
    // The handler copies the row's call but keeps a plain pointer to this layer, so it must not
    // outlive the layer.
    for (const LayoutSelector& row : table->selectors)
        if (row.name == selector)
            return [this, call = row.call](engine::Ref* sender, engine::ControlEvent event) {
                call(*this, sender, event);
            };
    return {};
}

engine::Node* OpenLayoutNode(const std::string& className, engine::NodeLoader* loader,
                             const std::string& fileName, int zOrder, int tag, bool addToScene) {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::newDefaultLibrary();
    if (!library)
        return nullptr;
    library->registerNodeLoader(className, loader);
    engine::LayoutReader reader(library);
    engine::Node* node = reader.readNodeGraphFromFile(fileName, scene);
    if (!node)
        return nullptr;
    // Without a running scene, or with addToScene false, the node is still returned but not
    // attached here.
    if (addToScene && scene)
        scene->addChild(node, zOrder, tag);
    return node;
}
