// SPDX-License-Identifier: MIT
#include "engine/io/FileUtils.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"

#ifndef TABBIX_DEFAULT_ASSET_DIR
// Finds the asset folder and reads files below it. Each asset path passes a text-only check before
// it is joined to the root, and a refused path becomes an empty string, which readAsset and
// assetExists treat as failure. readFile takes its path as given, without that check.
#define TABBIX_DEFAULT_ASSET_DIR "Resources"
#endif
// Where an installed tree keeps the assets, relative to the executable's folder.
#ifndef TABBIX_INSTALLED_ASSET_DIR
#define TABBIX_INSTALLED_ASSET_DIR "../share/tabbix"
#endif

namespace engine {

namespace {

bool isDirectory(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file counts as one.
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// An asset path stays inside the root: relative, and no component is "..".
bool staysInsideRoot(const std::string& path) {
    if (path.empty() || path[0] == '/' || path[0] == '\\')
        return false;
    size_t start = 0;
    // Both slash kinds separate components, so "a\..\b" is refused as "a/../b" is, while "..a"
    // passes. A trailing slash gives one last empty component, then start passes the size and the
    // loop ends.
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = path.size();
        if (path.compare(start, end - start, "..") == 0 && end - start == 2)
            return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

FileUtils& FileUtils::instance() {
    static FileUtils* files = new FileUtils();
    return *files;
}

void FileUtils::setAssetRoot(const std::string& root) {
    m_root = root;
    // Stops at one character so that the root "/" survives; "data//" becomes "data".
    while (m_root.size() > 1 && m_root.back() == '/')
        m_root.pop_back();
}

std::string FileUtils::findAssetRoot(const std::string& executablePath) {
    const char* fromEnvironment = std::getenv("TABBIX_ASSETS");
    // A variable set to nothing counts as unset; any other value wins without a check that the
    // folder exists.
    if (fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    size_t slash = executablePath.find_last_of('/');
    // A bare "game" gives ".", and "/game" gives an empty string, turned into "/" below.
    std::string dir = slash == std::string::npos ? "." : executablePath.substr(0, slash);
    if (dir.empty())
        dir = "/";
    // A few fixed places only, so a start never waits on a search of the disk.
    for (const char* candidate : {"/" TABBIX_INSTALLED_ASSET_DIR, "/Resources", "/../Resources"}) {
        std::string path = dir + candidate;
        if (isDirectory(path))
            return path;
    }
    return TABBIX_DEFAULT_ASSET_DIR;
}

bool FileUtils::isInsideRoot(const std::string& assetPath) {
    return staysInsideRoot(assetPath);
}

std::string FileUtils::fullPathFor(const std::string& assetPath) const {
    if (!staysInsideRoot(assetPath)) {
        log("file: refused the asset path \"%s\"", assetPath.c_str());
        return std::string();
    }
    if (m_root.empty())
        return assetPath;
    return m_root + "/" + assetPath;
}

bool FileUtils::readAsset(const std::string& assetPath, std::string& out) const {
    std::string fullPath = fullPathFor(assetPath);
    if (fullPath.empty())
        return false;
    // The type is checked first because opening a directory as a stream can succeed on some
    // systems.
    if (!isRegularFile(fullPath) || !readFile(fullPath, out)) {
        log("file: cannot read the asset \"%s\"", assetPath.c_str());
        return false;
    }
    return true;
}

bool FileUtils::assetExists(const std::string& assetPath) const {
    std::string fullPath = fullPathFor(assetPath);
    return !fullPath.empty() && isRegularFile(fullPath);
}

bool FileUtils::readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream contents;
    contents << in.rdbuf();
    // An empty file sets the fail bit on contents, not on in, so it still reads successfully as an
    // empty string. out changes only after this check.
    if (in.bad())
        return false;
    out = contents.str();
    return true;
}

}  // namespace engine
