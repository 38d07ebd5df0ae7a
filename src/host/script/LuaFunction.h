#pragma once

#include "host/script/LuaValue.h"

#include <utility>

namespace Host {

/// A script function, or none. Calling none, or one whose state is closed, does nothing and gives no results.
/// To take a plain callback from scripts, prefer a `Delegate` parameter.
class LuaFunction : public LuaValue {
public:
    LuaFunction() = default;
    LuaFunction(std::nullptr_t) {}
    /// Throws unless `value` is a function or nil.
    explicit LuaFunction(const LuaValue& value) : LuaValue(value, Kind::Function) {}

    /// A protected call that answers the first result, converted by `As`. A script error is logged with its call
    /// stack and gives a default `Result`.
    template <class Result = void, class... Arguments>
    Result Call(const Arguments&... arguments) const {
        if constexpr (std::is_void_v<Result>)
            Invoke({LuaArgument(arguments)...});
        else
            return Invoke({LuaArgument(arguments)...})[0].template As<Result>();
    }

    /// As `Call`, with every result: `function.Invoke({1, "two"})`.
    LuaResults Invoke(std::span<const LuaArgument> arguments) const;
    LuaResults Invoke(LuaArguments arguments = {}) const;
    /// As `Invoke`, but an error is only handed back, not logged.
    LuaResults TryInvoke(std::span<const LuaArgument> arguments) const;
    LuaResults TryInvoke(LuaArguments arguments = {}) const;
};

namespace Lua {

LuaValue MakeValue(LuaState& state, const LuaArgument& value);
LuaValue ValueAt(const List<LuaValue>& values, size_t index);

} // namespace Lua

template <class Result, class... Arguments>
LuaArgument::LuaArgument(const Delegate<Result(Arguments...)>& delegate) {
    Point(Kind::Callback, static_cast<const DelegateBase*>(&delegate));
    mInvoke = [](const DelegateBase& base, LuaState& state, const List<LuaValue>& values) {
        Delegate<Result(Arguments...)> typed;
        static_cast<DelegateBase&>(typed) = base;
        const auto call = [&]<size_t... Index>(std::index_sequence<Index...>) {
            return typed(Lua::ValueAt(values, Index).template As<std::remove_cvref_t<Arguments>>()...);
        };
        if constexpr (std::is_void_v<Result>) {
            call(std::index_sequence_for<Arguments...>());
            return LuaValue();
        } else {
            return Lua::MakeValue(state, call(std::index_sequence_for<Arguments...>()));
        }
    };
}

} // namespace Host
