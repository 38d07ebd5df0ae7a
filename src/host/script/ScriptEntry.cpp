#include "host/script/ScriptEntry.h"

#include "host/script/binding/Box.h"
#include "host/script/binding/Caller.h"

namespace Host::Lua::Entry {
namespace {

bool gUseEntries = true;

// Numeric text reads as the general way reads it.
inline bool ReadNumbersHere(lua_State* L, int index, int count, double* numbers) {
    for (int i = 0; i < count; ++i) {
        int isNumber = 0;
        numbers[i] = lua_tonumberx(L, index + i, &isNumber);
        if (!isNumber)
            return false;
    }
    return true;
}

inline void* ObjectHere(lua_State* L, const Type* owner, bool writes, Entry::Owner& cache) {
    const Box* box = BoxAt(L, 1);
    if (!box || (box->readOnly && writes))
        return nullptr;
    const bool living =
        box->storage == Box::Storage::Object ? !box->kept->IsDestroyed() : box->HoldsObject() && box->GetObject();
    if (!living)
        return nullptr;
    if (box->type != cache.lastClass) {
        const auto offset = box->type->OffsetOf(owner);
        if (!offset)
            return nullptr;
        cache.lastClass = box->type;
        cache.lastOffset = *offset;
    }
    return static_cast<char*>(box->address) + cache.lastOffset;
}

} // namespace

void UseEntries(bool use) {
    gUseEntries = use;
}

bool UsesEntries() {
    return gUseEntries;
}

int Count(lua_State* L) {
    return lua_gettop(L);
}

void* Object(lua_State* L, const Type* owner, bool writes, Owner& cache, int& given) {
    given = lua_gettop(L) - 1;
    return ObjectHere(L, owner, writes, cache);
}

void* ObjectWithNumbers(lua_State* L, const Type* owner, bool writes, Owner& cache, int least, int most, int& given,
                        double* numbers) {
    given = lua_gettop(L) - 1;
    if (given < least || given > most)
        return nullptr;
    void* self = ObjectHere(L, owner, writes, cache);
    return self && ReadNumbersHere(L, 2, given, numbers) ? self : nullptr;
}

void* Record(lua_State* L, int index, const Type* type, bool writes) {
    const Box* box = BoxAt(L, index);
    return box && box->type == type && !(box->readOnly && writes) ? box->OwnValue() : nullptr;
}

bool ReadNumbers(lua_State* L, int index, int count, double* numbers) {
    return ReadNumbersHere(L, index, count, numbers);
}

bool Read(lua_State* L, int index, bool& flag) {
    if (lua_type(L, index) != LUA_TBOOLEAN)
        return false;
    flag = lua_toboolean(L, index);
    return true;
}

void PushNumber(lua_State* L, double number) {
    lua_pushnumber(L, number);
}

void PushBoolean(lua_State* L, bool flag) {
    lua_pushboolean(L, flag);
}

void PushRecord(lua_State* L, const Type* type, int metatable, const void* value) {
    PushTrivialCopyWithoutMetatable(L, type, value);
    lua_pushvalue(L, lua_upvalueindex(metatable));
    lua_setmetatable(L, -2);
}

int General(lua_State* L) {
    return Runtime::RunKept<Caller>(L);
}

void NoteError(lua_State* L, const std::exception& error) {
    PushError(L, Runtime::KeptName(L), error);
}

void Raise(lua_State* L) {
    lua_error(L);
    __builtin_unreachable();
}

} // namespace Host::Lua::Entry
