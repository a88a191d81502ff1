// SPDX-License-Identifier: MIT
#include "engine/platform/PageFit.h"

namespace engine {

// Portrait pages are filled and others go to fitDesignAspect: 390 x 844 is filled (390 <= 590.8),
// 1280 x 720 is not.
Viewport fitPage(int pageWidth, int pageHeight, int designWidth, int designHeight) {
    if (pageWidth > 0 && pageHeight > 0 &&
        double(pageWidth) <= kWholePageLargestAspect * double(pageHeight)) {
        return Viewport{0, 0, pageWidth, pageHeight};
    }
    return fitDesignAspect(pageWidth, pageHeight, designWidth, designHeight);
}

}  // namespace engine
