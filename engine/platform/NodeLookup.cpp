// SPDX-License-Identifier: MIT
#include "engine/platform/NodeLookup.h"

#include "engine/scene/Node.h"

namespace engine {

namespace {

// Mirrors Node::visit: negative-z children, then the node, then the other children.
void visitInDrawOrder(Node* node, const std::string& name, Node*& found) {
    // An invisible node hides its whole subtree, so its children are not searched.
    if (!node->isVisible())
        return;
    const auto& children = node->getChildren();
    size_t i = 0;
    // Relies on children being sorted by z order: the loop stops at the first that is not
    // negative, and the second loop continues from there.
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) {
        visitInDrawOrder(children[i], name, found);
    }
    // Overwrites any earlier match, so the last one drawn remains.
    if (node->getName() == name)
        found = node;
    for (; i < children.size(); ++i)
        visitInDrawOrder(children[i], name, found);
}

}  // namespace

Node* findTopmostVisibleNamed(Node* root, const std::string& name) {
    if (!root || !root->isVisibleInTree())
        return nullptr;
    Node* found = nullptr;
    visitInDrawOrder(root, name, found);
    return found;
}

Vec2 sceneCentreOf(const Node& node) {
    Size size = node.getContentSize();
    return node.convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f));
}

}  // namespace engine
