// SPDX-License-Identifier: MIT
#pragma once
// A nine-patch: an image cut by its insets (left, top, right, bottom, in image pixels)
// into nine parts; corners keep their size, edges and centre stretch to the content size.
// Anchor (0.5, 0.5).

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture;

struct Insets {
    float left = 0.f, top = 0.f, right = 0.f, bottom = 0.f;
};

class Scale9Sprite : public Node {
public:
    /// Null (one log line) when the image cannot be read. Content size starts as the
    /// image size.
    static Scale9Sprite* create(const std::string& imagePath, Insets insets);
    void setInsets(Insets insets) { m_insets = insets; }
    Insets getInsets() const { return m_insets; }
    bool setTexture(const std::string& imagePath);
    Texture* getTexture() const { return m_texture.get(); }

    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) override;

protected:
    Scale9Sprite();
    RefPtr<Texture> m_texture;
    Insets m_insets;
};

}  // namespace engine
