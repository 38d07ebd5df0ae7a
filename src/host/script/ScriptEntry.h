#pragma once

// What the generated script entries of bound methods are written against (see `ScriptEntry`). It keeps the VM's own
// header out of the generated sources: each step is one call into the script host. Main thread only, as all scripts.

#include "host/reflect/Type.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <new>
#include <type_traits>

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

/// The number of values on the stack.
int Count(lua_State* L);
/// The `owner` part of the living object at stack index 1, or null; `given` is the number of values after it.
void* Object(lua_State* L, const Type* owner, bool writes, Owner& cache, int& given);
/// As `Object` followed by `ReadNumbers` of the `given` values after the object, in one step, for a method that takes
/// only numbers: null also where `given` is not within `least` to `most`.
void* ObjectWithNumbers(lua_State* L, const Type* owner, bool writes, Owner& cache, int least, int most, int& given,
                        double* numbers);
/// The value that the box at `index` holds itself, where it is a record of exactly `type`; null for anything else.
void* Record(lua_State* L, int index, const Type* type, bool writes);
/// The `count` values from `index` on, where all are numbers or numeric text; none for a count below 1.
bool ReadNumbers(lua_State* L, int index, int count, double* numbers);
/// Only a boolean is read as a flag here.
bool Read(lua_State* L, int index, bool& flag);

void PushNumber(lua_State* L, double number);
void PushBoolean(lua_State* L, bool flag);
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

template <class T>
T FromInteger(int64_t number) {
    if constexpr (std::is_enum_v<T>)
        return static_cast<T>(static_cast<std::underlying_type_t<T>>(number));
    else
        return static_cast<T>(number);
}

template <class T>
double ToNumber(T value) {
    if constexpr (std::is_enum_v<T>)
        return static_cast<double>(static_cast<std::underlying_type_t<T>>(value));
    else
        return static_cast<double>(value);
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
        results = kEntry(L);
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
