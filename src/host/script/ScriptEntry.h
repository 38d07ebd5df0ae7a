#pragma once

// What the generated script entries of bound methods are written against (see `ScriptEntry`). It keeps the VM's own
// header out of the generated sources: the steps that an entry takes on every call are inline and call the few VM
// functions declared below directly, as a hand-written binding would; the rest is one call into the script host. Main
// thread only, as all scripts.

#include "host/object/Object.h"
#include "host/reflect/Type.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <new>
#include <type_traits>

// The VM's functions that entries call on every call, as its header declares them: ScriptEntry.cpp includes both, so
// the compiler holds them to the VM's own declarations.
extern "C" {
int lua_gettop(lua_State* L);
void* lua_touserdata(lua_State* L, int index);
double lua_tonumberx(lua_State* L, int index, int* isNumber);
void lua_pushnumber(lua_State* L, double number);
void lua_pushboolean(lua_State* L, int flag);
}

namespace Host::Lua::Entry {

/// What an entry answers where the general conversion must take the call.
constexpr int kGeneral = -1;

/// Where the owner part lies in the class that an entry last saw: a method is mostly called on objects of one class.
struct Owner {
    const Type* lastClass = nullptr;
    std::ptrdiff_t lastOffset = 0;
};

/// Whether the class tables made from now on call entries. Without them every call takes the general way, which
/// tests compare the entries with.
void UseEntries(bool use);
bool UsesEntries();

/// The box of an object that the last call found at its stack index 1. A script's loop mostly calls one object again
/// and again, and what its box says need not be asked of the VM again: only the object's life is checked on every
/// call. Only a box that keeps its object is remembered. Such a box's userdata has a finalizer, which forgets it, and
/// nothing else changes what is copied here. A script can take the finalizer out of the metatable, which it reaches
/// through `debug.getmetatable`; then a box that is collected is not forgotten, but each userdata that the binding
/// makes forgets whatever lay where it lies. The object of a box that was never finalized is never freed either.
struct LastObject {
    const void* box = nullptr;
    const Object* object = nullptr;
    void* address = nullptr; ///< where the object's class begins
    const Type* type = nullptr;
    bool readOnly = false;
};
extern LastObject gLastObject;

/// Called by the finalizer of a box, and for each new userdata of the binding.
inline void Forget(const void* box) {
    if (box == gLastObject.box)
        gLastObject = {};
}

/// As `Object` without the count, where the value at index 1 is not the box of `gLastObject` as it was.
void* FindObject(lua_State* L, const void* userdata, const Type* owner, bool writes, Owner& cache);

/// The number of values on the stack.
inline int Count(lua_State* L) {
    return lua_gettop(L);
}

/// The `owner` part of the living object at stack index 1, or null.
[[gnu::always_inline]] inline void* ObjectAtFirst(lua_State* L, const Type* owner, bool writes, Owner& cache) {
    const void* userdata = lua_touserdata(L, 1);
    const LastObject& last = gLastObject;
    if (userdata != last.box || !userdata || last.type != cache.lastClass)
        return FindObject(L, userdata, owner, writes, cache);
    if (last.object->IsDestroyed() || (last.readOnly && writes))
        return nullptr;
    return static_cast<char*>(last.address) + cache.lastOffset;
}

/// As `ObjectAtFirst`; `given` is the number of values after the object.
[[gnu::always_inline]] inline void* Object(lua_State* L, const Type* owner, bool writes, Owner& cache, int& given) {
    given = lua_gettop(L) - 1;
    return ObjectAtFirst(L, owner, writes, cache);
}

/// The `count` values from `index` on, where all are numbers or numeric text; none for a count below 1.
[[gnu::always_inline]] inline bool ReadNumbers(lua_State* L, int index, int count, double* numbers) {
    for (int i = 0; i < count; ++i) {
        int isNumber = 0;
        numbers[i] = lua_tonumberx(L, index + i, &isNumber);
        if (!isNumber)
            return false;
    }
    return true;
}

/// As `Object` followed by `ReadNumbers` of the `given` values after the object, for a method that takes only
/// numbers: null also where `given` is not within `least` to `most`.
[[gnu::always_inline]] inline void* ObjectWithNumbers(lua_State* L, const Type* owner, bool writes, Owner& cache,
                                                      int least, int most, int& given, double* numbers) {
    given = lua_gettop(L) - 1;
    if (given < least || given > most)
        return nullptr;
    void* self = ObjectAtFirst(L, owner, writes, cache);
    // A count known as the code is compiled unrolls the reads.
    return self && ReadNumbers(L, 2, least == most ? most : given, numbers) ? self : nullptr;
}

/// The value that the box at `index` holds itself, where it is a record of exactly `type`; null for anything else.
void* Record(lua_State* L, int index, const Type* type, bool writes);
/// Only a boolean is read as a flag here.
bool Read(lua_State* L, int index, bool& flag);

inline void PushNumber(lua_State* L, double number) {
    lua_pushnumber(L, number);
}

inline void PushBoolean(lua_State* L, bool flag) {
    lua_pushboolean(L, flag);
}
/// A copy of a record without a destructor, whose metatable is in upvalue `metatable` of the running function.
void PushRecord(lua_State* L, const Type* type, int metatable, const void* value);

/// Makes the same call the general way, which reports what is wrong with it.
int General(lua_State* L);
/// Leaves on the stack the script error that the general way makes of `error`.
void NoteError(lua_State* L, const std::exception& error);
[[noreturn]] void Raise(lua_State* L);

/// As `WrapToInteger`, without a call for the usual numbers.
inline int64_t ToInteger(double number) {
    constexpr double kLimit = 0x1p63;
    return number > -kLimit && number < kLimit ? static_cast<int64_t>(number) : WrapToInteger(number);
}

/// What a number of `T` is held as: an enum's underlying type, or `T` itself.
template <class T, bool = std::is_enum_v<T>>
struct Plain {
    using type = T;
};
template <class T>
struct Plain<T, true> {
    using type = std::underlying_type_t<T>;
};

template <class T>
T FromInteger(int64_t number) {
    return static_cast<T>(static_cast<typename Plain<T>::type>(number));
}

template <class T>
double ToNumber(T value) {
    return static_cast<double>(static_cast<typename Plain<T>::type>(value));
}

/// An out argument starts as the general way makes it: default-constructed, or zeroed.
template <class T>
void MakeOutput(void* storage) {
    if constexpr (__is_constructible(T))
        ::new (storage) T();
    else
        std::memset(storage, 0, sizeof(T));
}

/// The script function of an entry: what C++ throws becomes a script error, and what the entry does not take goes
/// the general way.
template <int (*kEntry)(lua_State*)>
int Run(lua_State* L) {
    int results = kGeneral;
    bool failed = false;
    try {
        // One function for the VM to call: the entry is called from nowhere else on a script's call.
        [[clang::always_inline]] results = kEntry(L);
    } catch (const std::exception& error) {
        NoteError(L, error);
        failed = true;
    }
    // The VM's error unwinds the stack, so it is raised outside the handler.
    if (failed)
        Raise(L);
    return results >= 0 ? results : General(L);
}

} // namespace Host::Lua::Entry
