#pragma once

#include "host/object/Markers.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace Host {

class Object;
class Type;

/// What weak references share with their object, so that they can outlive it.
class Anchor {
public:
    explicit Anchor(Object* target, uint32_t count = 1) : mTarget(target), mCount(count) {}

    /// The object, or null once it is freed or destroyed.
    Object* Target() const { return mTarget.load(std::memory_order_acquire); }
    /// The object with one more reference counted, or null. Safe against a release on another thread.
    Object* RetainTarget();
    void Clear();

    /// One for the object, and one for each weak reference.
    uint32_t Count() const { return mCount.load(std::memory_order_relaxed); }
    void Retain() { mCount.fetch_add(1, std::memory_order_relaxed); }
    void Release();

private:
    std::atomic<Object*> mTarget;
    std::atomic<uint32_t> mCount;
    std::atomic_flag mBusy;
};

/// Base of everything that is counted. Made by `New<T>`, owned by `Ref<T>`, and always the first base of its class.
/// Counting is safe on any thread. An object on the stack or inside another must not be given to a `Ref`.
class Object {
public:
    Object() = default;
    /// A copy is a new object: it shares neither the count nor the weak references.
    Object(const Object&) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    /// The most derived class that has a type table.
    const Type& GetType() const;

    /// True once a scene object, component or asset is destroyed. Every reference to it then tests false.
    bool IsDestroyed() const { return mDestroyed; }

    void RetainReference() const { mReferences.fetch_add(1, std::memory_order_relaxed); }
    void ReleaseReference() const;
    uint32_t ReferenceCount() const { return mReferences.load(std::memory_order_relaxed) & ~kUnowned; }
    Anchor* GetAnchor() const;
    /// Puts into `anchors` the anchor of each of `objects`, counted once more for a weak reference that adopts it, as
    /// `GetAnchor` and `Anchor::Retain` would, for one who refers weakly to many objects at once; null for a null. The
    /// anchors that have to be made take their memory in one step, and come counted: each locked instruction waits for
    /// every write before it.
    static void AnchorsFor(Object* const* objects, size_t count, Anchor** anchors);

    /// Ends construction: makes the caller the first owner and runs `OnConstructed`. For `New` and the type tables.
    void FinishConstruction();

    /// How many objects exist, for leak checks.
    static int64_t LiveObjectCount();

protected:
    /// The second step of construction, in which virtual calls reach the most derived class.
    virtual void OnConstructed() {}
    void MarkDestroyed();

private:
    friend class Anchor;

    /// Set in the count during construction and destruction, so that a passing `Ref` to `this` frees nothing.
    static constexpr uint32_t kUnowned = 1u << 30;

    mutable std::atomic<uint32_t> mReferences = kUnowned;
    bool mDestroyed = false;
    mutable std::atomic<Anchor*> mAnchor = nullptr;
};

/// The type table of a C++ class or enumeration. Throws when it has none.
const Type& TypeOfNative(const std::type_info& native);

/// A class as a value.
template <class T>
const Type* TypeOf() {
    static const Type* const type = &TypeOfNative(typeid(T));
    return type;
}

} // namespace Host
