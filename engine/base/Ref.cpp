// SPDX-License-Identifier: MIT
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    ++m_refCount;
}

void Ref::release() {
    if (m_refCount == 0) {
        // Already being destroyed: a second release from a destructor must not delete twice.
        ENGINE_ASSERT(false, "release of an object without references");
        return;
    }
    if (--m_refCount == 0)
        delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

}  // namespace engine
