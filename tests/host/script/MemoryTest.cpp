#include "host/object/Objects.h"
#include "host/reflect/Type.h"
#include "host/toolkit/control/PopupList.h"
#include "support/HostTest.h"
#include "support/ScriptFixture.h"

#include <fstream>

namespace Host {
namespace {

// The bounds that docs/scripting.md gives for what scripts make and drop once a frame.
constexpr int64_t kMostAboveStartBytes = int64_t{256} << 20;
constexpr int64_t kMostAfterCollectionBytes = int64_t{64} << 20;
constexpr int kRounds = 300;

#if defined(__has_feature) && (__has_feature(address_sanitizer) || __has_feature(thread_sanitizer))
/// The sanitizers hold freed memory back for a while.
constexpr bool kResidentMemoryTells = false;
#else
constexpr bool kResidentMemoryTells = true;
#endif

int64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    int64_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4096;
}

/// Makes and drops something once a frame, and answers the resident memory at the first round, at the most, and
/// after a whole collection at the end, relative to the first round.
class Memory : public Testing::HostTest {
protected:
    struct Figures {
        int64_t most = 0;
        int64_t afterCollection = 0;
    };

    Memory() {
        // Texts under the engine's own limit for a text, as a list's items are.
        EXPECT_TRUE(lua.Run(R"(
            texts = {}
            for i = 1, 10000 do texts[i] = string.rep(string.char(65 + i % 26), 1000) .. i end
            someTexts = {unpack(texts, 1, 250)}
            numbers = {}
            for i = 1, 2500 do numbers[i] = i end
            -- The same records serve every round.
            local records = {}
            function recordsOf(path, count)
                if not records[path] then
                    local make, items = load("return " .. path)(), {}
                    for i = 1, count do items[i] = make() end
                    records[path] = items
                end
                return records[path]
            end
        )"));
    }

    /// Each of `makes` is a call of its own, and all of them make up one round.
    Figures MakeAndDrop(const std::vector<std::string>& makes) {
        const auto round = [&] {
            for (const std::string& make : makes)
                EXPECT_TRUE(lua.Run(make));
            RunFrames(1);
        };
        round();
        lua.State().CollectGarbage();
        const int64_t start = ResidentBytes();
        Figures figures;
        for (int rounds = 1; rounds < kRounds; ++rounds) {
            round();
            figures.most = std::max(figures.most, ResidentBytes() - start);
        }
        RunFrames(1);
        lua.State().CollectGarbage();
        lua.State().CollectGarbage();
        RunFrames(1);
        figures.afterCollection = ResidentBytes() - start;
        return figures;
    }

    Testing::ScriptFixture lua;
};

/// What a script writes to reach a class.
std::string ScriptPath(const Type& type) {
    std::string path = type.fullName;
    for (size_t at; (at = path.find("::")) != std::string::npos;)
        path.replace(at, 2, ".");
    return path;
}

/// A list of records takes about this much, up to as many items as a list of numbers has; a list of texts has a
/// few hundred of a kilobyte.
constexpr size_t kListBytes = 256 << 10;
constexpr size_t kMostItems = 2500;

/// Statements that fill the lists of `kept`, an object of `type`, with as many items as an ordinary game gives one.
std::string FillLists(const Type& type) {
    std::string fill;
    for (const Type* owner = &type; owner; owner = owner->Base()) {
        for (const Field& field : owner->fields) {
            const Type* list = field.type;
            if (!field.scriptVisible || field.readOnly || field.staticAddress || list->kind != TypeKind::List)
                continue;
            const Type& item = *list->element;
            if (item.kind == TypeKind::String)
                fill += fmt::format("pcall(function() kept.{}:AddRange(someTexts) end)\n", field.name);
            else if (item.IsNumber())
                fill += fmt::format("pcall(function() kept.{}:AddRange(numbers) end)\n", field.name);
            else if (item.kind == TypeKind::Record && item.scriptVisible && item.value.construct)
                fill += fmt::format("pcall(function() kept.{}:AddRange(recordsOf('{}', {})) end)\n", field.name,
                                    ScriptPath(item), std::clamp<size_t>(kListBytes / item.size, 1, kMostItems));
        }
    }
    return fill;
}

TEST_F(Memory, EveryClassThatAScriptMakesAndDropsOnceAFrameComesBack) {
    if (!kResidentMemoryTells)
        GTEST_SKIP() << "the sanitizers hold freed memory back";
    // Each frame makes one of every class that a script can make without arguments, or add as a component, with its
    // lists as full as a game fills them, and drops it; each in a call of its own, as a game's scripts would.
    const Type* component = Type::Find("Host::Component");
    ASSERT_TRUE(component);
    std::vector<std::string> makes;
    for (const Type* type : Type::All()) {
        if (type->kind != TypeKind::Class || !type->scriptVisible || !type->allocate)
            continue;
        const std::string path = ScriptPath(*type);
        if (!lua.Eval<bool>(fmt::format("return pcall(function() return {} end) and {} ~= nil", path, path)))
            continue;
        const bool added = type->IsA(component);
        makes.push_back(fmt::format("local owner = Host.SceneObject.Create('owner')\n"
                                    "local made, kept = pcall(function() return {} end)\n"
                                    "if made and kept then\n{}end\n"
                                    "Host.Objects.Destroy(owner)",
                                    added ? fmt::format("owner:AddComponent({})", path) : path + "()",
                                    FillLists(*type)));
    }
    EXPECT_GT(makes.size(), 100u);
    const Figures figures = MakeAndDrop(makes);
    EXPECT_LE(figures.most, kMostAboveStartBytes) << makes.size() << " classes";
    EXPECT_LE(figures.afterCollection, kMostAfterCollectionBytes);
}

TEST_F(Memory, WhatAScriptFillsAndDropsOnceAFrameComesBack) {
    if (!kResidentMemoryTells)
        GTEST_SKIP() << "the sanitizers hold freed memory back";
    ASSERT_TRUE(lua.Run(R"(
        keys = {}
        for i = 1, 100000 do keys[i] = Host.CurveKey(i, i) end
    )"));
    const struct {
        const char* what;
        const char* make;
    } cases[] = {
        {"a particle system that emits its most",
         "local owner = Host.SceneObject.Create('p') local particles = owner:AddComponent(Host.ParticleSystem) "
         "particles.maxParticles = 100000 particles:Emit(100000) Host.Objects.Destroy(owner)"},
        {"a popup list of ten thousand texts",
         "local owner = Host.SceneObject.Create('p') owner:AddComponent(Host.PopupList).items:AddRange(texts) "
         "Host.Objects.Destroy(owner)"},
        {"a curve made from a hundred thousand keys", "local curve = Host.Curve(keys)"},
        {"a curve that a script adds fifty thousand keys to",
         "local curve = Host.Curve() for i = 1, 50000 do curve.keys:Add(keys[i]) end"},
    };
    for (const auto& [what, make] : cases) {
        const Figures figures = MakeAndDrop({make});
        EXPECT_LE(figures.most, kMostAboveStartBytes) << what;
        EXPECT_LE(figures.afterCollection, kMostAfterCollectionBytes) << what;
        EXPECT_EQ(log.Errors(), "") << what;
    }
}

TEST_F(Memory, WhatACollectionFreesGoesBackToTheSystem) {
    if (!kResidentMemoryTells)
        GTEST_SKIP() << "the sanitizers hold freed memory back";
    // Small blocks among others still in use: the allocator alone would keep them all.
    lua.State().CollectGarbage();
    RunFrames(1);
    const int64_t start = ResidentBytes();
    ASSERT_TRUE(lua.Run("held = {}"));
    for (int round = 0; round < 30; ++round) {
        ASSERT_TRUE(lua.Run(R"(
            local owner = Host.SceneObject.Create('p')
            owner:AddComponent(Host.PopupList).items:AddRange(texts)
            held[#held + 1] = owner
        )"));
        RunFrames(1);
    }
    const int64_t held = ResidentBytes() - start;
    ASSERT_TRUE(lua.Run("for _, owner in ipairs(held) do Host.Objects.Destroy(owner) end held = nil"));
    RunFrames(1);
    lua.State().CollectGarbage();
    RunFrames(1);
    EXPECT_GT(held, 256 << 20);
    EXPECT_LE(ResidentBytes() - start, kMostAfterCollectionBytes) << "of " << (held >> 20) << " MiB held";
}

TEST_F(Memory, WhatTheEndOfAFrameFreesGoesBackToTheSystem) {
    if (!kResidentMemoryTells)
        GTEST_SKIP() << "the sanitizers hold freed memory back";
    RunFrames(1);
    const int64_t start = ResidentBytes();
    List<std::string> texts;
    for (int i = 0; i < 10000; ++i)
        texts.Add(std::string(1000, static_cast<char>('a' + i % 26)));
    List<Handle<SceneObject>> owners;
    for (int i = 0; i < 30; ++i) {
        owners.Add(SceneObject::Create("p"));
        owners.back()->AddComponent<PopupList>()->items.AddRange(texts);
    }
    texts.Clear();
    const int64_t held = ResidentBytes() - start;
    for (const Handle<SceneObject>& owner : owners)
        Objects::Destroy(owner);
    owners.Clear();
    RunFrames(2);
    EXPECT_GT(held, 256 << 20);
    EXPECT_LE(ResidentBytes() - start, kMostAfterCollectionBytes) << "of " << (held >> 20) << " MiB held";
}

} // namespace
} // namespace Host
