// SPDX-License-Identifier: MIT
#pragma once
// A singleton registered by its own constructor: the class derives from CSingleton<T>,
// the constructor registers the instance, the destructor clears it, Instance() returns it.
// Misuse (no instance, a second instance, an unregistered destruction) logs an assertion
// message naming this header and the operation, and goes on.

#include "engine/base/Log.h"

template <class T>
class CSingleton {
public:
    static T* Instance() {
        ENGINE_ASSERT(s_instance != nullptr, "CSingleton::Instance: no instance");
        return s_instance;
    }
    static bool Exists() { return s_instance != nullptr; }

protected:
    CSingleton() {
        ENGINE_ASSERT(s_instance == nullptr, "CSingleton::CSingleton: instance already exists");
        s_instance = static_cast<T*>(this);
    }
    ~CSingleton() {
        ENGINE_ASSERT(s_instance == static_cast<T*>(this),
                      "CSingleton::~CSingleton: instance not registered");
        if (s_instance == static_cast<T*>(this))
            s_instance = nullptr;
    }
    CSingleton(const CSingleton&) = delete;
    CSingleton& operator=(const CSingleton&) = delete;

private:
    static inline T* s_instance = nullptr;
};
