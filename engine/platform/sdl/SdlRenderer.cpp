#include "engine/platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Texture.h"

namespace engine {

/// The renderer's copy of one engine texture, with the state last set on it.
struct SdlRenderer::TextureSlot {
    SDL_Texture* texture = nullptr;
    SdlRenderer* owner = nullptr;
    Color4B tint{255, 255, 255, 255};
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
};

namespace {

constexpr float kRadiansToDegrees = 57.29577951308232f;

bool nearlyZero(float v) {
    return std::fabs(v) < 1e-6f;
}

SDL_Rect toSdlRect(const Rect& r) {
    return SDL_Rect{int(std::lround(r.origin.x)), int(std::lround(r.origin.y)),
                    int(std::lround(r.size.width)), int(std::lround(r.size.height))};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : m_renderer(renderer) {}

SdlRenderer::~SdlRenderer() {
    for (TextureSlot* slot : m_slots) {
        if (slot->texture)
            SDL_DestroyTexture(slot->texture);
        slot->texture = nullptr;
        slot->owner = nullptr;
    }
}

void SdlRenderer::destroySlot(void* handle) {
    auto slot = static_cast<TextureSlot*>(handle);
    if (slot->owner) {
        slot->owner->m_slots.erase(slot);
        if (slot->texture)
            SDL_DestroyTexture(slot->texture);
    }
    delete slot;
}

SdlRenderer::TextureSlot* SdlRenderer::slotFor(Texture* texture) {
    auto slot = static_cast<TextureSlot*>(texture->backendHandle());
    if (slot && slot->owner == this)
        return slot;
    SDL_Surface* surface = texture->surface();
    if (!surface)
        return nullptr;

    // ARGB8888 is the software target's own format (and every GPU renderer has it), so
    // software copies need no per-pixel conversion.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Texture* made = converted ? SDL_CreateTextureFromSurface(m_renderer, converted) : nullptr;
    SDL_FreeSurface(converted);
    if (!made) {
        log("renderer: cannot make a texture of \"%s\": %s", texture->getName().c_str(),
            SDL_GetError());
        return nullptr;
    }
    slot = new TextureSlot;
    slot->texture = made;
    slot->owner = this;
    SDL_SetTextureBlendMode(made, slot->blend);
    m_slots.insert(slot);
    texture->setBackendHandle(slot, &SdlRenderer::destroySlot);
    return slot;
}

void SdlRenderer::applyTint(TextureSlot& slot, Color4B tint, bool opaqueTexture) {
    if (tint.r != slot.tint.r || tint.g != slot.tint.g || tint.b != slot.tint.b) {
        SDL_SetTextureColorMod(slot.texture, tint.r, tint.g, tint.b);
    }
    if (tint.a != slot.tint.a)
        SDL_SetTextureAlphaMod(slot.texture, tint.a);
    slot.tint = tint;
    SDL_BlendMode blend =
        (opaqueTexture && tint.a == 255) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (blend != slot.blend) {
        SDL_SetTextureBlendMode(slot.texture, blend);
        slot.blend = blend;
    }
}

void SdlRenderer::beginFrame(Color4B color) {
    m_draws = 0;
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(m_renderer, &width, &height) != 0 || width <= 0 || height <= 0) {
        width = 720;
        height = 1280;
    }
    Size design = Director::instance().getDesignResolution();
    m_scaleX = design.width > 0 ? float(width) / design.width : 1.f;
    m_scaleY = design.height > 0 ? float(height) / design.height : 1.f;
    m_outputHeight = float(height);
    SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderClear(m_renderer);
}

void SdlRenderer::endFrame() {
    SDL_RenderPresent(m_renderer);
}

void SdlRenderer::drawTexture(Texture* texture, const Rect& source, Size size,
                              const AffineTransform& toWorld, Color4B tint) {
    ++m_draws;
    if (!texture || tint.a == 0 || size.width <= 0.f || size.height <= 0.f)
        return;
    TextureSlot* slot = slotFor(texture);
    if (!slot)
        return;
    applyTint(*slot, tint, texture->isOpaque());

    SDL_Rect src = toSdlRect(source);
    // The quad's edges in world space: origin + ex (along local x) and + ey (along local y).
    Vec2 origin = toWorld.apply(Vec2());
    Vec2 ex(toWorld.a * size.width, toWorld.b * size.width);
    Vec2 ey(toWorld.c * size.height, toWorld.d * size.height);

    if (nearlyZero(toWorld.b) && nearlyZero(toWorld.c)) {
        float left = std::min(origin.x, origin.x + ex.x) * m_scaleX;
        float right = std::max(origin.x, origin.x + ex.x) * m_scaleX;
        float top = m_outputHeight - std::max(origin.y, origin.y + ey.y) * m_scaleY;
        float bottom = m_outputHeight - std::min(origin.y, origin.y + ey.y) * m_scaleY;
        // Rounding the size on its own keeps a quad of the texture's size at exactly its
        // size, so the software path copies it without scaling.
        SDL_Rect dst{int(std::lround(left)), int(std::lround(top)), int(std::lround(right - left)),
                     int(std::lround(bottom - top))};
        int flip = (ex.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (ey.y < 0 ? SDL_FLIP_VERTICAL : 0);
        if (flip == 0) {
            SDL_RenderCopy(m_renderer, slot->texture, &src, &dst);
        } else {
            SDL_RenderCopyEx(m_renderer, slot->texture, &src, &dst, 0.0, nullptr,
                             SDL_RendererFlip(flip));
        }
        return;
    }

    // Rotated: SDL rotates the destination rectangle about its centre, clockwise on screen.
    Vec2 exPixels(ex.x * m_scaleX, -ex.y * m_scaleY);
    Vec2 eyPixels(ey.x * m_scaleX, -ey.y * m_scaleY);
    Vec2 centre((origin.x + 0.5f * (ex.x + ey.x)) * m_scaleX,
                m_outputHeight - (origin.y + 0.5f * (ex.y + ey.y)) * m_scaleY);
    float width = std::hypot(exPixels.x, exPixels.y);
    float height = std::hypot(eyPixels.x, eyPixels.y);
    double angle = double(std::atan2(exPixels.y, exPixels.x) * kRadiansToDegrees);
    // The image's downward axis is -ey on screen; unmirrored it is ex turned a quarter
    // clockwise on screen, where the cross product of ex and -ey is positive.
    float cross = exPixels.x * -eyPixels.y - exPixels.y * -eyPixels.x;
    SDL_FRect dst{centre.x - 0.5f * width, centre.y - 0.5f * height, width, height};
    SDL_RenderCopyExF(m_renderer, slot->texture, &src, &dst, angle, nullptr,
                      cross < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

void SdlRenderer::fillRect(const Rect& rect, const AffineTransform& toWorld, Color4B color) {
    if (color.a == 0)
        return;
    Vec2 corners[4] = {toWorld.apply(rect.origin), toWorld.apply(Vec2(rect.maxX(), rect.minY())),
                       toWorld.apply(Vec2(rect.minX(), rect.maxY())),
                       toWorld.apply(Vec2(rect.maxX(), rect.maxY()))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    SDL_Rect dst{
        int(std::lround(minX * m_scaleX)), int(std::lround(m_outputHeight - maxY * m_scaleY)),
        int(std::lround((maxX - minX) * m_scaleX)), int(std::lround((maxY - minY) * m_scaleY))};
    SDL_SetRenderDrawBlendMode(m_renderer,
                               color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(m_renderer, &dst);
}

}  // namespace engine
