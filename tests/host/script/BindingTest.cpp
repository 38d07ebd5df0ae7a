/*
 * Drives the binding of C++ classes to Lua by running small scripts and then looking at the result
 * from both sides. Most tests share one keeper object between the script and the C++ code, so a
 * write on one side must be visible on the other. The scripts check themselves with assert, which
 * makes Run answer false, while expected failures are compared by their message. The later tests
 * run the same calls through two script states, one with the entries made for single signatures
 * and one without, and check what those entries remember between calls.
 */
#include "host/script/ScriptEntry.h"
#include "host/script/Subjects.h"
#include "support/HostTest.h"
#include "support/ScriptFixture.h"

#if defined(__has_feature) && __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#endif

namespace Zoo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// While it lives, what is allocated is not reported as a leak by the address checker.
#if defined(__has_feature) && __has_feature(address_sanitizer)
using LeaksAllowed = __lsan::ScopedDisabler;
#else
// Without the address checker there is nothing to switch off, and an empty type lets the test that
// declares one compile unchanged.
struct LeaksAllowed {};
#endif

// Puts one Keeper into the script as the global `keeper`. The constructor body runs after both
// members are built, so `lua` may be declared first; on the way out the C++ reference is dropped
// before the script state closes.
class Binding : public Testing::HostTest {
protected:
    Binding() { lua.Set("keeper", keeper); }

    Testing::ScriptFixture lua;
    Ref<Keeper> keeper = New<Keeper>();
};

// Feed answers the animal itself, so calls can be chained: 1.5 + 1 + 2 gives the weight 4.5. The
// nickname tells absent from empty, being nil before it is set and "" afterwards. The population
// is one static value, seen alike through the class, a derived class and an object.
TEST_F(Binding, ConstructsAndReachesEveryKindOfMember) {
    EXPECT_TRUE(lua.Run(R"(
        animal = Zoo.Animal.New("goat")
        assert(animal.name == "goat" and animal.legs == 4 and Zoo.Animal("hen", 2).legs == 2 and Zoo.Animal().legs == 0)
        animal.Weight = 1.5
        assert(animal:Feed(1):Feed(2) == animal and animal.Weight == 4.5)
        animal.diet = Zoo.Diet.Meat
        assert(animal.diet == 4 and Zoo.Animal.Age.Old == 1 and animal.Secret == nil and Zoo.Cub == nil)
        assert(animal.nickname == nil)
        animal.nickname = ""
        assert(animal.nickname == "")
        Zoo.Animal.population = 12
        assert(Zoo.Wolf.population == 12 and animal.population == 12))"));
    // Read from C++ to show that the script wrote to the object and the static themselves and not
    // to copies in Lua.
    EXPECT_EQ(lua.Eval<Ref<Animal>>("animal")->diet, Diet::Meat);
    EXPECT_EQ(Animal::population, 12);
}

// Zoo.Cub is not known to scripts, as the test above asserts, so what Breed gives appears as
// Zoo.Wolf, the nearest class that is. The virtual Noise still answers for the real object.
// rawequal passes over any __eq, so it proves that the same Lua value comes back and not just an
// equal one.
TEST_F(Binding, AnObjectIsOneValueOfItsMostDerivedKnownClass) {
    EXPECT_TRUE(lua.Run(R"(
        local cub, goat = Zoo.Keeper.Breed(), Zoo.Animal()
        assert(typeof(cub) == typeof(Zoo.Wolf) and IsInstance(cub, Zoo.Animal) and not IsInstance(goat, Zoo.Wolf))
        assert(cub:Noise() == "howl" and Zoo.Animal.Kind(cub) == "wolf")
        assert(Zoo.Keeper.Hear(cub) == "howl" and Zoo.Keeper.Hear(nil) == "silence")
        goat.mate = cub
        assert(rawequal(goat.mate, cub))
        goat.mate = nil
        assert(goat.mate == nil))"));
}

TEST_F(Binding, ScriptsKeepAnObjectOnlyWhileTheyHoldIt) {
    // The script keeps the animal in a global and also returns it. The returned Ref is a temporary
    // that ends with this statement, so from here on only the script keeps the animal alive.
    const Weak<Animal> animal = lua.Eval<Ref<Animal>>("held = Zoo.Animal() return held");
    lua.State().CollectGarbage();
    EXPECT_TRUE(animal);
    // The two are the keeper, set by the fixture, and the animal.
    EXPECT_EQ(lua.State().HeldObjects().Count(), 2);
    lua.Run("held = nil");
    lua.State().CollectGarbage();
    // Clearing the global is not enough by itself: the reference goes when the collector finalizes
    // the value.
    EXPECT_FALSE(animal);
}

// A Lua number carries no integer type, so its value decides: 3 picks int, while 3.5 has a
// fraction and 2^40 is too large for 32 bits, so both pick double. The string '3' stays text
// although Lua could convert it, and a bred cub prefers the wolf overload to the animal one.
TEST_F(Binding, PicksTheNearestOverload) {
    const std::pair<const char*, const char*> cases[] = {{"true", "bool"},
                                                         {"3", "int"},
                                                         {"3.5", "double"},
                                                         {"2^40", "double"},
                                                         {"'3'", "text"},
                                                         {"{1, 2}", "bytes"},
                                                         {"keeper.food", "bytes"},
                                                         {"Zoo.Animal()", "animal"},
                                                         {"Zoo.Keeper.Breed()", "wolf"},
                                                         {"nil", "animal"},
                                                         {"typeof(Zoo.Wolf)", "class"},
                                                         {"1, 2", "several"}};
    for (const auto& [arguments, expected] : cases)
        EXPECT_EQ(lua.Eval<std::string>(fmt::format("keeper:Pick({})", arguments)), expected) << arguments;
}

// The pairs sit on the edges of the choice: 2^31 - 1 still fits an int, 2^31 is one too many and
// goes to double. Kinds alternate from call to call so that a choice remembered for one would show
// up as a wrong answer for the next, and the second round meets choices that were all made in the
// first.
TEST_F(Binding, OneNameChoosesAgainWhenItsArgumentsChangeKind) {
    // The choice for each kind of arguments is remembered, so the same name is called with kinds in turn.
    EXPECT_TRUE(lua.Run(R"(
        local wolf, animal = Zoo.Keeper.Breed(), Zoo.Animal()
        local cases = {{3, "int"}, {2^40, "double"}, {3, "int"}, {3.5, "double"}, {2^31, "double"}, {-1, "int"},
                       {2^31 - 1, "int"}, {"3", "text"}, {animal, "animal"}, {wolf, "wolf"}, {animal, "animal"},
                       {typeof(Zoo.Wolf), "class"}, {{1, 2}, "bytes"}, {{}, "bytes"}, {false, "bool"}, {7, "int"}}
        -- A read-only box takes only const methods, so the same argument chooses another overload there.
        local pens = {{keeper.yard, "int"}, {keeper.gate, "double"}, {keeper.yard, "int"}}
        for round = 1, 2 do
            for i, case in ipairs(cases) do
                local picked = keeper:Pick(case[1])
                assert(picked == case[2], i .. ": " .. picked)
            end
            for i, case in ipairs(pens) do
                local measured = case[1]:Measure(1)
                assert(measured == case[2], "pen " .. i .. ": " .. measured)
            end
            assert(keeper:Pick(nil) == "animal" and keeper:Pick(1, 2) == "several" and keeper:Pick(1.5, 2) == "several")
        end)"));
}

// A nil in the place of a defaulted argument counts as left out, so Greet("hi", nil) ends in 1.
// Out arguments come back after the result: Divide(7, 100) answers false for even, then the half
// 3, then the total. The total also goes in, hence 100 + 7 = 107, whereas the half takes no
// argument from the script.
TEST_F(Binding, DefaultsAndOutArguments) {
    EXPECT_TRUE(lua.Run(R"(
        assert(Zoo.Keeper.Greet() == "hello1" and Zoo.Keeper.Greet("hi", nil) == "hi1" and Zoo.Keeper.Greet("a", 2) == "a2")
        local even, half, total = keeper:Divide(7, 100)
        assert(even == false and half == 3 and total == 107))"));
}

// With copy at (5, 2, 3) and the animal still at (1, 2, 3), the sum is (10, 4, 6) - (5, 2, 3) +
// (-1, -2, -3) = (4, 0, 0). Had the position been handed out by reference, setting copy.x would
// have moved the animal as well. The fifty colours are read after a collection to show that live
// records keep their own contents.
TEST_F(Binding, RecordsAreCopiesWithOperatorsUnlessMarkedByReference) {
    EXPECT_TRUE(lua.Run(R"(
        local Vector3 = Host.Vector3
        local animal = Zoo.Animal()
        animal.position = Vector3(1, 2, 3)
        local copy = animal.position
        copy.x = 5
        assert(animal.position.x == 1)
        assert(2 * copy - copy / 1 + -animal.position == Vector3(4, 0, 0) and copy ~= Vector3())
        assert(tostring(copy) == copy:ToString())
        assert(Vector3(1, 2) == Vector3(1, 2, 0) and Vector3(Host.Vector2(1, 2)):WithZ(3) == Vector3(1, 2, 3))
        local unit = Vector3(3, 0, 4)
        unit:Normalize()
        assert(math.abs(unit.x - 0.6) < 1e-6 and unit.Magnitude > 0.99 and Vector3.Dot(unit, unit) > 0.99)
        local colours = {}
        for i = 1, 50 do colours[i] = Host.Color(i, 0.5, 0.25) end
        collectgarbage()
        for i = 1, 50 do assert(colours[i].r == i and colours[i].b == 0.25 and colours[i].a == 1) end
        keeper.yard.size = 3
        Zoo.Keeper.Enlarge(keeper.yard)
        keeper.yard.signs:Add("quiet"))"));
    // The yard is reached by reference: the script sets its size to 3 and Enlarge, given the same
    // yard, makes it 4.
    EXPECT_EQ(keeper->yard.size, 4);
    EXPECT_THAT(keeper->yard.signs, ElementsAre("quiet"));
}

// Both views are taken before the list is assigned and must follow it. The list goes from 1 2 to 1
// 2 1 2 when it is added to itself, then 7 1 2 1 2, then 7 5 2 1 2, and Remove takes only the
// first 2, leaving 7 5 1 2. List indices start at 0 and those of ToTable at 1. A plain table
// passed to Append is filled in again afterwards, and bytes keep an embedded zero, so "a\0b" has
// length 3.
TEST_F(Binding, ListsAreLiveAndTablesStandInForThem) {
    EXPECT_TRUE(lua.Run(R"(
        local numbers, seen = keeper.numbers, keeper:GetNumbers()
        keeper.numbers = {1, 2}
        numbers:AddRange(numbers)
        numbers:Insert(0, 7)
        numbers[1] = 5
        assert(numbers:Remove(2) and not numbers:Contains(3) and numbers:IndexOf(1) == 2)
        assert(#seen == 4 and seen.Count == 4 and seen[0] == 7 and keeper:Sum(seen) == 15 and keeper:Sum({1, 2}) == 3)
        for i, number in seen:Items() do assert(number == seen:ToTable()[i + 1]) end
        local filled = {8}
        Zoo.Keeper.Append(filled)
        assert(filled[2] == 9)
        keeper.weights[2] = 0.5
        keeper.food = "a\0b"
        assert(keeper.food.Length == 3 and keeper.food[2] == 98 and keeper.food:ToText() == "a\0b")
        keeper.names = {[4] = "four"}
        assert(keeper.names[4] == "four"))"));
    EXPECT_THAT(keeper->numbers, ElementsAre(7, 5, 1, 2));
    EXPECT_EQ(keeper->weights[2], 0.5f);
}

// Adding a hundred pens can move the storage of the list, so a view into the first pen must find
// its way again from the owner on each use and may not keep an address.
TEST_F(Binding, ViewsNeverDangle) {
    EXPECT_TRUE(lua.Run(R"(
        local other = Zoo.Keeper()
        other.pens:Add(Zoo.Pen())
        pens, signs = other.pens, other.pens[0].signs
        for i = 1, 100 do pens:Add(Zoo.Pen()) end
        assert(Zoo.Keeper.Inspect(function(pen) pen.size = 6; lent = pen end) == 6))"));
    // The keeper was a local of the script that has ended, so only the views in `pens` and `signs`
    // can keep it alive through this collection.
    lua.State().CollectGarbage();
    EXPECT_TRUE(lua.Run("signs:Add('open') assert(pens[0].signs[0] == 'open') pens:Clear()"));
    // The view still leads to pen 0, which the Clear above removed, so its use has to end in an
    // error.
    EXPECT_THAT(lua.ErrorOf("signs:Add('shut')"), HasSubstr("out of range"));
    // Inspect lends the pen for the length of the callback only. The script kept it in a global,
    // and using it later must be refused.
    EXPECT_THAT(lua.ErrorOf("return lent.size"), HasSubstr("only lent"));
    {
        // No Ref owns an object on the stack, so the script cannot prolong its life. When the
        // block ends, the script's value has to learn that the object is gone.
        Animal onStack;
        lua.Set("onStack", onStack);
        EXPECT_TRUE(lua.Run("onStack.legs = 3"));
    }
    EXPECT_THAT(lua.ErrorOf("return onStack.legs"), HasSubstr("destroyed"));
}

// A function read back from a delegate equals the one put in, which is what lets a script remove
// it later. Adding `second` together with `visits` passes that table as self on each call, so the
// handler appends to it.
TEST_F(Binding, FunctionsAreDelegatesThatCompareEqual) {
    EXPECT_TRUE(lua.Run(R"(
        local function filter(number, text) return number == #text end
        keeper.filter = filter
        assert(keeper.filter == filter and Zoo.Keeper.Adder(2)(3) == 5)
        visits = {}
        function first(n) visits[#visits + 1] = "first" .. n end
        function second(self, n) self[#self + 1] = "second" .. n end
        keeper.onVisit = first
        keeper.onVisit:Add(second, visits))"));
    EXPECT_TRUE(keeper->filter(2, "ab"));
    // The first call reaches both handlers. After the subtraction only `second` is left for the
    // call with 2, which gives the three visits compared below.
    keeper->onVisit(1);
    lua.State().CollectGarbage();
    EXPECT_TRUE(lua.Run("keeper.onVisit = keeper.onVisit - first; keeper.onVisit(2)"));
    // The same pair of function and self must be given to Remove as was given to Add.
    EXPECT_TRUE(lua.Run("keeper.onVisit:Remove(second, visits); assert(#keeper.onVisit == 0)"));
    EXPECT_EQ(lua.Eval<std::string>("table.concat(visits, ' ')"), "first1 second1 second2");

    // Here C++ makes the call and no script is waiting for the error, so it ends up in the log and
    // does not pass into the caller.
    EXPECT_TRUE(lua.Run("Zoo.Keeper.onMove:Add(function() error('stuck') end)"));
    Keeper::onMove(1, 2);
    EXPECT_TRUE(log.Contains("stuck"));
    // The delegate is static and outlives this test, so it is emptied to keep the failing handler
    // from later calls.
    EXPECT_TRUE(lua.Run("Zoo.Keeper.onMove = nil"));
    EXPECT_FALSE(Keeper::onMove);
}

// Destroy does not take effect at once: the door still counts as present until a frame has run,
// which is why the script asserts this before RunFrames and the test asks again after it.
TEST_F(Binding, ScriptsUseSceneObjects) {
    EXPECT_TRUE(lua.Run(R"(
        door = Host.SceneObject.Create("door")
        local transform = door:GetComponent(typeof(Host.Transform))
        assert(transform == door:GetTransform() and Host.SceneObject.Find("door") == door)
        Host.Objects.Destroy(door)
        assert(not IsNull(door)))"));
    RunFrames();
    EXPECT_TRUE(lua.Eval<bool>("IsNull(door)"));
    EXPECT_THAT(lua.ErrorOf("door:SetActive(true)"),
                HasSubstr("Host.SceneObject.SetActive: the Host.SceneObject is destroyed"));
}

// The messages start with class and member, then name the argument by position and, where given,
// by its C++ name. With a single element in the list, index 1 is already out of range, and 0/0 is
// NaN and no whole number.
TEST_F(Binding, BadInputIsAScriptErrorThatNamesClassAndMember) {
    keeper->numbers = {1};
    const std::pair<const char*, const char*> cases[] = {
        {"keeper:Sum('x')", "Zoo.Keeper.Sum: argument 1 'list': expected"},
        {"keeper:Sum({1, 'x'})", "Zoo.Keeper.Sum: argument 1"},
        {"keeper:CountTwice('x')", "Zoo.Keeper.CountTwice: argument 1 'step': expected"},
        {"keeper.CountTwice(Zoo.Animal(), 1)", "Zoo.Keeper.CountTwice: self"},
        {"keeper:Sum()", "Zoo.Keeper.Sum: argument 'list' is missing"},
        {"keeper:Sum({}, 1)", "Zoo.Keeper.Sum: takes 1 argument(s), got 2"},
        {"keeper.Sum(nil, {})", "Zoo.Keeper.Sum: self: expected Zoo.Keeper, got nil"},
        {"keeper.Sum(io.stdout, {})", "Zoo.Keeper.Sum: self"},
        {"keeper.Sum(Zoo.Animal(), {})", "Zoo.Keeper.Sum: self"},
        {"keeper:Pick(print)", "Zoo.Keeper.Pick: no overload takes (Zoo.Keeper, function)"},
        {"Zoo.Keeper.Hear(Zoo.Animal())", "expected Zoo.INoisy, got Zoo.Animal"},
        {"Zoo.Keeper.Fail()", "Zoo.Keeper.Fail: out of hay"},
        {"Zoo.INoisy()", "Zoo.INoisy.New: scripts cannot make one"},
        {"Zoo.Animal().serial = 1", "Zoo.Animal.serial: there is no such member to write"},
        {"Zoo.Animal().legs = {}", "Zoo.Animal.legs: expected"},
        {"Host.Vector3():WithZ('x')", "Host.Vector3.WithZ: argument 1 'value': expected"},
        {"Host.Vector3.WithZ(Host.Vector2(), 1)", "Host.Vector3.WithZ: self: expected Host.Vector3, got Host.Vector2"},
        {"return Host.Vector3() + 1", "Host.Vector3.operator+: argument 1 'other': expected Host.Vector3, got number"},
        {"keeper.numbers = {2, false}", "Zoo.Keeper.numbers: expected"},
        {"return keeper.numbers[1]", "out of range"},
        {"return keeper.numbers[0/0]", "whole number"},
        {"keeper:GetNumbers():Add(1)", "read-only"},
        {"keeper.weights:Add(1)", "fixed"},
        {"local _ = 1LL require('ffi')", "module 'ffi' not found"},
    };
    for (const auto& [source, expected] : cases)
        EXPECT_THAT(lua.ErrorOf(source), HasSubstr(expected)) << source;
    // Failed writes leave the list as it was: {2, false} is refused as a whole, without storing
    // the valid 2 first.
    EXPECT_THAT(keeper->numbers, ElementsAre(1));

    // Each level passes through C++ on its way back into Lua. The overflow is logged at such a
    // crossing, so the outermost Run still succeeds.
    EXPECT_TRUE(lua.Run("local function again() Zoo.Keeper.Run(again) end again()"));
    EXPECT_TRUE(log.Contains("stack overflow"));
}

/// Shows what a call answers, or its error, as text that two script states can compare.
constexpr const char* kAnswer = R"(
    function show(...)
        local shown = {}
        for i = 1, select('#', ...) do
            local value = select(i, ...)
            if typeof(value) == Host.Vector3 then
                value = string.format('(%.9g, %.9g, %.9g)', value.x, value.y, value.z)
            elseif type(value) == 'number' then
                value = string.format('%.17g', value)
            end
            shown[i] = tostring(value)
        end
        return table.concat(shown, ' ')
    end
    -- The function that reads or writes a part of a vector, as a script can reach it.
    function accessor(kind, name)
        local metatable = debug.getmetatable(Host.Vector3())
        for _, access in ipairs({metatable.__index, metatable.__newindex}) do
            for i = 1, 10 do
                local upvalue, table = debug.getupvalue(access, i)
                if upvalue == kind then return table[name] end
            end
        end
    end
    function answer(call)
        local answers = {pcall(call)}
        if not answers[1] then return 'error: ' .. tostring(answers[2]) end
        return show(unpack(answers, 2, table.maxn(answers)))
    end)";

// `lua` is filled with the entries on and `general` with them off, from the same steps, so that
// any difference in an answer comes from the entries. Each state gets its own scales, door and
// spinner, because the calls change them.
TEST_F(Binding, EntriesForOneSignatureAnswerAsTheGeneralWayDoes) {
    const auto fill = [](Testing::ScriptFixture& state) {
        state.Set("scales", New<Scales>());
        state.Set("fine", New<FineScales>());
        // The helper prints numbers with 17 digits and vector parts with 9, enough to tell
        // neighbouring doubles and floats apart. It counts the results with table.maxn, so a nil
        // between two of them still shows.
        EXPECT_TRUE(state.Run(kAnswer));
        EXPECT_TRUE(state.Run("door = Host.SceneObject.Create('door')"));
        EXPECT_TRUE(state.Run("spinner = door:AddComponent('Zoo.Spinner')"));
    };
    fill(lua);
    // Switched off before the second state is constructed and on again only when it has been
    // filled.
    Lua::Entry::UseEntries(false);
    Testing::ScriptFixture general;
    fill(general);
    Lua::Entry::UseEntries(true);

    // Each call once as it comes, and once with each kind of thing that the general way would take or refuse.
    const char* const calls[] = {
        "scales:Weigh(Host.Vector3(3, 4, 0), 2)",
        "scales:Weigh(Host.Vector3(3, 4, 0), '2.5')",
        "scales:Weigh(Host.Vector3(3, 4, 0), 2^200)",
        "scales:Weigh(Host.Vector3(3, 4, 0))",
        "scales:Weigh(Host.Vector3(3, 4, 0), 2, 3)",
        "scales:Weigh(Host.Vector2(3, 4), 2)",
        "scales:Weigh(nil, 2)",
        "scales:Weigh(Host.Vector3(), {})",
        "scales:Weigh(Zoo.Animal().position, 2)",
        "scales.Weigh(Zoo.Animal(), Host.Vector3(), 2)",
        "scales.Weigh(nil, Host.Vector3(), 2)",
        "scales.Weigh(Host.Vector3(), Host.Vector3(), 2)",
        "fine:Weigh(Host.Vector3(0, 1, 0), 3)",
        "scales:Hash(7, Zoo.Diet.Meat)",
        "scales:Hash(7, Zoo.Diet.Meat, true)",
        "scales:Hash(7, 4, nil)",
        "scales:Hash(7, 4, 1)",
        "scales:Hash(-1, 1)",
        "scales:Hash(2^32 + 5, 1)",
        "scales:Hash(1.75, 1)",
        "scales:Hash('12', 1)",
        "scales:Hash(0/0, 1)",
        "scales:Wide(2^53 + 2)",
        "scales:Wide(-2^63)",
        "scales:Wide(2^64 + 2^12)",
        "scales:Small(200)",
        "scales:Small(-129.5)",
        "scales:Small('7')",
        "scales:Small({})",
        "scales:Wide()",
        "scales:Wide(1, 2)",
        "scales.Wide(nil, 1)",
        "scales.Wide(Host.Vector3(), 1)",
        "Zoo.Scales.Middle(Host.Vector3(0, 0, 0), Host.Vector3(2, 4, 6))",
        "Zoo.Scales.Middle(Host.Vector3())",
        "scales:Middle(Host.Vector3(), Host.Vector3())",
        "scales:Tare(1.5); scales:Tare(1); return scales.Tared",
        "fine:Tare(2)",
        "return fine.Tared",
        "return fine:Noise()",
        // An out argument before any other, and one given a value.
        "return spinner:TryGetTurns()",
        "return spinner:TryGetTurns(1)",
        "scales:Break()",
        "fine:Break()",
        // The object of the call before, another of its class, one whose part lies elsewhere, and other selves.
        "scales:Tare(1); scales:Tare(2); fine:Tare(3); scales:Tare(4); fine:Tare(5); return scales.Tared, fine.Tared",
        "scales:Tare(1); return scales.Tare(io.stdout, 1)",
        "scales:Tare(1); return scales.Tare(Host.Vector3(), 1)",
        "scales:Tare(1); return scales.Tare(nil, 1)",
        "door:SetActive(false); return door.ActiveSelf",
        "door:SetActive(true); Host.Objects.DestroyNow(door); return door:SetActive(false)",
        "Host.Vector3(1, 2)",
        "Host.Vector3.New(1, '2', 3)",
        "Host.Vector3(1, 2, 3, 4)",
        "Host.Vector3(1, nil)",
        "Host.Vector3(1, {})",
        "Host.Vector3(Host.Vector2(1, 2))",
        "Host.Vector3(Host.Vector2(1, 2), 5)",
        "Host.Vector3()",
        "Host.Vector2(1)",
        "Zoo.Weight(2).kilograms",
        "Zoo.Weight(-1)",
        "Zoo.Weight.New(-1)",
        // The parts of a record, on a copy, on a record of another kind and on what is no record.
        "local v = Host.Vector3(1, 2, 3); v.y = 5.5; v.z = '7'; return v, v.x, v.y, v.z",
        "local v = Host.Vector3(); v.x = 2^200; v.y = -2^-149; v.z = 0.1; return v, v.x, v.z",
        "local v = Host.Vector3(); v.x = {}; return v",
        "local v = Host.Vector3(); v.x = nil; return v",
        "local v = Host.Vector3(); v.w = 1; return v",
        "local w = Zoo.Weight(2); w.kilograms = 3.25; return w.kilograms, Zoo.Animal().position.y",
        "return accessor('getters', 'x')(Host.Vector2(1, 2))",
        "return accessor('setters', 'x')(Host.Vector2(1, 2), 3)",
        "return accessor('getters', 'x')(io.stdout)",
        "return accessor('setters', 'x')(nil, 3)",
        "Host.Vector3(1, 2, 3):WithZ(9)",
        "Host.Vector3(1, 2, 3):WithZ()",
        "Host.Vector3(1, 2, 3) + Host.Vector3(1, 1, 1)",
        "Host.Vector3(1, 2, 3) + 1",
        "1 + Host.Vector3(1, 2, 3)",
    };
    // The calls run in this order on both states, and what one leaves behind is there for the
    // next: once the door is destroyed it stays so for both.
    for (const char* call : calls) {
        // A call without a return of its own gets one put before it, so "scales:Wide()" becomes
        // "return answer(function() return scales:Wide() end)". Those with several statements
        // bring their own at the end, since a second one in front would not be valid Lua.
        const std::string source =
            fmt::format("return answer(function() {}{} end)",
                        std::string_view(call).find("return") == std::string_view::npos ? "return " : "", call);
        const auto fast = lua.Eval<std::string>(source);
        Lua::Entry::UseEntries(false);
        const auto slow = general.Eval<std::string>(source);
        Lua::Entry::UseEntries(true);
        EXPECT_EQ(fast, slow) << call;
    }
    // The entries were taken: each keeps the metatable of the record it gives, the general way only its caller.
    for (const char* function : {"Zoo.Scales.Middle", "Host.Vector3.New", "Zoo.Weight.New"}) {
        // getupvalue gives nil past the last upvalue, so this asks just whether the function has a
        // second one.
        const std::string hasMetatable = fmt::format("return debug.getupvalue({}, 2) ~= nil", function);
        EXPECT_TRUE(lua.Eval<bool>(hasMetatable)) << function;
        EXPECT_FALSE(general.Eval<bool>(hasMetatable)) << function;
    }
}

// The last box is remembered outside the script states, and `last` is a reference to that record,
// so each check sees its present value. A pointer left there after the box is freed could match a
// new box at the same address.
TEST_F(Binding, EntriesForgetTheBoxOfTheLastCallWhenItIsCollected) {
    const auto& last = Lua::Entry::gLastObject;
    EXPECT_TRUE(lua.Run("local scales = Zoo.Scales() scales:Tare(1)"));
    EXPECT_NE(last.box, nullptr);
    // The scales were a local of a finished script, so nothing holds the box and this collection
    // finalizes it.
    lua.State().CollectGarbage();
    EXPECT_EQ(last.box, nullptr);
    {
        Testing::ScriptFixture closing;
        closing.Set("scales", New<Scales>());
        EXPECT_TRUE(closing.Run("scales:Tare(1)"));
        EXPECT_NE(last.box, nullptr);
    }
    // Closing a state finalizes its boxes too, even one that a global still held, so the record is
    // cleared without an explicit collection.
    EXPECT_EQ(last.box, nullptr);
}

TEST_F(Binding, EntriesAskAboutABoxAgainWhenAScriptHasTakenTheFinalizerAway) {
    // The finalizer is in reach of `debug.getmetatable`. Without it a collected box was never forgotten, and a new box
    // made where it had lain had its calls go to the first box's object. The objects of boxes that were never
    // finalized are never freed: that is what the script asked for, and no fault of the engine's.
    [[maybe_unused]] const LeaksAllowed leaksAllowed;
    // `kept` serves to reach the metatable shared by all boxes of the class. Each round drops one
    // box, collects twice and makes another, and twenty rounds raise the odds that a new box lands
    // at an old address. If Tare(2) went to the earlier object, the second one would not read 2.
    EXPECT_TRUE(lua.Run(R"(
        local kept = Zoo.Scales()
        debug.getmetatable(kept).__gc = nil
        for round = 1, 20 do
            local first = Zoo.Scales()
            first:Tare(1)
            first = nil
            collectgarbage()
            collectgarbage()
            local second = Zoo.Scales()
            second:Tare(2)
            assert(second.Tared == 2, "the call went to another object in round " .. round)
        end)"));
}

} // namespace
} // namespace Zoo
