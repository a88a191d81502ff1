// SPDX-License-Identifier: MIT
// Sprite-sheet descriptions, read through FileUtils from a scratch asset root that holds
// the description under test and a copy of the image the real sheet names.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/SpriteFrame.h"

namespace {

const char kSheetImage[] = "effect/destroy_effect.png";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    namespace fs = std::filesystem;
    const fs::path root = fuzz::ScratchDir();
    std::error_code error;
    fs::create_directories(root / "effect", error);
    fs::copy_file(fs::path(fuzz::AssetRoot()) / kSheetImage, root / kSheetImage,
                  fs::copy_options::overwrite_existing, error);
    engine::FileUtils::instance().setAssetRoot(root.string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = fuzz::ScratchDir() + "/sheet.plist";
    if (!fuzz::WriteFile(path, data, size))
        return 0;
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
    // The image named inside the description, then a fixed one given by the caller.
    cache.addSpriteFramesWithFile("sheet.plist", "");
    cache.addSpriteFramesWithFile("sheet.plist", kSheetImage);
    cache.getSpriteFrameByName("destroy_effect_0.png");
    cache.removeAll();
    engine::AutoreleasePool::instance().drain();
    return 0;
}
