#pragma once

#include "core/Prelude.h"
#include "host/object/Log.h"

#include <mutex>

namespace RUDavado {

/// A stack of idle objects that any thread may take from and give back to. It does not reset them.
template <class T>
class ObjectPool {
public:
    int Size() const {
        const std::lock_guard lock(mMutex);
        return mStack.Count();
    }

    /// The object released last, or a new one.
    Ref<T> Get() {
        if (const std::lock_guard lock(mMutex); !mStack.empty())
            return mStack.TakeLast();
        return New<T>();
    }

    /// Only the same object twice in a row is noticed.
    void Release(const Ref<T>& element) {
        if (const std::lock_guard lock(mMutex); mStack.empty() || mStack.back() != element) {
            mStack.Add(element);
            return;
        }
        Host::Log::Error("Internal error. Trying to destroy object that is already released to pool.");
    }

private:
    mutable std::mutex mMutex;
    List<Ref<T>> mStack;
};

} // namespace RUDavado
