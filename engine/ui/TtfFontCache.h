// SPDX-License-Identifier: MIT
#pragma once
// TrueType fonts for text labels. Font names are mapped to bundled font files through
// "fonts/fonts.xml" (read once); fonts are opened once per (file, pixel size) and stay open
// until `resetTtfFonts` or the end of the program. Everything runs on the main thread.

#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

/// The asset path of the font file a label's font name maps to: a name listed in the
/// mapping, else the name itself when it is a readable asset, else the default font.
std::string ttfFontFileFor(const std::string& fontName);

/// The open font for a font name at `pixelSize`, or null when no file can be opened (one
/// log line per name and size, then silence).
TTF_Font* ttfFontFor(const std::string& fontName, int pixelSize);

/// Closes every font and forgets the mapping (when the asset root changes, and in tests).
void resetTtfFonts();

}  // namespace engine
