// SPDX-License-Identifier: MIT
#pragma once
// One running game per data directory. Two games on one record would each keep their own
// copy and write it back, the last writer undoing the other's changes; the lock makes the
// second one stop instead.
//
// The lock is advisory and held on the directory itself: it needs no file of its own (a
// full disk must not keep the game from starting), and the system drops it when the
// holder ends, also on a kill, so it never goes stale.

#include <string>

namespace engine {

class DirectoryLock {
public:
    enum class Result {
        Held,        // this process holds the directory
        InUse,       // another running process holds it
        Unavailable  // the directory cannot be opened or locked; nothing is held
    };

    DirectoryLock() = default;
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;
    ~DirectoryLock();

    /// Takes the lock on `directory` (created when missing), waiting up to `waitMilliseconds`
    /// for a holder that lets go soon (a `store set` holds it for a moment).
    Result acquire(const std::string& directory, int waitMilliseconds = 0);
    void release();

private:
    int m_fd = -1;
};

}  // namespace engine
