// SPDX-License-Identifier: MIT
#pragma once
// Where the browser page puts its canvas. A page of portrait shape (a phone held upright)
// is filled whole, the design area stretched by exact fit as in the window; a page far from
// it (a phone on its side, a desktop browser) shows the design at the largest centred size
// of its own aspect, with the background around it.

#include "engine/platform/Viewport.h"

namespace engine {

/// Pages whose width : height is at most this are filled whole. 9 : 16 is 0.5625; phones
/// upright, with or without the browser's bars, stay below 0.7, and a wider page would
/// stretch the design visibly.
constexpr double kWholePageLargestAspect = 0.7;

/// The canvas rectangle in CSS pixels of a page of pageWidth x pageHeight.
Viewport fitPage(int pageWidth, int pageHeight, int designWidth, int designHeight);

}  // namespace engine
