// SPDX-License-Identifier: MIT
#pragma once
// Set-up shared by the fuzz targets: quiet logging, the asset root and a scratch directory.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

/// Sends log lines nowhere: a parser that logs every rejected input would spend most of its
/// time writing to the terminal.
void SilenceLog();

/// $TABBIX_ASSETS, else the repository's Resources folder of this build.
std::string AssetRoot();

/// A fresh directory under the system's temporary directory, made once per process.
const std::string& ScratchDir();

/// Writes `size` bytes to `path`; false when the file cannot be written.
bool WriteFile(const std::string& path, const uint8_t* data, size_t size);

}  // namespace fuzz
