// SPDX-License-Identifier: MIT
#include "engine/layout/LayoutDocument.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/ValueParsing.h"

namespace engine {

// Turns the attributes of a layout element into typed values and applies the shared ones to a
// node. Each typed reader fetches the raw text first and returns false without a log line when the
// attribute is absent; text that does not parse goes through bad() to fault(), which adds the file
// and line. Callers therefore set a default beforehand and act on the result only where absence
// matters. applyCommonAttributes uses these readers on a node that already exists, so whatever the
// element leaves out keeps the node's present value.
void LayoutDocument::fault(const TiXmlElement& element, const std::string& message) const {
    log("layout %s: line %d: <%s>: %s", file.c_str(), element.Row(), element.Value(),
        message.c_str());
}

const char* LayoutAttributes::text(const char* name) const {
    return m_element.Attribute(name);
}

std::string LayoutAttributes::string(const char* name, const std::string& fallback) const {
    const char* value = text(name);
    return value ? std::string(value) : fallback;
}

void LayoutAttributes::bad(const char* name, const char* value) const {
    m_document.fault(m_element,
                     std::string("bad value '") + value + "' of '" + name + "'; ignored");
}

bool LayoutAttributes::number(const char* name, float& out) const {
    const char* value = text(name);
    if (!value)
        return false;
    if (parseFloatValue(value, out))
        return true;
    bad(name, value);
    return false;
}

bool LayoutAttributes::integer(const char* name, int& out) const {
    const char* value = text(name);
    if (!value)
        return false;
    if (parseIntValue(value, out))
        return true;
    bad(name, value);
    return false;
}

bool LayoutAttributes::flag(const char* name, bool& out) const {
    const char* value = text(name);
    if (!value)
        return false;
    if (parseBoolValue(value, out))
        return true;
    bad(name, value);
    return false;
}

bool LayoutAttributes::numbers(const char* name, size_t count, std::vector<float>& out) const {
    const char* value = text(name);
    if (!value)
        return false;
    if (parseFloatList(value, count, out))
        return true;
    bad(name, value);
    return false;
}

bool LayoutAttributes::colour(const char* name, Color3B& out) const {
    std::vector<float> rgb;
    if (!numbers(name, 3, rgb))
        return false;
    // Clamping comes before the narrowing cast, so 300 becomes 255 instead of wrapping to 44, and
    // -5 becomes 0. Fractions round to the nearest whole number: 99.6 gives 100.
    auto channel = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 255.f))); };
    out = Color3B(channel(rgb[0]), channel(rgb[1]), channel(rgb[2]));
    return true;
}

bool LayoutAttributes::alignment(const char* name, TextAlignment& out) const {
    const char* value = text(name);
    if (!value)
        return false;
    std::string v(value);
    // The match is exact and case-sensitive: "Left" or " left" is logged as a bad value and out
    // stays as the caller set it.
    if (v == "left") {
        out = TextAlignment::Left;
    } else if (v == "center" || v == "centre") {
        out = TextAlignment::Center;
    } else if (v == "right") {
        out = TextAlignment::Right;
    } else {
        bad(name, value);
        return false;
    }
    return true;
}

void applyCommonAttributes(const LayoutAttributes& a, Node& node) {
    if (const char* name = a.text("name"))
        node.setName(name);
    // Starts from the node's own position so that an element with only x keeps the y it had.
    Vec2 position = node.getPosition();
    a.number("x", position.x);
    a.number("y", position.y);
    node.setPosition(position);
    std::vector<float> anchor;
    if (a.numbers("anchor", 2, anchor))
        node.setAnchorPoint(Vec2(anchor[0], anchor[1]));
    float value = 0.f;
    // The uniform scale goes first so that a single axis can override it: scale="2" scaleX="3"
    // calls setScale(2) and then setScaleX(3). In the reverse order the uniform value would be
    // applied last.
    if (a.number("scale", value))
        node.setScale(value);
    if (a.number("scaleX", value))
        node.setScaleX(value);
    if (a.number("scaleY", value))
        node.setScaleY(value);
    if (a.number("rotation", value))
        node.setRotation(value);
    int opacity = 0;
    // Limited to 0..255 before the cast; 256 would otherwise wrap to 0 and hide the node.
    if (a.integer("opacity", opacity))
        node.setOpacity(uint8_t(std::clamp(opacity, 0, 255)));
    Color3B colour;
    if (a.colour("color", colour))
        node.setColor(colour);
    bool visible = true;
    if (a.flag("visible", visible))
        node.setVisible(visible);
}

}  // namespace engine
