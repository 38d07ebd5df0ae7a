#include "host/reflect/Hook.h"
#include "host/reflect/Specimens.h"
#include "host/reflect/Type.h"
#include "support/Files.h"

namespace Specimens {
namespace {

class HookTest : public testing::Test {
protected:
    using Script = std::function<void(void* self, void** arguments, void* result)>;

    ~HookTest() override {
        Hooks::Clear();
        Hooks::SetHandler(nullptr);
        sScript = nullptr;
    }

    static bool Hook(std::string_view name, HookMode mode, Script script) {
        sScript = std::move(script);
        Hooks::SetHandler([](const HookedMethod&, HookMode, void* self, void** arguments, void* result) {
            sScript(self, arguments, result);
        });
        return Hooks::SetMode(Hooks::Find(name).at(0)->id, mode);
    }

    static inline Script sScript;
    const Ref<Counter> counter = New<Counter>(0);
};

TEST_F(HookTest, RunsAfterBeforeOrInsteadAlsoForCallersInTheSameSource) {
    std::vector<int> seen;
    const Script record = [&](void* self, void** arguments, void* result) {
        seen.push_back(static_cast<Counter*>(self)->total);
        if (result)
            *static_cast<int*>(result) = -*static_cast<int*>(arguments[0]);
    };
    Hook("Counter.Add(int32,int32)", HookMode::After, record);
    EXPECT_EQ(counter->AddTwice(1), 2);
    Hook("Counter.Add(int32,int32)", HookMode::Before, record);
    EXPECT_EQ(counter->AddTwice(1), 4);
    Hook("Counter.Add(int32,int32)", HookMode::Instead, record);
    EXPECT_EQ(counter->AddTwice(9), -9);
    EXPECT_EQ(counter->Add("1"), 5);
    EXPECT_EQ(seen, (std::vector{1, 2, 2, 3, 4, 4}));
}

TEST_F(HookTest, ReachesTheBodyOnceWithoutVirtualDispatchAndHooksRecursion) {
    int calls = 0;
    Hook("Counter.Add(int32,int32)", HookMode::Before, [&](auto...) { ++calls; });
    EXPECT_EQ(New<LoudCounter>()->Add(1, 1), 11);
    EXPECT_EQ(calls, 1);
    Hook("Counter.Countdown", HookMode::After, [&](auto...) { ++calls; });
    EXPECT_EQ(counter->Countdown(3), 3);
    EXPECT_EQ(calls, 5);
}

TEST_F(HookTest, AReplacementMayCallTheOriginal) {
    Hook("Counter.Split", HookMode::Instead, [&](void*, void** arguments, void* result) {
        *static_cast<bool*>(result) =
            !counter->Split(*static_cast<int*>(arguments[0]), *static_cast<std::string*>(arguments[1]));
    });
    int half = -1;
    std::string log;
    EXPECT_FALSE(counter->Split(half, log));
    EXPECT_EQ(log, "split");
    EXPECT_EQ(half, 0);
}

TEST_F(HookTest, ReplacesReferenceResultsAndStatics) {
    Hook("Counter.Label", HookMode::Instead,
         [](void*, void**, void* result) { *static_cast<std::string*>(result) = "hooked"; });
    EXPECT_EQ(counter->Label(), "hooked");

    counter->total = 5;
    Hook("Counter.Reset", HookMode::Instead,
         [](void* self, void**, void* result) { *static_cast<void**>(result) = self; });
    EXPECT_EQ(counter->Reset().total, 5);

    Hook("Counter.Sum", HookMode::Instead,
         [](void* self, void**, void* result) { *static_cast<int*>(result) = self ? 1 : 2; });
    EXPECT_EQ(Counter::Sum({}, "", nullptr), 2);
}

TEST_F(HookTest, ArgumentsWithoutADescriptionPassThrough) {
    std::string label;
    const Script script = [&](void*, void** arguments, void*) { label = static_cast<Step*>(arguments[2])->label; };
    EXPECT_FALSE(Hook("Counter.Pass", HookMode::Instead, script));
    EXPECT_TRUE(Hook("Counter.Pass", HookMode::After, script));
    EXPECT_EQ(*counter->Pass(std::make_unique<int>(8), 0, {.label = "kept"}), 8);
    EXPECT_EQ(label, "kept");

    const Signature& signature = Hooks::Find("Counter.Pass").at(0)->signature;
    EXPECT_EQ(signature.parameters[0].type.Get(), nullptr);
    EXPECT_EQ(signature.parameters[2].type.Get(), TypeOf<Step>());
}

TEST_F(HookTest, IsNotAskedOnOtherThreadsNorAfterAThrow) {
    const Script unexpected = [](auto...) { ADD_FAILURE(); };
    Hook("Counter.Countdown", HookMode::Instead, unexpected);
    std::thread([&] { EXPECT_EQ(counter->Countdown(2), 2); }).join();
    Hook("Counter.Fail", HookMode::After, unexpected);
    EXPECT_THROW(counter->Fail(), Error);
}

TEST_F(HookTest, IdsAreStableAndLinesUnchanged) {
    EXPECT_EQ(Hooks::Find("Specimens::Counter::Add").size(), 2u);
    EXPECT_TRUE(Hooks::Find("Counter.Line").empty());
    EXPECT_EQ(Hooks::Find("Counter.Fail").at(0)->id, 3295711195u);

    const std::string source = Testing::ReadFile(Testing::SourcePath("tests/host/reflect/Specimens.Hooked.cpp"));
    EXPECT_EQ(counter->Line(), 1 + std::count(source.begin(), source.begin() + source.find("__LINE__"), '\n'));
}

} // namespace
} // namespace Specimens
