// SPDX-License-Identifier: MIT
#include "engine/store/DirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

namespace engine {

DirectoryLock::~DirectoryLock() {
    release();
}

DirectoryLock::Result DirectoryLock::acquire(const std::string& directory, int waitMilliseconds) {
    release();
    if (directory.empty())
        return Result::Unavailable;
    std::error_code ignored;
    std::filesystem::create_directories(directory, ignored);
    // flock, not fcntl: SQLite's own locks on the store file are fcntl locks, which a
    // second descriptor on the same file could drop; a flock on the directory touches none.
    // CLOEXEC keeps a child program from inheriting the hold.
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return Result::Unavailable;
    constexpr int kStepMilliseconds = 20;
    int waited = 0;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        if (errno == EWOULDBLOCK && waited < waitMilliseconds) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kStepMilliseconds));
            waited += kStepMilliseconds;
            continue;
        }
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return busy ? Result::InUse : Result::Unavailable;
    }
    m_fd = fd;
    return Result::Held;
}

void DirectoryLock::release() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

}  // namespace engine
