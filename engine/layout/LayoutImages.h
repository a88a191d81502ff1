// SPDX-License-Identifier: MIT
#pragma once
// The image files that a layout file names, read without building it: what a screen will
// load, for decoding ahead (TextureCache::prefetch).

#include <string>
#include <vector>

namespace engine {

/// Every attribute value of "layouts/<name>.xml" that names a PNG image, and the atlas
/// image of every bitmap font (".fnt") that one names, in document order, each once. A file that is
/// missing or not a layout gives an empty list and no log line: reading it for real reports the
/// fault.
std::vector<std::string> layoutImageFiles(const std::string& name);

}  // namespace engine
