// What generated sources are written against. Nothing outside this folder includes it by hand.
#pragma once

#include "host/object/Delegate.h"
#include "host/reflect/DynamicFunction.h"
#include "host/reflect/Type.h"

#include <array>
#include <new>
#include <type_traits>

namespace Host::Tables {

/// Fills in a type's size and operations.
using Describer = void (*)(Type& type);

struct Base {
    TypeRef type;
    void* (*upcast)(void* derived);
};

/// A class, record or enumeration that the header defines.
struct Class {
    TypeRef type;
    TypeKind kind;
    Describer describe;
    TypeRef underlying;
    bool scriptVisible;
    bool byReference;
    Table<Base> bases;
    Table<Field> fields;
    Table<Property> properties;
    Table<Method> methods;
    Table<Method> constructors;
    Table<Enumerator> enumerators;
    Table<Attribute> attributes;
};

/// A container, callback or unmarked record that the header uses. Several headers may offer the same one.
struct Storage {
    const char* name;
    Describer describe;
};

/// The tables of one header. Constructing one only queues it; it is read when a type is first asked for.
struct Unit {
    Unit(Table<const char*> typeNames, const Type** types, Table<Class> classes, Table<Storage> storage);

    Table<const char*> typeNames;
    const Type** types; ///< receives the type of each name
    Table<Class> classes;
    Table<Storage> storage;
    Unit* next;
};

/// Finishes a new object and puts the first Ref to it into `result`.
void Adopt(void* result, Object* object);
std::string TextOrEmpty(const char* text);

template <class Container, class Range>
Container CopyRange(const Range& range) {
    return Container(range.begin(), range.end());
}

template <class T, bool kCopyable>
void DescribeValue(Type& type) {
    type.size = sizeof(T);
    type.trivial = __is_trivially_copyable(T);
    if constexpr (__is_constructible(T))
        type.value.construct = [](void* storage) { ::new (storage) T(); };
    if constexpr (kCopyable && __is_constructible(T, const T&))
        type.value.copy = [](void* storage, const void* source) { ::new (storage) T(*static_cast<const T*>(source)); };
    if constexpr (kCopyable && !__is_abstract(T) && __is_assignable(T&, const T&))
        type.value.assign = [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); };
    if constexpr (!__is_abstract(T) && __is_destructible(T))
        type.value.destroy = [](void* target) { static_cast<T*>(target)->T::~T(); };
}

template <class T, bool kCanAllocate>
void DescribeObject(Type& type) {
    type.size = sizeof(T);
    if constexpr (kCanAllocate && __is_constructible(T))
        type.allocate = []() -> Object* { return new T(); };
}

/// Null for a class whose members leave it no default constructor.
template <class T>
constexpr Thunk DefaultConstructor() {
    if constexpr (!__is_constructible(T))
        return nullptr;
    else if constexpr (__is_base_of(Object, T))
        return [](void*, void**, void* result) { Adopt(result, new T()); };
    else
        return [](void*, void**, void* result) { ::new (result) T(); };
}

/// For an operation that the element type does not allow.
[[noreturn]] void ThrowUnsupported();

template <class Container, bool kCopyable>
void DescribeList(Type& type) {
    // A List adds no data to its vector, and the bare vector is cheaper to compile.
    using Element = typename Container::value_type;
    using Vector = std::vector<Element>;
    constexpr bool kCanGrow = __is_constructible(Element) && __is_assignable(Element&, Element&&);
    static const ListOps ops = {
        [](const void* list) { return static_cast<const Vector*>(list)->size(); },
        [](void* list, size_t index) -> void* { return static_cast<Vector*>(list)->data() + index; },
        [](void* list, size_t count) {
            auto& items = *static_cast<Vector*>(list);
            while (items.size() > count)
                items.pop_back();
            if constexpr (kCanGrow)
                items.resize(count);
            if (items.size() != count)
                ThrowUnsupported();
        },
        [](void* list, size_t index) -> void* {
            if constexpr (kCanGrow) {
                auto& items = *static_cast<Vector*>(list);
                items.resize(items.size() + 1);
                for (size_t i = items.size() - 1; i > index; --i)
                    items[i] = static_cast<Element&&>(items[i - 1]);
                return &(items[index] = Element());
            }
            ThrowUnsupported();
        },
        [](void* list, size_t index) {
            if constexpr (__is_assignable(Element&, Element&&)) {
                auto& items = *static_cast<Vector*>(list);
                // It goes only after the list is whole again, since its destructor may use the list.
                [[maybe_unused]] const Element removed = static_cast<Element&&>(items[index]);
                for (size_t i = index + 1; i < items.size(); ++i)
                    items[i - 1] = static_cast<Element&&>(items[i]);
                return items.pop_back();
            }
            ThrowUnsupported();
        },
    };
    DescribeValue<Vector, kCopyable&& __is_constructible(Element, const Element&) &&
                              __is_assignable(Element&, const Element&)>(type);
    type.list = &ops;
}

template <class Map>
struct MapAccess {
    using Entry = std::remove_reference_t<decltype(*std::declval<Map&>().begin())>;
    using Key = std::remove_const_t<typename Entry::first_type>;
    using Element = typename Entry::second_type;
    static constexpr bool kIsStandard = requires { typename Map::mapped_type; };

    static size_t Count(const void* map) {
        if constexpr (kIsStandard)
            return static_cast<const Map*>(map)->size();
        else
            return static_cast<const Map*>(map)->Count();
    }
    static void* Find(void* map, const void* key) {
        Map& entries = *static_cast<Map*>(map);
        if constexpr (kIsStandard) {
            const auto found = entries.find(*static_cast<const Key*>(key));
            return found == entries.end() ? nullptr : &found->second;
        } else {
            return entries.Find(*static_cast<const Key*>(key));
        }
    }
    static void* Insert(void* map, const void* key) {
        if constexpr (__is_constructible(Element))
            return &(*static_cast<Map*>(map))[*static_cast<const Key*>(key)];
        ThrowUnsupported();
    }
    static bool Erase(void* map, const void* key) {
        if constexpr (kIsStandard)
            return static_cast<Map*>(map)->erase(*static_cast<const Key*>(key)) > 0;
        else
            return static_cast<Map*>(map)->Remove(*static_cast<const Key*>(key));
    }
    static void Clear(void* map) { *static_cast<Map*>(map) = Map(); }
    static void ForEach(void* map, MapOps::Visitor visit, void* context) {
        for (Entry& entry : *static_cast<Map*>(map))
            visit(context, &entry.first, &entry.second);
    }
};

template <class Map, bool kCopyable>
void DescribeMap(Type& type) {
    using Access = MapAccess<Map>;
    static const MapOps ops = {Access::Count, Access::Find,  Access::Insert,
                               Access::Erase, Access::Clear, Access::ForEach};
    DescribeValue<Map, kCopyable && std::is_copy_constructible_v<typename Access::Element>>(type);
    type.map = &ops;
}

template <class Optional, bool kCopyable>
void DescribeOptional(Type& type) {
    static const OptionalOps ops = {
        [](void* address) -> void* {
            Optional& optional = *static_cast<Optional*>(address);
            return optional ? &*optional : nullptr;
        },
        [](void* address) -> void* {
            if constexpr (__is_constructible(typename Optional::value_type))
                return &static_cast<Optional*>(address)->emplace();
            ThrowUnsupported();
        },
        [](void* address) { static_cast<Optional*>(address)->reset(); },
    };
    DescribeValue<Optional, kCopyable>(type);
    type.optional = &ops;
}

/// The part of a delegate's target that does not depend on its signature.
class Bridge {
public:
    Bridge(DynamicFunction& function, const Type* delegateType);
    virtual ~Bridge();

    DynamicFunction& Function() const;
    bool IsSameFunction(const DelegateTarget& other) const;
    void Invoke(void** arguments, void* result) const;

private:
    RefBase mFunction;
    const Type* mType;
};

/// Finishes a new target and makes `delegate` call it.
void SetTarget(void* delegate, DelegateTarget* target);
/// Null for an empty delegate.
const DelegateTarget* TargetOf(const void* delegate, RefBase& keepAlive);
DelegateOps MakeDelegateOps(decltype(DelegateOps::bind) bind, Thunk call);
EventOps MakeEventOps(Thunk fire);
/// Calls `call` with each of the event's delegates as `self`.
void FireEvent(void* event, void** arguments, Thunk call);

template <class Callable>
struct Callback;

template <class Result, class... Arguments>
struct Callback<Delegate<Result(Arguments...)>> {
    using Typed = TypedDelegateTarget<Result(Arguments...)>;

    struct Target final : Typed, Bridge {
        using Bridge::Bridge;
        bool IsAlive() const override { return Function().IsAlive(); }
        bool Equals(const DelegateTarget& other) const override { return IsSameFunction(other); }
        Result Call(Arguments... arguments) const override {
            void* addresses[] = {const_cast<void*>(static_cast<const void*>(&arguments))..., nullptr};
            if constexpr (std::is_void_v<Result>) {
                Invoke(addresses, nullptr);
            } else {
                Result result{};
                Invoke(addresses, &result);
                return result;
            }
        }
    };

    template <size_t... kIndex>
    static Result Unpack(void* delegate, void** arguments, std::index_sequence<kIndex...>) {
        RefBase keepAlive;
        const auto* target = static_cast<const Typed*>(TargetOf(delegate, keepAlive));
        return target ? target->Call(*static_cast<__remove_reference_t(Arguments)*>(arguments[kIndex])...) : Result();
    }
    static void CallAndDiscard(void* delegate, void** arguments, void*) {
        Unpack(delegate, arguments, std::index_sequence_for<Arguments...>());
    }
    static void Call(void* delegate, void** arguments, void* result) {
        if constexpr (std::is_void_v<Result>)
            CallAndDiscard(delegate, arguments, nullptr);
        else
            ::new (result) Result(Unpack(delegate, arguments, std::index_sequence_for<Arguments...>()));
    }
    static void Bind(void* delegate, DynamicFunction& function, const Type* type) {
        SetTarget(delegate, new Target(function, type));
    }

    static void Describe(Type& type) {
        static const DelegateOps ops = MakeDelegateOps(Bind, Call);
        type.delegate = &ops;
    }
};

template <class Signature>
struct Callback<Event<Signature>> {
    using Single = Callback<Delegate<Signature>>;

    static void Describe(Type& type) {
        static const EventOps ops = MakeEventOps(
            [](void* event, void** arguments, void*) { FireEvent(event, arguments, Single::CallAndDiscard); });
        Single::Describe(type);
        type.event = &ops;
    }
};

} // namespace Host::Tables
