// SPDX-License-Identifier: MIT
#pragma once
// engine::Renderer over an SDL_Renderer (a window's, or a software renderer drawing into a
// surface). Design points (origin bottom-left) map to the target's pixels by exact fit,
// each axis on its own, y flipped.
//
// Kept fast for the software path: textures are copied without blending when they are
// opaque and drawn opaque; colour and alpha modulation are set only when they change;
// unrotated quads go through SDL_RenderCopy with integer destination rectangles (so a quad
// at scale 1 is a 1:1 copy); only rotated quads take SDL_RenderCopyEx. Given the surface a
// software renderer draws into, unrotated quads are blitted into it directly; images with
// alpha are drawn from span images (transparent pixels dropped, opaque runs copied, only
// translucent pixels blended), made at once for 1:1 untinted draws and, for a scaled or
// tinted draw, when the same draw comes again: several times faster than blending every
// pixel.
//
// Partial frames (KeptFrameRenderer): the target keeps the last frame, and a frame may redraw
// only some areas of it, each clipped. Clipped draws give exactly the pixels of the same draw
// unclipped when tinted and scaled images are always drawn with the span images'
// arithmetic (setSpanImagesAlways), never through SDL's own blending.

#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

#include "engine/platform/Viewport.h"
#include "engine/platform/sdl/TurnedDraw.h"
#include "engine/render/KeptFrameRenderer.h"
#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Rect;
struct SDL_Texture;

namespace engine {

class SpanImage;
class TurnedSource;

class SdlRenderer : public KeptFrameRenderer {
public:
    /// `renderer` is not owned and must outlive this object. `directTarget`, when given,
    /// is the surface `renderer` (a software renderer) draws into; also not owned.
    explicit SdlRenderer(SDL_Renderer* renderer, SDL_Surface* directTarget = nullptr);
    /// Frees the SDL textures and surfaces made for engine textures.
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

    bool keepsLastFrame() const override { return m_keptFrame; }
    void measure() override;
    PixelRect outputArea() const override { return {0, 0, m_outputWidth, m_outputHeight}; }
    PixelRect pixelsTouchedBy(const Rect& scene) const override;
    void beginPartialFrame(const std::vector<PixelRect>& areas) override;
    void beginArea(const PixelRect& area, const Color4B* clear) override;
    /// A turned image leaves out what the opaque upright images above it will paint over.
    void setCommandsAbove(const DrawCommand* begin, const DrawCommand* end) override {
        m_above = begin;
        m_aboveEnd = end;
    }
    /// Also true for two upright, unmirrored images (or two opaque fills) that land on the
    /// same whole pixels, where the direct path draws them with the span images' arithmetic:
    /// there the pixels depend only on the texture, source, tint and whole-pixel rectangle.
    bool drawsSamePixels(const DrawCommand& a, const DrawCommand& b) const override;

    /// How a finished frame reaches the screen, given the areas drawn (null: all of it).
    /// Without one, endFrame calls SDL_RenderPresent.
    using Presenter = std::function<void(const std::vector<PixelRect>* areas)>;
    void setPresenter(Presenter presenter) { m_presenter = std::move(presenter); }
    /// Draws into a texture kept between frames and copies it to the screen on endFrame
    /// (a GPU back buffer does not keep its pixels across presents).
    void setKeepFrameInTexture(bool keep);
    /// Draws every scaled or tinted image of the direct path with the span images'
    /// arithmetic (from an image, or drawn once), never through SDL's own blending, which
    /// rounds differently: a frame redrawn in areas then matches the same frame drawn whole.
    void setSpanImagesAlways(bool always) { m_spansAlways = always; }
    /// The target no longer holds the last frame (resized, exposed): draw the next whole.
    void forgetKeptFrame() { m_keptFrame = false; }

    SDL_Renderer* sdlRenderer() const { return m_renderer; }
    /// Draws the design area into this rectangle of the output (pixels, origin top-left);
    /// the clear colour fills the rest. A viewport of no size is the whole output.
    void setViewport(const Viewport& viewport);
    /// Pixels per design point on each axis, as of the last beginFrame.
    float pixelScaleX() const { return m_scaleX; }
    float pixelScaleY() const { return m_scaleY; }

    struct TextureSlot;
    struct SpanVariant;

private:
    TextureSlot* slotFor(Texture* texture);
    bool makeRendererTexture(TextureSlot& slot, Texture* texture);
    void applyTextureTint(TextureSlot& slot, Color4B tint, bool opaqueTexture);
    /// The span image for drawing `source` at `width` x `height` with `tint`, made when
    /// worth it; null when the draw should blend pixel by pixel instead.
    SpanImage* spanImageFor(TextureSlot& slot, const SDL_Rect& source, int width, int height,
                            Color4B tint);
    void blitDirect(TextureSlot& slot, bool opaqueTexture, const SDL_Rect& source,
                    const SDL_Rect& destination, Color4B tint);
    /// Clears the target unless the first thing drawn covers it opaquely anyway.
    void settleClear(bool firstDrawCoversTarget);
    /// Frees the span images of draws not seen for a while (exact drawing only).
    void freeStaleSpanImages();
    /// Runs the renderer's queued commands before a direct blit draws over them.
    void flushQueue();
    static void destroySlot(void* slot);
    /// The whole target pixels an upright quad of `size` drawn through `toWorld` lands on,
    /// and its mirroring (SDL_RendererFlip bits); false when it is turned. The one placement
    /// for drawing it and for telling two draws apart.
    bool uprightPlacement(Size size, const AffineTransform& toWorld, SDL_Rect& rect,
                          int& flip) const;
    /// The whole target pixels fillRect paints for `rect` drawn through `toWorld`.
    SDL_Rect fillPlacement(const Rect& rect, const AffineTransform& toWorld) const;
    /// A turned (rotated, skewed) image drawn straight into the target surface.
    /// Fills m_covered with the pixels of `area` that the opaque upright images in the
    /// commands above paint over fully (false: none).
    bool findCovered(const SDL_Rect& area);
    void blitTurned(TextureSlot& slot, const SDL_Rect& source, Size size,
                    const AffineTransform& toWorld, Color4B tint);
    /// The premultiplied copy of `source` that turned draws sample, made on first use.
    const TurnedSource& turnedSourceFor(TextureSlot& slot, const SDL_Rect& source);
    /// Sets the SDL_Renderer's and the direct target's clip to `area` (null: none).
    void clipTo(const PixelRect* area);
    /// Points the SDL_Renderer at the kept texture, made or re-made at the output size.
    void bindKeptTexture();
    void present();
    // The one mapping from the scene to target pixels: into the frame (the viewport, or
    // the whole output), y flipped.
    float pixelX(float sceneX) const { return float(m_frameArea.x) + sceneX * m_scaleX; }
    float pixelY(float sceneY) const {
        return float(m_frameArea.y + m_frameArea.h) - sceneY * m_scaleY;
    }

    SDL_Renderer* m_renderer;
    SDL_Surface* m_target;
    std::unordered_set<TextureSlot*> m_slots;
    size_t m_spanBytes = 0;  // of all span images made
    float m_scaleX = 1.f;
    float m_scaleY = 1.f;
    int m_outputWidth = 0;  // as of the last beginFrame, like the scales
    int m_outputHeight = 0;
    Viewport m_viewport;
    PixelRect m_frameArea{0, 0, 720, 1280};
    Color4B m_clearColor;
    bool m_clearPending = false;
    bool m_queued = false;
    int m_draws = 0;
    uint64_t m_frame = 0;
    bool m_keptFrame = false;
    bool m_clipped = false;
    bool m_spansAlways = false;
    bool m_keepInTexture = false;
    SDL_Texture* m_keptTexture = nullptr;
    int m_keptWidth = 0;
    int m_keptHeight = 0;
    const std::vector<PixelRect>* m_partialAreas = nullptr;
    Presenter m_presenter;
    const DrawCommand* m_above = nullptr;  // the commands the area draws after this one
    const DrawCommand* m_aboveEnd = nullptr;
    CoveredRows m_covered;
};

}  // namespace engine
