// SPDX-License-Identifier: MIT
#pragma once
// A frame as the list of what it draws, in drawing order. Recording a frame instead of
// drawing it lets the window compare it with the frame before: when the two lists are the
// same, so are the pixels, and when they differ, only the areas of the commands that differ
// need drawing again. Correct by construction: nothing has to announce that it changed.

#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

/// One drawTexture or fillRect call, with its scene-space bounding box.
struct DrawCommand {
    enum class Kind : uint8_t { Texture, Fill };
    Kind kind = Kind::Texture;
    /// Valid only during the frame that recorded it (the texture may be freed after).
    Texture* texture = nullptr;
    /// Which texture it was: never reused, unlike an address.
    uint64_t textureSerial = 0;
    Rect source;  ///< texture pixels (Texture) or the local rectangle (Fill)
    Size size;
    AffineTransform toWorld;
    Color4B tint;
    Rect bounds;  ///< scene points: as far as it can paint

    /// True when drawing either gives the same pixels (same texture, place and tint).
    bool drawsSameAs(const DrawCommand& other) const;
    /// True when it paints every pixel of the scene rectangle `area` opaquely (an opaque,
    /// unrotated, unmirrored image at full opacity whose bounds hold the area).
    bool opaquelyCovers(const Rect& area) const;
    /// Draws it again into `renderer`.
    void replay(Renderer& renderer) const;
};

/// Records every call into a command list; draws nothing.
class RecordingRenderer : public Renderer {
public:
    void beginFrame(Color4B color) override;
    void endFrame() override {}
    void drawTexture(Texture* texture, const Rect& source, Size size,
                     const AffineTransform& toWorld, Color4B tint) override;
    void fillRect(const Rect& rect, const AffineTransform& toWorld, Color4B color) override;
    int drawCount() const override { return m_draws; }

    Color4B clearColor() const { return m_clear; }
    const std::vector<DrawCommand>& commands() const { return m_commands; }
    /// Hands the recorded list over (for keeping it as "the frame before").
    void swapCommands(std::vector<DrawCommand>& other) { m_commands.swap(other); }

private:
    std::vector<DrawCommand> m_commands;
    Color4B m_clear{0, 0, 0, 255};
    int m_draws = 0;
};

}  // namespace engine
