// SPDX-License-Identifier: MIT
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

namespace {

// Creates textured sprites from an image path, a texture or a sprite frame, and draws them. The
// factories share one pattern: allocate, run one init step, then autorelease the sprite, or
// release it and return null when the step failed. Texture, rectangle and content size are set
// together, so the three agree after each change of image. Drawing passes them on with the node's
// colour.
Sprite* autoreleasedOrNull(Sprite* sprite, bool ok) {
    if (!ok) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

}  // namespace

Sprite::Sprite() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Sprite::~Sprite() = default;

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    return autoreleasedOrNull(sprite, sprite->init());
}

Sprite* Sprite::create(const std::string& imagePath) {
    auto* sprite = new Sprite();
    return autoreleasedOrNull(sprite, sprite->initWithFile(imagePath));
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    auto* sprite = new Sprite();
    return autoreleasedOrNull(sprite, sprite->initWithTexture(texture));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* sprite = new Sprite();
    return autoreleasedOrNull(sprite, sprite->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    // The lookup may load every queued sheet before it gives up, so this factory can read files.
    SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(frameName);
    if (!frame) {
        log("sprite: no sprite frame named \"%s\"", frameName.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

bool Sprite::initWithFile(const std::string& imagePath) {
    // TextureCache logs the missing or unreadable file.
    return initWithTexture(TextureCache::instance().addImage(imagePath));
}

// The init* steps leave init() alone: a subclass's init() may itself call them.
bool Sprite::initWithTexture(Texture* texture) {
    if (!texture)
        return false;
    m_texture = texture;
    // The rectangle covers the whole image: one of 120 by 80 pixels gives (0, 0, 120, 80) and a
    // content size of 120 by 80.
    m_rect = Rect(0.f, 0.f, float(texture->pixelsWide()), float(texture->pixelsHigh()));
    setContentSize(m_rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame)
        return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::setTexture(const std::string& imagePath) {
    Texture* texture = TextureCache::instance().addImage(imagePath);
    // Checked before a member is touched, so a failed load leaves the old image showing.
    if (!texture)
        return false;
    m_texture = texture;
    m_rect = Rect(0.f, 0.f, float(texture->pixelsWide()), float(texture->pixelsHigh()));
    setContentSize(m_rect.size);
    return true;
}

// Takes over the frame's texture and rectangle but keeps no pointer to the frame, so replacing the
// frame in the cache later does not change this sprite. Null leaves the current image in place.
void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame)
        return;
    m_texture = frame->getTexture();
    m_rect = frame->getRect();
    setContentSize(m_rect.size);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) {
    if (!m_texture)
        return;
    Color3B color = getColor();
    // Rectangle and content size go in separately: a later setContentSize changes the size passed
    // here but not the pixels selected. Alpha comes from the `opacity` argument, not from the
    // sprite's own colour.
    renderer.drawTexture(m_texture.get(), m_rect, getContentSize(), toWorld,
                         Color4B(color.r, color.g, color.b, opacity));
}

}  // namespace engine
