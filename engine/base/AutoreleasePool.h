// SPDX-License-Identifier: MIT
#pragma once
// The pool that takes autoreleased references. The director drains it once at the end of
// every frame; tests that build nodes outside a frame drain it themselves.

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
public:
    static AutoreleasePool& instance();

    void add(Ref* object);
    /// Releases every reference the pool holds. Objects autoreleased while draining
    /// are released in the same call.
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
};

}  // namespace engine
