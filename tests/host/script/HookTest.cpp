/*
 * Puts Lua functions in the way of C++ methods and checks, from the C++ side, which body ran, with
 * which arguments and what came back. Hooks are set by script through the shared fixture, and the
 * methods are then called directly as C++ code would call them.
 */
#include "host/reflect/SavedJson.h"
#include "host/script/Subjects.h"
#include "support/HostTest.h"
#include "support/ScriptFixture.h"

#include <nlohmann/json.hpp>

namespace Zoo {
namespace {

using testing::HasSubstr;

class ScriptHooks : public Testing::HostTest {
protected:
    Testing::ScriptFixture lua;
    Ref<Keeper> keeper = New<Keeper>();
};

TEST_F(ScriptHooks, RunAfterBeforeOrInsteadAlsoForACallerInTheSameSource) {
    lua.Run("function note(self, step) seen = seen .. self.counted .. '+' .. step .. ' ' return -1 end");
    // CountTwice(3) calls Count twice, and `note` records the count it finds. In mode 1 it runs
    // after the body and sees 3 and 6, in mode 2 before it and sees 0 and 3. In mode 3 it replaces
    // the body, so the count stays 0 and its -1 is the result; 9 acts the same.
    const std::tuple<int, int, const char*> cases[] = {
        {0, 6, ""}, {1, 6, "3+3 6+3 "}, {2, 6, "0+3 3+3 "}, {3, -1, "0+3 0+3 "}, {9, -1, "0+3 0+3 "}};
    for (const auto& [mode, result, seen] : cases) {
        keeper->counted = 0;
        ASSERT_TRUE(lua.Run(fmt::format("seen = '' Hooks.Set(Hooks.Id('Zoo.Keeper.Count(int32)'), {}, note)", mode)));
        EXPECT_EQ(keeper->CountTwice(3), result) << mode;
        EXPECT_EQ(lua.Eval<std::string>("seen"), seen) << mode;
    }
    // Only the int32 overload was hooked, so the one taking a string still runs its own body.
    EXPECT_EQ(keeper->Count("other"), 5);
    EXPECT_THAT(lua.ErrorOf("Hooks.Remove('Keeper.Count')"), HasSubstr("Zoo::Keeper::Count(const string&)"));
}

TEST_F(ScriptHooks, ReachStaticAndVirtualMethodsAndTheOriginalBody) {
    // Calling the method from inside its own hook reaches the original body and not the hook
    // again, so the price is 20 + 1.
    ASSERT_TRUE(lua.Run(R"(
        Hooks.Instead("Keeper.Price", function(tickets) return Zoo.Keeper.Price(tickets) + 1 end)
        Hooks.Instead("Wolf.Kind", function(self) return "big " .. self:Kind() end))"));
    EXPECT_EQ(Keeper::Price(2), 21);
    EXPECT_EQ(Keeper::Breed()->Kind(), "big wolf");
    EXPECT_EQ(New<Animal>()->Kind(), "animal");
    lua.Run("Hooks.Clear()");
    EXPECT_EQ(Keeper::Price(2), 20);
}

TEST_F(ScriptHooks, AMarkedBehaviourIsLoadedClonedCalledAndOverridden) {
    const auto coin = SceneObject::Create("coin");
    // At 800 degrees per second, one second makes 800 / 360, which is two full turns. The clone
    // must have copied the loaded speed to get there.
    LoadSavedFields(*coin->AddComponent("Zoo.Spinner"), {{"degreesPerSecond", 800}}, {});
    lua.Set("coin", coin);
    ASSERT_TRUE(lua.Run("spinner = coin:Instantiate():GetComponent(typeof(Zoo.Spinner))"));
    RunSeconds(1);
    EXPECT_EQ(lua.Eval<int>("select(2, spinner:TryGetTurns())"), 2);

    ASSERT_TRUE(lua.Run("Hooks.Instead('Zoo.Spinner.Update', function(self) paused = paused or self == spinner end)"));
    RunSeconds(1);
    // Still two: had the original Update run for another second, 1600 degrees would make four
    // turns.
    EXPECT_TRUE(lua.Eval<bool>("paused and select(2, spinner:TryGetTurns()) == 2"));
}

TEST_F(ScriptHooks, OutArgumentsComeBackInATable) {
    // The table fills the out arguments in order: the first gets 7 and the second the negated 5
    // that was passed in.
    ASSERT_TRUE(
        lua.Run("Hooks.Instead('Keeper.Divide', function(self, number, total) return true, {number, -total} end)"));
    int half = 0;
    int total = 5;
    EXPECT_TRUE(keeper->Divide(7, half, total));
    EXPECT_EQ(half, 7);
    EXPECT_EQ(total, -5);
}

TEST_F(ScriptHooks, AFailingHookIsLoggedAndGivesTheDefaultResult) {
    ASSERT_TRUE(lua.Run("Hooks.Instead('Keeper.Price', function() return 'free' end)"));
    // The text 'free' cannot become a number, so the caller gets 0 and the failure goes to the
    // log.
    EXPECT_EQ(Keeper::Price(2), 0);
    EXPECT_THAT(log.Errors(), HasSubstr("hook of Zoo::Keeper::Price"));
    EXPECT_THAT(lua.ErrorOf("Hooks.After(1, print)"), HasSubstr("no method has the hook id 1"));
}

} // namespace
} // namespace Zoo
