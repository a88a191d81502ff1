// SPDX-License-Identifier: MIT
#pragma once
// An image in memory. Loaded once per path through the TextureCache and shared; the
// backend makes its own GPU/renderer copy lazily. `pixelsWide/High` are image pixels;
// one image pixel is one design point.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/render/ImagePrefetch.h"
#include "engine/render/VisibleOutline.h"

struct SDL_Surface;

namespace engine {

class Texture : public Ref {
public:
    /// Takes ownership of `surface` (converted to ARGB8888, the software renderer's own
    /// format, so that it draws from these pixels without a copy). Null surface gives null.
    static Texture* createWithSurface(SDL_Surface* surface, const std::string& name);
    ~Texture() override;

    int pixelsWide() const { return m_width; }
    int pixelsHigh() const { return m_height; }
    Size getContentSize() const { return Size(float(m_width), float(m_height)); }
    const std::string& getName() const { return m_name; }
    /// Unique for the run: tells textures apart where an address may have been reused.
    uint64_t serial() const { return m_serial; }
    SDL_Surface* surface() const { return m_surface; }
    /// True when every pixel is fully opaque (lets the renderer skip blending).
    bool isOpaque() const { return m_opaque; }
    /// Where its pixels that are not fully transparent lie.
    const VisibleOutline& visibleOutline() const { return m_outline; }
    /// Where each row's pixels that are not fully transparent lie (nothing known when all
    /// are opaque).
    const VisibleRows& visibleRows() const { return m_rows; }

    /// Backend data attached to this texture (the renderer's own copy), freed with it.
    void* backendHandle() const { return m_backendHandle; }
    void setBackendHandle(void* handle, void (*destroy)(void*));

private:
    Texture() = default;
    SDL_Surface* m_surface = nullptr;
    int m_width = 0;
    int m_height = 0;
    bool m_opaque = false;
    VisibleOutline m_outline;
    VisibleRows m_rows;
    std::string m_name;
    uint64_t m_serial = 0;
    void* m_backendHandle = nullptr;
    void (*m_destroyHandle)(void*) = nullptr;
};

class TextureCache {
public:
    static TextureCache& instance();
    /// The texture of an asset image (path relative to the asset root), loaded on first
    /// use; null with one log line naming the file when it is missing or unreadable.
    Texture* addImage(const std::string& path);
    /// Starts decoding these asset images on worker threads (ImagePrefetch), so that their
    /// addImage later only waits for what is left. Images already loaded, and paths that
    /// addImage would refuse, are skipped; failures are logged by addImage as before.
    void prefetch(const std::vector<std::string>& paths);
    Texture* find(const std::string& path) const;
    /// Forgets every texture, and every prefetched image not yet asked for.
    void removeAll();

private:
    std::unordered_map<std::string, RefPtr<Texture>> m_textures;
    ImagePrefetch m_prefetch;
};

}  // namespace engine
