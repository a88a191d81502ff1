// SPDX-License-Identifier: MIT
#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

AutoreleasePool& AutoreleasePool::instance() {
    // Never destroyed: objects released at exit may still autorelease into it.
    static AutoreleasePool* pool = new AutoreleasePool();
    return *pool;
}

void AutoreleasePool::add(Ref* object) {
    if (object)
        m_objects.push_back(object);
}

void AutoreleasePool::drain() {
    // Releasing may free objects whose destructors autorelease others; those go into the
    // fresh vector and are released by the next round.
    while (!m_objects.empty()) {
        std::vector<Ref*> batch;
        batch.swap(m_objects);
        for (Ref* object : batch)
            object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

}  // namespace engine
