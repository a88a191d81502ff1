#pragma once
// engine::Renderer over an SDL_Renderer (a window's, or a software renderer drawing into a
// surface). Design points (origin bottom-left) map to the target's pixels by exact fit,
// each axis on its own, y flipped.
//
// Kept fast for the software path: textures are copied without blending when they are
// opaque and drawn opaque; colour and alpha modulation are set only when they change;
// unrotated quads go through SDL_RenderCopy with integer destination rectangles (so a quad
// at scale 1 is a 1:1 copy); only rotated quads take SDL_RenderCopyEx.

#include <unordered_set>

#include "engine/render/Renderer.h"

struct SDL_Renderer;

namespace engine {

class SdlRenderer : public Renderer {
public:
    /// `renderer` is not owned and must outlive this object.
    explicit SdlRenderer(SDL_Renderer* renderer);
    /// Frees the SDL textures made for engine textures (they belong to `renderer`).
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame(Color4B color) override;
    /// Presents the frame (and finishes every queued draw).
    void endFrame() override;
    void drawTexture(Texture* texture, const Rect& source, Size size,
                     const AffineTransform& toWorld, Color4B tint) override;
    void fillRect(const Rect& rect, const AffineTransform& toWorld, Color4B color) override;
    int drawCount() const override { return m_draws; }

    SDL_Renderer* sdlRenderer() const { return m_renderer; }
    /// Pixels per design point on each axis, as of the last beginFrame.
    float pixelScaleX() const { return m_scaleX; }
    float pixelScaleY() const { return m_scaleY; }

    struct TextureSlot;

private:
    TextureSlot* slotFor(Texture* texture);
    void applyTint(TextureSlot& slot, Color4B tint, bool opaqueTexture);
    static void destroySlot(void* slot);

    SDL_Renderer* m_renderer;
    std::unordered_set<TextureSlot*> m_slots;
    float m_scaleX = 1.f;
    float m_scaleY = 1.f;
    float m_outputHeight = 1280.f;
    int m_draws = 0;
};

}  // namespace engine
