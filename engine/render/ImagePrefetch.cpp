// SPDX-License-Identifier: MIT
#include "engine/render/ImagePrefetch.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace engine {

#if !defined(__EMSCRIPTEN__)
namespace {

// Enough to decode a screen's images in the time the window takes to open, few enough to
// leave the machine's other cores alone.
constexpr unsigned kMostWorkers = 4;

}  // namespace
#endif

DecodedImage decodeImageFile(const std::string& fullPath) {
    DecodedImage image;
    image.surface = IMG_Load(fullPath.c_str());
    if (!image.surface) {
        image.error = IMG_GetError();
        return image;
    }
    if (image.surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        if (SDL_Surface* argb =
                SDL_ConvertSurfaceFormat(image.surface, SDL_PIXELFORMAT_ARGB8888, 0)) {
            SDL_FreeSurface(image.surface);
            image.surface = argb;
        }
    }
    return image;
}

ImagePrefetch::~ImagePrefetch() {
    clear();
}

void ImagePrefetch::start(const std::vector<std::string>& fullPaths) {
#if defined(__EMSCRIPTEN__)
    (void)fullPaths;  // no threads in the browser build: images decode when asked for
#else
    size_t added = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const std::string& path : fullPaths) {
            if (path.empty() || jobFor(path))
                continue;
            auto job = std::make_unique<Job>();
            job->fullPath = path;
            m_jobs.push_back(std::move(job));
            ++added;
        }
    }
    if (added == 0)
        return;
    // SDL_image sets its decoders up on first use; done here, before any worker decodes.
    IMG_Init(IMG_INIT_PNG);
    const unsigned cores = unsigned(std::max(2, SDL_GetCPUCount()));
    const size_t workers = std::min<size_t>({added, kMostWorkers, cores - 1});
    for (size_t i = 0; i < workers; ++i) {
        SDL_Thread* worker = SDL_CreateThread(&ImagePrefetch::work, "image decoding", this);
        if (!worker)
            break;  // the jobs left unclaimed are decoded by take()
        std::lock_guard<std::mutex> lock(m_mutex);
        m_workers.push_back(worker);
    }
#endif
}

int ImagePrefetch::work(void* prefetch) {
    ImagePrefetch& self = *static_cast<ImagePrefetch*>(prefetch);
    std::unique_lock<std::mutex> lock(self.m_mutex);
    for (;;) {
        auto next = std::find_if(self.m_jobs.begin(), self.m_jobs.end(),
                                 [](const std::unique_ptr<Job>& job) { return !job->claimed; });
        if (next == self.m_jobs.end())
            return 0;
        Job* job = next->get();
        job->claimed = true;
        lock.unlock();
        DecodedImage image = decodeImageFile(job->fullPath);
        lock.lock();
        job->image = std::move(image);
        job->done = true;
        self.m_decoded.notify_all();
    }
}

ImagePrefetch::Job* ImagePrefetch::jobFor(const std::string& fullPath) const {
    for (const auto& job : m_jobs)
        if (job->fullPath == fullPath)
            return job.get();
    return nullptr;
}

bool ImagePrefetch::has(const std::string& fullPath) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const Job* job = jobFor(fullPath);
    return job && !job->taken;
}

DecodedImage ImagePrefetch::take(const std::string& fullPath) {
    std::unique_lock<std::mutex> lock(m_mutex);
    Job* job = jobFor(fullPath);
    if (!job || job->taken)
        return DecodedImage();
    if (!job->claimed) {
        // No worker got to it (or none could be made): decoded here.
        job->claimed = true;
        lock.unlock();
        DecodedImage image = decodeImageFile(fullPath);
        lock.lock();
        job->image = std::move(image);
        job->done = true;
    }
    m_decoded.wait(lock, [job] { return job->done; });
    job->taken = true;
    DecodedImage image = std::move(job->image);
    job->image = DecodedImage();
    return image;
}

void ImagePrefetch::clear() {
    std::vector<SDL_Thread*> workers;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Nothing unclaimed is left to start: the workers end after their current image.
        for (auto& job : m_jobs)
            job->claimed = true;
        workers.swap(m_workers);
    }
    for (SDL_Thread* worker : workers)
        SDL_WaitThread(worker, nullptr);
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto& job : m_jobs)
        if (job->image.surface)
            SDL_FreeSurface(job->image.surface);
    m_jobs.clear();
}

}  // namespace engine
