#pragma once

#include "host/script/LuaFunction.h"

namespace Host {

/// A script table, or none. None, and a table whose state is closed, reads as empty and ignores writes.
/// A key is literal (dots are no path) and metatables apply; an error in a metamethod is logged.
class LuaTable : public LuaValue {
public:
    LuaTable() = default;
    LuaTable(std::nullptr_t) {}
    /// Throws unless `value` is a table or nil.
    explicit LuaTable(const LuaValue& value) : LuaValue(value, Kind::Table) {}

    template <class T = LuaValue>
    T Get(const LuaArgument& key) const {
        return GetValue(key).template As<T>();
    }
    /// None when the key holds anything else.
    LuaFunction GetFunction(std::string_view name) const;
    LuaTable GetTable(std::string_view name) const;

    void Set(const LuaArgument& key, const LuaArgument& value) const;
    /// Sets without asking the metatable.
    void RawSet(const LuaArgument& key, const LuaArgument& value) const;

    /// A script's `#table`.
    int Length() const;
    /// Every key with its value, in no fixed order.
    List<std::pair<LuaValue, LuaValue>> Pairs() const;

    /// A script's `table:name(arguments...)`: **the table is the first argument**. Protected as `LuaFunction::Call`;
    /// a missing function is skipped silently. To leave the table out, write `GetFunction(name).Call(...)`.
    template <class Result = void, class... Arguments>
    Result Call(std::string_view name, const Arguments&... arguments) const {
        return GetFunction(name).template Call<Result>(*this, arguments...);
    }

private:
    LuaValue GetValue(const LuaArgument& key) const;
};

} // namespace Host
