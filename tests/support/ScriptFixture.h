#pragma once

#include "host/script/LuaState.h"

#include <gmock/gmock.h>

namespace Testing {

/// A started script state that sees every script-visible class, for trying classes from Lua:
///
///     ScriptFixture lua;
///     lua.Set("box", box);
///     EXPECT_EQ(lua.Eval<int>("box:Count()"), 3);
///     EXPECT_TRUE(lua.Run("assert(RUDavado.AABB.New():IsPointIn(Host.Vector3(0, 0, 0)) == false)"));
///     EXPECT_THAT(lua.ErrorOf("box:Take(-1)"), testing::HasSubstr("out of range"));
///
/// Scripts also see `near(a, b [, tolerance])`, which fails unless the two numbers differ by less than the tolerance
/// (the global `NearTolerance`, 1e-4, when none is given).
class ScriptFixture {
public:
    ScriptFixture();
    ScriptFixture(const ScriptFixture&) = delete;
    ~ScriptFixture();

    /// Runs statements. A failure carries the script's error and call stack.
    testing::AssertionResult Run(std::string_view source);
    /// The error that the statements raise, or empty text.
    std::string ErrorOf(std::string_view source);

    /// The value of an expression, or of statements that end in `return`. An error throws, which fails the test.
    template <class T = Host::LuaValue>
    T Eval(std::string_view source) {
        return Evaluate(source).template As<T>();
    }

    /// Sets a global.
    void Set(std::string_view name, const Host::LuaArgument& value);
    Host::LuaState& State() { return *mState; }

private:
    Host::LuaValue Evaluate(std::string_view source);

    Host::Ref<Host::LuaState> mState;
};

} // namespace Testing
