#pragma once

#include "core/Prelude.h"
#include "host/object/Log.h"

#include <limits>
#include <mutex>

namespace RUDavado {

/// A stack of idle objects that any thread may take from and give back to. It does not reset them. Beyond `mostIdle`
/// objects it lets go of what is given back.
template <class T>
class ObjectPool {
public:
    explicit ObjectPool(int mostIdle = std::numeric_limits<int>::max()) : mMostIdle(mostIdle) {}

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
            if (mStack.Count() < mMostIdle)
                mStack.Add(element);
            return;
        }
        Host::Log::Error("Internal error. Trying to destroy object that is already released to pool.");
    }

private:
    const int mMostIdle;
    mutable std::mutex mMutex;
    List<Ref<T>> mStack;
};

} // namespace RUDavado
