#include "host/script/binding/Call.h"
#include "host/script/binding/Collections.h"
#include "host/script/binding/Sandbox.h"

namespace Host::Lua {
namespace {

using Change = void (*EventOps::*)(void*, const void*);

const Box& EventAt(lua_State* L, int index) {
    const Box* box = BoxAt(L, index);
    if (!box || box->type->kind != TypeKind::Event)
        throw Error("self: expected an event, got " + Describe(L, index));
    return *box;
}

void* Writable(const Box& event) {
    if (event.readOnly)
        throw Error("this event cannot be changed in place; for a property write `x.Name = x.Name + handler`");
    return event.Resolve();
}

void Apply(lua_State* L, const Box& event, Change change) {
    Temporaries temporaries;
    const void* handler = temporaries.Read(L, 2, event.type->element);
    (event.type->event->*change)(Writable(event), handler);
}

/// `event:Add(handler)`, or `event:Add(handler, self)` for a handler that gets `self` first.
int ChangeInPlace(lua_State* L, Change change) {
    const Box& event = EventAt(L, 1);
    if (!lua_isnoneornil(L, 3)) {
        lua_settop(L, 3);
        lua_getglobal(L, "Callback");
        lua_insert(L, 2);
        lua_call(L, 2, 1);
    }
    Apply(L, event, change);
    return 0;
}

/// `event + handler` is a new event, to be assigned.
int ChangeCopy(lua_State* L, Change change) {
    const Box& event = EventAt(L, 1);
    lua_settop(L, 2);
    PushCopy(L, event.type, event.Resolve());
    Apply(L, EventAt(L, -1), change);
    return 1;
}

int Clear(lua_State* L) {
    const Box& event = EventAt(L, 1);
    event.type->event->clear(Writable(event));
    return 0;
}

int Length(lua_State* L) {
    const Box& event = EventAt(L, 1);
    lua_pushnumber(L, static_cast<double>(event.type->event->count(event.Resolve())));
    return 1;
}

int Fire(lua_State* L) {
    const Type* type = EventAt(L, 1).type;
    Temporaries temporaries;
    static const Type nothing{TypeKind::Void};
    const Type* const result = &nothing;
    Signature signature = type->signature;
    signature.result = {&result};
    return CallThunk(L, 2, signature, type->event->fire, temporaries.Read(L, 1, type));
}

} // namespace

void PushEventMetatable(lua_State* L) {
    int& metatable = Runtime::Of(L).caches.eventMetatable;
    if (metatable == LUA_NOREF) {
        PushBoxMetatable(L, "Event", true);
        SetNative(L, "Event", "__len", Length);
        SetNative(L, "Event", "__call", Fire);
        SetNative(L, "Event", "__add", [](lua_State* L) { return ChangeCopy(L, &EventOps::add); });
        SetNative(L, "Event", "__sub", [](lua_State* L) { return ChangeCopy(L, &EventOps::remove); });
        lua_newtable(L);
        SetNative(L, "Event", "Add", [](lua_State* L) { return ChangeInPlace(L, &EventOps::add); });
        SetNative(L, "Event", "Remove", [](lua_State* L) { return ChangeInPlace(L, &EventOps::remove); });
        SetNative(L, "Event", "Clear", Clear);
        lua_setfield(L, -2, "__index");
        Seal(L, -1);
        metatable = luaL_ref(L, LUA_REGISTRYINDEX);
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, metatable);
}

} // namespace Host::Lua
