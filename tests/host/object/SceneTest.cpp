#include "host/object/FrameLoop.h"
#include "host/object/Level.h"
#include "support/HostTest.h"

using namespace Host;
using namespace Testing;

namespace {

std::string gTrace;

/// Writes each notification to the trace, and runs whatever the test hangs on it.
struct Probe : Behaviour {
    void Note(const std::string& what) {
        gTrace += Name() + "." + what + " ";
        if (const auto reaction = reactions.ValueOr(what))
            reaction();
    }
    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void Update() override { Note("update"); }
    void LateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

    OrderedMap<std::string, Delegate<void()>> reactions;
};

struct SceneTest : HostTest {
    SceneTest() { gTrace.clear(); }
    static std::string Trace() { return std::exchange(gTrace, ""); }
    static Handle<Probe> MakeProbe(const std::string& name, const Handle<Component>& parent = nullptr) {
        return SceneObject::Create(name, parent ? parent->GetTransform() : nullptr)->AddComponent<Probe>();
    }
};

TEST_F(SceneTest, NotificationsComeInOrder) {
    const auto a = MakeProbe("a");
    const auto b = MakeProbe("b", a);
    EXPECT_EQ(Trace(), "a.awake a.enable b.awake b.enable ");
    RunFrames();
    EXPECT_EQ(Trace(), "a.start b.start a.update b.update a.late b.late ");

    const auto parking = SceneObject::Create("parking");
    parking->SetActive(false);
    a->GetTransform()->Parent(parking->GetTransform());
    RunFrames();
    EXPECT_EQ(Trace(), "a.disable b.disable ");

    b->Enabled(false);
    a->reactions["enable"] = [&] { EXPECT_TRUE(b->OwnObject().ActiveInHierarchy()); };
    parking->SetActive(true);
    Objects::Destroy(parking);
    EXPECT_TRUE(b);
    RunFrames();
    EXPECT_EQ(Trace(), "a.enable a.update a.late a.disable a.destroy b.destroy ");
    EXPECT_FALSE(b);
}

TEST_F(SceneTest, NotificationsMayDestroyRescueAndThrow) {
    // The engine's log, which hears the host, makes its console's buffer for the first line, and keeps it.
    Log::Warning("first line");
    const int64_t objectsBefore = Object::LiveObjectCount();
    const auto parent = MakeProbe("parent");
    const auto child = MakeProbe("child", parent);
    const auto rescued = MakeProbe("rescued", parent);
    const auto thrower = MakeProbe("thrower");
    thrower->reactions["update"] = [] { throw Error("boom"); };
    child->reactions["update"] = [&] { Objects::DestroyNow(child); };
    child->reactions["destroy"] = [&] { Objects::DestroyNow(parent->GetSceneObject()); };
    parent->reactions["destroy"] = [&] { rescued->GetTransform()->Parent(nullptr); };
    RunFrames(2);

    EXPECT_FALSE(parent || child);
    EXPECT_TRUE(rescued->IsActiveAndEnabled());
    EXPECT_EQ(log.Count("on 'thrower': boom"), 2);
    FrameLoop::Shutdown();
    EXPECT_EQ(Object::LiveObjectCount(), objectsBefore);
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPoseAndRefusesCycles) {
    const auto parent = SceneObject::Create("parent")->GetTransform();
    parent->Position({10, 0, 0});
    parent->EulerAngles({0, 90, 0});
    parent->LocalScale({2, 2, 2});
    const auto child = SceneObject::Create("child")->GetTransform();
    child->Position({14, 0, 0});
    child->Parent(parent);
    EXPECT_THAT(child->LocalPosition(), IsAt(0, 0, 2));
    EXPECT_THAT(child->WorldScale(), IsAt(1, 1, 1));
    EXPECT_THAT(child->Forward(), IsAt(0, 0, 1));

    const uint32_t version = child->PoseVersion();
    parent->Translate({0, 0, 1});
    EXPECT_NE(child->PoseVersion(), version);
    EXPECT_THAT(child->Position(), IsAt(15, 0, 0));

    parent->Parent(child);
    child->Position({NAN, 0, 0});
    EXPECT_FALSE(parent->Parent());
    EXPECT_THAT(child->Position(), IsAt(15, 0, 0));
    EXPECT_TRUE(log.Contains("cycle") && log.Contains("not finite"));
}

TEST_F(SceneTest, SearchesSkipInactiveObjectsAndTemplates) {
    const auto root = MakeProbe("root");
    const auto hidden = MakeProbe("hidden", root);
    const auto deep = MakeProbe("deep", hidden);
    const auto shown = MakeProbe("shown", root);
    hidden->OwnObject().SetActive(false);
    const auto asset = New<Template>(SceneObject::CreateDormant("asset"));
    Trace();
    asset->Root()->AddComponent<Probe>();
    RunFrames();
    EXPECT_THAT(Trace(), testing::Not(testing::HasSubstr("asset")));

    EXPECT_THAT(root->GetComponentsInChildren<Probe>(), testing::ElementsAre(root, shown));
    EXPECT_THAT(root->GetComponentsInChildren<Probe>(true), testing::ElementsAre(root, hidden, deep, shown));
    EXPECT_TRUE(root->GetTransform()->Find("hidden/deep") == deep->GetTransform());
    EXPECT_TRUE(SceneObject::Find("shown") && SceneObject::Find("/root/shown"));
    for (const char* path : {"", "deep", "/shown", "root/hidden", "asset"})
        EXPECT_FALSE(SceneObject::Find(path)) << path;
}

Routine Steps(Handle<Behaviour> owner) {
    gTrace += "begin ";
    co_await Wait::NextFrame();
    gTrace += "frame ";
    co_await Wait::For(owner->CallAfter(0.1f, [] { gTrace += "inner "; }));
    gTrace += "after ";
    co_await Wait::Seconds(1);
    gTrace += "never ";
}

TEST_F(SceneTest, RoutinesWaitAndEndWithTheirObject) {
    const auto probe = MakeProbe("probe");
    probe->Enabled(false);
    Trace();
    const auto routine = probe->StartRoutine(Steps(probe));
    EXPECT_EQ(Trace(), "begin ");
    RunFrames(5);
    EXPECT_EQ(Trace(), "frame ");
    RunFrames(2);
    EXPECT_EQ(Trace(), "inner after ");
    probe->OwnObject().SetActive(false);
    probe->OwnObject().SetActive(true);
    RunSeconds(2);
    EXPECT_TRUE(routine->IsDone());
    EXPECT_EQ(Trace(), "");
}

TEST_F(SceneTest, ALevelLoadSparesOnlyWhatIsKept) {
    const auto loose = SceneObject::Create("loose");
    const auto kept = SceneObject::Create("kept");
    kept->KeepAcrossLevels();
    const auto town = Level::Enter("town", {SceneObject::CreateDormant("house")}, LevelLoadMode::Single);
    const auto extra = Level::Enter("extra", {SceneObject::CreateDormant("tent")}, LevelLoadMode::Additive);
    const auto spawned = SceneObject::Create("spawned");
    EXPECT_FALSE(loose);
    EXPECT_EQ(town->Roots().Count(), 2);

    extra->Unload();
    EXPECT_TRUE(SceneObject::Find("house") && !SceneObject::Find("tent"));
    Level::Enter("field", {}, LevelLoadMode::Single);
    EXPECT_TRUE(kept && !spawned && !town->IsLoaded());
}

} // namespace
