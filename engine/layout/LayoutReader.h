// SPDX-License-Identifier: MIT
#pragma once
// Layout files: a node tree described in XML ("layouts/<Name>.xml" under the asset root;
// format in docs/layout-format.md). Reading a file builds the tree, sets every node's name,
// and offers every named node to the document root's member binder and every button's
// selector to the root's selector resolver. The root node is made by the loader registered
// under the root element's class; a nested <layer class="X" file="Y"/> element reads file
// Y with the loader registered for X, and its members bind to that nested root.
//
// A file that is missing or malformed gives null and one log line naming the file and the
// fault; an unknown element or attribute value is logged and skipped; nothing throws.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/ui/ControlButton.h"

namespace engine {

/// Makes the root node of a layout class.
class NodeLoader : public Ref {
public:
    /// A new, autoreleased node; null when it cannot be made.
    virtual Node* createNode() = 0;
};

/// A loader from a creation function: `NodeLoaderFor<CenterLayer>::loader()`.
template <class T>
class NodeLoaderFor : public NodeLoader {
public:
    static NodeLoaderFor* loader() {
        auto* l = new NodeLoaderFor();
        l->autorelease();
        return l;
    }
    Node* createNode() override { return T::create(); }
};

/// Loaders by class name. The default loaders (plain layers and nodes) are always known.
class NodeLoaderLibrary : public Ref {
public:
    static NodeLoaderLibrary* newDefaultLibrary();
    void registerNodeLoader(const std::string& className, NodeLoader* loader);
    NodeLoader* getLoader(const std::string& className) const;

private:
    std::map<std::string, RefPtr<NodeLoader>> m_loaders;
};

/// Implemented by layers that take named members from their layout file.
class MemberBinder {
public:
    virtual ~MemberBinder() = default;
    /// `target` is the document root the member belongs to. Return true when the name was
    /// taken (even if the node was of the wrong kind and logged).
    virtual bool onAssignMember(Ref* target, const std::string& memberName, Node* node) = 0;
};

/// Implemented by layers whose buttons name selectors in the layout file.
class SelectorResolver {
public:
    virtual ~SelectorResolver() = default;
    /// The handler for a button selector, or an empty function for an unknown name.
    virtual ControlHandler onResolveControlSelector(Ref* target, const std::string& selector) = 0;
};

/// Called once the whole tree of a root was read and bound.
class LayoutLoadedListener {
public:
    virtual ~LayoutLoadedListener() = default;
    virtual void onNodeLoaded(Node* node) = 0;
};

class LayoutReader {
public:
    explicit LayoutReader(NodeLoaderLibrary* library);
    /// Reads "layouts/<name>.xml" with `owner` (may be null) as the file's owner.
    /// Returns the root, autoreleased, or null.
    Node* readNodeGraphFromFile(const std::string& name, Ref* owner = nullptr);
    /// The same from XML text (tests). `sourceName` names it in log lines.
    Node* readNodeGraphFromString(const std::string& xml, const std::string& sourceName,
                                  Ref* owner = nullptr);

private:
    RefPtr<NodeLoaderLibrary> m_library;
};

}  // namespace engine
