// SPDX-License-Identifier: MIT
#pragma once
// Bilinear scaling of ARGB8888 images for the software path, which SDL's own scaled blits
// only do by nearest pixel: a sprite drawn at several times its size (a banner that pops in
// from large) would show its pixels as blocks.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Rect;
struct SDL_Surface;

namespace engine {

class OpaqueRows;
class VisibleRows;

/// Which rows of an image are one opaque colour across a range of its columns, found on
/// first use and kept with the image: an animated nine-patch is scaled afresh frame after
/// frame from the same three column ranges. Valid while the image's pixels stay as they are.
class OneColourRows {
public:
    /// Per row of an image `height` rows high, for the columns [x, x + width): 0 not looked
    /// at yet, 1 one opaque colour, 2 not. The last few ranges asked for are kept: what is
    /// returned serves its range until eight other ranges have been asked for.
    std::vector<uint8_t>& forColumns(int x, int width, int height);
    /// Whether row `y` of `surface` is one opaque colour across [x, x + width), looked at
    /// only while `kind` (one of those per-row answers) says 0.
    static bool isOneColour(uint8_t& kind, const SDL_Surface* surface, int y, int x, int width);

private:
    struct Range {
        int x = 0, width = 0;
        std::vector<uint8_t> kinds;
    };
    // A nine-patch uses three; a sheet's frames more, each its own.
    static constexpr std::size_t kRanges = 8;
    std::array<Range, kRanges> m_ranges;
    std::size_t m_next = 0;
};

/// Where each destination pixel of a stretched `source` rectangle samples it: for every
/// destination column and row, the two source pixels around its centre and the weight
/// (0...256) of the second. Samples stay inside `source`, so neighbouring frames of a sheet
/// or pieces of a nine-patch never bleed in.
class LinearScale {
public:
    /// `source` must lie inside `surface` (ARGB8888, not owned, unchanged while in use).
    /// `kept`, when given, holds what is known of the surface's one-colour rows across
    /// draws (it must be the surface's own, and at most eight scales of the surface may
    /// use it at once: draws make theirs one after another).
    LinearScale(const SDL_Surface* surface, const SDL_Rect& source, int width, int height,
                OneColourRows* kept = nullptr);
    ~LinearScale();
    LinearScale(const LinearScale&) = delete;
    LinearScale& operator=(const LinearScale&) = delete;

    /// Writes the pixels [x0, x1) of destination row `y` to `out` (x1 - x0 pixels), still
    /// straight (not premultiplied) ARGB. Colour is interpolated weighted by alpha, so the
    /// transparent pixels around a shape lend it no dark fringe. Not for use by two threads
    /// at once (it keeps the source rows last spread out).
    void sampleRow(int y, int x0, int x1, uint32_t* out) const;
    /// Whether every pixel of destination row `y` samples the same colour, as when both its
    /// source rows are one opaque colour across the source rectangle (the stretched middle of
    /// a nine-patch): then `pixel` is what sampleRow gives each column.
    bool isOneColourRow(int y, uint32_t& pixel) const;
    /// Narrows the destination columns [x0, x1) of row `y` to those with a tap on a visible
    /// pixel of the source, as `rows` (of the whole surface) tells; false when none has one.
    /// The pixels left out sample fully transparent; some clear ones may be kept.
    bool visibleColumns(const VisibleRows& rows, int y, int& x0, int& x1) const;
    /// The destination columns [x0, x1) of row `y` whose four taps are all fully opaque, as
    /// `opaque` (of the whole surface) tells: there the row samples an opaque pixel. False
    /// when there are none.
    bool opaqueColumns(const OpaqueRows& opaque, int y, int& x0, int& x1) const;

private:
    /// Per destination column or row (apart, for vector loads): the two source pixels
    /// around its centre and the weight of the second.
    struct Taps {
        std::vector<int32_t> first;    // index of the first source pixel (column or row)
        std::vector<int32_t> second;   // the next one, or the same at the edge
        std::vector<uint32_t> weight;  // of the second, 0...256
    };
    /// The taps of `length` destination pixels over the `sourceLength` source pixels from
    /// `sourceStart`. The last few asked for on a thread are kept: the pieces of a nine-patch
    /// share theirs, and a squash comes back to the same sizes frame after frame.
    static std::shared_ptr<const Taps> tapsFor(int sourceStart, int sourceLength, int length);
    static std::shared_ptr<const Taps> makeTaps(int sourceStart, int sourceLength, int length);
    const SDL_Surface* m_surface;
    std::shared_ptr<const Taps> m_columns;
    std::shared_ptr<const Taps> m_rows;
    /// A source row's taps for the destination columns [x0, x1), each column's pair side by
    /// side: destination rows next to each other share source rows, spread out once.
    struct Spread {
        int sourceY = -1;
        int x0 = 0;
        int x1 = 0;
        std::vector<uint32_t> left;
        std::vector<uint32_t> right;
    };
    /// A kept spread of a source row holding the columns [x0, x1) (perhaps more), spreading
    /// it out over the oldest other than `keep`.
    const Spread& spread(int sourceY, int x0, int x1, const Spread* keep) const;
    /// Whether source row `sourceY` is one opaque colour across the source rectangle (the
    /// stretched middle of a nine-patch), found on first use.
    bool isOneOpaqueColour(int sourceY) const;
    using Spreads = std::array<Spread, 3>;
    /// Lent from the thread's idle ones for the scale's life and given back after: a
    /// scale is made for every draw of an animated image, and its spreads' buffers serve the
    /// next as they are.
    static std::unique_ptr<Spreads> borrowSpreads();
    static std::vector<std::unique_ptr<Spreads>>& idleSpreads();
    std::unique_ptr<Spreads> m_spreads;
    int m_sourceX = 0, m_sourceWidth = 0;
    // Per source row from m_rowKindFirst: 0 not looked at yet, 1 one opaque colour across
    // the rectangle, 2 not. The kept ones (of every row of the surface) or this draw's own.
    mutable std::vector<uint8_t> m_ownRowKind;
    std::vector<uint8_t>* m_rowKind = nullptr;
    int m_rowKindFirst = 0;
    mutable std::size_t m_nextSpread = 0;
};

/// Gives every fully transparent pixel of an ARGB8888 surface that borders visible ones
/// their alpha-weighted colour, leaving its alpha 0. Drawn unscaled nothing changes; a
/// filtering renderer (a GPU's, or SDL's own linear scaling), which interpolates straight
/// colour, then blends a shape's edge into its own colour instead of into black.
void bleedColourIntoTransparent(SDL_Surface* surface);

/// Multiplies each straight ARGB pixel's channels by the tint (r, g, b, a each 0...255).
void tintPixels(uint32_t* pixels, int count, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

/// Draws the `source` rectangle of `from` stretched to `destination` of `to` (both
/// ARGB8888), clipped to the target's clip rectangle, bilinearly filtered and multiplied by
/// the tint (r, g, b, a each 0...255). `blend` false copies (for opaque images drawn
/// opaque); true draws source over target, sampling only where `rows` (of `from`, when
/// given) has visible pixels.
void blitScaledLinear(const SDL_Surface* from, const SDL_Rect& source, SDL_Surface* to,
                      const SDL_Rect& destination, uint8_t r, uint8_t g, uint8_t b, uint8_t a,
                      bool blend, const VisibleRows* rows = nullptr,
                      OneColourRows* oneColour = nullptr);

}  // namespace engine
