// SPDX-License-Identifier: MIT
#pragma once
// An ARGB8888 image kept row by row as spans for fast software blits onto an ARGB8888
// target: fully transparent pixels are dropped, runs of opaque pixels are copied whole and
// only the translucent pixels (antialiased edges, shadows) are blended.

#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Rect;
struct SDL_Surface;

namespace engine {

class OneColourRows;
class VisibleRows;

/// Copies the `source` rectangle of `from` to `to` at (x, y), both ARGB8888, clipped to the
/// target's clip rectangle. Unlike SDL's own copy it keeps the written pixels in the CPU's
/// cache (no streaming stores), so the blends that follow onto them stay fast.
void copyPixels(const SDL_Surface* from, const SDL_Rect& source, SDL_Surface* to, int x, int y);
/// Fills `area` of `to` (clipped) with `pixel`, keeping it in cache as copyPixels does.
void fillPixels(SDL_Surface* to, const SDL_Rect& area, uint32_t pixel);
/// Draws `count` straight ARGB pixels of `from` over those of `to` (source over target).
void blendPixels(const uint32_t* from, uint32_t* to, int count);

class SpanImage {
public:
    /// How the image is made from its source: the `source` rectangle of an ARGB8888
    /// `surface`, scaled to `width` x `height` (bilinearly filtered, as LinearScale samples)
    /// and multiplied by the tint (r, g, b, a each 0...255).
    struct Recipe {
        const SDL_Surface* surface;
        const SDL_Rect* source;
        int width;
        int height;
        uint8_t r = 255, g = 255, b = 255, a = 255;
        /// Where the surface's visible pixels lie, row by row (null: anywhere); sampling
        /// leaves out what would be fully transparent.
        const VisibleRows* rows = nullptr;
        /// What is known of the surface's one-colour rows, kept across draws (null: none).
        OneColourRows* oneColour = nullptr;
    };
    /// Null when the recipe is empty or the surface is not 32-bit.
    static std::unique_ptr<SpanImage> make(const Recipe& recipe);

    /// Draws what make(recipe)->blit(target, x, y) would, pixel for pixel, without making
    /// the image: for an image drawn once (a frame of a scale animation). Samples only the
    /// pixels inside the target's clip rectangle.
    static void blitOnce(const Recipe& recipe, SDL_Surface* target, int x, int y);

    /// Blends the image onto `target` (ARGB8888) with its top-left corner at (x, y),
    /// clipped to the target's clip rectangle. The target must not be locked by others.
    void blit(SDL_Surface* target, int x, int y) const;

    int width() const { return m_width; }
    int height() const { return m_height; }
    /// Bytes held (for keeping the cache small).
    size_t bytes() const;

private:
    enum class Paint : uint8_t {
        Blend,  // its pixels blended over the target's
        Copy,   // opaque: its pixels copied
        Fill,   // opaque and of one colour: its one pixel kept, filled into the target
    };
    struct Span {
        int32_t x;        // first pixel of the span in the row
        int32_t length;   // pixels
        uint32_t pixels;  // index of its first pixel in m_pixels
        Paint paint;
    };
    // Opaque runs shorter than this are blended with their neighbours; transparent gaps
    // shorter than that between drawn pixels too.
    static constexpr int kShortestCopy = 16;
    static constexpr int kLongestBlendedGap = 8;
    SpanImage() = default;
    void addRowSpans(const std::vector<uint32_t>& row);
    int m_width = 0;
    int m_height = 0;
    std::vector<uint32_t> m_rowStart;  // per row: index of its first span; one more at the end
    std::vector<Span> m_spans;
    std::vector<uint32_t> m_pixels;
};

}  // namespace engine
