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

/// 1 / divisor, a hair above, for divide(): the three channels of a pixel share a divisor,
/// and one division in floating point is cheaper than three integer ones.
inline double inverseForDivision(uint32_t divisor) {
    return (1.0 + 0x1p-36) / double(divisor);
}

/// numerator / divisor rounded down, exactly, for numerator < 2^25 and 1 <= divisor <= 65280,
/// given inverseForDivision(divisor). The hair above 1 / divisor lifts a whole quotient that
/// rounding would leave just below its integer (2^-36 relative outweighs two roundings of
/// 2^-53), yet stays below the next one: the quotient's fraction is at least 1 / divisor
/// from it, more than the lift of at most 2^-11 / divisor.
inline uint32_t divide(uint32_t numerator, double inverse) {
    return uint32_t(double(numerator) * inverse);
}

/// Red and blue of a pixel in the two halves of a 64-bit word, far enough apart that sums of
/// products of them with 16-bit weights never carry from one into the other.
inline uint64_t redBlue(uint32_t pixel) {
    return uint64_t(pixel & 0xff0000u) << 16 | (pixel & 0xffu);
}

inline uint32_t green(uint32_t pixel) {
    return (pixel >> 8) & 0xffu;
}

/// Four straight ARGB pixels (top left, top right, bottom left, bottom right) mixed
/// bilinearly by the weights wx and wy (0...256) of the right and bottom ones. Written with
/// scalars, red and blue together: arrays here get packed into vectors through memory,
/// which stalls on every pixel.
[[gnu::always_inline]] inline uint32_t mixFour(uint32_t p0, uint32_t p1, uint32_t p2, uint32_t p3,
                                               uint32_t wx, uint32_t wy) {
    const uint32_t allAlpha = p0 & p1 & p2 & p3;
    const uint32_t anyAlpha = p0 | p1 | p2 | p3;
    // Shortcuts that give exactly what the sums below give: nothing around, or one
    // opaque colour all round (flat areas of a button, a pulse's many frames).
    if ((anyAlpha >> 24) == 0)
        return 0;
    const bool opaque = (allAlpha >> 24) == 0xff;
    if (opaque && p0 == p1 && p0 == p2 && p0 == p3)
        return p0;
    // Weights that sum to 65536.
    const uint32_t w0 = (256 - wx) * (256 - wy), w1 = wx * (256 - wy), w2 = (256 - wx) * wy,
                   w3 = wx * wy;
    if (opaque) {
        // Opaque all round (most of a sprite): plain interpolation, no division.
        const uint64_t rb = 0x0000800000008000u + w0 * redBlue(p0) + w1 * redBlue(p1) +
                            w2 * redBlue(p2) + w3 * redBlue(p3);
        const uint32_t g =
            32768 + w0 * green(p0) + w1 * green(p1) + w2 * green(p2) + w3 * green(p3);
        return 0xff000000u | uint32_t(rb >> 48) << 16 | (g >> 16) << 8 |
               (uint32_t(rb >> 16) & 0xffu);
    }
    // Colour weighted by alpha; alpha weights carry 8 bits less so that the sums stay
    // inside 32 bits.
    const uint32_t a0 = (p0 >> 24) * w0, a1 = (p1 >> 24) * w1, a2 = (p2 >> 24) * w2,
                   a3 = (p3 >> 24) * w3;
    const uint32_t alpha = a0 + a1 + a2 + a3;
    if (alpha < 256)  // below half a step of alpha: nothing to draw
        return 0;
    const uint32_t s0 = a0 >> 8, s1 = a1 >> 8, s2 = a2 >> 8, s3 = a3 >> 8;
    const uint64_t rb = s0 * redBlue(p0) + s1 * redBlue(p1) + s2 * redBlue(p2) + s3 * redBlue(p3);
    const uint32_t g = s0 * green(p0) + s1 * green(p1) + s2 * green(p2) + s3 * green(p3);
    const uint32_t scaled = alpha >> 8, half = scaled / 2;
    const double inverse = inverseForDivision(scaled);
    return ((alpha + 32768) >> 16) << 24 |
           std::min(255u, divide(uint32_t(rb >> 32) + half, inverse)) << 16 |
           std::min(255u, divide(g + half, inverse)) << 8 |
           std::min(255u, divide(uint32_t(rb) + half, inverse));
}

/// The source over which a blend changes nothing (alpha 0).
inline bool transparent(uint32_t pixel) {
    return (pixel >> 24) == 0;
}

/// Floor of a float as an integer, without a call into the maths library.
inline int64_t floorToInt(float value) {
    const auto truncated = int64_t(value);
    return float(truncated) > value ? truncated - 1 : truncated;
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
    // The last opaque pair mixed across rows alone, and what it gave.
    uint32_t lastTop = 0, lastBottom = 0, lastMixed = 0;
    for (int x = x0; x < x1; ++x) {
        const Tap& column = m_columns[size_t(x)];
        const uint32_t p0 = top[column.first], p1 = top[column.second], p2 = bottom[column.first],
                       p3 = bottom[column.second];
        if (p0 == p1 && p2 == p3 && ((p0 & p2) >> 24) == 0xff) {
            // Opaque and the same across the column pair (a stretched middle, a flat area):
            // the column weights cancel in mixFour's sums, which leave this mix of the two
            // rows, all channels at once (no lane passes 16 bits). Runs of it repeat.
            if (p0 != lastTop || p2 != lastBottom || lastMixed == 0) {
                lastTop = p0;
                lastBottom = p2;
                const uint32_t rb = ((lastTop & 0x00ff00ffu) * wyInverse +
                                     (lastBottom & 0x00ff00ffu) * wy + 0x00800080u) >>
                                    8;
                const uint32_t ag = (((lastTop >> 8) & 0x00ff00ffu) * wyInverse +
                                     ((lastBottom >> 8) & 0x00ff00ffu) * wy + 0x00800080u) >>
                                    8;
                lastMixed = (rb & 0x00ff00ffu) | (ag & 0x00ff00ffu) << 8;
            }
            *out++ = lastMixed;
            continue;
        }
        *out++ = mixFour(p0, p1, p2, p3, column.weight, wy);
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
    const float limitU = float(src.w) * 256.f, limitV = float(src.h) * 256.f;
    // Row pointers of the source rectangle, and one transparent row above and below it,
    // so that the taps at its edges read the transparency around it like any other.
    static thread_local std::vector<uint32_t> clear;
    clear.assign(size_t(src.w) + 2, 0);
    static thread_local std::vector<const uint32_t*> rows;
    rows.resize(size_t(src.h) + 2);
    rows[0] = clear.data() + 1;
    rows[size_t(src.h) + 1] = clear.data() + 1;
    for (int y = 0; y < src.h; ++y)
        rows[size_t(y) + 1] = sourceRow(from, src.y + y) + src.x;
    const uint32_t* const* rowAt = rows.data() + 1;  // rowAt[-1] and rowAt[src.h] are clear
    static thread_local std::vector<uint32_t> row;
    row.resize(size_t(area.w));
    for (int y = area.y; y < area.y + area.h; ++y) {
        const float cy = float(y) + 0.5f, cx = float(area.x) + 0.5f;
        float u = (mapping.u0 + mapping.uPerX * cx + mapping.uPerY * cy - 0.5f) * kSteps;
        float v = (mapping.v0 + mapping.vPerX * cx + mapping.vPerY * cy - 0.5f) * kSteps;
        int first = area.w, last = -1;  // the pixels of the row that draw
        for (int i = 0; i < area.w; ++i, u += stepUx, v += stepVx) {
            // A pixel with no tap inside the image draws nothing; taps beyond its edge are
            // transparent, which gives a turned image a soft edge. (Against whole bounds,
            // a point falls outside exactly when its floor does.)
            if (u < -256.f || v < -256.f || u >= limitU || v >= limitV)
                continue;
            const int64_t fu = floorToInt(u), fv = floorToInt(v);
            const int cu = int(fu >> 8), cv = int(fv >> 8);  // floor division
            const uint32_t wx = uint32_t(fu & 255), wy = uint32_t(fv & 255);
            const uint32_t* top = rowAt[cv];
            const uint32_t* bottom = rowAt[cv + 1];
            uint32_t p0, p1, p2, p3;
            if (cu >= 0 && cu + 1 < src.w) {
                p0 = top[cu];
                p1 = top[cu + 1];
                p2 = bottom[cu];
                p3 = bottom[cu + 1];
            } else {
                const bool left = cu >= 0, right = cu + 1 < src.w;
                p0 = left ? top[cu] : 0;
                p1 = right ? top[cu + 1] : 0;
                p2 = left ? bottom[cu] : 0;
                p3 = right ? bottom[cu + 1] : 0;
            }
            const uint32_t mixed = mixFour(p0, p1, p2, p3, wx, wy);
            if (transparent(mixed))
                continue;
            if (last < 0) {
                first = i;
            } else {
                std::fill(row.begin() + last + 1, row.begin() + i, 0u);
            }
            row[size_t(i)] = mixed;
            last = i;
        }
        if (last < 0)
            continue;
        const int count = last + 1 - first;
        if (tinted)
            tintPixels(row.data() + first, count, r, g, b, a);
        blendPixels(row.data() + first, targetRow(to, y) + area.x + first, count);
    }
}

}  // namespace engine
