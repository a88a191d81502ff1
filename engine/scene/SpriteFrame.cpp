// SPDX-License-Identifier: MIT
#include "engine/scene/SpriteFrame.h"

#include <tinyxml.h>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/XmlText.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Turns sprite-sheet descriptions into cached, named frames, and groups frames into animations.
// Loading parses the XML, fetches the image, then reads all frames into a temporary list; the
// cache is written only once the whole list is valid, so a faulty sheet adds nothing. Sheets can
// also be queued, to be loaded one by one or all together when a lookup misses.
struct NamedRect {
    std::string name;
    Rect rect;
};

// Reads every <frame> of a sheet; false with the reason when one is malformed or lies
// outside the image.
bool readFrames(const TiXmlElement& sheet, const Texture& texture, std::vector<NamedRect>& out,
                std::string& fault) {
    // On failure `out` still holds the frames read before the bad one, so the caller must discard
    // it.
    for (const TiXmlElement* frame = sheet.FirstChildElement("frame"); frame;
         frame = frame->NextSiblingElement("frame")) {
        const char* name = frame->Attribute("name");
        float x = 0.f, y = 0.f, w = 0.f, h = 0.f;
        if (!name || frame->QueryFloatAttribute("x", &x) != TIXML_SUCCESS ||
            frame->QueryFloatAttribute("y", &y) != TIXML_SUCCESS ||
            frame->QueryFloatAttribute("w", &w) != TIXML_SUCCESS ||
            frame->QueryFloatAttribute("h", &h) != TIXML_SUCCESS) {
            fault = "a frame lacks its name, x, y, w or h";
            return false;
        }
        // Written so that NaN fails too.
        bool inside = x >= 0.f && y >= 0.f && w > 0.f && h > 0.f &&
                      x + w <= float(texture.pixelsWide()) && y + h <= float(texture.pixelsHigh());
        // Touching the edge is allowed: in an image 120 pixels wide, x = 60 with w = 60 passes and
        // w = 61 fails.
        if (!inside) {
            fault = std::string("the frame \"") + name + "\" lies outside the image";
            return false;
        }
        out.push_back(NamedRect{name, Rect(x, y, w, h)});
    }
    return true;
}

}  // namespace

// ---- SpriteFrame -----------------------------------------------------------------------------

SpriteFrame::SpriteFrame(Texture* texture, const Rect& rect) : m_texture(texture), m_rect(rect) {}

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect) {
    if (!texture)
        return nullptr;
    auto* frame = new SpriteFrame(texture, rect);
    frame->autorelease();
    return frame;
}

// ---- SpriteFrameCache ------------------------------------------------------------------------

SpriteFrameCache& SpriteFrameCache::instance() {
    // Allocated once and not deleted, so no destructor runs for the cache at exit.
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return *cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& descriptionPath,
                                               const std::string& imagePath) {
    std::string text;
    if (!FileUtils::instance().readAsset(descriptionPath, text))
        return false;  // logged

    TiXmlDocument document;
    const bool parsed = parseXmlText(document, text, "sprite sheet \"" + descriptionPath + "\"");
    if (!parsed && !document.Error())
        return false;  // not UTF-8: logged
    // Broken XML leaves `sheet` null and so gets the same log line as a wrong root element.
    const TiXmlElement* sheet = parsed ? document.RootElement() : nullptr;
    if (!sheet || sheet->ValueStr() != "spritesheet") {
        log("sprite sheet: \"%s\" is not a sprite sheet description", descriptionPath.c_str());
        return false;
    }
    // The caller's image path wins; the sheet's own `image` attribute is used only when that path
    // is empty.
    std::string image = imagePath;
    if (image.empty() && sheet->Attribute("image"))
        image = sheet->Attribute("image");
    Texture* texture = image.empty() ? nullptr : TextureCache::instance().addImage(image);
    if (!texture) {
        if (image.empty())
            log("sprite sheet: \"%s\" names no image", descriptionPath.c_str());
        return false;  // a missing image is logged by the texture cache
    }

    std::vector<NamedRect> frames;
    std::string fault;
    if (!readFrames(*sheet, *texture, frames, fault)) {
        log("sprite sheet: \"%s\": %s", descriptionPath.c_str(), fault.c_str());
        return false;
    }
    for (const NamedRect& frame : frames) {
        // A name already present is replaced, so between sheets, and within one, the last frame of
        // a name wins.
        m_frames[frame.name] = SpriteFrame::create(texture, frame.rect);
    }
    return true;
}

void SpriteFrameCache::queueSpriteFramesWithFile(const std::string& descriptionPath,
                                                 const std::string& imagePath) {
    m_queued.emplace_back(descriptionPath, imagePath);
}

bool SpriteFrameCache::addNextQueuedSheet() {
    if (m_queued.empty())
        return false;
    const auto sheet = m_queued.front();
    // Copied and removed before loading, so a faulty sheet is not tried again and a loop over the
    // queue ends. The result true means a sheet was taken, not that it loaded.
    m_queued.pop_front();
    addSpriteFramesWithFile(sheet.first, sheet.second);  // a fault is logged
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame)
        m_frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    auto it = m_frames.find(name);
    // Only a miss drains the queue. A name already cached is returned as it is, even if a queued
    // sheet would replace it.
    if (it == m_frames.end() && !m_queued.empty()) {
        while (addNextQueuedSheet()) {
        }
        // Looked up afresh, because the sheets just added may have rehashed the map and
        // invalidated `it`.
        it = m_frames.find(name);
    }
    return it == m_frames.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeAll() {
    // The frames move to a local and are released at the end of the function, when both members
    // are already empty. The clear() is needed because a moved-from map has no guaranteed content.
    auto frames = std::move(m_frames);
    m_frames.clear();
    m_queued.clear();
}

// ---- Animation -------------------------------------------------------------------------------

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit) {
    auto* animation = new Animation();
    for (SpriteFrame* frame : frames) {
        // Null frames are dropped and shorten the animation: four entries with one null at 0.1 s
        // each last 0.3 s.
        if (frame)
            animation->m_frames.emplace_back(frame);
    }
    // A negative or NaN delay becomes 0, which makes the duration 0 as well.
    animation->m_delay = delayPerUnit > 0.f ? delayPerUnit : 0.f;
    animation->autorelease();
    return animation;
}

}  // namespace engine
