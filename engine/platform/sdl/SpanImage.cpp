// SPDX-License-Identifier: MIT
#include "engine/platform/sdl/SpanImage.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/platform/sdl/LinearScale.h"
#include "engine/platform/sdl/PixelLanes.h"
#include "engine/platform/sdl/SurfaceRows.h"
#include "engine/render/VisibleOutline.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define TABBIX_BLEND_AVX2 1
#endif

namespace engine {

namespace {

/// src over dst for one translucent ARGB pixel; the alpha channel gets a + d·(1 − a).
inline uint32_t blendPixel(uint32_t src, uint32_t dst) {
    uint32_t a = src >> 24;
    uint32_t inverse = 255 - a;
    uint32_t srcRB = src & 0x00ff00ffu;
    uint32_t srcAG = ((src >> 8) & 0x000000ffu) | 0x00ff0000u;  // alpha lane weighs 255
    uint32_t dstRB = dst & 0x00ff00ffu;
    uint32_t dstAG = (dst >> 8) & 0x00ff00ffu;
    uint32_t rb = divideLanesBy255(srcRB * a + dstRB * inverse);
    uint32_t ag = divideLanesBy255(srcAG * a + dstAG * inverse);
    return rb | (ag << 8);
}

#if defined(__SSE2__)
/// Two pixels (as eight 16-bit lanes) of src over dst, the same arithmetic as blendPixel.
inline __m128i blendTwo(__m128i src, __m128i dst) {
    const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xFF), 0xFF);
    __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    __m128i sum = _mm_add_epi16(_mm_mullo_epi16(_mm_or_si128(src, alphaLanes), alpha),
                                _mm_mullo_epi16(dst, inverse));
    sum = _mm_add_epi16(_mm_add_epi16(sum, _mm_set1_epi16(128)), _mm_srli_epi16(sum, 8));
    return _mm_srli_epi16(sum, 8);
}
#endif

#if defined(TABBIX_BLEND_AVX2)
/// Four pixels (as sixteen 16-bit lanes) of src over dst, the same arithmetic as blendTwo.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i blendFour(__m256i src, __m256i dst) {
    const __m256i alphaLanes =
        _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
    __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(src, 0xFF), 0xFF);
    __m256i inverse = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
    __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_or_si256(src, alphaLanes), alpha),
                                   _mm256_mullo_epi16(dst, inverse));
    sum =
        _mm256_add_epi16(_mm256_add_epi16(sum, _mm256_set1_epi16(128)), _mm256_srli_epi16(sum, 8));
    return _mm256_srli_epi16(sum, 8);
}

/// Blends eight pixels, or where `mask` leaves lanes out (0 in their top bits), only the
/// others: a left-out lane is neither read nor written.
[[gnu::target("avx2"), gnu::always_inline]] inline void blendEight(const uint32_t* from,
                                                                   uint32_t* to, __m256i mask,
                                                                   bool whole) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaBits = _mm256_set1_epi32(int(0xff000000u));
    const __m256i src = whole ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from))
                              : _mm256_maskload_epi32(reinterpret_cast<const int*>(from), mask);
    // Left-out lanes load as clear, so they never make eight look opaque.
    const __m256i alpha = _mm256_and_si256(src, alphaBits);
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero)) == -1)
        return;
    __m256i blended = src;
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, alphaBits)) != -1) {
        const __m256i dst = whole ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(to))
                                  : _mm256_maskload_epi32(reinterpret_cast<const int*>(to), mask);
        // Unpacking works within each 128-bit half, and packing puts the halves back.
        __m256i low = blendFour(_mm256_unpacklo_epi8(src, zero), _mm256_unpacklo_epi8(dst, zero));
        __m256i high = blendFour(_mm256_unpackhi_epi8(src, zero), _mm256_unpackhi_epi8(dst, zero));
        blended = _mm256_packus_epi16(low, high);
    }
    if (whole)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), blended);
    else
        _mm256_maskstore_epi32(reinterpret_cast<int*>(to), mask, blended);
}

/// blendRun eight pixels at a time, the last up to seven through a lane mask (a run's end
/// is rarely a multiple of eight once an area clips it, and pixel by pixel it cost more
/// than all the rest).
[[gnu::target("avx2")]] void blendRunAvx2(const uint32_t* from, uint32_t* to, int count) {
    int i = 0;
    for (; i + 8 <= count; i += 8)
        blendEight(from + i, to + i, _mm256_setzero_si256(), true);
    if (i < count) {
        const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
        const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(count - i), lanes);
        blendEight(from + i, to + i, mask, false);
    }
    // Leave the vector unit's upper halves clean: SSE code after dirty ones runs slowly.
    _mm256_zeroupper();
}

#endif

/// Blends `count` translucent pixels of `from` onto `to`.
inline void blendRun(const uint32_t* from, uint32_t* to, int count) {
#if defined(TABBIX_BLEND_AVX2)
    if (cpuHasAvx2()) {
        blendRunAvx2(from, to, count);
        return;
    }
#endif
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaBits = _mm_set1_epi32(int(0xff000000u));
    for (; i + 4 <= count; i += 4) {
        __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        // Four opaque or four transparent pixels blend to themselves or to the target.
        const __m128i alpha = _mm_and_si128(src, alphaBits);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xffff)
            continue;
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaBits)) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), src);
            continue;
        }
        __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + i));
        __m128i low = blendTwo(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero));
        __m128i high = blendTwo(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < count; ++i)
        to[i] = blendPixel(from[i], to[i]);
}

}  // namespace

namespace {

/// `area` at (x, y) of a `width` x `height` image clipped to `target`'s clip rectangle:
/// false when nothing is left; else the visible part in image and target coordinates.
bool clipTo(const SDL_Surface* target, int x, int y, int width, int height, int& left, int& top,
            int& right, int& bottom) {
    SDL_Rect clip;
    SDL_GetClipRect(const_cast<SDL_Surface*>(target), &clip);
    left = std::max(0, clip.x - x);
    top = std::max(0, clip.y - y);
    right = std::min(width, clip.x + clip.w - x);
    bottom = std::min(height, clip.y + clip.h - y);
    return left < right && top < bottom;
}

}  // namespace

void copyPixels(const SDL_Surface* from, const SDL_Rect& source, SDL_Surface* to, int x, int y) {
    SDL_Rect inside{0, 0, from->w, from->h};
    SDL_Rect src;
    if (!SDL_IntersectRect(&source, &inside, &src))
        return;
    x += src.x - source.x;
    y += src.y - source.y;
    int left, top, right, bottom;
    if (!clipTo(to, x, y, src.w, src.h, left, top, right, bottom))
        return;
    for (int row = top; row < bottom; ++row) {
        std::memcpy(pixelRow(to, y + row) + x + left, pixelRow(from, src.y + row) + src.x + left,
                    size_t(right - left) * sizeof(uint32_t));
    }
}

void fillPixels(SDL_Surface* to, const SDL_Rect& area, uint32_t pixel) {
    int left, top, right, bottom;
    if (!clipTo(to, area.x, area.y, area.w, area.h, left, top, right, bottom))
        return;
    for (int row = top; row < bottom; ++row) {
        uint32_t* out = pixelRow(to, area.y + row) + area.x;
        fillRow(out + left, right - left, pixel);
    }
}

void blendPixels(const uint32_t* from, uint32_t* to, int count) {
    blendRun(from, to, count);
}

namespace {

bool usableRecipe(const SpanImage::Recipe& recipe) {
    const SDL_Surface* surface = recipe.surface;
    const SDL_Rect& source = *recipe.source;
    return surface && surface->format->BytesPerPixel == 4 && recipe.width > 0 &&
           recipe.height > 0 && source.w > 0 && source.h > 0 && source.x >= 0 && source.y >= 0 &&
           source.x + source.w <= surface->w && source.y + source.h <= surface->h;
}

}  // namespace

void SpanImage::blitOnce(const Recipe& recipe, SDL_Surface* target, int x, int y) {
    if (!usableRecipe(recipe))
        return;
    const SDL_Rect& source = *recipe.source;
    if (recipe.width != source.w || recipe.height != source.h) {
        // The same sampling, tint and blending as make() and blit().
        SDL_Rect destination{x, y, recipe.width, recipe.height};
        blitScaledLinear(recipe.surface, source, target, destination, recipe.r, recipe.g, recipe.b,
                         recipe.a, true, recipe.rows, recipe.oneColour);
        return;
    }
    int left, top, right, bottom;
    if (!clipTo(target, x, y, recipe.width, recipe.height, left, top, right, bottom))
        return;
    const bool tinted = recipe.r != 255 || recipe.g != 255 || recipe.b != 255 || recipe.a != 255;
    static thread_local std::vector<uint32_t> row;
    row.resize(size_t(right - left));
    for (int imageY = top; imageY < bottom; ++imageY) {
        // Blending gives opaque and transparent pixels back exactly, as the spans do: only
        // the row's visible pixels need drawing.
        int first = source.x + left, last = source.x + right - 1;
        const int sourceY = source.y + imageY;
        if (recipe.rows && !recipe.rows->narrow(sourceY, sourceY, first, last))
            continue;
        const int count = last - first + 1;
        std::memcpy(row.data(), pixelRow(recipe.surface, sourceY) + first,
                    size_t(count) * sizeof(uint32_t));
        if (tinted)
            tintPixels(row.data(), count, recipe.r, recipe.g, recipe.b, recipe.a);
        blendRun(row.data(), pixelRow(target, y + imageY) + x + (first - source.x), count);
    }
}

std::unique_ptr<SpanImage> SpanImage::make(const Recipe& recipe) {
    if (!usableRecipe(recipe))
        return nullptr;
    const SDL_Surface* surface = recipe.surface;
    const SDL_Rect& source = *recipe.source;
    std::unique_ptr<SpanImage> image(new SpanImage);
    image->m_width = recipe.width;
    image->m_height = recipe.height;
    image->m_rowStart.reserve(size_t(recipe.height) + 1);

    const bool tinted = recipe.r != 255 || recipe.g != 255 || recipe.b != 255 || recipe.a != 255;
    const bool scaled = recipe.width != source.w || recipe.height != source.h;
    std::unique_ptr<LinearScale> scale;
    if (scaled)
        scale = std::make_unique<LinearScale>(surface, source, recipe.width, recipe.height,
                                              recipe.oneColour);
    std::vector<uint32_t> row(size_t(recipe.width));

    for (int y = 0; y < recipe.height; ++y) {
        if (scale) {
            int x0 = 0, x1 = recipe.width;
            // Columns with no visible tap sample fully transparent, and spans drop those.
            if (recipe.rows && !scale->visibleColumns(*recipe.rows, y, x0, x1)) {
                x0 = x1 = 0;
            }
            std::fill(row.begin(), row.begin() + x0, 0u);
            std::fill(row.begin() + x1, row.end(), 0u);
            scale->sampleRow(y, x0, x1, row.data() + x0);
        } else {
            std::memcpy(row.data(), pixelRow(surface, source.y + y) + source.x,
                        row.size() * sizeof(uint32_t));
        }
        if (tinted)
            tintPixels(row.data(), recipe.width, recipe.r, recipe.g, recipe.b, recipe.a);

        image->m_rowStart.push_back(uint32_t(image->m_spans.size()));
        image->addRowSpans(row);
    }
    image->m_rowStart.push_back(uint32_t(image->m_spans.size()));
    image->m_spans.shrink_to_fit();
    image->m_pixels.shrink_to_fit();
    return image;
}

void SpanImage::addRowSpans(const std::vector<uint32_t>& row) {
    // Runs of one kind: transparent, opaque, translucent.
    struct Run {
        int begin, end;
        int kind;
    };
    constexpr int kTransparent = 0, kOpaque = 1, kTranslucent = 2;
    auto kindOf = [](uint32_t pixel) {
        uint32_t alpha = pixel >> 24;
        return alpha == 0 ? kTransparent : alpha == 255 ? kOpaque : kTranslucent;
    };
    std::vector<Run> runs;
    const int width = int(row.size());
    for (int x = 0; x < width;) {
        int kind = kindOf(row[size_t(x)]), begin = x;
        while (x < width && kindOf(row[size_t(x)]) == kind)
            ++x;
        runs.push_back({begin, x, kind});
    }
    // Blending gives an opaque or a transparent pixel back exactly, and blends run four
    // pixels at a time: short opaque runs and short gaps between drawn pixels are blended
    // with their neighbours rather than broken into many tiny spans.
    for (size_t i = 0; i < runs.size(); ++i) {
        Run& run = runs[i];
        int length = run.end - run.begin;
        bool inner = i > 0 && i + 1 < runs.size();
        if ((run.kind == kOpaque && length < kShortestCopy) ||
            (run.kind == kTransparent && inner && length < kLongestBlendedGap)) {
            run.kind = kTranslucent;
        }
    }
    for (size_t i = 0; i < runs.size();) {
        if (runs[i].kind == kTransparent) {
            ++i;
            continue;
        }
        const bool opaque = runs[i].kind == kOpaque;
        Span span{runs[i].begin, 0, uint32_t(m_pixels.size()), opaque ? Paint::Copy : Paint::Blend};
        int end = runs[i].end;
        for (++i; i < runs.size() && !opaque && runs[i].kind == kTranslucent; ++i) {
            end = runs[i].end;
        }
        if (opaque && isOneOpaqueRow(row.data() + span.x, end - span.x)) {
            // A stretched middle's row: one pixel holds it, and drawing it only writes.
            span.paint = Paint::Fill;
        } else if (!opaque) {
            // Blends run four pixels at a time: a blended span takes in up to three opaque
            // or transparent neighbours (given back exactly) to make up a whole four. Those
            // lie in the runs around it, of eight pixels or more, so no pixel is blended twice.
            auto plain = [&](int at) { return kindOf(row[size_t(at)]) != kTranslucent; };
            while ((end - span.x) % 4 != 0 && end < width && plain(end))
                ++end;
            while ((end - span.x) % 4 != 0 && span.x > 0 && plain(span.x - 1))
                --span.x;
        }
        span.length = end - span.x;
        if (span.paint == Paint::Fill)
            m_pixels.push_back(row[size_t(span.x)]);
        else
            m_pixels.insert(m_pixels.end(), row.begin() + span.x, row.begin() + end);
        m_spans.push_back(span);
    }
}

void SpanImage::blit(SDL_Surface* target, int x, int y) const {
    int clipLeft, firstRow, clipRight, endRow;
    if (!clipTo(target, x, y, m_width, m_height, clipLeft, firstRow, clipRight, endRow))
        return;
    for (int row = firstRow; row < endRow; ++row) {
        uint32_t* out = pixelRow(target, y + row) + x;
        for (uint32_t s = m_rowStart[size_t(row)]; s < m_rowStart[size_t(row) + 1]; ++s) {
            const Span& span = m_spans[s];
            int begin = std::max(span.x, clipLeft);
            int end = std::min(span.x + span.length, clipRight);
            if (begin >= end)
                continue;
            uint32_t* to = out + begin;
            if (span.paint == Paint::Fill) {
                fillRow(to, end - begin, m_pixels[span.pixels]);
                continue;
            }
            const uint32_t* from = &m_pixels[span.pixels + uint32_t(begin - span.x)];
            if (span.paint == Paint::Copy) {
                std::memcpy(to, from, size_t(end - begin) * sizeof(uint32_t));
            } else {
                blendRun(from, to, end - begin);
            }
        }
    }
}

size_t SpanImage::bytes() const {
    return m_pixels.size() * sizeof(uint32_t) + m_spans.size() * sizeof(Span) +
           m_rowStart.size() * sizeof(uint32_t);
}

}  // namespace engine
