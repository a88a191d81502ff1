// SPDX-License-Identifier: MIT
#pragma once
// Builders for the widget elements of a layout file: sprite, ninepatch, label, bmlabel,
// button and node. Each returns a new, autoreleased node with its own attributes applied,
// or null (logged) when the element cannot be built and is to be skipped.

#include <string>

class TiXmlElement;

namespace engine {

struct LayoutDocument;
class Node;

/// True when `tag` names an element these builders know.
bool isWidgetElement(const std::string& tag);
Node* buildWidgetElement(const TiXmlElement& element, const LayoutDocument& document);

}  // namespace engine
