/*
 * Keeps a script value either as plain C++ data or as a shared reference into a runtime, and
 * converts it for `As`. Conversions check the kind first; those that need the VM push the value
 * and work in a protected call. Closing a runtime changes no value that refers to it: `mKind`
 * stays, and `GetKind` and `GetRuntime` find out on each call that the reference is dead.
 */
#include "host/script/LuaValue.h"

#include "host/script/binding/Conversion.h"

namespace Host {
namespace {

const char* KindName(LuaValue::Kind kind) {
    // Has to follow the order of `Kind`: `Kind::Table` is 4 and picks "table".
    constexpr const char* kNames[] = {"nil", "boolean", "number", "string", "table", "function", "userdata"};
    return kNames[static_cast<int>(kind)];
}

} // namespace

LuaValue::LuaValue(const LuaValue& value, Kind required) : LuaValue(value) {
    Require(required);
}

LuaValue LuaValue::FromBoolean(bool value) {
    // A boolean is held as 1 or 0 in `mNumber`, where `ToBoolean` and the comparison look for it.
    LuaValue result = FromNumber(value);
    result.mKind = Kind::Boolean;
    return result;
}

LuaValue LuaValue::FromNumber(double value) {
    LuaValue result;
    result.mKind = Kind::Number;
    result.mNumber = value;
    return result;
}

LuaValue LuaValue::FromString(std::string value) {
    LuaValue result;
    result.mKind = Kind::String;
    result.mText = std::move(value);
    return result;
}

LuaValue::Kind LuaValue::GetKind() const {
    // Relies on the order of `Kind`: from `Table` on a value needs a live reference, the kinds
    // before it do not.
    return mKind >= Kind::Table && !GetRuntime() ? Kind::Nil : mKind;
}

Lua::Runtime* LuaValue::GetRuntime() const {
    return mReference && mReference->runtime->IsOpen() ? mReference->runtime.Get() : nullptr;
}

LuaState* LuaValue::GetState() const {
    return mReference ? mReference->runtime->State() : nullptr;
}

std::string LuaValue::Name() const {
    Lua::Runtime* runtime = GetRuntime();
    return runtime ? runtime->referenceNames[mReference->number] : std::string();
}

void LuaValue::Name(std::string name) const {
    if (Lua::Runtime* runtime = GetRuntime())
        runtime->referenceNames[mReference->number] = std::move(name);
}

std::string LuaValue::ToString() const {
    switch (GetKind()) {
    case Kind::Nil: return "nil";
    case Kind::Boolean: return ToBoolean() ? "true" : "false";
    // Fourteen significant digits, as Lua prints numbers: 0.1 + 0.2 gives "0.3", and 3 gives "3"
    // without a decimal point.
    case Kind::Number: return fmt::format("{:.14g}", mNumber);
    case Kind::String: return mText;
    default: break;
    }
    // Only live references get this far, so the runtime below is not null. The kind's name remains
    // as the text if `__tostring` raises an error.
    std::string text = KindName(mKind);
    Lua::Runtime* runtime = GetRuntime();
    runtime->ProtectAndLog([&](lua_State* L) {
        runtime->Push(L, *this);
        if (luaL_callmeta(L, 1, "__tostring"))
            text = Lua::TextAt(L, -1);
        else
            text = fmt::format("{}: {}", luaL_typename(L, 1), lua_topointer(L, 1));
    });
    return text;
}

bool LuaValue::operator==(const LuaValue& other) const {
    if (GetKind() != other.GetKind())
        return false;
    Lua::Runtime* runtime = GetRuntime();
    // Without a runtime both sides are nil or plain data. The field that a kind does not use keeps
    // its default, so comparing both is right for each kind.
    if (!runtime)
        return IsNil() || (mNumber == other.mNumber && mText == other.mText);
    bool equal = false;
    // References into different states are never equal, and their values could not be pushed on
    // one stack.
    if (runtime == other.GetRuntime()) {
        runtime->ProtectAndLog([&](lua_State* L) {
            runtime->Push(L, *this);
            runtime->Push(L, other);
            equal = lua_rawequal(L, 1, 2);
        });
    }
    return equal;
}

void LuaValue::Require(Kind kind) const {
    // Nil passes, and so does a reference whose state is closed; the callers then give their
    // default, such as 0 or an empty text.
    if (!IsNil() && mKind != kind)
        throw Error(fmt::format("{} expected from the script, got {}", KindName(kind), KindName(mKind)));
}

bool LuaValue::ToBoolean() const {
    // Only nil and false are false, as in a script: the number 0 gives true.
    return mKind == Kind::Boolean ? mNumber != 0 : !IsNil();
}

double LuaValue::ToNumber() const {
    Require(Kind::Number);
    return mNumber;
}

int64_t LuaValue::ToInteger() const {
    int64_t integer = 0;
    // Leaves the conversion to the reflected type, since a plain C++ cast of a number beyond the
    // integer's range is undefined.
    TypeOf<int64_t>()->SetNumber(&integer, ToNumber());
    return integer;
}

std::string LuaValue::ToText() const {
    // A number is accepted as text, so 5 gives "5"; a boolean throws.
    if (mKind == Kind::Number)
        return ToString();
    Require(Kind::String);
    return mText;
}

Object* LuaValue::ToObject(const Type* type) const {
    Require(Kind::Other);
    Object* object = nullptr;
    if (Lua::Runtime* runtime = GetRuntime()) {
        runtime->ProtectAndThrow([&](lua_State* L) {
            runtime->Push(L, *this);
            const Lua::Box* box = Lua::BoxAt(L, 1);
            // The order matters: a value that is not a box gives null, and the type is asked only
            // of a box that holds an object.
            if (!box || !box->HoldsObject() || !box->type->IsA(type))
                Lua::ThrowMismatch(L, 1, type);
            object = box->GetObject();
        });
    }
    return object;
}

void LuaValue::CopyTo(const Type* type, void* target) const {
    // Leaves the target as the caller made it, which is how nil becomes a default record.
    if (IsNil())
        return;
    // Plain data belongs to no state, so the newest open one converts it. The reference keeps that
    // state alive meanwhile.
    const Ref<LuaState> state = GetState() ? Ref<LuaState>(GetState()) : LuaState::Main();
    if (!state)
        throw Error("there is no script state to convert the value");
    Lua::Runtime& runtime = Lua::Runtime::Of(state->NativeState());
    runtime.ProtectAndThrow([&](lua_State* L) {
        runtime.Push(L, *this);
        Lua::ReadValue(L, 1, type, target);
    });
}

LuaValue LuaResults::operator[](int index) const {
    return values.HasIndex(index) ? values[index] : LuaValue();
}

} // namespace Host
