#pragma once

// Script values as C++ holds them. They are cheap to copy, and keep what they name from being collected.
// Use them on the main thread only; they may be destroyed on any thread.

#include "host/object/Basics.h"

#include <initializer_list>
#include <span>
#include <string_view>

namespace Host {

class LuaFunction;
class LuaState;
class LuaTable;
class LuaValue;
struct LuaResults;

namespace Lua {
class Reference;
class Runtime;
} // namespace Lua

/// A C++ value on its way to a script. It only points at the value, so it lives no longer than the call it is for.
/// Empty references and absent optionals become nil, a `List` a table indexed from 1, a delegate a function.
class LuaArgument {
public:
    LuaArgument(std::nullptr_t = nullptr) {}
    LuaArgument(const char* text) : LuaArgument(text ? LuaArgument(std::string_view(text)) : LuaArgument()) {}
    LuaArgument(std::string_view text) : mKind(Kind::Text), mAddress(text.data()), mLength(text.size()) {}
    LuaArgument(const Type* type) : mKind(Kind::Class), mType(type) {}

    template <class T>
        requires(!std::is_convertible_v<const T&, const char*> && !std::is_same_v<T, std::string_view>)
    LuaArgument(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            mKind = Kind::Boolean;
            mNumber = value;
        } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
            mKind = Kind::Number;
            mNumber = static_cast<double>(value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            *this = LuaArgument(std::string_view(value));
        } else if constexpr (std::is_base_of_v<LuaValue, T>) {
            Point(Kind::Value, static_cast<const LuaValue*>(&value));
        } else if constexpr (std::is_base_of_v<RefBase, T> || std::is_base_of_v<WeakBase, T>) {
            Point(Kind::Object, value.GetObject());
        } else if constexpr (std::is_pointer_v<T>) {
            Point(Kind::Object, static_cast<const Object*>(value));
        } else if constexpr (std::is_base_of_v<Object, T>) {
            Point(Kind::Object, static_cast<const Object*>(&value));
        } else {
            Point(Kind::Record, &value);
            mType = TypeOf<T>();
        }
    }

    template <class T>
    LuaArgument(const std::optional<T>& value) : LuaArgument(value ? LuaArgument(*value) : LuaArgument()) {}

    template <class T>
    LuaArgument(const List<T>& list) : mKind(Kind::Sequence), mAddress(&list), mLength(list.size()) {
        mElement = [](const void* items, size_t index) {
            return LuaArgument((*static_cast<const List<T>*>(items))[static_cast<std::ptrdiff_t>(index)]);
        };
    }

    /// Defined in LuaFunction.h.
    template <class Result, class... Arguments>
    LuaArgument(const Delegate<Result(Arguments...)>& delegate);

private:
    friend class Lua::Runtime;

    enum class Kind : uint8_t { Nil, Boolean, Number, Text, Value, Object, Class, Record, Sequence, Callback };

    void Point(Kind kind, const void* address) {
        mKind = kind;
        mAddress = address;
    }

    Kind mKind = Kind::Nil;
    double mNumber = 0;
    const void* mAddress = nullptr;
    size_t mLength = 0;
    const Type* mType = nullptr;
    LuaArgument (*mElement)(const void* list, size_t index) = nullptr;
    LuaValue (*mInvoke)(const DelegateBase& delegate, LuaState& state, const List<LuaValue>& arguments) = nullptr;
};

using LuaArguments = std::initializer_list<LuaArgument>;

/// Any script value. A table, function or other reference counts as nil once its state is closed.
class LuaValue {
public:
    enum class Kind : uint8_t { Nil, Boolean, Number, String, Table, Function, Other };

    LuaValue() = default;
    LuaValue(std::nullptr_t) {}
    static LuaValue FromBoolean(bool value);
    static LuaValue FromNumber(double value);
    static LuaValue FromString(std::string value);

    Kind GetKind() const;
    bool IsNil() const { return GetKind() == Kind::Nil; }
    /// False for nil, after `Dispose`, and once the state is closed. For a script's truth use `As<bool>()`.
    explicit operator bool() const { return !IsNil(); }
    /// Lets go of the value. Copies keep theirs.
    void Dispose() { *this = LuaValue(); }

    /// The value as a `T`: bool (anything but nil and false is true), a number, an enumeration, `std::string`,
    /// `LuaTable`, `LuaFunction`, `Ref`, `Handle`, a record, or an optional of one of these.
    /// Nil gives a default `T`; a value of another kind throws.
    template <class T>
    T As() const {
        if constexpr (std::is_same_v<T, LuaValue>) {
            return *this;
        } else if constexpr (std::is_base_of_v<LuaValue, T>) {
            return T(*this);
        } else if constexpr (std::is_same_v<T, bool>) {
            return ToBoolean();
        } else if constexpr (std::is_floating_point_v<T>) {
            return static_cast<T>(ToNumber());
        } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
            return static_cast<T>(ToInteger());
        } else if constexpr (std::is_same_v<T, std::string>) {
            return ToText();
        } else if constexpr (std::is_base_of_v<RefBase, T> || std::is_base_of_v<WeakBase, T>) {
            using Class = std::remove_pointer_t<decltype(T().Get())>;
            return T(Detail::FromObject<Class>(ToObject(TypeOf<Class>())));
        } else if constexpr (requires(T optional) { optional = std::nullopt; }) {
            return IsNil() ? T() : T(As<typename T::value_type>());
        } else {
            T record{};
            CopyTo(TypeOf<T>(), &record);
            return record;
        }
    }

    /// What a script's `tostring` gives.
    std::string ToString() const;
    /// The state of a live reference, else null.
    LuaState* GetState() const;
    /// The name that the reference was made with or was given, for diagnostics.
    std::string Name() const;
    void Name(std::string name) const;

    /// As a script's `rawequal`.
    bool operator==(const LuaValue& other) const;
    bool operator==(std::nullptr_t) const { return IsNil(); }

protected:
    friend class Lua::Runtime;

    /// Throws unless `value` is nil or of that kind.
    LuaValue(const LuaValue& value, Kind required);
    /// Null unless this is a live reference.
    Lua::Runtime* GetRuntime() const;

private:
    void Require(Kind kind) const;
    bool ToBoolean() const;
    double ToNumber() const;
    int64_t ToInteger() const;
    std::string ToText() const;
    Object* ToObject(const Type* type) const;
    void CopyTo(const Type* type, void* target) const;

    Kind mKind = Kind::Nil;
    double mNumber = 0;
    std::string mText;
    Ref<Lua::Reference> mReference;
};

/// What a protected call gave: its results, or its error.
struct LuaResults {
    List<LuaValue> values;
    /// The error's text followed by the script call stack.
    std::optional<std::string> error;

    /// Nil beyond the last result.
    LuaValue operator[](int index) const;
};

} // namespace Host
