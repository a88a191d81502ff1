// SPDX-License-Identifier: MIT
#include "engine/ui/ParticleConfigFile.h"

#include <tinyxml.h>

#include <vector>

#include "engine/io/XmlText.h"
#include "engine/ui/ValueParsing.h"

namespace engine {
namespace {

// More particles than this in one system is a damaged file, not an effect.
const int kMaxParticlesLimit = 10000;

// Reads typed attributes of one element into fields that already hold their defaults. A missing
// attribute leaves its field as it is; a malformed one records a fault, and reading goes on. The
// element and the fault string are held by reference and must outlive the reader.
class AttributeReader {
public:
    AttributeReader(const TiXmlElement& element, std::string& fault)
        : m_element(element), m_fault(fault) {}

    void number(const char* name, float& out) {
        const char* text = m_element.Attribute(name);
        if (text && !parseFloatValue(text, out))
            fail(name);
    }
    void count(const char* name, int& out) {
        const char* text = m_element.Attribute(name);
        // Both ends of the range are allowed: 0 and 10000 pass, while -1 and 10001 are faults.
        if (text && (!parseIntValue(text, out) || out < 0 || out > kMaxParticlesLimit))
            fail(name);
    }
    void flag(const char* name, bool& out) {
        const char* text = m_element.Attribute(name);
        if (text && !parseBoolValue(text, out))
            fail(name);
    }
    void colour(const char* name, Color4F& out) {
        const char* text = m_element.Attribute(name);
        if (!text)
            return;
        std::vector<float> v;
        // Four values are tried before three, and a colour given without alpha becomes opaque: the
        // values 1, 0.5 and 0 give (1, 0.5, 0, 1). Any other number of values is a fault.
        if (parseFloatList(text, 4, v))
            out = Color4F{v[0], v[1], v[2], v[3]};
        else if (parseFloatList(text, 3, v))
            out = Color4F{v[0], v[1], v[2], 1.f};
        else
            fail(name);
    }
    void text(const char* name, std::string& out) {
        if (const char* value = m_element.Attribute(name))
            out = value;
    }
    // An empty fault string is the only sign of success, so it has to be empty before the first
    // read.
    bool ok() const { return m_fault.empty(); }

private:
    void fail(const char* name) {
        // The first fault is kept. If both life and speed are malformed, the message names life,
        // which is read earlier.
        if (m_fault.empty())
            m_fault = std::string("bad value of '") + name + "'";
    }
    const TiXmlElement& m_element;
    std::string& m_fault;
};

}  // namespace

bool parseParticleConfig(const std::string& xml, ParticleConfig& out, std::string& fault) {
    TiXmlDocument doc;
    size_t bad = 0;
    // The encoding is checked before the parser sees the text, so the message can give the offset
    // of the bad byte.
    if (!isValidUtf8(xml, &bad)) {
        fault = "not UTF-8 text (bad byte at offset " + std::to_string(bad) + ")";
        return false;
    }
    parseXmlText(doc, xml, "particles");
    if (doc.Error()) {
        fault = std::string("not XML (") + doc.ErrorDesc() + " at line " +
                std::to_string(doc.ErrorRow()) + ")";
        return false;
    }
    const TiXmlElement* root = doc.RootElement();
    if (!root || root->ValueStr() != "particles") {
        fault = "the root element is not <particles>";
        return false;
    }
    // Values go into a local copy that starts from the defaults, and the caller's config is
    // assigned only when every attribute was good. On failure it keeps its old contents.
    ParticleConfig config;
    // The caller's string may still hold an earlier message, which ok() would take for a fault in
    // this text.
    fault.clear();
    AttributeReader read(*root, fault);
    // An attribute that no line below asks for is ignored without a fault, so a misspelt name
    // silently leaves the default in place. A new setting needs its own line here.
    read.text("texture", config.texture);
    read.count("maxParticles", config.maxParticles);
    read.number("duration", config.duration);
    read.number("emissionRate", config.emissionRate);
    read.number("life", config.life);
    read.number("lifeVar", config.lifeVar);
    read.number("speed", config.speed);
    read.number("speedVar", config.speedVar);
    read.number("angle", config.angle);
    read.number("angleVar", config.angleVar);
    read.number("gravityX", config.gravity.x);
    read.number("gravityY", config.gravity.y);
    read.number("positionVarX", config.positionVar.x);
    read.number("positionVarY", config.positionVar.y);
    read.colour("startColor", config.startColor);
    read.colour("startColorVar", config.startColorVar);
    read.colour("endColor", config.endColor);
    read.colour("endColorVar", config.endColorVar);
    read.number("startSize", config.startSize);
    read.number("startSizeVar", config.startSizeVar);
    read.number("endSize", config.endSize);
    read.number("endSizeVar", config.endSizeVar);
    read.flag("additive", config.additive);
    if (!read.ok())
        return false;
    out = config;
    return true;
}

}  // namespace engine
