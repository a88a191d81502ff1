// SPDX-License-Identifier: MIT
#include "engine/render/Texture.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {

// Turns decoded images into textures and caches them by path. A path missing from the cache is
// resolved to a full path, its surface comes from the prefetch or is decoded on the spot, and the
// new texture has its visibility read once and gets its own serial. Serials start at 1, so the 0
// of a command without a texture matches none.
uint64_t g_nextSerial = 1;

bool everyPixelOpaque(const SDL_Surface* argb) {
    const auto* row = static_cast<const uint8_t*>(argb->pixels);
    // Steps by pitch, in bytes, because rows may be padded beyond their width.
    for (int y = 0; y < argb->h; ++y, row += argb->pitch) {
        const auto* pixels = reinterpret_cast<const uint32_t*>(row);
        for (int x = 0; x < argb->w; ++x) {
            // Alpha is the top byte: 0xff102030 passes, 0x80102030 ends the scan.
            if ((pixels[x] >> 24) != 0xffu)
                return false;
        }
    }
    return true;
}

/// Whether every pixel is opaque, and where the visible ones lie.
void readVisibility(SDL_Surface* argb, bool& opaque, VisibleRows& rows, VisibleOutline& outline) {
    bool locked = SDL_MUSTLOCK(argb) && SDL_LockSurface(argb) == 0;
    opaque = everyPixelOpaque(argb);
    // An opaque image needs no row data; otherwise the pitch is passed in 32-bit pixels, hence the
    // division.
    rows = opaque ? VisibleRows()
                  : VisibleRows::of(static_cast<const uint32_t*>(argb->pixels), argb->w, argb->h,
                                    argb->pitch / 4);
    outline = rows.outline(argb->w, argb->h);
    if (locked)
        SDL_UnlockSurface(argb);
}

}  // namespace

// Takes over the surface: it is either kept by the texture or freed here, even when the conversion
// fails.
Texture* Texture::createWithSurface(SDL_Surface* surface, const std::string& name) {
    if (!surface)
        return nullptr;
    SDL_Surface* argb = surface;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        if (!argb) {
            log("texture: cannot convert \"%s\": %s", name.c_str(), SDL_GetError());
            return nullptr;
        }
    }
    auto* texture = new Texture();
    texture->m_surface = argb;
    texture->m_width = argb->w;
    texture->m_height = argb->h;
    readVisibility(argb, texture->m_opaque, texture->m_rows, texture->m_outline);
    texture->m_name = name;
    texture->m_serial = g_nextSerial++;
    // A caller that keeps the texture must hold its own reference.
    texture->autorelease();
    return texture;
}

Texture::~Texture() {
    if (m_backendHandle && m_destroyHandle)
        m_destroyHandle(m_backendHandle);
    if (m_surface)
        SDL_FreeSurface(m_surface);
}

void Texture::setBackendHandle(void* handle, void (*destroy)(void*)) {
    // Setting the same handle again must not destroy it; only a different one releases the old.
    if (m_backendHandle && m_destroyHandle && m_backendHandle != handle) {
        m_destroyHandle(m_backendHandle);
    }
    m_backendHandle = handle;
    m_destroyHandle = destroy;
}

TextureCache& TextureCache::instance() {
    static TextureCache* cache = new TextureCache();
    return *cache;
}

Texture* TextureCache::addImage(const std::string& path) {
    if (Texture* cached = find(path))
        return cached;
    std::string fullPath = FileUtils::instance().fullPathFor(path);
    if (fullPath.empty())
        return nullptr;  // refused, already logged
    // take() may wait for a worker and hands out each surface once; after that has() is false and
    // the file is decoded here.
    DecodedImage image =
        m_prefetch.has(fullPath) ? m_prefetch.take(fullPath) : decodeImageFile(fullPath);
    // Failures are not cached, so the next request tries again.
    if (!image.surface) {
        log("texture: cannot load the image \"%s\": %s", path.c_str(), image.error.c_str());
        return nullptr;
    }
    Texture* texture = Texture::createWithSurface(image.surface, path);
    if (texture)
        m_textures[path] = texture;
    return texture;
}

void TextureCache::prefetch(const std::vector<std::string>& paths) {
    std::vector<std::string> fullPaths;
    for (const std::string& path : paths) {
        if (!find(path) && FileUtils::isInsideRoot(path))
            fullPaths.push_back(FileUtils::instance().fullPathFor(path));
    }
    m_prefetch.start(fullPaths);
}

Texture* TextureCache::find(const std::string& path) const {
    auto it = m_textures.find(path);
    return it == m_textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeAll() {
    // Freed outside the map, in case a backend's clean-up reaches back here.
    auto textures = std::move(m_textures);
    // A moved-from map is not guaranteed to be empty, hence the explicit clear. The old textures
    // are let go when the local map ends, after the prefetch is cleared.
    m_textures.clear();
    m_prefetch.clear();
}

}  // namespace engine
