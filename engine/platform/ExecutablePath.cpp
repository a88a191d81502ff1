// SPDX-License-Identifier: MIT
#include "engine/platform/ExecutablePath.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace engine {

std::string findOnPath(const std::string& name, const std::string& folders) {
    if (name.empty() || name.find('/') != std::string::npos)
        return name;
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        std::string folder = folders.substr(start, end - start);
        std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
        struct stat info {};
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return name;
}

std::string executablePath(const std::string& argv0) {
#ifdef __linux__
    char buffer[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
    // A full buffer may be a cut path: argv[0] is the safer answer then.
    if (length > 0 && size_t(length) < sizeof buffer)
        return std::string(buffer, size_t(length));
#endif
    // No /proc (a bare chroot, another system): what argv[0] and PATH say.
    const char* path = std::getenv("PATH");
    return findOnPath(argv0, path ? path : "");
}

}  // namespace engine
