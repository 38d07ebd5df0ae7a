#include "host/script/binding/Collections.h"
#include "host/script/binding/Conversion.h"
#include "host/script/binding/Sandbox.h"

#include <cmath>

namespace Host::Lua {
namespace {

/// The list or array at stack index 1. Every operation finds it anew, since a conversion may have moved it.
class ListSelf {
public:
    explicit ListSelf(lua_State* vm) : L(vm), mBox(BoxAt(vm, 1)) {
        if (!mBox || (mBox->type->kind != TypeKind::List && mBox->type->kind != TypeKind::Array))
            throw Error("self: expected a list, got " + Describe(L, 1));
    }

    const Type* GetType() const { return mBox->type; }
    const Type* Element() const { return mBox->type->element; }
    void* Address() const { return mBox->Resolve(); }
    size_t Count() const { return mBox->type->Count(Address()); }

    /// The position given at a stack index. It may lie up to `slack` beyond the last element.
    size_t PositionAt(int index, size_t slack = 0) const {
        const double number = lua_tonumber(L, index);
        if (lua_type(L, index) != LUA_TNUMBER || number != std::trunc(number))
            throw Error("expected a whole number as the index, got " + Describe(L, index));
        if (number < 0 || number >= static_cast<double>(Count() + slack))
            ThrowIndexOutOfRange(static_cast<std::ptrdiff_t>(std::clamp(number, -1e15, 1e15)), Count());
        return static_cast<size_t>(number);
    }

    void PushElement(size_t position) const {
        if (IsLive(Element()))
            PushView(L, Element(), Box::Storage::Element, 1, static_cast<std::ptrdiff_t>(position));
        else
            PushValue(L, Element(), mBox->type->At(Address(), position));
    }

    void Set(size_t position, int index) const {
        Assign(L, index, Element(), [&] { return mBox->type->At(mBox->ResolveForWriting(), position); });
    }

    void Insert(size_t position, int index) const {
        Assign(L, index, Element(), [&] {
            void* list = Resizable();
            return mBox->type->list->insert(list, position);
        });
    }

    void Erase(size_t position) const {
        void* list = Resizable();
        mBox->type->list->erase(list, position);
    }

    /// The position of the first element equal to the value at a stack index, or -1.
    int Find(int index) const {
        // Converting the value first makes 0.1 equal the float that was stored for it.
        Temporaries temporaries;
        PushValue(L, Element(), temporaries.Read(L, index, Element()));
        for (size_t position = 0; position < Count(); ++position) {
            PushElement(position);
            if (lua_equal(L, -1, -2))
                return static_cast<int>(position);
            lua_pop(L, 1);
        }
        return -1;
    }

private:
    void* Resizable() const {
        if (mBox->type->kind == TypeKind::Array)
            throw Error("the length of an array is fixed");
        return mBox->ResolveForWriting();
    }

    lua_State* L;
    const Box* mBox;
};

int Length(lua_State* L) {
    lua_pushnumber(L, static_cast<double>(ListSelf(L).Count()));
    return 1;
}

int Add(lua_State* L) {
    const ListSelf list(L);
    list.Insert(list.Count(), 2);
    return 0;
}

int AddRange(lua_State* L) {
    const ListSelf list(L);
    Temporaries temporaries;
    void* items = temporaries.Read(L, 2, list.GetType());
    for (size_t i = 0; i < list.GetType()->Count(items); ++i) {
        PushValue(L, list.Element(), list.GetType()->At(items, i));
        list.Insert(list.Count(), lua_gettop(L));
        lua_pop(L, 1);
    }
    return 0;
}

int Insert(lua_State* L) {
    const ListSelf list(L);
    list.Insert(list.PositionAt(2, 1), 3);
    return 0;
}

int RemoveAt(lua_State* L) {
    const ListSelf list(L);
    list.Erase(list.PositionAt(2));
    return 0;
}

int Remove(lua_State* L) {
    const ListSelf list(L);
    const int position = list.Find(2);
    if (position >= 0)
        list.Erase(static_cast<size_t>(position));
    lua_pushboolean(L, position >= 0);
    return 1;
}

int Clear(lua_State* L) {
    const ListSelf list(L);
    while (const size_t count = list.Count())
        list.Erase(count - 1);
    return 0;
}

int IndexOf(lua_State* L) {
    lua_pushnumber(L, ListSelf(L).Find(2));
    return 1;
}

int Contains(lua_State* L) {
    lua_pushboolean(L, ListSelf(L).Find(2) >= 0);
    return 1;
}

int ToTable(lua_State* L) {
    const ListSelf list(L);
    lua_newtable(L);
    FillTable(L, -1, list.GetType(), list.Address());
    return 1;
}

int ToText(lua_State* L) {
    const ListSelf list(L);
    if (list.Element()->kind != TypeKind::UInt8)
        throw Error("only a list of bytes is a text");
    const size_t count = list.Count();
    PushText(L, {count > 0 ? static_cast<const char*>(list.GetType()->At(list.Address(), 0)) : "", count});
    return 1;
}

int NextItem(lua_State* L) {
    return Guard(L, "List.Items", [L] {
        const ListSelf list(L);
        const double position = lua_tonumber(L, 2) + 1;
        if (!(position >= 0 && position < static_cast<double>(list.Count())))
            return 0;
        lua_pushnumber(L, position);
        list.PushElement(static_cast<size_t>(position));
        return 2;
    });
}

int Items(lua_State* L) {
    lua_settop(L, 1);
    lua_pushcfunction(L, NextItem);
    lua_insert(L, 1);
    lua_pushnumber(L, -1);
    return 3;
}

/// The table of methods is the upvalue.
int Index(lua_State* L) {
    return Guard(L, "List", [L] {
        if (lua_type(L, 2) == LUA_TNUMBER) {
            const ListSelf list(L);
            list.PushElement(list.PositionAt(2));
            return 1;
        }
        if (TextAt(L, 2) == "Count" || TextAt(L, 2) == "Length")
            return Length(L);
        lua_settop(L, 2);
        lua_gettable(L, lua_upvalueindex(1));
        return 1;
    });
}

int NewIndex(lua_State* L) {
    const ListSelf list(L);
    list.Set(list.PositionAt(2), 3);
    return 0;
}

constexpr std::pair<const char*, lua_CFunction> kMethods[] = {
    {"Add", Add},         {"AddRange", AddRange}, {"Insert", Insert},   {"RemoveAt", RemoveAt},
    {"Remove", Remove},   {"Clear", Clear},       {"IndexOf", IndexOf}, {"Contains", Contains},
    {"ToTable", ToTable}, {"ToText", ToText},     {"Items", Items}};

} // namespace

void PushListMetatable(lua_State* L) {
    int& metatable = Runtime::Of(L).caches.listMetatable;
    if (metatable == LUA_NOREF) {
        PushBoxMetatable(L, "List", true);
        SetNative(L, "List", "__len", Length);
        SetNative(L, "List", "__newindex", NewIndex);
        lua_newtable(L);
        for (const auto& [name, method] : kMethods)
            SetNative(L, "List", name, method);
        lua_pushcclosure(L, Index, 1);
        lua_setfield(L, -2, "__index");
        Seal(L, -1);
        metatable = luaL_ref(L, LUA_REGISTRYINDEX);
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, metatable);
}

} // namespace Host::Lua
