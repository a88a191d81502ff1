// SPDX-License-Identifier: MIT
#include "engine/layout/LayoutReader.h"

#include <tinyxml.h>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/XmlText.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/layout/LayoutElements.h"
#include "engine/scene/Layer.h"

namespace engine {
namespace {

// Nested <layer> files deeper than this are taken for a file that includes itself.
const int kMaxNesting = 8;

std::string layoutPathFor(const std::string& name) {
    return "layouts/" + name + ".xml";
}

/// Reads "layouts/<name>.xml" as a document nested `depth` levels deep.
Node* readLayoutFile(NodeLoaderLibrary& library, const std::string& name,
                     const std::string& classOverride, int depth);

// Builds one document and holds its state. A nested <layer> goes back through readLayoutFile,
// which makes another builder one level deeper, so each file has its own root, binder and
// resolver.
class DocumentBuilder {
public:
    DocumentBuilder(NodeLoaderLibrary& library, int depth) : m_library(library), m_depth(depth) {}

    /// Builds the tree of one document; `classOverride` (from a nested <layer>) wins over
    /// the root's own class. Null, logged, when the text is not a layout.
    Node* build(const std::string& xml, const std::string& sourceName,
                const std::string& classOverride) {
        m_doc.file = sourceName;
        TiXmlDocument xmlDoc;
        // A false result has two causes. Text that is not UTF-8 was never parsed, so Error() is
        // unset and the line is already logged; a syntax error sets Error() and is logged below.
        if (!parseXmlText(xmlDoc, xml, "layout " + sourceName) && !xmlDoc.Error())
            return nullptr;  // not UTF-8: logged
        if (xmlDoc.Error()) {
            log("layout %s: not XML: %s at line %d", sourceName.c_str(), xmlDoc.ErrorDesc(),
                xmlDoc.ErrorRow());
            return nullptr;
        }
        const TiXmlElement* rootElement = xmlDoc.RootElement();
        if (!rootElement || rootElement->ValueStr() != "layout") {
            log("layout %s: the root element is not <layout>", sourceName.c_str());
            return nullptr;
        }
        Node* root = makeRoot(*rootElement, classOverride);
        if (!root)
            return nullptr;
        m_doc.root = root;
        // Both casts give null when the root's class does not implement the interface; names or
        // selectors are then not offered. They must be set before buildChildren, since buttons
        // resolve their selectors while they are built.
        m_doc.binder = dynamic_cast<MemberBinder*>(root);
        m_doc.resolver = dynamic_cast<SelectorResolver*>(root);

        LayoutAttributes attributes(*rootElement, m_doc);
        // The design resolution is the default for each dimension separately: a root with only a
        // height still gets the full design width.
        Size size = Director::instance().getDesignResolution();
        attributes.number("width", size.width);
        attributes.number("height", size.height);
        root->setContentSize(size);
        applyCommonAttributes(attributes, *root);
        int tag = 0;
        if (attributes.integer("tag", tag))
            root->setTag(tag);

        buildChildren(*rootElement, *root);
        // Comes last so that the listener finds its whole tree added and bound. A nested root is
        // told before the outer one, and before it has been added to its parent, because its build
        // finishes inside buildElement.
        if (auto* listener = dynamic_cast<LayoutLoadedListener*>(root))
            listener->onNodeLoaded(root);
        return root;
    }

private:
    // The class is chosen in the order override, the root's 'class' attribute, "Layer". With
    // <layer class="A" file="Y"/> and a class of B inside Y, the loader for A is used.
    Node* makeRoot(const TiXmlElement& rootElement, const std::string& classOverride) {
        std::string className = classOverride;
        if (className.empty())
            if (const char* cls = rootElement.Attribute("class"))
                className = cls;
        if (className.empty())
            className = "Layer";
        NodeLoader* loader = m_library.getLoader(className);
        if (!loader) {
            log("layout %s: no loader for class '%s'; a plain Layer is made", m_doc.file.c_str(),
                className.c_str());
            loader = m_library.getLoader("Layer");
        }
        // The loader is null here only when "Layer" itself is not registered, for example after
        // registerNodeLoader was given null for that name.
        Node* root = loader ? loader->createNode() : Layer::create();
        if (!root)
            log("layout %s: the loader of class '%s' made no node", m_doc.file.c_str(),
                className.c_str());
        return root;
    }

    void buildChildren(const TiXmlElement& element, Node& parent) {
        for (const TiXmlElement* child = element.FirstChildElement(); child;
             child = child->NextSiblingElement()) {
            Node* node = buildElement(*child);
            // Skipping an element skips everything inside it too, as its children are reached only
            // through the node it would have made.
            if (!node)
                continue;
            LayoutAttributes attributes(*child, m_doc);
            // For a nested layer this is a second pass over its root: the file's own attributes
            // were applied during its build, and those on the <layer> element now override them.
            // With x="10" in the file and x="50" on the element, the layer ends at 50; attributes
            // the element omits keep the file's values.
            applyCommonAttributes(attributes, *node);
            int z = 0, tag = 0;
            attributes.integer("z", z);
            if (attributes.integer("tag", tag))
                parent.addChild(node, z, tag);
            else
                parent.addChild(node, z);
            // A node is offered after it is added to its parent and before its own children are
            // built, so members arrive parent first. The name of a nested layer goes to this
            // document's root, while the names inside its file went to the nested root. The
            // returned flag is not used.
            if (m_doc.binder && !node->getName().empty())
                m_doc.binder->onAssignMember(m_doc.root, node->getName(), node);
            // Elements written inside a <layer> element are added to the nested root as well, but
            // they bind to this document's root because m_doc is still this builder's.
            buildChildren(*child, *node);
        }
    }

    Node* buildElement(const TiXmlElement& element) {
        const std::string& tag = element.ValueStr();
        if (isWidgetElement(tag))
            return buildWidgetElement(element, m_doc);
        if (tag == "layer")
            return buildNestedLayer(element);
        m_doc.fault(element, "unknown element; skipped");
        return nullptr;
    }

    Node* buildNestedLayer(const TiXmlElement& element) {
        const char* file = element.Attribute("file");
        if (!file || !*file) {
            m_doc.fault(element, "no 'file'; skipped");
            return nullptr;
        }
        // The outermost file has depth 0, so a layer at depth 7 may still open one at depth 8, and
        // a layer at depth 8 is refused. This is what ends the recursion when a file includes
        // itself.
        if (m_depth + 1 > kMaxNesting) {
            m_doc.fault(element, std::string("layers nested deeper than ") +
                                     std::to_string(kMaxNesting) + "; " + file + " skipped");
            return nullptr;
        }
        const char* cls = element.Attribute("class");
        // 'file' is a layout name without folder or extension: "Menu" is read from
        // "layouts/Menu.xml". A missing class is passed as an empty string, which leaves the
        // choice to the nested file's root.
        Node* node = readLayoutFile(m_library, file, cls ? cls : "", m_depth + 1);
        // The inner failure has its own log line; this one adds which element of the outer file
        // asked for it.
        if (!node)
            m_doc.fault(element, std::string("layout ") + file + " not loaded; skipped");
        return node;
    }

private:
    NodeLoaderLibrary& m_library;
    int m_depth;
    LayoutDocument m_doc;
};

Node* readLayoutFile(NodeLoaderLibrary& library, const std::string& name,
                     const std::string& classOverride, int depth) {
    std::string path = layoutPathFor(name);
    FileUtils& files = FileUtils::instance();
    // Tested before reading so that an absent layout gets one line in this reader's own wording.
    if (!files.assetExists(path)) {
        log("layout %s: file not found", path.c_str());
        return nullptr;
    }
    std::string xml;
    if (!files.readAsset(path, xml))
        return nullptr;  // logged by FileUtils
    DocumentBuilder builder(library, depth);
    return builder.build(xml, path, classOverride);
}

}  // namespace

// ---- loaders -------------------------------------------------------------------------------

NodeLoaderLibrary* NodeLoaderLibrary::newDefaultLibrary() {
    // The library is autoreleased, so a caller that keeps it must hold a reference, as
    // LayoutReader does through its RefPtr member.
    auto* library = new NodeLoaderLibrary();
    library->registerNodeLoader("Layer", NodeLoaderFor<Layer>::loader());
    library->registerNodeLoader("Node", NodeLoaderFor<Node>::loader());
    library->autorelease();
    return library;
}

// Registering a name again replaces its loader, and a null loader removes the name. The map holds
// a RefPtr, which keeps an autoreleased loader alive.
void NodeLoaderLibrary::registerNodeLoader(const std::string& className, NodeLoader* loader) {
    if (loader)
        m_loaders[className] = loader;
    else
        m_loaders.erase(className);
}

NodeLoader* NodeLoaderLibrary::getLoader(const std::string& className) const {
    // Uses find because operator[] would insert an empty entry for an unknown name and cannot be
    // called on a const map.
    auto it = m_loaders.find(className);
    return it == m_loaders.end() ? nullptr : it->second.get();
}

// ---- reader --------------------------------------------------------------------------------

LayoutReader::LayoutReader(NodeLoaderLibrary* library)
    : m_library(library ? library : NodeLoaderLibrary::newDefaultLibrary()) {}

// Members and selectors bind to the document root, so the owner only names who asked.
Node* LayoutReader::readNodeGraphFromFile(const std::string& name, Ref* owner) {
    (void)owner;
    // An empty class override lets the file's root element choose its class; depth 0 marks the
    // outermost document.
    return readLayoutFile(*m_library, name, "", 0);
}

Node* LayoutReader::readNodeGraphFromString(const std::string& xml, const std::string& sourceName,
                                            Ref* owner) {
    (void)owner;
    // Only the outermost document comes from the string; nested <layer> elements in it are still
    // read from asset files.
    DocumentBuilder builder(*m_library, 0);
    return builder.build(xml, sourceName, "");
}

}  // namespace engine
