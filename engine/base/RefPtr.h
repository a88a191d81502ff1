// SPDX-License-Identifier: MIT
#pragma once
// An owning pointer to a Ref: retains what it holds, releases it when replaced or destroyed.

#include <utility>

#include "engine/base/Ref.h"

namespace engine {

template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : m_ptr(p) {  // NOLINT: implicit by design, like a raw pointer
        if (m_ptr)
            m_ptr->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.m_ptr) {}
    RefPtr(RefPtr&& o) noexcept : m_ptr(std::exchange(o.m_ptr, nullptr)) {}
    ~RefPtr() { reset(); }
    RefPtr& operator=(T* p) {
        if (p)
            p->retain();
        reset();
        m_ptr = p;
        return *this;
    }
    RefPtr& operator=(const RefPtr& o) { return *this = o.m_ptr; }
    RefPtr& operator=(RefPtr&& o) noexcept {
        if (this != &o) {
            reset();
            m_ptr = std::exchange(o.m_ptr, nullptr);
        }
        return *this;
    }
    void reset() {
        if (m_ptr)
            std::exchange(m_ptr, nullptr)->release();
    }
    T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }
    operator T*() const { return m_ptr; }  // NOLINT

private:
    T* m_ptr = nullptr;
};

}  // namespace engine
