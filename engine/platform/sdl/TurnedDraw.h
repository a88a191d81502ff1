// SPDX-License-Identifier: MIT
#pragma once
// Turned (rotated, skewed, mirrored) images drawn by the software renderer's own sampling.
//
// The image is kept premultiplied, with a coarse map of the blocks where it has any colour,
// so that the clear parts of a glow or a ray cost no sampling. Each target pixel's point in
// the image is computed in 16.16 fixed point from that pixel's own coordinates, never
// stepped along a row from wherever the clip starts: an area drawn alone gives exactly the
// pixels of the same draw whole. Eight pixels at a time with AVX2 where the CPU has it, the
// same integer sums as the plain loop lane by lane.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/VisibleOutline.h"

struct SDL_Rect;
struct SDL_Surface;

namespace engine {

/// Where a target pixel's point falls in an image, in image pixels from the top-left
/// corner of the source rectangle: (u0 + uPerX * x + uPerY * y, v0 + vPerX * x + vPerY * y)
/// for the target point (x, y).
struct ImageMapping {
    float u0, uPerX, uPerY;
    float v0, vPerX, vPerY;
};

/// A rectangle of an image, premultiplied, ready to be drawn turned.
class TurnedSource {
public:
    /// The `source` rectangle of `image` (straight ARGB8888, not kept). A rectangle not
    /// inside the image gives an empty source, which draws nothing.
    TurnedSource(const SDL_Surface* image, const SDL_Rect& source);

    /// True when this was made from the rectangle (x, y, w, h) of its image.
    bool isOf(int x, int y, int w, int h) const {
        return x == m_x && y == m_y && w == m_width && h == m_height;
    }
    int width() const { return m_width; }
    int height() const { return m_height; }
    /// The premultiplied pixels inside a clear border one pixel wide: pixel (x, y), for
    /// -1 <= x <= width and -1 <= y <= height, is at (y + 1) * pitch() + x + 1.
    const uint32_t* pixels() const { return m_pixels.data(); }
    int pitch() const { return m_width + 2; }
    /// The octagon of its pixels that are not fully transparent (pixel indices in the
    /// rectangle): points whose taps all fall outside it sample nothing.
    const VisibleOutline& outline() const { return m_outline; }
    /// Non-zero for each block of kBlock x kBlock sample points whose four taps may carry
    /// colour; the block of a point (u, v) is ((v + 1) / kBlock, (u + 1) / kBlock).
    const uint8_t* blocks() const { return m_blocks.data(); }
    int blocksPerRow() const { return m_blocksPerRow; }
    /// How many blocks that may carry colour lie above and left of each block corner, one
    /// row and column more than the blocks, blockSumsPerRow() to a row. Every block of a
    /// rectangle of blocks [left, right) x [top, bottom) is clear when
    /// sum(bottom, right) - sum(top, right) - sum(bottom, left) + sum(top, left) is 0: a
    /// straight run of points is tested with four look-ups however many blocks it crosses.
    const int32_t* blockSums() const { return m_blockSums.data(); }
    int blockSumsPerRow() const { return m_blocksPerRow + 1; }

    // Blocks of four on a side left a glow's runs drawn in part where their taps were clear
    // (a run of eight points crosses a rectangle of up to three by three blocks); blocks of
    // one pixel make the sums as large as the image, and reading them after the window's
    // sleep cost more than the points they leave out.
    static constexpr int kBlock = 2;

private:
    std::vector<uint32_t> m_pixels;
    std::vector<uint8_t> m_blocks;
    std::vector<int32_t> m_blockSums;
    VisibleOutline m_outline;
    int m_x = 0, m_y = 0, m_width = 0, m_height = 0;
    int m_blocksPerRow = 0;
};

/// Target pixels a draw may leave out, row by row (a few runs a row): what opaque draws
/// after it paint over anyway.
class CoveredRows {
public:
    /// Rows [top, top + count) of the target.
    void reset(int top, int count);
    /// Adds the target pixels [from, to) of row `y` (rows outside are ignored). A row keeps
    /// its longest runs when it has more than it can hold.
    void add(int y, int from, int to);
    bool empty() const { return m_empty; }

    static constexpr int kRunsPerRow = 2;
    struct Row {
        int count = 0;
        int from[kRunsPerRow];
        int to[kRunsPerRow];  // past the last pixel
    };
    /// Null outside the rows kept; runs in order, apart.
    const Row* row(int y) const {
        return y >= m_top && y < m_top + int(m_rows.size()) ? &m_rows[size_t(y - m_top)] : nullptr;
    }

private:
    int m_top = 0;
    std::vector<Row> m_rows;
    bool m_empty = true;
};

/// Draws `source` turned onto `target` (ARGB8888) as `mapping` places it, within `bounds`
/// and the target's clip rectangle: bilinearly filtered (taps beyond the image's edge are
/// clear, which gives it a soft edge), multiplied by the tint (r, g, b, a each 0...255),
/// source over target, leaving out the pixels of `covered` (when given). `vectors` false
/// uses the plain loop alone, to compare the two.
void drawTurned(const TurnedSource& source, SDL_Surface* target, const SDL_Rect& bounds,
                const ImageMapping& mapping, uint8_t r, uint8_t g, uint8_t b, uint8_t a,
                bool vectors = true, const CoveredRows* covered = nullptr);

}  // namespace engine
