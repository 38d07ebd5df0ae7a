#pragma once

#include "host/reflect/Type.h"
#include "host/script/binding/Runtime.h"

namespace Host::Lua {

/// The userdata through which a script holds anything of C++: an object, a value of its own, or a view.
/// A view remembers the way to its value and walks it again on every use, so it cannot dangle.
struct Box {
    enum class Storage : uint8_t {
        Expired,    ///< lent for a call that has ended, or finalized
        Object,     ///< `address` is an object that the box keeps
        WeakObject, ///< an object that nobody counts: on the stack, or being made or freed
        Direct,     ///< `address` is the box's own value, a static, or lent
        Inline,     ///< a copy of a record without a destructor, which lies in the box where `address` would
        Member,     ///< `offset` bytes into the parent
        Element,    ///< element `offset` of the parent
        Result,     ///< what `getter` refers to, called on the part `offset` bytes into the parent, if any
    };

    /// Tells boxes from the userdata of other modules. Scripts cannot write the bytes of a userdata.
    static constexpr uint32_t kTag = 0xD0DA'7AD0;

    // An Inline box has only these first members.
    uint32_t tag;
    Storage storage;
    bool readOnly = false;
    /// Whether it is a view into a `Watched` field, so that writing through it is a change of that field.
    bool watched = false;
    const Type* type;
    // The rest serve objects, kept values and views.
    void* address = nullptr;
    Object* kept = nullptr;
    Anchor* anchor = nullptr;
    const Box* parent = nullptr;
    std::ptrdiff_t offset = 0;
    const Method* getter = nullptr;

    /// Null for a destroyed object, and for a box that holds no object.
    Object* GetObject() const;
    bool HoldsObject() const { return storage == Storage::Object || storage == Storage::WeakObject; }
    /// Where the value is now. Throws when it is gone.
    void* Resolve() const;
    /// The value of a Direct or Inline box; null for any other.
    void* OwnValue() const {
        return storage == Storage::Inline ? InlineValue() : storage == Storage::Direct ? address : nullptr;
    }
    void* InlineValue() const {
        // Only a record whose size is a multiple of 16 may need more than the 8 bytes that the VM aligns a userdata to.
        const uintptr_t value = reinterpret_cast<uintptr_t>(this) + offsetof(Box, address);
        return reinterpret_cast<void*>(type->size % 16 == 0 ? (value + 15) & ~uintptr_t(15) : value);
    }
    /// As `Resolve`, and throws for a read-only view.
    void* ResolveForWriting() const;
    /// False when a change to some container could move the value.
    bool HasFixedAddress() const;
};

/// Storage on the heap for a value with a destructor.
class KeptValue : public Object {
public:
    explicit KeptValue(const Type* type) : type(type), address(::operator new(type->size)) {}
    ~KeptValue() override;

    const Type* const type;
    void* const address;
    bool constructed = false;
};

/// The bytes of a box that holds a copy of a record without a destructor, before the value.
constexpr size_t kValueBoxHead = offsetof(Box, address);

/// Null for any other script value.
inline Box* BoxAt(lua_State* L, int index) {
    auto* box = static_cast<Box*>(lua_touserdata(L, index));
    return box && lua_objlen(L, index) >= kValueBoxHead && box->tag == Box::kTag ? box : nullptr;
}

Object* ObjectAt(lua_State* L, int index);

/// Pushes the one script value of that object; nil for none or a destroyed one.
void PushObject(lua_State* L, Object* object);
void PushCopy(lua_State* L, const Type* type, const void* address);
/// As `PushCopy` for a record without a destructor, with its metatable's number in the registry at hand.
void PushTrivialCopy(lua_State* L, const Type* type, const void* address, int metatable);
/// As `PushTrivialCopy`, leaving the metatable to be set.
void PushTrivialCopyWithoutMetatable(lua_State* L, const Type* type, const void* address);
void PushKept(lua_State* L, KeptValue& value);
/// `address` must stay good until the caller marks the box expired.
Box& PushDirect(lua_State* L, const Type* type, void* address, bool readOnly);
/// The view keeps the box at `parentIndex` alive; 0 stands for none.
Box& PushView(lua_State* L, const Type* type, Box::Storage storage, int parentIndex, std::ptrdiff_t offset);

/// Pushes a new metatable for boxes, which scripts cannot reach.
void PushBoxMetatable(lua_State* L, const std::string& name, bool needsFinalizer);
/// Pushes the table of the boxes of objects, by address.
void PushObjectTable(lua_State* L);

} // namespace Host::Lua
