// SPDX-License-Identifier: MIT
#pragma once
// Intrusive reference counting. A new object starts with one reference, owned by
// whoever called `new`. Creation functions (`X::create()`) hand that reference to the
// autorelease pool, which drops it at the end of the current frame: keep an object by
// retaining it or by adding it to a parent.

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    /// Drops one reference; deletes the object when none is left.
    void release();
    /// Hands one reference to the autorelease pool (released when the pool drains).
    Ref* autorelease();
    unsigned referenceCount() const { return m_refCount; }

protected:
    Ref() = default;

private:
    unsigned m_refCount = 1;
};

/// Runtime class check after a lookup (a child by tag, a node from a layout file).
template <class T, class U>
T* ref_cast(U* p) {
    return dynamic_cast<T*>(p);
}

}  // namespace engine
