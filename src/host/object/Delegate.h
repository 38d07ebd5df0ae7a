#pragma once

#include "host/object/List.h"
#include "host/object/Ref.h"

namespace Host {

/// What a delegate calls. Immutable, and shared by the delegate's copies.
class DelegateTarget : public Object {
public:
    /// False once the method's object is gone or the function's script state is closed.
    virtual bool IsAlive() const { return true; }
    virtual bool Equals(const DelegateTarget& other) const { return this == &other; }
};

template <class Signature>
class TypedDelegateTarget;

template <class Result, class... Arguments>
class TypedDelegateTarget<Result(Arguments...)> : public DelegateTarget {
public:
    virtual Result Call(Arguments... arguments) const = 0;
};

/// The untyped part of `Delegate<Signature>`. Every delegate has exactly this layout.
class DelegateBase {
public:
    DelegateBase() = default;
    explicit DelegateBase(Ref<DelegateTarget> target) : mTarget(std::move(target)) {}

    explicit operator bool() const { return mTarget && mTarget->IsAlive(); }
    const Ref<DelegateTarget>& Target() const { return mTarget; }
    void Reset() { mTarget.Reset(); }

    bool operator==(const DelegateBase& other) const {
        return mTarget == other.mTarget || (mTarget && other.mTarget && mTarget->Equals(*other.mTarget));
    }
    bool operator==(std::nullptr_t) const { return !*this; }

protected:
    Ref<DelegateTarget> mTarget;
};

template <class Signature>
class Delegate;

/// One callback: `{this, &Class::Method}`, a free function, a script function or a closure.
/// All but closures compare equal when made twice; a closure equals only copies of its delegate.
/// A method's object is held weakly. Calling an empty or dead delegate does nothing and answers the default value.
template <class Result, class... Arguments>
class Delegate<Result(Arguments...)> : public DelegateBase {
public:
    using TypedTarget = TypedDelegateTarget<Result(Arguments...)>;

    Delegate() = default;
    Delegate(std::nullptr_t) {}
    explicit Delegate(const Ref<TypedTarget>& target) : DelegateBase(target) {}

    template <class Owner, class Class, class Method>
    Delegate(const Owner& owner, Method Class::*method)
        : DelegateBase(New<MethodTarget<Class, Method>>(owner, method)) {}

    template <class Function>
        requires(!std::is_base_of_v<DelegateBase, Function> && std::is_invocable_r_v<Result, Function&, Arguments...>)
    Delegate(Function function) : DelegateBase(New<FunctionTarget<Function>>(std::move(function))) {}

    Result operator()(Arguments... arguments) const {
        // The callee may overwrite this delegate.
        const Ref<DelegateTarget> target = mTarget;
        if (!target)
            return Result();
        return static_cast<const TypedTarget*>(target.Get())->Call(std::forward<Arguments>(arguments)...);
    }

private:
    template <class Class, class Method>
    class MethodTarget final : public TypedTarget {
    public:
        MethodTarget(Weak<Class> owner, Method Class::*method) : mOwner(std::move(owner)), mMethod(method) {}
        bool IsAlive() const override { return static_cast<bool>(mOwner); }
        bool Equals(const DelegateTarget& other) const override {
            const auto* same = dynamic_cast<const MethodTarget*>(&other);
            return same && same->mOwner == mOwner && same->mMethod == mMethod;
        }
        Result Call(Arguments... arguments) const override {
            const Ref<Class> owner = mOwner.Lock();
            if (!owner)
                return Result();
            return static_cast<Result>((owner.Get()->*mMethod)(std::forward<Arguments>(arguments)...));
        }

    private:
        Weak<Class> mOwner;
        Method Class::*mMethod;
    };

    template <class Function>
    class FunctionTarget final : public TypedTarget {
    public:
        explicit FunctionTarget(Function function) : mFunction(std::move(function)) {}
        bool Equals(const DelegateTarget& other) const override {
            if constexpr (std::is_pointer_v<Function>) {
                const auto* same = dynamic_cast<const FunctionTarget*>(&other);
                return same && same->mFunction == mFunction;
            }
            return this == &other;
        }
        Result Call(Arguments... arguments) const override {
            return static_cast<Result>(mFunction(std::forward<Arguments>(arguments)...));
        }

    private:
        mutable Function mFunction;
    };
};

/// The untyped part of `Event<Signature>`. Every event has exactly this layout.
class EventBase {
public:
    /// The same delegate may be added twice, and is then called twice. An empty one is ignored.
    void AddTarget(const DelegateBase& delegate);
    /// Removes the last equal delegate, and answers whether there was one.
    bool RemoveTarget(const DelegateBase& delegate);
    bool ContainsTarget(const DelegateBase& delegate) const;
    void Clear() { mTargets.Reset(); }

    /// How many delegates are still alive.
    int Count() const;
    explicit operator bool() const { return Count() > 0; }
    List<DelegateBase> Targets() const;

protected:
    /// Never changed once made, so that firing and copying only take a reference.
    struct Snapshot : Object {
        List<DelegateBase> delegates;
    };

    Ref<Snapshot> mTargets;
};

template <class Signature>
class Event;

/// A list of callbacks, called in the order added. A change made while it fires counts from the next firing.
/// A copy keeps the callbacks of the moment. Firing answers what the last callback answered.
template <class Result, class... Arguments>
class Event<Result(Arguments...)> : public EventBase {
public:
    using Handler = Delegate<Result(Arguments...)>;

    Event() = default;
    Event(std::nullptr_t) {}
    Event(const Handler& handler) { AddTarget(handler); }

    void Add(const Handler& handler) { AddTarget(handler); }
    bool Remove(const Handler& handler) { return RemoveTarget(handler); }
    bool Contains(const Handler& handler) const { return ContainsTarget(handler); }
    /// Makes `handler` the only callback.
    void Set(const Handler& handler) { *this = Event(handler); }
    void operator+=(const Handler& handler) { Add(handler); }
    void operator-=(const Handler& handler) { Remove(handler); }

    Result operator()(Arguments... arguments) const {
        const Ref<Snapshot> snapshot = mTargets;
        if (!snapshot)
            return Result();
        const auto call = [&](int index) -> Result {
            const DelegateTarget* target = snapshot->delegates[index].Target().Get();
            return static_cast<const typename Handler::TypedTarget*>(target)->Call(arguments...);
        };
        const int last = snapshot->delegates.Count() - 1;
        for (int i = 0; i < last; ++i)
            call(i);
        return call(last);
    }
};

} // namespace Host
