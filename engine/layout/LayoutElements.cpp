// SPDX-License-Identifier: MIT
#include "engine/layout/LayoutElements.h"

#include <tinyxml.h>

#include <vector>

#include "engine/layout/LayoutDocument.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/Scale9Sprite.h"

namespace engine {
namespace {

// Builds the node for one widget element, chosen by its tag. The dispatcher hands the element to a
// builder, which reads its own attributes over defaults and creates the node; shared attributes
// such as position and name are not read here. A builder that lacks a required image or font logs
// the fault and returns null, while a button falls back to an empty background. Buttons also need
// the document's root and resolver to be set before they are built, because their selector is
// resolved on the spot.
const float kDefaultLabelSize = 24.f;
const float kDefaultTitleSize = 30.f;

// The four numbers are read in the order left, top, right, bottom, so "4 8 4 12" gives top 8 and
// bottom 12. When the attribute is absent or bad, out is not touched and the result is false,
// which buttonBackground uses to choose a plain sprite.
bool readInsets(const LayoutAttributes& a, Insets& out) {
    std::vector<float> v;
    if (!a.numbers("insets", 4, v))
        return false;
    out.left = v[0];
    out.top = v[1];
    out.right = v[2];
    out.bottom = v[3];
    return true;
}

// A dimension that is not given keeps the value a default-constructed Size has.
Size readSize(const LayoutAttributes& a) {
    Size size;
    a.number("width", size.width);
    a.number("height", size.height);
    return size;
}

Node* buildSprite(const TiXmlElement& e, const LayoutDocument& doc) {
    LayoutAttributes a(e, doc);
    Sprite* sprite = nullptr;
    // 'image' wins when both attributes are present; a failed image does not fall back to 'frame'.
    if (const char* image = a.text("image")) {
        sprite = Sprite::create(image);
        if (!sprite)
            doc.fault(e, std::string("image ") + image + " cannot be read; skipped");
    } else if (const char* frame = a.text("frame")) {
        sprite = Sprite::createWithSpriteFrameName(frame);
        if (!sprite)
            doc.fault(e, std::string("no sprite frame ") + frame + "; skipped");
    } else {
        doc.fault(e, "neither 'image' nor 'frame'; skipped");
    }
    return sprite;
}

Node* buildNinePatch(const TiXmlElement& e, const LayoutDocument& doc) {
    LayoutAttributes a(e, doc);
    const char* image = a.text("image");
    if (!image) {
        doc.fault(e, "no 'image'; skipped");
        return nullptr;
    }
    Insets insets;
    // The result is ignored on purpose of having defaults: without an 'insets' attribute the patch
    // is created with default-constructed Insets.
    readInsets(a, insets);
    Scale9Sprite* patch = Scale9Sprite::create(image, insets);
    if (!patch) {
        doc.fault(e, std::string("image ") + image + " cannot be read; skipped");
        return nullptr;
    }
    // Starts from the size the patch has after creation, so giving only a width keeps its height.
    Size size = patch->getContentSize();
    a.number("width", size.width);
    a.number("height", size.height);
    patch->setContentSize(size);
    return patch;
}

Node* buildLabel(const TiXmlElement& e, const LayoutDocument& doc) {
    LayoutAttributes a(e, doc);
    float size = kDefaultLabelSize;
    a.number("size", size);
    TextAlignment align = TextAlignment::Center;
    a.alignment("align", align);
    return LabelTTF::create(a.string("text"), a.string("font"), size, readSize(a), align);
}

Node* buildBitmapLabel(const TiXmlElement& e, const LayoutDocument& doc) {
    LayoutAttributes a(e, doc);
    const char* font = a.text("font");
    if (!font) {
        doc.fault(e, "no 'font'; skipped");
        return nullptr;
    }
    float lineWidth = 0.f;
    a.number("lineWidth", lineWidth);
    // Bitmap labels start from left alignment, whereas buildLabel starts from centre.
    TextAlignment align = TextAlignment::Left;
    a.alignment("align", align);
    LabelBMFont* label = LabelBMFont::create(a.string("text"), font, lineWidth, align);
    if (!label)
        doc.fault(e, std::string("bitmap font ") + font + " cannot be used; skipped");
    return label;
}

// A button background of one state: a nine-patch when the element has insets.
Node* buttonBackground(const TiXmlElement& e, const LayoutDocument& doc, const char* image) {
    LayoutAttributes a(e, doc);
    Insets insets;
    Node* background = nullptr;
    // The insets come from the button element itself, so the normal, pressed and disabled images
    // all share one set. Images that need different borders cannot be mixed on one button.
    if (readInsets(a, insets))
        background = Scale9Sprite::create(image, insets);
    else
        background = Sprite::create(image);
    if (!background)
        doc.fault(e, std::string("image ") + image + " cannot be read");
    return background;
}

Node* buildButton(const TiXmlElement& e, const LayoutDocument& doc) {
    LayoutAttributes a(e, doc);
    Size size = readSize(a);
    Node* background = nullptr;
    if (const char* image = a.text("image"))
        background = buttonBackground(e, doc, image);
    if (!background) {
        // Still a working button of the given size, drawn by its title alone.
        background = Node::create();
        background->setContentSize(size);
    }
    float fontSize = kDefaultTitleSize;
    a.number("fontSize", fontSize);
    ControlButton* button =
        ControlButton::create(background, a.string("title"), a.string("font"), fontSize, size);
    // A pressed image that cannot be read is logged by buttonBackground and no background is set
    // for that state; the button is still built. The disabled image below works the same way.
    if (const char* pressed = a.text("pressed"))
        if (Node* look = buttonBackground(e, doc, pressed))
            button->setBackgroundForState(look, ControlState::Highlighted);
    if (const char* disabled = a.text("disabled"))
        if (Node* look = buttonBackground(e, doc, disabled))
            button->setBackgroundForState(look, ControlState::Disabled);
    Color3B titleColour;
    if (a.colour("titleColor", titleColour))
        button->setTitleColor(titleColour);
    bool enabled = true;
    if (a.flag("enabled", enabled))
        button->setEnabled(enabled);
    if (const char* selector = a.text("selector")) {
        // The resolver is null when the document root does not implement SelectorResolver; the
        // button is then built without an action. An empty selector is treated the same way.
        if (doc.resolver && *selector) {
            ControlHandler handler = doc.resolver->onResolveControlSelector(doc.root, selector);
            // An unknown selector comes back as an empty function, which must not be registered as
            // a handler.
            if (handler)
                button->addTargetWithActionForControlEvents(handler, ControlEvent::TouchUpInside);
        }
    }
    return button;
}

}  // namespace

// Keep this list in step with buildWidgetElement. A tag known only here would reach that
// function's final null and be skipped without a log line; a tag known only there would be
// reported as an unknown element.
bool isWidgetElement(const std::string& tag) {
    return tag == "sprite" || tag == "ninepatch" || tag == "label" || tag == "bmlabel" ||
           tag == "button" || tag == "node";
}

Node* buildWidgetElement(const TiXmlElement& element, const LayoutDocument& document) {
    const std::string& tag = element.ValueStr();
    if (tag == "sprite")
        return buildSprite(element, document);
    if (tag == "ninepatch")
        return buildNinePatch(element, document);
    if (tag == "label")
        return buildLabel(element, document);
    if (tag == "bmlabel")
        return buildBitmapLabel(element, document);
    if (tag == "button")
        return buildButton(element, document);
    // A plain node has no attributes of its own; the caller applies the shared ones and adds its
    // children.
    if (tag == "node")
        return Node::create();
    return nullptr;
}

}  // namespace engine
