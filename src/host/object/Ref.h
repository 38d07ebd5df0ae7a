#pragma once

#include "host/object/Error.h"
#include "host/object/Object.h"

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

namespace Host {

namespace Detail {

/// Interfaces do not derive from `Object`, so they are reached by a cross cast.
template <class T>
T* FromObject(Object* object) {
    if constexpr (std::is_base_of_v<Object, T>)
        return static_cast<T*>(object);
    else
        return dynamic_cast<T*>(object);
}

template <class T>
Object* ToObject(const T* pointer) {
    if constexpr (std::is_base_of_v<Object, T>)
        return const_cast<T*>(pointer);
    else
        return dynamic_cast<Object*>(const_cast<T*>(pointer));
}

/// Never asks about `T` itself when both are the same, so that copying works on a class that is only declared.
template <class From, class To>
concept Upcast = std::same_as<From, To> || std::convertible_to<From*, To*>;

} // namespace Detail

/// The untyped part of `Ref<T>`. Every `Ref<T>` has exactly this layout, which the type tables rely on.
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(Object* object) : mObject(object) {
        if (mObject)
            mObject->RetainReference();
    }
    RefBase(const RefBase& other) : RefBase(other.mObject) {}
    RefBase(RefBase&& other) noexcept : mObject(other.mObject) { other.mObject = nullptr; }
    RefBase& operator=(RefBase other) noexcept {
        std::swap(mObject, other.mObject);
        return *this;
    }
    ~RefBase() {
        if (mObject)
            mObject->ReleaseReference();
    }

    /// The object, or null when there is none or it is destroyed.
    Object* GetObject() const { return mObject && !mObject->IsDestroyed() ? mObject : nullptr; }
    /// The object even when it is destroyed.
    Object* GetStored() const { return mObject; }
    explicit operator bool() const { return GetObject() != nullptr; }
    void Reset() { *this = RefBase(); }

protected:
    Object* mObject = nullptr;
};

/// The untyped part of `Weak<T>`. Every `Weak<T>` has exactly this layout, which the type tables rely on.
class WeakBase {
public:
    WeakBase() = default;
    explicit WeakBase(const Object* object) : mAnchor(object ? object->GetAnchor() : nullptr) {
        if (mAnchor)
            mAnchor->Retain();
    }
    WeakBase(const WeakBase& other) : mAnchor(other.mAnchor) {
        if (mAnchor)
            mAnchor->Retain();
    }
    WeakBase(WeakBase&& other) noexcept : mAnchor(other.mAnchor) { other.mAnchor = nullptr; }
    WeakBase& operator=(WeakBase other) noexcept {
        std::swap(mAnchor, other.mAnchor);
        return *this;
    }
    ~WeakBase() {
        if (mAnchor)
            mAnchor->Release();
    }

    /// The object, or null when there is none or it is gone.
    Object* GetObject() const { return mAnchor ? mAnchor->Target() : nullptr; }
    /// Tells objects apart also after they are gone. Null only when no object was ever given.
    const void* Identity() const { return mAnchor; }
    explicit operator bool() const { return GetObject() != nullptr; }
    void Reset() { *this = WeakBase(); }

protected:
    Anchor* mAnchor = nullptr;
};

template <class T>
class Weak;

/// Owns a counted object. Tests false when it is empty or the object is destroyed; using it then throws.
/// `T` may be an interface, and needs to be complete only where the object is used.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <Detail::Upcast<T> U>
    Ref(U* object) : RefBase(Detail::ToObject(object)) {}
    template <Detail::Upcast<T> U>
    Ref(const Ref<U>& other) : RefBase(other) {}
    template <Detail::Upcast<T> U>
    Ref(const Weak<U>& other) : RefBase(other.GetObject()) {}

    /// Takes over a reference that is already counted.
    static Ref Adopt(Object* object) {
        Ref ref;
        ref.mObject = object;
        return ref;
    }

    T* Get() const { return Detail::FromObject<T>(GetObject()); }
    T* operator->() const {
        if (!mObject || mObject->IsDestroyed())
            ThrowEmptyReference();
        return Detail::FromObject<T>(mObject);
    }
    T& operator*() const { return *operator->(); }
};

/// Points at a counted object without keeping it. Tests false once the object is gone; using it then throws.
template <class T>
class Weak : public WeakBase {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    template <Detail::Upcast<T> U>
    Weak(U* object) : WeakBase(Detail::ToObject(object)) {}
    template <Detail::Upcast<T> U>
    Weak(const Weak<U>& other) : WeakBase(other) {}
    template <Detail::Upcast<T> U>
    Weak(const Ref<U>& other) : WeakBase(other.GetStored()) {}

    /// Takes over a count of `anchor`, which must be an anchor of a `T`, as `Object::AnchorsFor` gives it.
    static Weak Adopt(Anchor* anchor) {
        Weak weak;
        weak.mAnchor = anchor;
        return weak;
    }

    /// An owning reference, or an empty one. The only safe way in when another thread may release the object.
    Ref<T> Lock() const { return Ref<T>::Adopt(mAnchor ? mAnchor->RetainTarget() : nullptr); }

    T* Get() const { return Detail::FromObject<T>(GetObject()); }
    T* operator->() const {
        Object* object = GetObject();
        if (!object)
            ThrowEmptyReference();
        return Detail::FromObject<T>(object);
    }
    T& operator*() const { return *operator->(); }
};

/// Reaches a scene object or a component, which the host owns. Tests false once it is destroyed.
template <class T>
using Handle = Weak<T>;

// References are equal when they name the same object. One whose object is gone equals only null and its own copies.
inline bool operator==(const RefBase& a, const RefBase& b) {
    return a.GetStored() == b.GetStored();
}
inline bool operator==(const WeakBase& a, const WeakBase& b) {
    return a.Identity() == b.Identity();
}
inline bool operator==(const RefBase& a, const WeakBase& b) {
    return a.GetObject() == b.GetObject();
}
inline bool operator==(const RefBase& a, const Object* b) {
    return a.GetObject() == b;
}
inline bool operator==(const WeakBase& a, const Object* b) {
    return a.GetObject() == b;
}

/// Constructs a `T` and then runs its `OnConstructed`.
template <class T, class... Arguments>
Ref<T> New(Arguments&&... arguments) {
    Object* object = new T(std::forward<Arguments>(arguments)...);
    object->FinishConstruction();
    return Ref<T>::Adopt(object);
}

/// The same object as a `T`, or an empty reference when it is not one.
template <class T>
Ref<T> As(const RefBase& ref) {
    return dynamic_cast<T*>(ref.GetObject());
}

template <class T>
Weak<T> As(const WeakBase& weak) {
    return dynamic_cast<T*>(weak.GetObject());
}

} // namespace Host

template <class T>
struct std::hash<Host::Ref<T>> {
    size_t operator()(const Host::Ref<T>& ref) const { return std::hash<const void*>()(ref.GetStored()); }
};

template <class T>
struct std::hash<Host::Weak<T>> {
    size_t operator()(const Host::Weak<T>& weak) const { return std::hash<const void*>()(weak.Identity()); }
};
