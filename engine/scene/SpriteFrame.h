// SPDX-License-Identifier: MIT
#pragma once
// A named rectangle of a texture, and the cache of frames loaded from sprite sheets.
//
// Sprite-sheet description files (".plist" by name, our own XML, see docs/formats.md):
//   <spritesheet image="ui_cat/cat/red/red.png">
//     <frame name="red_0.png" x="0" y="0" w="120" h="120"/>
//   </spritesheet>
// x, y are image pixels from the top-left.

#include <deque>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"

namespace engine {

class Texture;

class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture* texture, const Rect& rect);
    Texture* getTexture() const { return m_texture.get(); }
    /// Texture pixels, origin top-left.
    const Rect& getRect() const { return m_rect; }

private:
    SpriteFrame(Texture* texture, const Rect& rect);
    RefPtr<Texture> m_texture;
    Rect m_rect;
};

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();
    /// Loads every frame of a sheet description with its image. False (one log line
    /// naming the file and the fault) when either is missing or malformed.
    bool addSpriteFramesWithFile(const std::string& descriptionPath, const std::string& imagePath);
    /// Queues a sheet to be added later (as addSpriteFramesWithFile would): one at a time
    /// by addNextQueuedSheet, in the order queued, or all that are left when a frame is
    /// asked for that the cache does not have, so that no frame is missing for being queued.
    void queueSpriteFramesWithFile(const std::string& descriptionPath,
                                   const std::string& imagePath);
    /// Adds the first queued sheet; false when none was queued.
    bool addNextQueuedSheet();
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    /// The frame of that name, or null (after adding every queued sheet).
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    /// Forgets every frame and every queued sheet.
    void removeAll();

private:
    std::unordered_map<std::string, RefPtr<SpriteFrame>> m_frames;
    std::deque<std::pair<std::string, std::string>> m_queued;  // description, image
};

/// Frames shown one after another, each for `delayPerUnit` seconds.
class Animation : public Ref {
public:
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return m_frames; }
    float getDelayPerUnit() const { return m_delay; }
    float getDuration() const { return m_delay * float(m_frames.size()); }

private:
    Animation() = default;
    std::vector<RefPtr<SpriteFrame>> m_frames;
    float m_delay = 0.f;
};

}  // namespace engine
