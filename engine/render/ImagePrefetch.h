// SPDX-License-Identifier: MIT
#pragma once
// Asset images decoded ahead of their use on worker threads, so that a screen's images
// are decoded while the window is still being opened. A decoded image is the very surface
// that decoding it on the spot gives (SDL_image, then ARGB8888 as Texture keeps it).

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct SDL_Surface;
struct SDL_Thread;

namespace engine {

/// An image file as decoded: its surface (owned by whoever takes it), or null and SDL's
/// error text.
struct DecodedImage {
    SDL_Surface* surface = nullptr;
    std::string error;
};

/// Decodes `fullPath` with SDL_image and converts it to ARGB8888 where it can (a failed
/// conversion leaves the decoded surface as it is). Safe on any thread.
DecodedImage decodeImageFile(const std::string& fullPath);

class ImagePrefetch {
public:
    ImagePrefetch() = default;
    ImagePrefetch(const ImagePrefetch&) = delete;
    ImagePrefetch& operator=(const ImagePrefetch&) = delete;
    /// Waits for the workers and frees the images never taken.
    ~ImagePrefetch();

    /// Starts decoding these files (full paths) in this order on a few of SDL's threads; a
    /// file already started is skipped. What no thread decodes (none could be made, or
    /// the browser build, which has none) is decoded when asked for, as without a prefetch.
    void start(const std::vector<std::string>& fullPaths);
    /// True when `fullPath` was started and not yet taken.
    bool has(const std::string& fullPath) const;
    /// The image of a started file, waiting for it if need be; the caller owns the surface.
    /// A file that was not started gives an empty result.
    DecodedImage take(const std::string& fullPath);
    /// Waits for the workers and frees the images never taken.
    void clear();

private:
    struct Job {
        std::string fullPath;
        bool claimed = false;  // a worker decodes it
        bool done = false;
        bool taken = false;
        DecodedImage image;
    };
    static int work(void* prefetch);
    Job* jobFor(const std::string& fullPath) const;

    mutable std::mutex m_mutex;
    std::condition_variable m_decoded;
    std::vector<std::unique_ptr<Job>> m_jobs;
    // SDL's threads, not std::thread: SDL frees what its error text keeps per thread only
    // when a thread of its own ends.
    std::vector<SDL_Thread*> m_workers;
};

}  // namespace engine
