// SPDX-License-Identifier: MIT
#pragma once
// Asset files. Every asset path is relative to the asset root; a path that is absolute or
// would leave the root ("..") is refused with a log line.

#include <string>

namespace engine {

class FileUtils {
public:
    static FileUtils& instance();
    void setAssetRoot(const std::string& root);
    const std::string& getAssetRoot() const { return m_root; }
    /// The asset root of this install: $TABBIX_ASSETS, else "../share/tabbix" from the
    /// executable's folder (an installed tree), else "Resources" beside (or one level
    /// above) the executable, else the source tree's Resources.
    static std::string findAssetRoot(const std::string& executablePath);

    /// The full path of an asset, or empty (with a log line) when the path is refused.
    std::string fullPathFor(const std::string& assetPath) const;
    /// Reads a whole asset; false with one log line naming it when missing or refused.
    bool readAsset(const std::string& assetPath, std::string& out) const;
    bool assetExists(const std::string& assetPath) const;
    /// True when fullPathFor would take the path (relative, never leaving the root); no log.
    static bool isInsideRoot(const std::string& assetPath);
    /// Reads any file of the machine (not an asset); false when it cannot.
    static bool readFile(const std::string& path, std::string& out);

private:
    std::string m_root;
};

}  // namespace engine
