/*
 * These tests drive a Lua state from the C++ side and check what crosses between the two: typed
 * calls, references, buffer memory, script loading, modules, frame events and routines. Scripts
 * leave their results in Lua globals or return values, which the C++ part then reads through
 * `lua.Eval` or compares with the log. Several tests also compare `Object::LiveObjectCount()`
 * against a baseline to show that objects held by Lua are released. The order of steps inside a
 * test matters, because later checks rely on globals, loopers or closed states left by earlier
 * ones.
 */
#include "host/script/LuaFileLoader.h"
#include "host/script/LuaLooper.h"
#include "host/script/Subjects.h"
#include "support/Files.h"
#include "support/HostTest.h"
#include "support/ScriptFixture.h"

namespace Zoo {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

class State : public Testing::HostTest {
protected:
    // The looper only borrows the address of the fixture's state, so it must not run frames after
    // `lua` is gone.
    Handle<LuaLooper> AddLooper() {
        const auto looper = SceneObject::Create("root")->AddComponent<LuaLooper>();
        looper->luaState = &lua.State();
        return looper;
    }

    // A fixture object is constructed for each test, so each one starts with its own
    // ScriptFixture.
    Testing::ScriptFixture lua;
};

TEST_F(State, TypedCallsPassTheTableFirstAndLogErrors) {
    // The methods sit behind `__index`, so finding them requires a lookup that honours metatables.
    // The key `a.b` holds a dot to show that a method name is taken whole and not split into a
    // path.
    const auto table = lua.Eval<LuaTable>(R"(setmetatable({base = 10}, {__index = {
        Add = function(self, list, vector, add) return add(self.base + list[2] + vector.y) end,
        ["a.b"] = function() return Host.Vector3(1, 2, 3), "second" end,
        Fail = function() error("no luck") end}}))");
    // The table arrives as `self`, so the sum is 10 + 2 + 3 = 15, and the adder makes it 115.
    EXPECT_EQ(table.Call<int>("Add", List<int>{1, 2}, Vector3(0, 3, 0), Keeper::Adder(100)), 115);
    EXPECT_EQ(table.Call<Vector3>("a.b"), Vector3(1, 2, 3));
    // Results count from 0 here, so index 1 is the second value, which the typed call above drops.
    EXPECT_EQ(table.GetFunction("a.b").Invoke()[1].As<std::string>(), "second");
    EXPECT_THROW(table.Call<LuaTable>("a.b"), Error);
    // A missing method gives the default value and, as the empty log below shows, no error entry.
    EXPECT_FALSE(table.Call<bool>("Missing"));
    EXPECT_THAT(*table.GetFunction("Fail").TryInvoke().error, HasSubstr("no luck"));
    EXPECT_EQ(log.Errors(), "");

    // Unlike `TryInvoke`, which hands the error back, a typed call logs the script error with its
    // traceback and returns the default.
    EXPECT_EQ(table.Call<int>("Fail"), 0);
    EXPECT_THAT(log.Errors(), AllOf(HasSubstr("no luck"), HasSubstr("stack traceback")));
}

TEST_F(State, ReferencesGoInertWhenTheStateClosesAlsoFromInsideACall) {
    // Taken before the keeper exists, so the final comparison covers the keeper and whatever the
    // closed state held.
    const int64_t objectsBefore = Object::LiveObjectCount();
    auto keeper = New<Keeper>();
    {
        Testing::ScriptFixture old;
        old.Set("keeper", keeper);
        EXPECT_TRUE(old.Run(R"(
            keeper.notes = {Get = function() return 1 end}
            keeper.filter = function() return true end
            keeper.onVisit = function() Zoo.Keeper.CloseScripts() keeper.counted = 5 end
            Hooks.Instead("Keeper.Price", function() return 0 end))"));
        // The handler closes the state that is running it. The assignment after the close must
        // still execute, hence the 5, and the state reads as closed once the call has returned.
        keeper->onVisit(1);
        EXPECT_EQ(keeper->counted, 5);
        EXPECT_FALSE(old.State().IsOpen());
    }
    EXPECT_FALSE(keeper->notes || keeper->filter || keeper->onVisit);
    EXPECT_EQ(keeper->notes.Call<int>("Get"), 0);
    EXPECT_FALSE(keeper->filter(0, ""));
    // The hook returned 0, so 10 shows that closing the state also removed it.
    EXPECT_EQ(Keeper::Price(1), 10);
    lua.Set("keeper", keeper);
    // Clearing the global drops this state's reference; otherwise the keeper would survive the
    // collection below.
    EXPECT_TRUE(lua.Run("assert(keeper.notes == nil and keeper.filter == nil) keeper = nil"));

    keeper.Reset();
    lua.State().CollectGarbage();
    EXPECT_EQ(Object::LiveObjectCount(), objectsBefore);
}

TEST_F(State, BuffersThatScriptsLetGoOfAreCollectedAsTheyAreMade) {
    // Each call lets go of what the one before it made. The boxes are small and the script heap hardly grows, so only
    // the bytes that they hold can make the collector run.
    const struct {
        const char* what;
        const char* first;
        // Overwrites the global `kept` on each run, which turns the previous object into garbage.
        const char* make;
    } cases[] = {
        {"an array", "", "kept = Host.SharedBytes.New(1024 * 1024)"},
        {"a list copied out of one", "", "kept = array:ToBytes()"},
        {"a texture's pixels", "", "kept = Host.Texture(512, 512)"},
        {"a mesh's list copied from another mesh's",
         "source = Host.Mesh() local points = {} for i = 1, 90000 do points[i] = Host.Vector3(i, 0, 0) end "
         "source.Positions = points",
         "kept = Host.Mesh() kept.Positions = source.Positions"},
        {"a long text that an object keeps", "text = string.rep('x', 1024 * 1024)",
         "kept = Zoo.Wolf() kept.name = text"},
        // Among many tables the steps of a collector that the script slowed get nowhere: whole collections free them.
        {"an array, with the collector slowed",
         "tables = {} for i = 1, 300000 do tables[i] = {} end collectgarbage('setstepmul', 1)",
         "kept = Host.SharedBytes.New(1024 * 1024)"},
    };
    ASSERT_TRUE(lua.Run("array = Host.SharedBytes.New(1024 * 1024)"));
    // The cases share one state, and the slowed collector is never set back, so a case placed
    // after that one would run slowed too.
    for (const auto& [what, first, make] : cases) {
        ASSERT_TRUE(lua.Run(first));
        // Clears garbage from the setup and the previous case, so that it doesn't inflate the
        // baseline.
        lua.State().CollectGarbage();
        const int64_t before = Object::LiveObjectCount();
        int64_t most = 0;
        for (int call = 0; call < 300; ++call) {
            ASSERT_TRUE(lua.Run(make));
            most = std::max(most, Object::LiveObjectCount() - before);
        }
        // 300 MiB in all, of which the collector lets at most 32 MiB wait.
        EXPECT_LE(most, 32) << what;
    }
}

TEST_F(State, BuffersThatACallLetsGoOfAreFreedBeforeItEnds) {
    // Lets the script sample the count in mid-call; the peak could not be seen from C++ after the
    // call returns.
    lua.Set("liveObjects", Delegate<double()>([] { return static_cast<double>(Object::LiveObjectCount()); }));
    // 300 MiB in one call, of which the collector hears every 8 MiB.
    EXPECT_LE(lua.Eval<int>(R"(
        local first, most = liveObjects(), 0
        for _ = 1, 300 do
            local dropped = Host.SharedBytes.New(1024 * 1024)
            most = math.max(most, liveObjects() - first)
        end
        return most
    )"),
              32);

    // A finalizer that a script calls on a box in use frees nothing before the call ends: the engine may be working
    // on the buffer further up.
    const int64_t before = Object::LiveObjectCount();
    ASSERT_TRUE(lua.Run(R"(
        local array = Host.SharedBytes.New(16)
        local first = liveObjects()
        debug.getmetatable(array).__gc(array)
        assert(liveObjects() == first, "freed while in use")
    )"));
    lua.State().CollectGarbage();
    EXPECT_EQ(Object::LiveObjectCount(), before);
}

TEST_F(State, ListsTheTablesThatTheEngineHolds) {
    lua.Run("Shop = setmetatable({}, {__tostring = function() return 'the shop' end})");
    LuaTable shop = lua.State().Globals().GetTable("Shop");
    const auto held = lua.State().HeldTables();
    ASSERT_EQ(held.Count(), 1);
    EXPECT_EQ(held[0].text + "/" + held[0].name, "the shop/Shop");
    // Releases the reference from another thread; the join ensures this is done before the list is
    // read again.
    std::thread([&] { shop.Dispose(); }).join();
    EXPECT_EQ(lua.State().HeldTables().Count(), 0);
}

TEST_F(State, FindsScriptsThroughTheLoader) {
    Testing::TempFolder folder;
    // The script returns its own chunk name, which shows how each way of loading names it:
    // `Require` turns the dot into a slash, `DoFile` keeps the path as passed.
    folder.Write("ui/shop.lua", "return debug.getinfo(1, 'S').source");
    folder.Write("broken.lua", "return (");
    const auto loader = New<LuaFileLoader>();
    LuaFileLoader::Install(loader);
    const auto state = New<LuaState>();
    // Added after the state was created, so the folders must be consulted at lookup time.
    loader->AddSearchFolder(folder.Path());

    EXPECT_EQ(state->Require("ui.shop").As<std::string>(), "@ui/shop");
    EXPECT_EQ(state->DoFile("ui/shop.lua")[0].As<std::string>(), "@ui/shop.lua");
    EXPECT_THAT([&] { state->DoFile("none"); },
                ThrowsMessage<Error>(AllOf(HasSubstr("cannot open none: No such file or directory"),
                                           HasSubstr(folder.Path("none.lua")))));
    EXPECT_THAT([&] { state->Require("broken"); }, ThrowsMessage<Error>(HasSubstr("broken:1:")));
    state->Close();
    // Closing the state also uninstalls the loader.
    EXPECT_FALSE(LuaFileLoader::Current());
}

TEST_F(State, OffersItsModules) {
    lua.State().Preload("socket.core", LuaState::OpenSocketCore);
    EXPECT_TRUE(lua.Run(R"(
        assert(require("bit").band(6, 3) == 2 and require("cjson").decode("[1]")[1] == 1)
        assert(require("cjson.safe").decode("{") == nil and require("socket.core").tcp)
        assert(require("octets").fromhex(octets.tohex("a\0\255")) == "a\0\255")
        local profiler = require("HostProfiler")
        profiler:start()
        for i = 1, 10000 do math.sin(i) end
        profiler:stop()
        assert(profiler:report():find("test:7")))"));
}

TEST_F(State, TheLooperFiresTheBeatsAndSurvivesAFailingHandler) {
    AddLooper();
    // The failing handler is added first, so the others run only if its error is contained.
    // `calls` is passed along with the second handler and reaches it as `self`.
    lua.Run(R"(
        calls = {}
        UpdateBeat:Add(function() error("bad beat") end)
        UpdateBeat:Add(function(self, real, frame) self[#self + 1] = ("%.2f/%.2f"):format(real, frame) end, calls)
        LateUpdateBeat:Add(function() calls[#calls + 1] = "late" end)
        FixedUpdateBeat:Add(function() calls[#calls + 1] = "fixed" end))");
    RunFrames(2);
    EXPECT_EQ(lua.Eval<std::string>("table.concat(calls, ' ')"), "0.00/0.02 late 0.02/0.02 late");
    // Two errors in two frames: a handler that fails stays registered.
    EXPECT_EQ(log.Count("bad beat"), 2);

    lua.Run("FixedUpdateBeat = nil");
    const auto second = AddLooper();
    RunFrames();
    // With one event table missing, the new looper destroys itself and logs the table's name.
    EXPECT_FALSE(second);
    EXPECT_TRUE(log.Contains("Lua table FixedUpdateBeat not exists"));
}

TEST_F(State, RoutinesWaitAcrossFrames) {
    lua.State().RunRoutinesOn(AddLooper());
    // The second routine is stopped before it can resume; if it did, `step` would become -1.
    // `Keeper.Run` calls back into Lua from within a coroutine.
    EXPECT_TRUE(lua.Run(R"(
        Routine.Start(function(first)
            step = first
            Routine.WaitFrames(2)
            Zoo.Keeper.Run(function() step = 2 end)
            Routine.Wait(0.5)
            error("at the end")
        end, 1)
        Routine.Stop(Routine.Start(function() coroutine.yield() step = -1 end)))"));
    RunFrames();
    EXPECT_EQ(lua.Eval<int>("step"), 1);
    RunSeconds(0.4);
    EXPECT_EQ(lua.Eval<int>("step"), 2);
    // After 0.4 seconds the 0.5 second wait is still pending, so the error must not have been
    // raised yet; the next 0.4 seconds take it past the end.
    EXPECT_EQ(log.Errors(), "");
    RunSeconds(0.4);
    EXPECT_EQ(log.Count("at the end"), 1);
}

} // namespace
} // namespace Zoo
