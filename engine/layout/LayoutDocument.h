// SPDX-License-Identifier: MIT
#pragma once
// What the layout reader knows while it builds one document: the file's name for log lines,
// the document root and its binding roles, and strict reading of element attributes (a bad
// value is logged with the file and line and left unapplied).

#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/ui/LabelTTF.h"

class TiXmlElement;

namespace engine {

class LayoutLoadedListener;
class MemberBinder;
class Node;
class SelectorResolver;

struct LayoutDocument {
    std::string file;  ///< the asset path or source name, for log lines
    Node* root = nullptr;
    MemberBinder* binder = nullptr;
    SelectorResolver* resolver = nullptr;

    /// One log line naming the file, the element's line and the problem.
    void fault(const TiXmlElement& element, const std::string& message) const;
};

class LayoutAttributes {
public:
    LayoutAttributes(const TiXmlElement& element, const LayoutDocument& document)
        : m_element(element), m_document(document) {}

    /// The attribute's text, or null when absent.
    const char* text(const char* name) const;
    std::string string(const char* name, const std::string& fallback = std::string()) const;
    // Each of these returns true when the attribute is present and valid; a present but
    // invalid value is logged.
    bool number(const char* name, float& out) const;
    bool integer(const char* name, int& out) const;
    bool flag(const char* name, bool& out) const;
    bool numbers(const char* name, size_t count, std::vector<float>& out) const;
    bool colour(const char* name, Color3B& out) const;
    bool alignment(const char* name, TextAlignment& out) const;

private:
    void bad(const char* name, const char* text) const;
    const TiXmlElement& m_element;
    const LayoutDocument& m_document;
};

/// Applies the attributes every element shares (name, position, anchor, scale, rotation,
/// opacity, colour, visibility; z and tag are applied when the node is added).
void applyCommonAttributes(const LayoutAttributes& attributes, Node& node);

}  // namespace engine
