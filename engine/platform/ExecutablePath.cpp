#include "engine/platform/ExecutablePath.h"

#include <unistd.h>

#include <climits>

namespace engine {

std::string executablePath(const std::string& argv0) {
#ifdef __linux__
    char buffer[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
    // A full buffer may be a cut path: argv[0] is the safer answer then.
    if (length > 0 && size_t(length) < sizeof buffer)
        return std::string(buffer, size_t(length));
#endif
    return argv0;
}

}  // namespace engine
