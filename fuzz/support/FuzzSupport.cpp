// SPDX-License-Identifier: MIT
#include "FuzzSupport.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>

#include "engine/base/Log.h"

namespace fuzz {

// Swaps in an empty log sink and settles where targets find assets and put scratch input, the
// scratch path being chosen on first use and then kept.
void SilenceLog() {
    engine::setLogSink([](const std::string&) {});
}

std::string AssetRoot() {
    const char* env = std::getenv("TABBIX_ASSETS");
    return env ? env : TABBIX_FUZZ_ASSETS;
}

const std::string& ScratchDir() {
    static const std::string dir = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tabbix-fuzz-XXXXXX").string();
        return mkdtemp(pattern.data()) ? pattern : std::string(".");
    }();
    return dir;
}

bool WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(data, 1, size, file) == size;
    // fclose comes first so that the file is closed even after a short write; it also reports
    // errors in flushing buffered data.
    return std::fclose(file) == 0 && written;
}

}  // namespace fuzz
