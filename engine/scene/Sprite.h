// SPDX-License-Identifier: MIT
#pragma once
// A textured quad. Anchor (0.5, 0.5); content size = the frame's size. A subclass may
// override `draw` to draw its own quad.

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;
class Texture;

class Sprite : public Node {
public:
    /// An empty sprite (no texture, draws nothing).
    static Sprite* create();
    /// From an asset image; null (one log line naming it) when the image cannot be read.
    static Sprite* create(const std::string& imagePath);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    /// From a frame of the SpriteFrameCache; null with a log line when it has none.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    bool initWithFile(const std::string& imagePath);
    bool initWithTexture(Texture* texture);
    bool initWithSpriteFrame(SpriteFrame* frame);

    /// Shows another image (content size follows). False, and no change, when unreadable.
    bool setTexture(const std::string& imagePath);
    void setSpriteFrame(SpriteFrame* frame);
    Texture* getTexture() const { return m_texture.get(); }
    const Rect& getTextureRect() const { return m_rect; }

    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) override;

protected:
    Sprite();
    ~Sprite() override;  // out of line: Texture is incomplete here
    RefPtr<Texture> m_texture;
    Rect m_rect;
};

}  // namespace engine
