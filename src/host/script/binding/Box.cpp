#include "host/script/binding/Box.h"

#include "host/object/HeldMemory.h"
#include "host/object/Watched.h"

#include "host/script/ScriptEntry.h"
#include "host/script/binding/Classes.h"
#include "host/script/binding/Conversion.h"

#include <cstring>

namespace Host::Lua {
namespace {

constexpr size_t kValueAlignment = alignof(std::max_align_t);
/// What the VM's allocations of userdata are aligned to, at least.
constexpr size_t kUserdataAlignment = 8;

Box& PushBox(lua_State* L, const Type* type, Box::Storage storage, size_t extraBytes = 0) {
    void* userdata = lua_newuserdata(L, sizeof(Box) + extraBytes);
    Entry::Forget(userdata);
    Box* box = new (userdata) Box{.tag = Box::kTag, .storage = storage, .type = type};
    PushMetatable(L, type);
    lua_setmetatable(L, -2);
    return *box;
}

void Keep(Box& box, Object& object) {
    object.RetainReference();
    box.kept = &object;
}

/// Whether the collector may free the object of a box that it finalizes at once, so that a call that lets go of many
/// buffers does not keep them all to its end: true for what holds only memory. Anything else may do anything when it
/// is freed, and waits. A script that calls the finalizer itself, on a box that still lists its object, may be inside
/// a call that works on that object, which must then wait too.
bool FreesAtOnce(lua_State* L, const Box& box, Object& object) {
    if (!HeldMemory::IsFreedWhenCollected(object))
        return false;
    PushObjectTable(L);
    lua_pushlightuserdata(L, &object);
    lua_rawget(L, -2);
    const bool listed = lua_touserdata(L, -1) == &box;
    lua_pop(L, 2);
    return !listed;
}

int Finalize(lua_State* L) {
    // A script can reach this function through the metatable and call it on any box, also on a copy of a record,
    // which has only the head of a box.
    Box* box = BoxAt(L, 1);
    Entry::Forget(box);
    if (!box || box->storage == Box::Storage::Inline)
        return 0;
    box->storage = Box::Storage::Expired;
    if (Object* kept = std::exchange(box->kept, nullptr); kept && FreesAtOnce(L, *box, *kept))
        kept->ReleaseReference();
    else if (kept)
        Runtime::Of(L).ReleaseLater(kept);
    if (box->anchor)
        std::exchange(box->anchor, nullptr)->Release();
    return 0;
}

/// Where the class `type` of an object begins: the offsets of its bases count from there, and its object part need
/// not come first.
void* StartOf(Object& object, const Type* type) {
    return reinterpret_cast<char*>(&object) - type->OffsetOf(TypeOf<Object>()).value_or(0);
}

/// An object first seen inside its constructor has since got its owner and its final class.
void Adopt(lua_State* L, Box& box, Object& object) {
    box.type = &object.GetType();
    box.address = StartOf(object, box.type);
    box.storage = Box::Storage::Object;
    Keep(box, object);
    PushMetatable(L, box.type);
    lua_setmetatable(L, -2);
}

void PushNewObjectBox(lua_State* L, Object& object) {
    const bool owned = object.ReferenceCount() > 0;
    Box& box = PushBox(L, &object.GetType(), owned ? Box::Storage::Object : Box::Storage::WeakObject);
    box.address = StartOf(object, box.type);
    if (owned) {
        Keep(box, object);
    } else {
        box.anchor = object.GetAnchor();
        box.anchor->Retain();
    }
}

} // namespace

Object* Box::GetObject() const {
    if (storage == Storage::Object)
        return kept->IsDestroyed() ? nullptr : kept;
    return storage == Storage::WeakObject ? anchor->Target() : nullptr;
}

void* Box::Resolve() const {
    switch (storage) {
    case Storage::Object:
    case Storage::WeakObject:
        if (!GetObject())
            throw Error(fmt::format("the {} is destroyed", ScriptName(type)));
        return address;
    case Storage::Direct: return address;
    case Storage::Inline: return InlineValue();
    case Storage::Member: return static_cast<char*>(parent->Resolve()) + offset;
    case Storage::Element: {
        void* list = parent->Resolve();
        const size_t count = parent->type->Count(list);
        if (static_cast<size_t>(offset) >= count)
            ThrowIndexOutOfRange(offset, count);
        return parent->type->At(list, static_cast<size_t>(offset));
    }
    case Storage::Result: {
        void* result = nullptr;
        getter->call(parent ? static_cast<char*>(parent->Resolve()) + offset : nullptr, nullptr, &result);
        return result;
    }
    case Storage::Expired: break;
    }
    throw Error(fmt::format("the {} was only lent for a call that has ended", ScriptName(type)));
}

void* Box::ResolveForWriting() const {
    if (readOnly)
        throw Error(fmt::format("this {} is read-only", ScriptName(type)));
    void* value = Resolve();
    if (watched)
        FieldChanges::Note();
    return value;
}

bool Box::HasFixedAddress() const {
    if (storage == Storage::Member)
        return parent->HasFixedAddress();
    return storage != Storage::Element && storage != Storage::Result;
}

KeptValue::~KeptValue() {
    if (constructed && type->value.destroy)
        type->value.destroy(address);
    ::operator delete(address);
}

Object* ObjectAt(lua_State* L, int index) {
    const Box* box = BoxAt(L, index);
    return box ? box->GetObject() : nullptr;
}

void PushObjectTable(lua_State* L) {
    int& objects = Runtime::Of(L).caches.objects;
    if (objects == LUA_NOREF) {
        lua_newtable(L);
        lua_newtable(L);
        lua_pushliteral(L, "v");
        lua_setfield(L, -2, "__mode");
        lua_setmetatable(L, -2);
        objects = luaL_ref(L, LUA_REGISTRYINDEX);
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, objects);
}

void PushObject(lua_State* L, Object* object) {
    if (!object || object->IsDestroyed())
        return lua_pushnil(L);
    PushObjectTable(L);
    lua_pushlightuserdata(L, object);
    lua_rawget(L, -2);
    Box* known = BoxAt(L, -1);
    if (!known || known->GetObject() != object) {
        lua_pop(L, 1);
        PushNewObjectBox(L, *object);
        lua_pushlightuserdata(L, object);
        lua_pushvalue(L, -2);
        lua_rawset(L, -4);
    } else if (!known->kept && object->ReferenceCount() > 0) {
        Adopt(L, *known, *object);
    }
    lua_remove(L, -2);
}

void PushTrivialCopyWithoutMetatable(lua_State* L, const Type* type, const void* address) {
    // Only the head of the box is made: the value takes the place of the members that it never uses.
    // As `InlineValue` lays it out: a size that is a multiple of 16 may need an alignment of 16.
    const size_t slack = type->size % 16 == 0 ? kValueAlignment - kUserdataAlignment : 0;
    auto* box = static_cast<Box*>(lua_newuserdata(L, kValueBoxHead + type->size + slack));
    Entry::Forget(box);
    box->tag = Box::kTag;
    box->storage = Box::Storage::Inline;
    box->readOnly = false;
    box->watched = false;
    box->type = type;
    std::memcpy(box->InlineValue(), address, type->size);
}

void PushTrivialCopy(lua_State* L, const Type* type, const void* address, int metatable) {
    PushTrivialCopyWithoutMetatable(L, type, address);
    lua_rawgeti(L, LUA_REGISTRYINDEX, metatable);
    lua_setmetatable(L, -2);
}

void PushCopy(lua_State* L, const Type* type, const void* address) {
    if (type->trivial && type->kind == TypeKind::Record)
        return PushTrivialCopy(L, type, address, MetatableNumber(L, type));
    if (type->trivial) {
        size_t space = type->size + kValueAlignment;
        Box& box = PushBox(L, type, Box::Storage::Direct, space);
        void* storage = &box + 1;
        box.address = std::align(kValueAlignment, type->size, storage, space);
        std::memcpy(box.address, address, type->size);
        return;
    }
    if (!type->value.copy)
        throw Error(fmt::format("a {} cannot be copied to a script", ScriptName(type)));
    const auto value = New<KeptValue>(type);
    type->value.copy(value->address, address);
    value->constructed = true;
    PushKept(L, *value);
}

void PushKept(lua_State* L, KeptValue& value) {
    Keep(PushDirect(L, value.type, value.address, false), value);
}

Box& PushDirect(lua_State* L, const Type* type, void* address, bool readOnly) {
    Box& box = PushBox(L, type, Box::Storage::Direct);
    box.address = address;
    box.readOnly = readOnly;
    return box;
}

Box& PushView(lua_State* L, const Type* type, Box::Storage storage, int parentIndex, std::ptrdiff_t offset) {
    parentIndex = AbsoluteIndex(L, parentIndex);
    Box& box = PushBox(L, type, storage);
    box.offset = offset;
    if (parentIndex != 0) {
        box.parent = BoxAt(L, parentIndex);
        box.readOnly = box.parent->readOnly;
        box.watched = box.parent->watched;
        lua_createtable(L, 1, 0);
        lua_pushvalue(L, parentIndex);
        lua_rawseti(L, -2, 1);
        lua_setfenv(L, -2);
    }
    return box;
}

void PushBoxMetatable(lua_State* L, const std::string& name, bool needsFinalizer) {
    lua_newtable(L);
    PushText(L, name);
    lua_setfield(L, -2, "__metatable");
    if (needsFinalizer) {
        lua_pushcfunction(L, Finalize);
        lua_setfield(L, -2, "__gc");
    }
}

} // namespace Host::Lua
