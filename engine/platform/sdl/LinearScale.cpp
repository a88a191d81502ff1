#include "engine/platform/sdl/LinearScale.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/platform/sdl/SpanImage.h"

namespace engine {

namespace {

inline const uint32_t* sourceRow(const SDL_Surface* surface, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                             size_t(y) * size_t(surface->pitch));
}

inline uint32_t* targetRow(SDL_Surface* surface, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                       size_t(y) * size_t(surface->pitch));
}

inline uint32_t channel(uint32_t pixel, int shift) {
    return (pixel >> shift) & 0xffu;
}

inline uint32_t scaleChannel(uint32_t value, uint32_t by) {
    return (value * by + 127) / 255;
}

/// Four straight ARGB pixels mixed by weights that sum to 65536.
[[gnu::always_inline]] inline uint32_t mixFour(const uint32_t pixels[4],
                                               const uint32_t weights[4]) {
    const uint32_t allAlpha = pixels[0] & pixels[1] & pixels[2] & pixels[3];
    const uint32_t anyAlpha = pixels[0] | pixels[1] | pixels[2] | pixels[3];
    // Shortcuts that give exactly what the sums below give: nothing around, or one
    // opaque colour all round (flat areas of a button, a pulse's many frames).
    if ((anyAlpha >> 24) == 0)
        return 0;
    if ((allAlpha >> 24) == 0xff && pixels[0] == pixels[1] && pixels[0] == pixels[2] &&
        pixels[0] == pixels[3]) {
        return pixels[0];
    }
    if ((allAlpha >> 24) == 0xff) {
        // Opaque all round (most of a sprite): plain interpolation, no division.
        uint32_t red = 32768, green = 32768, blue = 32768;
        for (int k = 0; k < 4; ++k) {
            red += weights[k] * channel(pixels[k], 16);
            green += weights[k] * channel(pixels[k], 8);
            blue += weights[k] * channel(pixels[k], 0);
        }
        return 0xff000000u | (red >> 16) << 16 | (green >> 16) << 8 | (blue >> 16);
    }
    // Colour weighted by alpha; alpha weights carry 8 bits less so that the sums stay
    // inside 32 bits.
    uint32_t alpha = 0, red = 0, green = 0, blue = 0;
    for (int k = 0; k < 4; ++k) {
        uint32_t aw = channel(pixels[k], 24) * weights[k];
        alpha += aw;
        red += (aw >> 8) * channel(pixels[k], 16);
        green += (aw >> 8) * channel(pixels[k], 8);
        blue += (aw >> 8) * channel(pixels[k], 0);
    }
    if (alpha < 256)  // below half a step of alpha: nothing to draw
        return 0;
    const uint32_t scaled = alpha >> 8, half = scaled / 2;
    return ((alpha + 32768) >> 16) << 24 | std::min(255u, (red + half) / scaled) << 16 |
           std::min(255u, (green + half) / scaled) << 8 | std::min(255u, (blue + half) / scaled);
}

}  // namespace

std::vector<LinearScale::Tap> LinearScale::taps(int sourceStart, int sourceLength, int length) {
    std::vector<Tap> out(size_t(std::max(length, 0)));
    const double step = double(sourceLength) / double(length);
    for (int i = 0; i < length; ++i) {
        // The source position under the centre of destination pixel i, in pixel centres.
        double at = std::clamp((i + 0.5) * step - 0.5, 0.0, double(sourceLength - 1));
        int first = int(at);
        int second = std::min(first + 1, sourceLength - 1);
        auto weight = uint32_t(std::lround((at - first) * 256.0));
        out[size_t(i)] = Tap{sourceStart + first, sourceStart + second, weight};
    }
    return out;
}

LinearScale::LinearScale(const SDL_Surface* surface, const SDL_Rect& source, int width, int height)
    : m_surface(surface),
      m_columns(taps(source.x, source.w, width)),
      m_rows(taps(source.y, source.h, height)) {}

void LinearScale::sampleRow(int y, int x0, int x1, uint32_t* out) const {
    const Tap& row = m_rows[size_t(y)];
    const uint32_t* top = sourceRow(m_surface, row.first);
    const uint32_t* bottom = sourceRow(m_surface, row.second);
    const uint32_t wy = row.weight, wyInverse = 256 - wy;
    for (int x = x0; x < x1; ++x) {
        const Tap& column = m_columns[size_t(x)];
        const uint32_t wx = column.weight, wxInverse = 256 - wx;
        const uint32_t pixels[4] = {top[column.first], top[column.second], bottom[column.first],
                                    bottom[column.second]};
        const uint32_t weights[4] = {wxInverse * wyInverse, wx * wyInverse, wxInverse * wy,
                                     wx * wy};  // sum to 65536
        *out++ = mixFour(pixels, weights);
    }
}

void bleedColourIntoTransparent(SDL_Surface* surface) {
    if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(surface))
        return;
    const int w = surface->w, h = surface->h;
    // Read from a copy, so that a bled pixel never feeds its neighbours.
    std::vector<uint32_t> original(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        std::memcpy(&original[size_t(y) * size_t(w)], sourceRow(surface, y),
                    size_t(w) * sizeof(uint32_t));
    for (int y = 0; y < h; ++y) {
        uint32_t* row = targetRow(surface, y);
        for (int x = 0; x < w; ++x) {
            if (channel(original[size_t(y) * size_t(w) + size_t(x)], 24) != 0)
                continue;
            uint32_t weight = 0, red = 0, green = 0, blue = 0;
            for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny) {
                for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx) {
                    uint32_t p = original[size_t(ny) * size_t(w) + size_t(nx)];
                    uint32_t a = channel(p, 24);
                    weight += a;
                    red += a * channel(p, 16);
                    green += a * channel(p, 8);
                    blue += a * channel(p, 0);
                }
            }
            if (weight > 0) {
                row[x] = (red + weight / 2) / weight << 16 | (green + weight / 2) / weight << 8 |
                         (blue + weight / 2) / weight;
            }
        }
    }
}

void tintPixels(uint32_t* pixels, int count, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    for (uint32_t* p = pixels; p < pixels + count; ++p) {
        *p = scaleChannel(channel(*p, 24), a) << 24 | scaleChannel(channel(*p, 16), r) << 16 |
             scaleChannel(channel(*p, 8), g) << 8 | scaleChannel(channel(*p, 0), b);
    }
}

void blitScaledLinear(const SDL_Surface* from, const SDL_Rect& source, SDL_Surface* to,
                      const SDL_Rect& destination, uint8_t r, uint8_t g, uint8_t b, uint8_t a,
                      bool blend) {
    SDL_Rect inside{0, 0, from->w, from->h}, src;
    if (destination.w <= 0 || destination.h <= 0 || !SDL_IntersectRect(&source, &inside, &src) ||
        src.w != source.w || src.h != source.h) {
        return;  // a rectangle outside its image is the caller's fault: draw nothing
    }
    SDL_Rect clip;
    SDL_GetClipRect(to, &clip);
    const int left = std::max(0, clip.x - destination.x);
    const int top = std::max(0, clip.y - destination.y);
    const int right = std::min(destination.w, clip.x + clip.w - destination.x);
    const int bottom = std::min(destination.h, clip.y + clip.h - destination.y);
    if (left >= right || top >= bottom)
        return;
    const LinearScale scale(from, source, destination.w, destination.h);
    const bool tinted = r != 255 || g != 255 || b != 255 || a != 255;
    std::vector<uint32_t> row(size_t(right - left));
    for (int y = top; y < bottom; ++y) {
        scale.sampleRow(y, left, right, row.data());
        if (tinted)
            tintPixels(row.data(), right - left, r, g, b, a);
        uint32_t* out = targetRow(to, destination.y + y) + destination.x + left;
        if (blend) {
            blendPixels(row.data(), out, right - left);
        } else {
            std::memcpy(out, row.data(), row.size() * sizeof(uint32_t));
        }
    }
}

void blitTransformedLinear(const SDL_Surface* from, const SDL_Rect& source, SDL_Surface* to,
                           const SDL_Rect& bounds, const ImageMapping& mapping, uint8_t r,
                           uint8_t g, uint8_t b, uint8_t a) {
    SDL_Rect inside{0, 0, from->w, from->h}, src;
    if (!SDL_IntersectRect(&source, &inside, &src) || src.w != source.w || src.h != source.h)
        return;
    SDL_Rect clip, area;
    SDL_GetClipRect(to, &clip);
    if (!SDL_IntersectRect(&bounds, &clip, &area))
        return;
    const bool tinted = r != 255 || g != 255 || b != 255 || a != 255;
    // Image points in 1/256 of a pixel, from the centre of the source's first pixel.
    constexpr float kSteps = 256.f;
    const float stepUx = mapping.uPerX * kSteps, stepVx = mapping.vPerX * kSteps;
    const int64_t endU = int64_t(src.w) * 256, endV = int64_t(src.h) * 256;
    std::vector<uint32_t> row(size_t(area.w));
    for (int y = area.y; y < area.y + area.h; ++y) {
        const float cy = float(y) + 0.5f, cx = float(area.x) + 0.5f;
        float u = (mapping.u0 + mapping.uPerX * cx + mapping.uPerY * cy - 0.5f) * kSteps;
        float v = (mapping.v0 + mapping.vPerX * cx + mapping.vPerY * cy - 0.5f) * kSteps;
        bool any = false;
        for (int i = 0; i < area.w; ++i, u += stepUx, v += stepVx) {
            const int64_t fu = int64_t(std::floor(u)), fv = int64_t(std::floor(v));
            // A pixel with no tap inside the image draws nothing; taps beyond its edge are
            // transparent, which gives a turned image a soft edge.
            if (fu < -256 || fv < -256 || fu >= endU || fv >= endV) {
                row[size_t(i)] = 0;
                continue;
            }
            const int cu = int(fu >> 8), cv = int(fv >> 8);  // floor division
            const uint32_t wx = uint32_t(fu & 255), wy = uint32_t(fv & 255);
            uint32_t pixels[4];
            if (cu >= 0 && cv >= 0 && cu + 1 < src.w && cv + 1 < src.h) {
                const uint32_t* top = sourceRow(from, src.y + cv) + src.x + cu;
                const uint32_t* bottom = sourceRow(from, src.y + cv + 1) + src.x + cu;
                pixels[0] = top[0];
                pixels[1] = top[1];
                pixels[2] = bottom[0];
                pixels[3] = bottom[1];
            } else {
                auto at = [&](int px, int py) -> uint32_t {
                    if (px < 0 || py < 0 || px >= src.w || py >= src.h)
                        return 0;
                    return sourceRow(from, src.y + py)[src.x + px];
                };
                pixels[0] = at(cu, cv);
                pixels[1] = at(cu + 1, cv);
                pixels[2] = at(cu, cv + 1);
                pixels[3] = at(cu + 1, cv + 1);
            }
            const uint32_t weights[4] = {(256 - wx) * (256 - wy), wx * (256 - wy), (256 - wx) * wy,
                                         wx * wy};
            row[size_t(i)] = mixFour(pixels, weights);
            any = any || row[size_t(i)] != 0;
        }
        if (!any)
            continue;
        if (tinted)
            tintPixels(row.data(), area.w, r, g, b, a);
        blendPixels(row.data(), targetRow(to, y) + area.x, area.w);
    }
}

}  // namespace engine
