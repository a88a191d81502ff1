// SPDX-License-Identifier: MIT
#include "engine/platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/sdl/LinearScale.h"
#include "engine/platform/sdl/SpanImage.h"
#include "engine/platform/sdl/TurnedDraw.h"
#include "engine/render/DisplayList.h"
#include "engine/render/Texture.h"
#include "engine/render/VisibleOutline.h"

namespace engine {

/// One way of drawing a texture directly (its source rectangle, drawn size and tint), and
/// the span image made for it once it has been asked for twice.
struct SdlRenderer::SpanVariant {
    SDL_Rect source;
    int width;
    int height;
    Color4B tint;
    uint64_t lastFrame;
    int sightings;  // frames in a row it was asked for
    std::unique_ptr<SpanImage> image;
    size_t bytes = 0;  // of an image made for a size come back to, counted against the budget

    bool matches(const SDL_Rect& s, int w, int h, Color4B t) const {
        return source.x == s.x && source.y == s.y && source.w == s.w && source.h == s.h &&
               width == w && height == h && tint == t;
    }
    /// What `matches` compares, folded into one word (equal for every match).
    static uint64_t keyOf(const SDL_Rect& s, int w, int h, Color4B t) {
        uint64_t key = 0;
        for (int64_t part :
             {int64_t(s.x), int64_t(s.y), int64_t(s.w), int64_t(s.h), int64_t(w), int64_t(h),
              int64_t(t.r) << 24 | int64_t(t.g) << 16 | int64_t(t.b) << 8 | t.a})
            key = (key ^ uint64_t(part)) * 0x100000001b3ull;
        return key;
    }
};

/// The renderer's copies of one engine texture, each with the state last set on it.
struct SdlRenderer::TextureSlot {
    SdlRenderer* owner = nullptr;
    SDL_Texture* texture = nullptr;  // for the SDL_Renderer, made on first use
    Color4B textureTint{255, 255, 255, 255};
    SDL_BlendMode textureBlend = SDL_BLENDMODE_BLEND;
    SDL_Surface* plain = nullptr;       // direct blits: the image in the target's format
    const VisibleRows* rows = nullptr;  // the texture's, where its visible pixels lie
    Color4B plainTint{255, 255, 255, 255};
    SDL_BlendMode plainBlend = SDL_BLENDMODE_BLEND;
    std::vector<SpanVariant> variants;  // direct blits of images with alpha, by recipe
    // Each variant's SpanVariant::keyOf, in the same order: a draw's variant is looked for
    // through these (hundreds of them for a nine-patch through a squash), not through the
    // variants themselves, a cache line each.
    std::vector<uint64_t> variantKeys;
    // Turned draws of the image's rectangles, the last used first.
    std::vector<std::unique_ptr<TurnedSource>> turned;
    // Where its pixels are opaque, read when it first lies over a turned image.
    std::unique_ptr<OpaqueRows> opaque;
    // Its rows found one opaque colour across the column ranges it is scaled from.
    OneColourRows oneColour;

    /// How to draw `source` of this image at `width` x `height` with `tint`, blit by blit.
    SpanImage::Recipe recipe(const SDL_Rect& source, int width, int height, Color4B tint) {
        return SpanImage::Recipe{plain,  &source, width,  height, tint.r,
                                 tint.g, tint.b,  tint.a, rows,   &oneColour};
    }

    void freeAll() {
        if (texture)
            SDL_DestroyTexture(texture);
        SDL_FreeSurface(plain);
        texture = nullptr;
        plain = nullptr;
        while (!variants.empty())
            dropVariant(variants.end() - 1);
        turned.clear();
    }
    std::vector<SpanVariant>::iterator findVariant(const SDL_Rect& s, int w, int h, Color4B t) {
        const uint64_t key = SpanVariant::keyOf(s, w, h, t);
        for (size_t i = 0; i < variantKeys.size(); ++i) {
            if (variantKeys[i] == key && variants[i].matches(s, w, h, t))
                return variants.begin() + long(i);
        }
        return variants.end();
    }
    void addVariant(SpanVariant variant) {
        variantKeys.push_back(
            SpanVariant::keyOf(variant.source, variant.width, variant.height, variant.tint));
        variants.push_back(std::move(variant));
    }
    void dropVariant(std::vector<SpanVariant>::iterator variant) {
        if (owner)
            owner->m_spanBytes -= variant->bytes;
        variantKeys.erase(variantKeys.begin() + (variant - variants.begin()));
        variants.erase(variant);
    }
};

/// Whether `rect` is a whole, non-empty part of `image`.
static bool liesInside(const SDL_Rect& rect, const SDL_Surface* image) {
    return rect.w > 0 && rect.h > 0 && rect.x >= 0 && rect.y >= 0 && rect.x + rect.w <= image->w &&
           rect.y + rect.h <= image->h;
}

namespace {

constexpr float kRadiansToDegrees = 57.29577951308232f;
// ARGB8888 is the software target's own format, and every GPU renderer has it.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;
// Ways of drawing one texture kept at a time (a nine-patch image takes nine).
constexpr size_t kVariantsPerTexture = 16;
// Span images larger than this many pixels are not made; such draws blend every pixel.
constexpr long kLargestSpanImage = 2048L * 2048L;
// Where every draw samples as the span images do, one is made for a draw that came in this
// many frames in a row.
constexpr int kFramesBeforeSpanImage = 4;
// There drawing from an image or without one gives the same pixels, and images are also
// kept for the sizes an animation comes back to: up to this many ways of drawing one
// texture (a nine-patch's pieces through a squash)...
constexpr size_t kExactVariantsPerTexture = 512;
// ...and this many bytes of such images in all (the menu's squashes and pulses settle at
// about 13 MB at 1080 x 1920). Images not drawn for this many frames are freed (the screen they
// belonged to has gone, or its animation has stopped).
constexpr size_t kSpanImageBudget = size_t(16) << 20;
constexpr uint64_t kStaleFrames = 300;

bool nearlyZero(float v) {
    return std::fabs(v) < 1e-6f;
}

bool sameTint(Color4B a, Color4B b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

/// A span [begin, end) of pixels as a whole start and length. A span of a whole length
/// keeps that length (so a quad at scale 1 stays a 1:1 copy); any other span rounds both
/// edges, so that the pieces of a stretched image meet without gaps.
void wholeSpan(float begin, float end, int& start, int& length) {
    start = int(std::lround(begin));
    float exact = end - begin;
    float whole = std::round(exact);
    length = std::fabs(exact - whole) < 1e-3f ? int(whole) : int(std::lround(end)) - start;
}

SDL_Rect wholeRect(float left, float top, float right, float bottom) {
    SDL_Rect r;
    wholeSpan(left, right, r.x, r.w);
    wholeSpan(top, bottom, r.y, r.h);
    return r;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* directTarget)
    : m_renderer(renderer), m_target(directTarget) {}

SdlRenderer::~SdlRenderer() {
    for (TextureSlot* slot : m_slots) {
        slot->freeAll();
        slot->owner = nullptr;
    }
    if (m_keptTexture)
        SDL_DestroyTexture(m_keptTexture);
}

void SdlRenderer::destroySlot(void* handle) {
    auto slot = static_cast<TextureSlot*>(handle);
    if (slot->owner) {
        slot->owner->m_slots.erase(slot);
        slot->freeAll();
    }
    delete slot;
}

SdlRenderer::TextureSlot* SdlRenderer::slotFor(Texture* texture) {
    auto slot = static_cast<TextureSlot*>(texture->backendHandle());
    if (slot && slot->owner == this)
        return slot;
    if (!texture->surface())
        return nullptr;
    slot = new TextureSlot;
    slot->owner = this;
    slot->rows = &texture->visibleRows();
    m_slots.insert(slot);
    texture->setBackendHandle(slot, &SdlRenderer::destroySlot);  // frees a stale slot
    if (m_target) {
        // The texture's pixels are already in the target's format: a surface of its own
        // (for its own tint and blend state) over the same pixels, not a copy.
        SDL_Surface* pixels = texture->surface();
        slot->plain = pixels->format->format == kPixelFormat
                          ? SDL_CreateRGBSurfaceWithFormatFrom(pixels->pixels, pixels->w, pixels->h,
                                                               32, pixels->pitch, kPixelFormat)
                          : SDL_ConvertSurfaceFormat(pixels, kPixelFormat, 0);
        if (slot->plain)
            SDL_SetSurfaceBlendMode(slot->plain, slot->plainBlend);
    } else {
        makeRendererTexture(*slot, texture);
    }
    if (!slot->plain && !slot->texture) {
        log("renderer: cannot copy the image \"%s\": %s", texture->getName().c_str(),
            SDL_GetError());
    }
    return slot;
}

bool SdlRenderer::makeRendererTexture(TextureSlot& slot, Texture* texture) {
    if (slot.texture)
        return true;
    SDL_Surface* converted = slot.plain;
    if (!converted)
        converted = SDL_ConvertSurfaceFormat(texture->surface(), kPixelFormat, 0);
    if (converted && converted != slot.plain)
        bleedColourIntoTransparent(converted);
    slot.texture = converted ? SDL_CreateTextureFromSurface(m_renderer, converted) : nullptr;
    if (converted != slot.plain)
        SDL_FreeSurface(converted);
    if (!slot.texture)
        return false;
    SDL_SetTextureBlendMode(slot.texture, slot.textureBlend);
    // Sprites are drawn scaled up too (a banner popping in from large): filter, never block.
    SDL_SetTextureScaleMode(slot.texture, SDL_ScaleModeLinear);
    return true;
}

void SdlRenderer::applyTextureTint(TextureSlot& slot, Color4B tint, bool opaqueTexture) {
    if (!sameTint(tint, slot.textureTint))
        SDL_SetTextureColorMod(slot.texture, tint.r, tint.g, tint.b);
    if (tint.a != slot.textureTint.a)
        SDL_SetTextureAlphaMod(slot.texture, tint.a);
    slot.textureTint = tint;
    SDL_BlendMode blend =
        (opaqueTexture && tint.a == 255) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (blend != slot.textureBlend) {
        SDL_SetTextureBlendMode(slot.texture, blend);
        slot.textureBlend = blend;
    }
}

SpanImage* SdlRenderer::spanImageFor(TextureSlot& slot, const SDL_Rect& source, int width,
                                     int height, Color4B tint) {
    if (long(width) * long(height) > kLargestSpanImage)
        return nullptr;
    auto& variants = slot.variants;
    auto found = slot.findVariant(source, width, height, tint);
    bool plainCopy = tint == Color4B(255, 255, 255, 255) && source.w == width && source.h == height;
    const bool exact = m_clipped || m_spansAlways;
    if (found == variants.end()) {
        if (variants.size() >= (exact ? kExactVariantsPerTexture : kVariantsPerTexture)) {
            slot.dropVariant(std::min_element(variants.begin(), variants.end(),
                                              [](const SpanVariant& a, const SpanVariant& b) {
                                                  return a.lastFrame < b.lastFrame;
                                              }));
        }
        slot.addVariant(SpanVariant{source, width, height, tint, m_frame, 1, nullptr});
        found = variants.end() - 1;
        // A scaled or tinted image changes from frame to frame while it is animated: it is
        // made only when asked for again, the same frame or the next.
        if (!plainCopy)
            return nullptr;
    } else if (!found->image && !plainCopy) {
        bool recent = found->lastFrame + 1 >= m_frame;
        bool budgeted = false;
        if (exact) {
            // Drawn once meanwhile (blitOnce) at no extra cost, so an image is made for what
            // stays put for a few frames; and, within a budget, for a size asked for again
            // in a later frame, as a squash or a pulse passes through the same sizes again
            // and again.
            found->sightings = recent ? found->sightings + (found->lastFrame != m_frame) : 1;
            // At most what it will hold: rows of one opaque colour hold one pixel each.
            const size_t estimate = size_t(width) * size_t(height) * sizeof(uint32_t);
            budgeted = found->sightings < kFramesBeforeSpanImage;
            if (budgeted &&
                (found->lastFrame == m_frame || m_spanBytes + estimate > kSpanImageBudget)) {
                found->lastFrame = m_frame;
                return nullptr;
            }
        } else if (!recent) {
            found->lastFrame = m_frame;
            return nullptr;
        }
        found->lastFrame = m_frame;
        found->image = SpanImage::make(slot.recipe(source, width, height, tint));
        found->bytes = found->image && budgeted ? found->image->bytes() : 0;
        m_spanBytes += found->bytes;
        return found->image.get();
    }
    if (found->bytes != 0 && found->lastFrame != m_frame) {
        // An image counted as one of a size come back to that is then drawn frame after frame
        // (a still background made into an image on its second frame) stays put after all:
        // it leaves the budget to the sizes animations come back to.
        found->sightings = found->lastFrame + 1 == m_frame ? found->sightings + 1 : 1;
        if (found->sightings >= kFramesBeforeSpanImage) {
            m_spanBytes -= found->bytes;
            found->bytes = 0;
        }
    }
    found->lastFrame = m_frame;
    if (!found->image) {
        found->image = SpanImage::make(slot.recipe(source, width, height, tint));
    }
    return found->image.get();
}

void SdlRenderer::freeStaleSpanImages() {
    // Only where images and drawing without them give the same pixels; and not every frame.
    if (!m_spansAlways || m_frame % 60 != 0)
        return;
    for (TextureSlot* slot : m_slots) {
        auto& variants = slot->variants;
        for (size_t i = variants.size(); i-- > 0;) {
            if (variants[i].lastFrame + kStaleFrames < m_frame)
                slot->dropVariant(variants.begin() + long(i));
        }
    }
}

void SdlRenderer::blitDirect(TextureSlot& slot, bool opaqueTexture, const SDL_Rect& source,
                             const SDL_Rect& destination, Color4B tint) {
    flushQueue();
    bool untinted = tint == Color4B(255, 255, 255, 255);
    bool oneToOne = source.w == destination.w && source.h == destination.h;
    // SDL's own blending rounds differently from span images: where frames are redrawn in
    // areas, every scaled or tinted draw goes through the span images' arithmetic, made
    // into an image (which also turns a scaled opaque background into plain copies) or
    // drawn once.
    const bool exact = m_clipped || m_spansAlways;
    if (!(opaqueTexture && untinted) || (exact && !oneToOne)) {
        if (SpanImage* image = spanImageFor(slot, source, destination.w, destination.h, tint)) {
            image->blit(m_target, destination.x, destination.y);
            return;
        }
        if (exact) {
            SpanImage::blitOnce(slot.recipe(source, destination.w, destination.h, tint), m_target,
                                destination.x, destination.y);
            return;
        }
    }
    SDL_Surface* from = slot.plain;
    if (!sameTint(tint, slot.plainTint))
        SDL_SetSurfaceColorMod(from, tint.r, tint.g, tint.b);
    if (tint.a != slot.plainTint.a)
        SDL_SetSurfaceAlphaMod(from, tint.a);
    slot.plainTint = tint;
    SDL_BlendMode blend =
        (opaqueTexture && tint.a == 255) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (blend != slot.plainBlend) {
        SDL_SetSurfaceBlendMode(from, blend);
        slot.plainBlend = blend;
    }
    SDL_Rect src = source, dst = destination;  // SDL clips these in place
    if (oneToOne && blend == SDL_BLENDMODE_NONE && untinted) {
        copyPixels(from, src, m_target, dst.x, dst.y);
    } else if (oneToOne) {
        SDL_BlitSurface(from, &src, m_target, &dst);
    } else {
        blitScaledLinear(from, src, m_target, dst, tint.r, tint.g, tint.b, tint.a,
                         blend == SDL_BLENDMODE_BLEND, slot.rows, &slot.oneColour);
    }
}

void SdlRenderer::flushQueue() {
    if (m_queued) {
        SDL_RenderFlush(m_renderer);
        m_queued = false;
    }
}

void SdlRenderer::settleClear(bool firstDrawCoversTarget) {
    if (!m_clearPending)
        return;
    m_clearPending = false;
    if (firstDrawCoversTarget)
        return;
    Color4B c = m_clearColor;
    if (m_target) {
        SDL_Rect all{0, 0, m_target->w, m_target->h};
        fillPixels(m_target, all, SDL_MapRGBA(m_target->format, c.r, c.g, c.b, c.a));
    } else {
        SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderClear(m_renderer);
        m_queued = true;
    }
}

void SdlRenderer::measure() {
    int width = 0, height = 0;
    if (m_target) {
        width = m_target->w;
        height = m_target->h;
    } else if (SDL_GetRendererOutputSize(m_renderer, &width, &height) != 0) {
        width = height = 0;
    }
    Size design = Director::instance().getDesignResolution();
    if (width <= 0 || height <= 0) {
        width = int(design.width);
        height = int(design.height);
    }
    // The design area fills the viewport (mapped by pixelX/pixelY, not by SDL's viewport,
    // so that clipping and direct blits share it); the clear paints the bars around it.
    PixelRect frame{0, 0, width, height};
    if (m_viewport.width > 0 && m_viewport.height > 0)
        frame = PixelRect{m_viewport.x, m_viewport.y, m_viewport.width, m_viewport.height};
    m_scaleX = design.width > 0 ? float(frame.w) / design.width : 1.f;
    m_scaleY = design.height > 0 ? float(frame.h) / design.height : 1.f;
    if (width != m_outputWidth || height != m_outputHeight || !(frame == m_frameArea))
        m_keptFrame = false;
    m_frameArea = frame;
    m_outputWidth = width;
    m_outputHeight = height;
}

PixelRect SdlRenderer::pixelsTouchedBy(const Rect& scene) const {
    return pixelsAround(pixelX(scene.minX()), pixelY(scene.maxY()), pixelX(scene.maxX()),
                        pixelY(scene.minY()))
        .intersected(outputArea());
}

void SdlRenderer::setViewport(const Viewport& viewport) {
    if (viewport.x != m_viewport.x || viewport.y != m_viewport.y ||
        viewport.width != m_viewport.width || viewport.height != m_viewport.height) {
        m_keptFrame = false;
    }
    m_viewport = viewport;
}

void SdlRenderer::setKeepFrameInTexture(bool keep) {
    m_keepInTexture = keep && !m_target;
    m_keptFrame = false;
}

void SdlRenderer::bindKeptTexture() {
    if (!m_keepInTexture)
        return;
    if (m_keptTexture && (m_keptWidth != m_outputWidth || m_keptHeight != m_outputHeight)) {
        SDL_DestroyTexture(m_keptTexture);
        m_keptTexture = nullptr;
    }
    if (!m_keptTexture) {
        m_keptFrame = false;
        m_keptTexture = SDL_CreateTexture(m_renderer, kPixelFormat, SDL_TEXTUREACCESS_TARGET,
                                          m_outputWidth, m_outputHeight);
        if (!m_keptTexture) {
            log("renderer: no texture to keep the frame in (%s); drawing whole frames",
                SDL_GetError());
            m_keepInTexture = false;
            return;
        }
        SDL_SetTextureBlendMode(m_keptTexture, SDL_BLENDMODE_NONE);
        m_keptWidth = m_outputWidth;
        m_keptHeight = m_outputHeight;
    }
    if (SDL_SetRenderTarget(m_renderer, m_keptTexture) != 0) {
        log("renderer: cannot draw into the kept frame (%s); drawing whole frames", SDL_GetError());
        SDL_DestroyTexture(m_keptTexture);
        m_keptTexture = nullptr;
        m_keepInTexture = false;
        m_keptFrame = false;
    }
}

void SdlRenderer::clipTo(const PixelRect* area) {
    flushQueue();
    if (area) {
        SDL_Rect r{area->x, area->y, area->w, area->h};
        SDL_RenderSetClipRect(m_renderer, &r);
        if (m_target)
            SDL_SetClipRect(m_target, &r);
    } else {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        if (m_target)
            SDL_SetClipRect(m_target, nullptr);
    }
    m_clipped = area != nullptr;
}

void SdlRenderer::beginFrame(Color4B color) {
    m_draws = 0;
    ++m_frame;
    freeStaleSpanImages();
    measure();
    bindKeptTexture();
    m_partialAreas = nullptr;
    m_clearColor = color;
    m_clearPending = true;
    // A GPU target is cleared at once: that costs nothing there and keeps the frame defined.
    if (!m_target)
        settleClear(false);
}

void SdlRenderer::beginPartialFrame(const std::vector<PixelRect>& areas) {
    m_draws = 0;
    ++m_frame;
    freeStaleSpanImages();
    measure();
    bindKeptTexture();
    m_partialAreas = &areas;
    m_clearPending = false;
}

void SdlRenderer::beginArea(const PixelRect& area, const Color4B* fill) {
    clipTo(&area);
    if (!fill)
        return;
    Color4B clear = *fill;
    SDL_Rect r{area.x, area.y, area.w, area.h};
    if (m_target) {
        fillPixels(m_target, r, SDL_MapRGBA(m_target->format, clear.r, clear.g, clear.b, clear.a));
        return;
    }
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderFillRect(m_renderer, &r);
    m_queued = true;
}

void SdlRenderer::present() {
    if (m_keptTexture && m_keepInTexture) {
        SDL_SetRenderTarget(m_renderer, nullptr);
        SDL_RenderCopy(m_renderer, m_keptTexture, nullptr, nullptr);
        SDL_RenderPresent(m_renderer);
    } else if (m_presenter) {
        m_presenter(m_partialAreas);
    } else {
        SDL_RenderPresent(m_renderer);
    }
    m_queued = false;
}

void SdlRenderer::endFrame() {
    settleClear(false);
    flushQueue();
    if (m_clipped)
        clipTo(nullptr);
    present();
    // A window's back buffer is not kept across presents; a surface or texture is.
    m_keptFrame = m_target != nullptr || (m_keptTexture && m_keepInTexture);
    m_partialAreas = nullptr;
}

void SdlRenderer::blitTurned(TextureSlot& slot, const SDL_Rect& source, Size size,
                             const AffineTransform& toWorld, Color4B tint) {
    flushQueue();
    // Target pixel p = M * local + t, with the local quad (0, 0)-(size) and y up.
    const float m00 = toWorld.a * m_scaleX, m01 = toWorld.c * m_scaleX;
    const float m10 = -toWorld.b * m_scaleY, m11 = -toWorld.d * m_scaleY;
    const float tx = pixelX(toWorld.tx), ty = pixelY(toWorld.ty);
    const float det = m00 * m11 - m01 * m10;
    if (std::fabs(det) < 1e-9f)
        return;
    const float i00 = m11 / det, i01 = -m01 / det, i10 = -m10 / det, i11 = m00 / det;
    // Image pixels per local point; the image's top row is at local y = size.height.
    const float kx = float(source.w) / size.width, ky = float(source.h) / size.height;
    ImageMapping mapping;
    mapping.uPerX = kx * i00;
    mapping.uPerY = kx * i01;
    mapping.u0 = -kx * (i00 * tx + i01 * ty);
    mapping.vPerX = -ky * i10;
    mapping.vPerY = -ky * i11;
    mapping.v0 = ky * (size.height + i10 * tx + i11 * ty);
    // pixelX grows and pixelY falls with its argument: the extremes map to extremes.
    const Extent world = toWorld.extentOf(Rect(0.f, 0.f, size.width, size.height));
    PixelRect bounds = pixelsAround(pixelX(world.minX), pixelY(world.maxY), pixelX(world.maxX),
                                    pixelY(world.minY));
    SDL_Rect area{bounds.x, bounds.y, bounds.w, bounds.h};
    SDL_Rect clip, inClip;
    SDL_GetClipRect(m_target, &clip);
    const bool covered = SDL_IntersectRect(&area, &clip, &inClip) && findCovered(inClip);
    drawTurned(turnedSourceFor(slot, source), m_target, area, mapping, tint.r, tint.g, tint.b,
               tint.a, true, covered ? &m_covered : nullptr);
}

bool SdlRenderer::findCovered(const SDL_Rect& area) {
    m_covered.reset(area.y, area.h);
    for (const DrawCommand* c = m_above; c && c != m_aboveEnd; ++c) {
        // Drawn by the direct path over the same clip: its opaque taps give opaque pixels,
        // which replace what lies beneath exactly.
        SDL_Rect dst, part;
        int flip = 0;
        if (c->kind != DrawCommand::Kind::Texture || !c->texture || c->tint.a != 255 ||
            c->size.width <= 0.f || c->size.height <= 0.f ||
            !uprightPlacement(c->size, c->toWorld, dst, flip) || flip != 0 ||
            !SDL_IntersectRect(&dst, &area, &part))
            continue;
        TextureSlot* slot = slotFor(c->texture);
        if (!slot || !slot->plain)
            continue;
        const SDL_Surface* image = slot->plain;
        const SDL_Rect src =
            wholeRect(c->source.minX(), c->source.minY(), c->source.maxX(), c->source.maxY());
        if (!liesInside(src, image))
            continue;
        if (!slot->opaque) {
            slot->opaque = std::make_unique<OpaqueRows>(OpaqueRows::of(
                static_cast<const uint32_t*>(image->pixels), image->w, image->h, image->pitch / 4));
        }
        if (!slot->opaque->any())
            continue;
        const LinearScale scale(image, src, dst.w, dst.h);
        for (int y = part.y; y < part.y + part.h; ++y) {
            int x0 = 0, x1 = 0;
            if (!scale.opaqueColumns(*slot->opaque, y - dst.y, x0, x1))
                continue;
            m_covered.add(y, std::max(part.x, dst.x + x0), std::min(part.x + part.w, dst.x + x1));
        }
    }
    return !m_covered.empty();
}

const TurnedSource& SdlRenderer::turnedSourceFor(TextureSlot& slot, const SDL_Rect& source) {
    // A few rectangles per image: the frames of a turned animation from one sheet.
    constexpr size_t kTurnedPerImage = 4;
    auto& kept = slot.turned;
    for (size_t i = 0; i < kept.size(); ++i) {
        if (kept[i]->isOf(source.x, source.y, source.w, source.h)) {
            std::rotate(kept.begin(), kept.begin() + long(i), kept.begin() + long(i) + 1);
            return *kept.front();
        }
    }
    if (kept.size() == kTurnedPerImage)
        kept.pop_back();
    kept.insert(kept.begin(), std::make_unique<TurnedSource>(slot.plain, source));
    return *kept.front();
}

bool SdlRenderer::uprightPlacement(Size size, const AffineTransform& toWorld, SDL_Rect& rect,
                                   int& flip) const {
    if (!nearlyZero(toWorld.b) || !nearlyZero(toWorld.c))
        return false;
    // The quad's edges in world space: origin + (ex, 0) and + (0, ey).
    Vec2 origin = toWorld.apply(Vec2());
    float ex = toWorld.a * size.width, ey = toWorld.d * size.height;
    float left = pixelX(std::min(origin.x, origin.x + ex));
    float right = pixelX(std::max(origin.x, origin.x + ex));
    float top = pixelY(std::max(origin.y, origin.y + ey));
    float bottom = pixelY(std::min(origin.y, origin.y + ey));
    rect = wholeRect(left, top, right, bottom);
    flip = (ex < 0 ? SDL_FLIP_HORIZONTAL : 0) | (ey < 0 ? SDL_FLIP_VERTICAL : 0);
    return true;
}

bool SdlRenderer::drawsSamePixels(const DrawCommand& a, const DrawCommand& b) const {
    if (a.drawsSameAs(b))
        return true;
    // Only the direct path with the span images' arithmetic throughout is known to draw
    // pixels that depend on nothing but the whole-pixel rectangle; SDL's own drawing, and
    // turned or mirrored images, are told apart exactly.
    if (!m_target || !m_spansAlways || a.kind != b.kind || a.textureSerial != b.textureSerial ||
        !(a.tint == b.tint)) {
        return false;
    }
    if (a.kind == DrawCommand::Kind::Fill) {
        // Painted by fillPixels, as opaque fills are on the direct path.
        const SDL_Rect fillA = fillPlacement(a.source, a.toWorld);
        const SDL_Rect fillB = fillPlacement(b.source, b.toWorld);
        return a.tint.a == 255 && SDL_RectEquals(&fillA, &fillB);
    }
    // One serial is one texture, alive as long as the later frame's command: the texture may
    // be read. Without this renderer's copy in the target's format it is not drawn directly.
    auto slot = static_cast<const TextureSlot*>(a.texture ? a.texture->backendHandle() : nullptr);
    if (!slot || slot->owner != this || !slot->plain || !(a.source.origin == b.source.origin) ||
        !(a.source.size == b.source.size)) {
        return false;
    }
    SDL_Rect rectA, rectB;
    int flipA = 0, flipB = 0;
    return uprightPlacement(a.size, a.toWorld, rectA, flipA) &&
           uprightPlacement(b.size, b.toWorld, rectB, flipB) && flipA == 0 && flipB == 0 &&
           SDL_RectEquals(&rectA, &rectB);
}

void SdlRenderer::drawTexture(Texture* texture, const Rect& source, Size size,
                              const AffineTransform& toWorld, Color4B tint) {
    ++m_draws;
    TextureSlot* slot = (texture && tint.a > 0 && size.width > 0.f && size.height > 0.f)
                            ? slotFor(texture)
                            : nullptr;
    if (!slot || (!slot->plain && !slot->texture))
        return;
    bool opaqueTexture = texture->isOpaque();

    SDL_Rect src = wholeRect(source.minX(), source.minY(), source.maxX(), source.maxY());
    SDL_Rect dst;
    int flip = 0;
    if (uprightPlacement(size, toWorld, dst, flip)) {
        bool covers = flip == 0 && opaqueTexture && tint.a == 255 && dst.x <= 0 && dst.y <= 0 &&
                      dst.x + dst.w >= m_outputWidth && dst.y + dst.h >= m_outputHeight;
        settleClear(covers);
        if (m_target && slot->plain && flip == 0) {
            blitDirect(*slot, opaqueTexture, src, dst, tint);
            return;
        }
        if (!makeRendererTexture(*slot, texture))
            return;
        applyTextureTint(*slot, tint, opaqueTexture);
        if (flip == 0) {
            SDL_RenderCopy(m_renderer, slot->texture, &src, &dst);
        } else {
            SDL_RenderCopyEx(m_renderer, slot->texture, &src, &dst, 0.0, nullptr,
                             SDL_RendererFlip(flip));
        }
        m_queued = true;
        return;
    }

    settleClear(false);
    // The quad's edges in world space: origin + ex (along local x) and + ey (along local y).
    Vec2 origin = toWorld.apply(Vec2());
    Vec2 ex(toWorld.a * size.width, toWorld.b * size.width);
    Vec2 ey(toWorld.c * size.height, toWorld.d * size.height);
    if (m_target && slot->plain && (m_clipped || m_spansAlways)) {
        // Turned, drawn by the engine's own sampling: only the pixels inside the clip are
        // sampled (SDL turns the whole image for each clipped area), and the arithmetic is
        // the same whole or clipped.
        blitTurned(*slot, src, size, toWorld, tint);
        return;
    }
    // Rotated: SDL rotates the destination rectangle about its centre, clockwise on screen.
    if (!makeRendererTexture(*slot, texture))
        return;
    applyTextureTint(*slot, tint, opaqueTexture);
    Vec2 exPixels(ex.x * m_scaleX, -ex.y * m_scaleY);
    Vec2 eyPixels(ey.x * m_scaleX, -ey.y * m_scaleY);
    Vec2 centre(pixelX(origin.x + 0.5f * (ex.x + ey.x)), pixelY(origin.y + 0.5f * (ex.y + ey.y)));
    float width = std::hypot(exPixels.x, exPixels.y);
    float height = std::hypot(eyPixels.x, eyPixels.y);
    double angle = double(std::atan2(exPixels.y, exPixels.x) * kRadiansToDegrees);
    // The image's downward axis is -ey on screen; unmirrored it is ex turned a quarter
    // clockwise on screen, where the cross product of ex and -ey is positive.
    float cross = exPixels.x * -eyPixels.y - exPixels.y * -eyPixels.x;
    SDL_FRect turned{centre.x - 0.5f * width, centre.y - 0.5f * height, width, height};
    SDL_RenderCopyExF(m_renderer, slot->texture, &src, &turned, angle, nullptr,
                      cross < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    m_queued = true;
}

SDL_Rect SdlRenderer::fillPlacement(const Rect& rect, const AffineTransform& toWorld) const {
    const Extent world = toWorld.extentOf(rect);
    return wholeRect(pixelX(world.minX), pixelY(world.maxY), pixelX(world.maxX),
                     pixelY(world.minY));
}

void SdlRenderer::fillRect(const Rect& rect, const AffineTransform& toWorld, Color4B color) {
    if (color.a == 0)
        return;
    SDL_Rect dst = fillPlacement(rect, toWorld);
    bool covers = color.a == 255 && dst.x <= 0 && dst.y <= 0 && dst.x + dst.w >= m_outputWidth &&
                  dst.y + dst.h >= m_outputHeight;
    settleClear(covers);
    if (m_target && color.a == 255) {
        flushQueue();
        fillPixels(m_target, dst, SDL_MapRGBA(m_target->format, color.r, color.g, color.b, 255));
        return;
    }
    SDL_SetRenderDrawBlendMode(m_renderer,
                               color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(m_renderer, &dst);
    m_queued = true;
}

}  // namespace engine
