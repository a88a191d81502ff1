// SPDX-License-Identifier: MIT
// Layout files, read with the default loaders and without an owner. Nested layers name
// files under the real asset root, so those are read too.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/io/FileUtils.h"
#include "engine/layout/LayoutReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    engine::FileUtils::instance().setAssetRoot(fuzz::AssetRoot());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    {
        engine::LayoutReader reader(engine::NodeLoaderLibrary::newDefaultLibrary());
        reader.readNodeGraphFromString(xml, "fuzz");
    }
    // Everything the reader made is autoreleased: free it before the next input.
    engine::AutoreleasePool::instance().drain();
    return 0;
}
