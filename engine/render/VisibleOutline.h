// SPDX-License-Identifier: MIT
#pragma once
// Where an image has anything to show. A glow or a star drawn turned covers a box far larger
// than its visible pixels (a disc turned by 45° has a box twice its own), and the window
// redraws whole boxes: knowing where the visible pixels lie keeps a turning image's changed
// area to what it can actually paint.

#include <cstdint>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

struct VisibleOutline;

/// Per row of an image, its first and last pixels that are not fully transparent. A text
/// label is clear above and below its letters and a round button in its corners: a draw
/// that blends the image need not sample or blend there, as clear samples change nothing.
class VisibleRows {
public:
    /// Nothing known (an opaque image): every row counts as visible from end to end.
    VisibleRows() = default;
    /// Of `width` x `height` ARGB pixels, rows `pitch` pixels apart.
    static VisibleRows of(const uint32_t* pixels, int width, int height, int pitch);

    /// Narrows the columns [first, last] to the span holding the visible pixels of rows
    /// `rowA` and `rowB` together; false when neither has any there. Rows outside the image,
    /// or nothing known, leave the columns as they are.
    bool narrow(int rowA, int rowB, int& first, int& last) const;
    /// The outline of the visible pixels (none known: of a `width` x `height` image).
    VisibleOutline outline(int width, int height) const;

private:
    struct Span {
        int32_t first, last;  // first > last: nothing visible in the row
    };
    std::vector<Span> m_rows;
};

/// Per row of an image, its longest run of fully opaque pixels: what a draw of it hides of
/// whatever lies beneath, so that what is drawn before it there need not be.
class OpaqueRows {
public:
    /// Of `width` x `height` ARGB pixels, rows `pitch` pixels apart.
    static OpaqueRows of(const uint32_t* pixels, int width, int height, int pitch);

    /// Narrows the columns [first, last] to the part that is opaque in both rows `rowA` and
    /// `rowB`; false when none is (or a row lies outside the image).
    bool narrow(int rowA, int rowB, int& first, int& last) const;
    bool any() const { return m_any; }

private:
    struct Span {
        int32_t first, last;  // first > last: no opaque pixel in the row
    };
    std::vector<Span> m_rows;
    bool m_any = false;
};

/// The extremes, over the pixels of an image that are not fully transparent, of x, y,
/// x + y and x - y (pixel indices, y downwards): the octagon they bound holds every such
/// pixel and stays small when turned.
struct VisibleOutline {
    bool any = false;  ///< false: every pixel is fully transparent
    int left = 0, right = 0, top = 0, bottom = 0;
    int lowSum = 0, highSum = 0;                ///< of x + y
    int lowDifference = 0, highDifference = 0;  ///< of x - y

    /// Of an image with no transparent pixel at all.
    static VisibleOutline whole(int width, int height);
};

/// The scene box of drawing a whole `pixels`-sized image at `size` through `toWorld`, as
/// far as any of its pixels can paint: wherever a bilinear tap can reach a visible pixel,
/// with a pixel to spare, and never beyond the image's own quad. Outside it the image
/// draws only fully transparent samples, which change no pixel beneath.
Rect visibleBounds(const VisibleOutline& outline, Size pixels, Size size,
                   const AffineTransform& toWorld);

}  // namespace engine
