/*
 * Does the steps of a bound method's script entry that are too long to be inline, and hands over
 * to the general conversion. `FindObject` fills two caches, the entry's own `Owner` and the shared
 * `gLastObject`; while both still match, `ObjectAtFirst` does not come here. Null or false only
 * says that the value does not fit, and raises no script error.
 */
#include "host/script/ScriptEntry.h"

#include "host/script/binding/Box.h"
#include "host/script/binding/Caller.h"

namespace Host::Lua::Entry {
namespace {

bool gUseEntries = true;

} // namespace

LastObject gLastObject;

void* FindObject(lua_State* L, const void* userdata, const Type* owner, bool writes, Owner& cache) {
    const auto* box = static_cast<const Box*>(userdata);
    // The size is checked before the tag is read, as a smaller userdata of another library would
    // end before it.
    if (!box || lua_objlen(L, 1) < kValueBoxHead || box->tag != Box::kTag || (box->readOnly && writes))
        return nullptr;
    const bool living =
        box->storage == Box::Storage::Object ? !box->kept->IsDestroyed() : box->HoldsObject() && box->GetObject();
    if (!living)
        return nullptr;
    // The offset is worked out once per change of class. If the owner part begins 16 bytes into
    // the class, the result is the object's address plus 16. A class without that part leaves the
    // cache as it was.
    if (box->type != cache.lastClass) {
        const auto offset = box->type->OffsetOf(owner);
        if (!offset)
            return nullptr;
        cache.lastClass = box->type;
        cache.lastOffset = *offset;
    }
    // Boxes of classes without destructors have no finalizer.
    if (box->storage == Box::Storage::Object && !box->type->trivial)
        gLastObject = {box, box->kept, box->address, box->type, box->readOnly};
    return static_cast<char*>(box->address) + cache.lastOffset;
}

void UseEntries(bool use) {
    gUseEntries = use;
}

bool UsesEntries() {
    return gUseEntries;
}

void* Record(lua_State* L, int index, const Type* type, bool writes) {
    const Box* box = BoxAt(L, index);
    // Takes the exact type only, and no read-only box for a method that writes.
    return box && box->type == type && !(box->readOnly && writes) ? box->OwnValue() : nullptr;
}

bool Read(lua_State* L, int index, bool& flag) {
    // `lua_toboolean` alone would accept any value. The answer tells whether there was a boolean,
    // `flag` which one.
    if (lua_type(L, index) != LUA_TBOOLEAN)
        return false;
    flag = lua_toboolean(L, index);
    return true;
}

void PushRecord(lua_State* L, const Type* type, int metatable, const void* value) {
    PushTrivialCopyWithoutMetatable(L, type, value);
    // The metatable comes from the running function's upvalue, which saves a lookup by type.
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
    // `lua_error` does not return, but its declaration gives an int; this keeps the promise of
    // `[[noreturn]]`.
    __builtin_unreachable();
}

} // namespace Host::Lua::Entry
