/*
 * Converts values between the Lua stack and native memory, guided at run time by a `Type`
 * description. `DistanceTo` rates how well a Lua value fits a type, a smaller result being a
 * closer fit and `kNoMatch` or more a refusal; `ReadValue` repeats that test before it writes, so
 * its helpers rely on a value that fits. `PushValue` goes the other way. Containers, optionals and
 * pointers recurse through `type->element`, with items passing over the Lua stack one at a time.
 * `Temporaries` owns converted values until it destroys them in reverse order, and `Assign` uses
 * it to finish a conversion before touching the destination.
 */
#include "host/script/binding/Conversion.h"

#include "host/script/binding/Callback.h"
#include "host/script/binding/Classes.h"
#include "host/text/Strings.h"

#include <cmath>
#include <cstring>

namespace Host::Lua {
namespace {

using namespace Distance;

/// `LuaValue`, `LuaTable` and `LuaFunction`, which share one layout.
bool IsScriptValue(const Type* type) {
    return type == TypeOf<LuaTable>() || type == TypeOf<LuaFunction>() || type == TypeOf<LuaValue>();
}

bool IsSequence(const Type* type) {
    return type->kind == TypeKind::List || type->kind == TypeKind::Array;
}

// Only a list of bytes takes a Lua string as its content; a fixed array of bytes does not.
bool IsByteList(const Type* type) {
    return type->kind == TypeKind::List && type->element->kind == TypeKind::UInt8;
}

// Rates by how naturally the number suits the type. 2.5 is `kExact` for a double, `kNear` for a
// float and `kLossy` for an integer, while 2 is `kExact` for an integer, `kNear` for a double and
// `2 * kNear` for a float. NaN does not equal its own truncation, so it counts as not whole.
int NumberDistance(double number, const Type* type) {
    const bool whole = number == std::trunc(number);
    if (type->kind == TypeKind::Double)
        return whole ? kNear : kExact;
    if (type->kind == TypeKind::Float)
        return whole ? 2 * kNear : kNear;
    if (!whole)
        return kLossy;
    // Being whole is enough for an enum; whether the number names one of its values is not
    // checked.
    if (type->kind == TypeKind::Enum)
        return kNear;
    // A round trip through the type's own storage finds numbers out of range: 300 cannot come back
    // from a `UInt8`, so it is `kLossy`, while 200 is `kExact`.
    uint64_t stored = 0;
    type->SetNumber(&stored, number);
    return type->GetNumber(&stored) == number ? kExact : kLossy;
}

/// The steps of inheritance from `type` up to `base`.
int InheritanceDistance(const Type* type, const Type* base) {
    if (type == base)
        return kExact;
    // Starting from `kNoMatch` caps the result, so a failed branch stays a plain mismatch. With
    // several bases the shortest path wins: a direct base costs `kNear`, a base of that base `2 *
    // kNear`.
    int nearest = kNoMatch;
    for (const BaseClass& direct : type->bases)
        nearest = std::min(nearest, InheritanceDistance(direct.type, base) + kNear);
    return nearest;
}

// Kinds that can hold "nothing" take nil exactly. Those rated `kLossy` turn it into a default,
// such as false or an empty list. Numbers, fixed arrays and ordinary records refuse it.
int NilDistance(const Type* type) {
    switch (type->kind) {
    case TypeKind::Ref:
    case TypeKind::Weak:
    case TypeKind::Pointer:
    case TypeKind::Optional:
    case TypeKind::Delegate:
    case TypeKind::Event:
    case TypeKind::TypeValue:
    case TypeKind::Address: return kExact;
    case TypeKind::Bool:
    case TypeKind::String:
    case TypeKind::StringView:
    case TypeKind::List:
    case TypeKind::Map: return kLossy;
    default: return IsScriptValue(type) ? kExact : kNoMatch;
    }
}

/// The length of an array table or of a boxed list; nothing for any other value.
std::optional<size_t> SequenceLength(lua_State* L, int index) {
    // A class is a table too, so it must be ruled out here or it would pass for an array.
    if (lua_istable(L, index) && !ClassAt(L, index))
        return lua_objlen(L, index);
    const Box* box = BoxAt(L, index);
    if (box && IsSequence(box->type))
        return box->type->Count(box->Resolve());
    return std::nullopt;
}

// `position` counts from zero; a Lua table counts from one, so position 0 reads slot 1. One value
// is pushed either way, which the caller must pop.
void PushSequenceElement(lua_State* L, int index, size_t position) {
    if (const Box* box = BoxAt(L, index))
        PushValue(L, box->type->element, box->type->At(box->Resolve(), position));
    else
        lua_rawgeti(L, index, static_cast<int>(position) + 1);
}

// The worst element decides, and the walk stops at the first that cannot fit. An array may be
// given fewer elements than it has but not more: with a length of 3, a table of 2 can fit and one
// of 4 cannot.
int SequenceDistance(lua_State* L, int index, const Type* type) {
    if (lua_type(L, index) == LUA_TSTRING)
        return IsByteList(type) ? kConverted : kNoMatch;
    const Box* box = BoxAt(L, index);
    if (box && box->type == type)
        return kExact;
    const auto length = SequenceLength(L, index);
    if (!length || (type->kind == TypeKind::Array && *length > type->length))
        return kNoMatch;
    int farthest = kExact;
    for (size_t i = 0; i < *length && farthest < kNoMatch; ++i) {
        PushSequenceElement(L, index, i);
        farthest = std::max(farthest, DistanceTo(L, -1, type->element));
        lua_pop(L, 1);
    }
    return kConverted + farthest;
}

// `LuaValue` takes whatever it is given, at `kAnyValue`; the other two need a table or a function.
// Nil does not get here, since `DistanceTo` settles it first.
int ScriptValueDistance(int luaType, const Type* type) {
    if (type == TypeOf<LuaValue>())
        return kAnyValue;
    return luaType == (type == TypeOf<LuaTable>() ? LUA_TTABLE : LUA_TFUNCTION) ? kExact : kNoMatch;
}

/// The part of the box's value that is a `type`.
void* PartOf(const Box& box, const Type* type) {
    // The offset is used unchecked, so callers must already know that the box's type is or
    // inherits from `type`. It matters when a base does not start at the beginning of the object.
    return static_cast<char*>(box.Resolve()) + *box.type->OffsetOf(type);
}

// `target` must already hold a constructed value. `memmove` allows source and target to overlap,
// as when a value is assigned to itself.
void CopyAssign(const Type* type, void* target, const void* source) {
    if (type->trivial)
        std::memmove(target, source, type->size);
    else if (type->value.assign)
        type->value.assign(target, source);
    else
        throw Error(fmt::format("a {} cannot be assigned", ScriptName(type)));
}

void ReadSequence(lua_State* L, int index, const Type* type, void* target) {
    if (lua_type(L, index) == LUA_TSTRING) {
        const std::string_view text = TextAt(L, index);
        // The bytes are copied as they are, zeros included. An empty text leaves the list without
        // an element 0 to ask for, hence the test before the copy.
        type->list->resize(target, text.size());
        if (!text.empty())
            std::memcpy(type->At(target, 0), text.data(), text.size());
        return;
    }
    const Box* box = BoxAt(L, index);
    if (box && box->type == type)
        return CopyAssign(type, target, box->Resolve());
    const size_t length = SequenceLength(L, index).value_or(0);
    // Only a list changes its length. Elements of an array beyond those given keep what the target
    // held before.
    if (type->kind == TypeKind::List)
        type->list->resize(target, length);
    for (size_t i = 0; i < length; ++i) {
        PushSequenceElement(L, index, i);
        ReadValue(L, -1, type->element, type->At(target, i));
        lua_pop(L, 1);
    }
}

// Replaces the whole content, so nil yields an empty map. `index` must be absolute, because the
// walk keeps pushing values.
void ReadMap(lua_State* L, int index, const Type* type, void* target) {
    type->map->clear(target);
    if (!lua_istable(L, index))
        return;
    for (lua_pushnil(L); lua_next(L, index); lua_pop(L, 2)) {
        // Reading a number as text changes it in place, which the walk's own key must be spared.
        lua_pushvalue(L, -2);
        // The stack now ends in key, value, copy of the key: the copy is read at -1 and the value
        // at -2. Popping two leaves the original key for `lua_next`. The converted key lives for
        // this one step.
        Temporaries temporaries;
        const void* key = temporaries.Read(L, -1, type->key);
        ReadValue(L, -2, type->element, type->map->insert(target, key));
    }
}

// A boxed event is copied with all its delegates; a function becomes the single delegate. It is
// converted before the clearing, so a failed conversion leaves the event as it was.
void ReadEvent(lua_State* L, int index, const Type* type, void* target) {
    if (const Box* box = BoxAt(L, index))
        return CopyAssign(type, target, box->Resolve());
    Temporaries temporaries;
    const void* delegate = temporaries.Read(L, index, type->element);
    type->event->clear(target);
    type->event->add(target, delegate);
}

// Serves raw pointers and empty optionals alike: both reach scripts as nil.
void PushPointer(lua_State* L, const Type* element, void* pointer) {
    if (!pointer)
        lua_pushnil(L);
    else
        PushValue(L, element, pointer);
}

} // namespace

// Turns `A::B` into `A.B`, the spelling used in messages to scripts.
std::string ScriptName(const Type* type) {
    return Text::Replace(type->fullName, "::", ".");
}

// Boxes and classes are tried first, since Lua's own type name would say only "userdata" or
// "table".
std::string Describe(lua_State* L, int index) {
    if (const Box* box = BoxAt(L, index))
        return ScriptName(box->type);
    if (const Type* type = ClassAt(L, index))
        return "the class " + ScriptName(type);
    return luaL_typename(L, index);
}

// An object reference is reported by the class it refers to, not by the name of the reference
// type.
void ThrowMismatch(lua_State* L, int index, const Type* type) {
    const Type* expected = type->IsObjectReference() ? type->element : type;
    throw Error(fmt::format("expected {}, got {}", ScriptName(expected), Describe(L, index)));
}

// Kinds left out have a Lua form of their own: a map, for instance, becomes a new table, so adding
// a key there does not alter the native map.
bool IsBoxed(const Type* type) {
    switch (type->kind) {
    case TypeKind::Record:
    case TypeKind::Opaque: return !IsScriptValue(type);
    case TypeKind::Class:
    case TypeKind::List:
    case TypeKind::Array:
    case TypeKind::Event: return true;
    default: return false;
    }
}

bool IsLive(const Type* type) {
    if (!IsBoxed(type))
        return false;
    // Among boxed kinds only a record can fail this: one that is not `byReference` and can be
    // copied, either bytewise or through `value.copy`.
    return type->kind != TypeKind::Record || type->byReference || !(type->trivial || type->value.copy);
}

// The index is made absolute first, because rating a sequence pushes its elements.
int DistanceTo(lua_State* L, int index, const Type* type) {
    index = AbsoluteIndex(L, index);
    const int luaType = lua_type(L, index);
    if (luaType == LUA_TNIL || luaType == LUA_TNONE)
        return NilDistance(type);
    const auto exactIf = [](bool fits) { return fits ? kExact : kNoMatch; };
    const Box* box = BoxAt(L, index);

    switch (type->kind) {
    case TypeKind::Void: return kNoMatch;
    case TypeKind::Bool: return exactIf(luaType == LUA_TBOOLEAN);
    // A number is accepted as text, but at twice `kLossy`, so that a true string is the closer
    // fit.
    case TypeKind::String: return luaType == LUA_TNUMBER ? 2 * kLossy : exactIf(luaType == LUA_TSTRING);
    case TypeKind::StringView: return exactIf(luaType == LUA_TSTRING);
    case TypeKind::Address: return exactIf(luaType == LUA_TLIGHTUSERDATA);
    case TypeKind::TypeValue: return exactIf(ClassAt(L, index));
    case TypeKind::Record:
    case TypeKind::Opaque:
    case TypeKind::Class:
        if (IsScriptValue(type))
            return ScriptValueDistance(luaType, type);
        return box ? InheritanceDistance(box->type, type) : kNoMatch;
    case TypeKind::Ref:
    // Boxes that hold a value rather than an object are refused here, whereas a plain pointer
    // accepts both.
    case TypeKind::Weak: return box && box->HoldsObject() ? InheritanceDistance(box->type, type->element) : kNoMatch;
    case TypeKind::Pointer: return box ? InheritanceDistance(box->type, type->element) : kNoMatch;
    case TypeKind::List:
    case TypeKind::Array: return SequenceDistance(L, index, type);
    // The entries are not looked at; one that does not fit throws later, in `ReadMap`.
    case TypeKind::Map: return luaType == LUA_TTABLE ? 2 * kConverted : kNoMatch;
    case TypeKind::Optional: return DistanceTo(L, index, type->element);
    case TypeKind::Delegate: return exactIf(luaType == LUA_TFUNCTION);
    // A bare function rates `kNear` here but `kExact` for a delegate, so the delegate is the
    // closer fit.
    case TypeKind::Event: return luaType == LUA_TFUNCTION ? kNear : exactIf(box && box->type == type);
    default:
        if (luaType == LUA_TNUMBER)
            return NumberDistance(lua_tonumber(L, index), type);
        // Accepts strings that Lua can read as numbers: "12" fits an integer, "abc" does not.
        return lua_isnumber(L, index) ? 2 * kLossy : kNoMatch;
    }
}

namespace {

/// Reads a text into the engine's own copy.
void ReadText(lua_State* L, int index, std::string& target) {
    target = TextAt(L, index);
}

} // namespace

// `target` must be a constructed value, as most cases assign to it. The check up front is what
// lets the record and class case dereference `box` without a test: nil and unboxed values have
// been refused by then.
void ReadValue(lua_State* L, int index, const Type* type, void* target) {
    index = AbsoluteIndex(L, index);
    if (DistanceTo(L, index, type) >= kNoMatch)
        ThrowMismatch(L, index, type);
    const Box* box = BoxAt(L, index);

    switch (type->kind) {
    case TypeKind::Bool: *static_cast<bool*>(target) = lua_toboolean(L, index); break;
    case TypeKind::String: ReadText(L, index, *static_cast<std::string*>(target)); break;
    // No characters are copied, so the view is good only while the text it points to exists.
    case TypeKind::StringView: *static_cast<std::string_view*>(target) = TextAt(L, index); break;
    case TypeKind::Address: *static_cast<void**>(target) = lua_touserdata(L, index); break;
    case TypeKind::TypeValue: *static_cast<const Type**>(target) = ClassAt(L, index); break;
    case TypeKind::Record:
    case TypeKind::Opaque:
    case TypeKind::Class:
        if (IsScriptValue(type))
            *static_cast<LuaValue*>(target) = Runtime::Of(L).Read(L, index);
        else
            CopyAssign(type, target, PartOf(*box, type));
        break;
    case TypeKind::Ref:
    case TypeKind::Weak: type->SetObject(target, box ? box->GetObject() : nullptr); break;
    case TypeKind::Pointer: {
        // A box can outlast its object. Such a box gives a null pointer, as nil does, instead of
        // being resolved.
        const bool absent = !box || (box->HoldsObject() && !box->GetObject());
        *static_cast<void**>(target) = absent ? nullptr : PartOf(*box, type->element);
        break;
    }
    case TypeKind::List:
    case TypeKind::Array: ReadSequence(L, index, type, target); break;
    case TypeKind::Map: ReadMap(L, index, type, target); break;
    case TypeKind::Optional:
        // Nil empties the optional; for other values `emplace` supplies the constructed element
        // that the nested read needs.
        if (lua_isnoneornil(L, index))
            type->optional->reset(target);
        else
            ReadValue(L, index, type->element, type->optional->emplace(target));
        break;
    case TypeKind::Delegate: ReadDelegate(L, index, type, target); break;
    case TypeKind::Event: ReadEvent(L, index, type, target); break;
    default: type->SetNumber(target, lua_tonumber(L, index));
    }
}

// Leaves exactly one value on the stack. The const is cast away because the type's accessors share
// one signature for reading and writing.
void PushValue(lua_State* L, const Type* type, const void* constAddress) {
    void* address = const_cast<void*>(constAddress);
    switch (type->kind) {
    case TypeKind::Void: return lua_pushnil(L);
    case TypeKind::Bool: return lua_pushboolean(L, *static_cast<bool*>(address));
    case TypeKind::Int32: return lua_pushnumber(L, *static_cast<int32_t*>(address));
    case TypeKind::Float: return lua_pushnumber(L, *static_cast<float*>(address));
    case TypeKind::Double: return lua_pushnumber(L, *static_cast<double*>(address));
    case TypeKind::String: return PushText(L, *static_cast<std::string*>(address));
    case TypeKind::StringView: return PushText(L, *static_cast<std::string_view*>(address));
    case TypeKind::Address: {
        void* pointer = *static_cast<void**>(address);
        return pointer ? lua_pushlightuserdata(L, pointer) : lua_pushnil(L);
    }
    case TypeKind::TypeValue: return PushClass(L, *static_cast<const Type**>(address));
    // A cast from `void*` shifts nothing, so the address must be that of the `Object` itself.
    case TypeKind::Class: return PushObject(L, static_cast<Object*>(address));
    case TypeKind::Record:
    case TypeKind::Opaque:
        if (IsScriptValue(type))
            return Runtime::Of(L).Push(L, *static_cast<const LuaValue*>(address));
        return PushCopy(L, type, address);
    case TypeKind::Ref:
    case TypeKind::Weak: return PushObject(L, type->GetObject(address));
    case TypeKind::Pointer: return PushPointer(L, type->element, *static_cast<void**>(address));
    case TypeKind::Optional: return PushPointer(L, type->element, type->optional->get(address));
    case TypeKind::List:
    case TypeKind::Array:
    case TypeKind::Event: return PushCopy(L, type, address);
    case TypeKind::Map: lua_newtable(L); return FillTable(L, -1, type, address);
    case TypeKind::Delegate: return PushDelegate(L, type, address);
    default: return lua_pushnumber(L, type->GetNumber(address));
    }
}

// Refills a table in place, so scripts holding it see the new content. Raw access keeps
// metamethods from running.
void FillTable(lua_State* L, int index, const Type* type, const void* constAddress) {
    void* address = const_cast<void*>(constAddress);
    lua_pushvalue(L, index);
    // Each pass turns table, key, value into table, key, key, nil; `lua_rawset` uses up the last
    // two, leaving the key for the next step. Lua permits clearing existing fields during a walk,
    // but not adding new ones, so filling must wait.
    for (lua_pushnil(L); lua_next(L, -2);) {
        lua_pop(L, 1);
        lua_pushvalue(L, -1);
        lua_pushnil(L);
        lua_rawset(L, -4);
    }
    if (IsSequence(type)) {
        // Native element 0 goes to slot 1. An element pushed as nil, such as a null reference,
        // leaves a hole, and Lua's length of the table is then not reliable.
        for (size_t i = 0; i < type->Count(address); ++i) {
            PushValue(L, type->element, type->At(address, i));
            lua_rawseti(L, -2, static_cast<int>(i) + 1);
        }
    } else {
        // The callback captures nothing, so the VM and the map type travel through its opaque
        // pointer.
        std::pair<lua_State*, const Type*> context(L, type);
        const auto addEntry = [](void* opaque, const void* key, void* value) {
            const auto [vm, map] = *static_cast<decltype(context)*>(opaque);
            PushValue(vm, map->key, key);
            PushValue(vm, map->element, value);
            // Lua raises an error for a nil key, so an entry whose key is, say, a null reference
            // is left out.
            if (lua_isnil(vm, -2))
                lua_pop(vm, 2);
            else
                lua_rawset(vm, -3);
        };
        type->map->forEach(address, addEntry, &context);
    }
    lua_pop(L, 1);
}

// Returns raw storage, not a constructed value. Sizes are rounded up to keep the next block
// aligned: with an alignment of 16, 20 bytes take 32. What no longer fits in the buffer goes to
// the heap, and its release is registered at once, ahead of the value's destructor.
void* Temporaries::Allocate(const Type* type) {
    constexpr size_t kAlignment = alignof(std::max_align_t);
    const size_t size = (type->size + kAlignment - 1) / kAlignment * kAlignment;
    if (size <= sizeof(mBuffer) - mUsed)
        return mBuffer + std::exchange(mUsed, mUsed + size);
    void* address = ::operator new(size);
    Add({[](void* storage) { ::operator delete(storage); }, address});
    return address;
}

// Call it only once the value is constructed; otherwise a failing constructor would leave a
// destructor to run on raw storage.
void Temporaries::Own(const Type* type, void* address) {
    if (!type->trivial && type->value.destroy)
        Add({type->value.destroy, address});
}

// Zeroed bytes stand in as the default only for trivial types without a constructor.
void* Temporaries::Make(const Type* type) {
    void* address = Allocate(type);
    if (type->value.construct)
        type->value.construct(address);
    else if (type->trivial)
        std::memset(address, 0, type->size);
    else
        throw Error(fmt::format("a {} has no default value", ScriptName(type)));
    Own(type, address);
    return address;
}

void* Temporaries::Read(lua_State* L, int index, const Type* type) {
    const Box* box = BoxAt(L, index);
    // Copying straight from a box needs no default constructor. From a derived type only the part
    // that is a `type` is copied.
    if (box && type->value.copy && box->type->IsA(type)) {
        void* address = Allocate(type);
        type->value.copy(address, PartOf(*box, type));
        Own(type, address);
        return address;
    }
    // Without this, a wrong argument for a type that has no constructor could be reported as
    // lacking a default value instead of as a mismatch.
    if (!type->value.construct && DistanceTo(L, index, type) >= kNoMatch)
        ThrowMismatch(L, index, type);
    void* address = Make(type);
    ReadValue(L, index, type, address);
    return address;
}

void Temporaries::Add(Entry entry) {
    // The entry is not stored when full, so it must be destroyed here or it would leak. A heap
    // value with a destructor takes two entries.
    if (mCount == kCapacity) {
        entry.destroy(entry.address);
        throw Error("too many arguments");
    }
    mEntries[mCount++] = entry;
}

// Last in, first out: a value's destructor runs before its heap storage is released. Calling it
// again does nothing.
void Temporaries::Destroy() {
    while (mCount > 0) {
        const Entry& entry = mEntries[--mCount];
        entry.destroy(entry.address);
    }
}

void Assign(lua_State* L, int index, const Type* type, const std::function<void*()>& locate) {
    if (type->kind == TypeKind::StringView || type->kind == TypeKind::Pointer)
        throw Error("scripts cannot write it, since it would not keep its value alive");
    Temporaries temporaries;
    const void* value = temporaries.Read(L, index, type);
    // Asked for only after the conversion, so a failed read leaves the place untouched and no
    // address is held while the value is being read.
    void* place = locate();
    // The old value is let go only afterwards: a destructor might move the place.
    if (!type->trivial && type->value.copy) {
        // `copy` constructs into raw storage, hence `Allocate` rather than `Make`. What the old
        // value shares, such as a counted object, stays alive through this copy until
        // `temporaries` goes.
        void* old = temporaries.Allocate(type);
        type->value.copy(old, place);
        temporaries.Own(type, old);
    }
    CopyAssign(type, place, value);
}

} // namespace Host::Lua
