/*
 * Builds a small tree of scene objects and runs the object, component and transform helpers over
 * it. The fixture gives the tree an inactive leaf, a panel on a layer that the unforced setter
 * spares, and a child whose name is treated as no bind point. Handles turn false once their object
 * is destroyed, which is how the cases observe lifetimes. Ordinary destruction takes effect at the
 * end of a frame, so those cases run frames before they look.
 */
#include "audio/cutscene/DataComponent.h"
#include "core/GOExtensions.h"
#include "core/TransformExtensions.h"
#include "core/UEGameObjectUtil.h"
#include "core/UEMonoTools.h"
#include "core/log/MonoLog.h"
#include "host/object/Level.h"
#include "host/physics/BoxCollider.h"
#include "support/Content.h"
#include "support/HostTest.h"

using namespace RUDavado;
using Testing::IsAt;

namespace {

struct Marker : Behaviour {};

/// root -+- panel (layer 16) --- hand (inactive)
///       +- Default
class Hierarchy : public Testing::HostTest {
protected:
    // The members below are built first, in their declared order, since each child needs its
    // parent's transform.
    Hierarchy() {
        panel->Layer(16);
        hand->SetActive(false);
    }

    const Handle<SceneObject> root = SceneObject::Create("root");
    const Handle<SceneObject> panel = SceneObject::Create("panel", root->GetTransform());
    const Handle<SceneObject> hand = SceneObject::Create("hand", panel->GetTransform());
    const Handle<SceneObject> decoy = SceneObject::Create("Default", root->GetTransform());
};

TEST_F(Hierarchy, SearchesSeeInactiveObjectsAndBindPointsFallBack) {
    EXPECT_EQ(UEGameObjectUtil::GetGameObjectByName(root, "hand"), hand);
    // Names are matched with their case: the object is called hand.
    EXPECT_FALSE(UEGameObjectUtil::GetGameObjectTransform(root, "Hand"));
    SceneObject::Create("", root->GetTransform());
    EXPECT_FALSE(UEGameObjectUtil::GetGameObjectByName(root, ""));
    EXPECT_EQ(UEGameObjectUtil::NewGameObject("")->Name(), UEGameObjectUtil::NewGameObject()->Name());
    EXPECT_EQ(UEGameObjectUtil::GetBindPoint(root, "hand"), hand->GetTransform());
    // A child called Default does exist, yet that name gives the root, just as a missing one does.
    for (const char* name : {"", "Default", "missing"})
        EXPECT_EQ(UEGameObjectUtil::GetBindPoint(root, name), root->GetTransform()) << name;
}

TEST_F(Hierarchy, OnlyTheUnforcedLayerSetterSparesProtectedLayers) {
    const auto layers = [&] { return std::vector{root->Layer(), panel->Layer(), hand->Layer()}; };
    // Layer 32 is out of range and changes nothing, even when forced. The panel's 16 in the first
    // check shows it, because a forced change would have replaced it.
    UEGameObjectUtil::SetLayer(root, 32, true);
    UEGameObjectUtil::SetLayer(root, 5, false);
    // The panel is spared but the walk goes on below it, so the hand still gets 5.
    EXPECT_EQ(layers(), (std::vector{5, 16, 5}));
    UEGameObjectUtil::SetLayer(root, 9, true);
    EXPECT_EQ(layers(), (std::vector{9, 9, 9}));
    UEMonoTools::SetLayer(root, 3);
    EXPECT_EQ(layers(), (std::vector{3, 3, 3}));
    UEGameObjectUtil::SetLayer(root, -1, true);
    EXPECT_EQ(layers(), (std::vector{3, 3, 3}));
    EXPECT_EQ(log.Errors(), "");
    for (const int kept : {8, 9, 16, 17}) {
        panel->Layer(kept);
        UEGameObjectUtil::SetLayer(root, 5, false);
        EXPECT_EQ(layers(), (std::vector{5, kept, 5}));
    }
}

TEST_F(Hierarchy, NewObjectsCarryTheirComponentsAndKeptOnesOutliveALevel) {
    EXPECT_TRUE(UEGameObjectUtil::NewGameObject("marked", {TypeOf<BoxCollider>()})->GetComponent<BoxCollider>());
    EXPECT_TRUE(UEMonoTools::NewGameObject("marked", {TypeOf<BoxCollider>()})->GetComponent<BoxCollider>());
    const Handle<Marker> keeper = SceneObject::Create("keeper")->AddComponent<Marker>();
    // Passing a component keeps the whole object it sits on.
    UEGameObjectUtil::DontDestroyOnLoad(keeper);
    const Handle<MonoLog> persistent = GOExtensions::ConstructPersistant<MonoLog>();
    const Testing::TestContent content({{"Things/Crate.template", R"({"components": [{"class": "BoxCollider"}]})"}});
    const Handle<BoxCollider> copy = GOExtensions::ConstructFromResource<BoxCollider>("Things/Crate");
    // Without this stop a copy that was never made would pass the last check, which expects a
    // false handle.
    ASSERT_TRUE(copy);
    const Handle<BoxCollider> keptCopy = GOExtensions::ConstructFromResourcePersistant<BoxCollider>("Things/Crate");
    EXPECT_FALSE(GOExtensions::ConstructFromResource<BoxCollider>("Things/Missing"));
    // A single-mode load destroys what was not marked as kept, here the root's tree and the plain
    // copy.
    Level::Enter("field", {}, LevelLoadMode::Single);
    EXPECT_TRUE(keeper && persistent && keptCopy);
    EXPECT_FALSE(root || copy);
}

TEST_F(Hierarchy, ComponentQueriesTellAbsentFromEmpty) {
    // The last argument leaves out the markers on the root itself.
    const auto below = [&](bool includeInactive) {
        return UEMonoTools::GetComponentsInChildren<Marker>(root, includeInactive, false);
    };
    const Handle<Marker> own = root->AddComponent<Marker>();
    // One marker in all, the root's own, gives no list. A second one on the root gives a list,
    // which is empty once the root's own are left out.
    EXPECT_FALSE(below(true));
    root->AddComponent<Marker>();
    EXPECT_THAT(below(true), testing::Optional(testing::IsEmpty()));
    const Handle<Marker> deep = hand->AddComponent<Marker>();
    EXPECT_THAT(below(true), testing::Optional(testing::ElementsAre(deep)));
    EXPECT_EQ(UEMonoTools::GetComponentInChildren<Marker>(root, true, true), own) << "the first, the object's own";
    // The hand is inactive, so without inactive objects just the root's two markers are met, and
    // those are left out.
    EXPECT_THAT(below(false), testing::Optional(testing::IsEmpty()));

    EXPECT_EQ(UEMonoTools::FindInParents<Marker>(hand, true, true), deep);
    EXPECT_EQ(UEMonoTools::FindInParents<Marker>(hand, true, false), own);
    // The root has no parent to climb to, and the answer is still its own marker. In the next
    // check the inactive hand is passed over and the climb goes on to the root.
    EXPECT_EQ(UEMonoTools::FindInParents<Marker>(root, true, false), own);
    EXPECT_EQ(UEMonoTools::FindInParents<Marker>(hand, false, true), own);

    EXPECT_EQ(UEMonoTools::GetComponentInChildrenByName<Marker>(root, "hand", true, true), deep);
    EXPECT_FALSE(UEMonoTools::GetComponentInChildrenByName<Marker>(root, "hand", false, false));
    EXPECT_FALSE(UEMonoTools::GetComponentInChildrenByName<Marker>(root, "", true, true));
    EXPECT_FALSE(UEMonoTools::GetComponentInChildrenByName<Marker>(nullptr, "hand", true, true));
    EXPECT_TRUE(log.Contains("string.IsNullOrEmpty(name)") && log.Contains("parent == null"));
    EXPECT_FALSE(UEMonoTools::GetComponentInChildrenByName<Marker>(root, "sleeve", true, true));
    EXPECT_TRUE(log.Contains("UI: root does not have the element called sleeve !"));
    // Now two objects are called hand. The direct child is met before the deeper one, and the
    // search does not go on to the second when the first lacks the component.
    decoy->Name("hand");
    EXPECT_FALSE(UEMonoTools::GetComponentInChildrenByName<Marker>(root, "hand", true, true));
    EXPECT_TRUE(log.Contains("UI: hand does not have the component!"));

    UEMonoTools::RemoveComponentsInChildren<Marker>(root, true, false);
    // Removal is carried out at the end of the frame. The root's own marker stays, as the last
    // argument left it out.
    RunFrames();
    EXPECT_TRUE(own && !deep);
}

TEST_F(Hierarchy, AddsComponentsByClassAndName) {
    const Handle<Component> added = UEMonoTools::GetOrAddComponent(root, "RUDavado.MonoLog");
    ASSERT_TRUE(added);
    // The class lookup finds the component that the lookup by name has just added, so no second
    // one appears.
    EXPECT_EQ(UEMonoTools::GetOrAddComponent<MonoLog>(root), added);
    EXPECT_FALSE(UEMonoTools::GetOrAddComponent(root, "RUDavado.Unknown"));
    // A template is not a component class, so the request is refused, with a log line naming the
    // object and the class.
    EXPECT_FALSE(UEMonoTools::GetOrAddComponent(root, TypeOf<Template>()));
    EXPECT_TRUE(log.Contains("Failed to add component on \"root\" : Host.Template"));
    EXPECT_EQ(GOExtensions::ConstructPersistant<MonoLog>()->Name(), "RUDavado.MonoLog");
    EXPECT_FALSE(UEMonoTools::GetOrAddComponent<MonoLog>(nullptr));
    EXPECT_FALSE(GOExtensions::AddDisabledComponent<Marker>(decoy)->Enabled());
    const auto entry = New<Morrow::Data::DataBaseEntry>();
    const auto withData = GOExtensions::AddDisabledComponentWithData<Morrow::Data::DataComponent>(decoy, entry);
    EXPECT_EQ(withData->Data, entry);
    EXPECT_FALSE(withData->Enabled());
    // The decoy's marker was added disabled and is switched on. The bare object has none, so one
    // is added, and it stays enabled and is not toggled off at once.
    UEMonoTools::ToggleEnableBehaviour<Marker>(decoy);
    EXPECT_TRUE(decoy->GetComponent<Marker>()->Enabled());
    const Handle<SceneObject> bare = SceneObject::Create("bare");
    UEMonoTools::ToggleEnableBehaviour<Marker>(bare);
    ASSERT_TRUE(bare->GetComponent<Marker>());
    EXPECT_TRUE(bare->GetComponent<Marker>()->Enabled());

    // The transform is a component as well and matches this type, so the helper has to skip it.
    UEMonoTools::RemoveComponents<Component>(root);
    RunFrames();
    EXPECT_FALSE(added);
    EXPECT_TRUE(root->GetTransform());
    EXPECT_FALSE(log.Contains("cannot be destroyed")) << "the transform is left out, not refused";
}

TEST_F(Hierarchy, AttachedChildrenLoseTheirPose) {
    panel->OwnTransform().Position({1, 2, 3});
    decoy->OwnTransform().LocalScale({2, 2, 2});
    decoy->OwnTransform().LocalRotation(Quaternion::Euler(0, 90, 0));
    const Handle<SceneObject> copy = UEMonoTools::CreateChild(panel, decoy, true);
    // The copy's local pose is reset, so it sits exactly at the panel's (1, 2, 3) and has neither
    // the decoy's scale of 2 nor its quarter turn. It also takes the panel's layer 16.
    EXPECT_THAT(copy->OwnTransform().Position(), IsAt(1, 2, 3));
    EXPECT_THAT(copy->OwnTransform().LocalScale(), IsAt(1, 1, 1));
    EXPECT_EQ(copy->OwnTransform().LocalRotation(), Quaternion::Identity());
    EXPECT_EQ(copy->Layer(), 16);
    // A transform counts as its own child here; the first argument is the ancestor, the second the
    // descendant.
    EXPECT_TRUE(UEMonoTools::IsChild(copy->GetTransform(), copy->GetTransform()));
    EXPECT_TRUE(UEMonoTools::IsChild(root->GetTransform(), copy->GetTransform()));
    EXPECT_FALSE(UEMonoTools::IsChild(copy->GetTransform(), panel->GetTransform()));

    copy->Layer(3);
    EXPECT_FALSE(UEMonoTools::SetChildIdentity(panel, copy, false));
    EXPECT_EQ(copy->Layer(), 3);
    EXPECT_TRUE(UEMonoTools::SetChildIdentity(nullptr, copy, true));
    // The copy has left the panel: a reset pose below it would still give (1, 2, 3).
    EXPECT_THAT(copy->OwnTransform().Position(), IsAt(0, 0, 0));
    EXPECT_EQ(copy->Layer(), 3) << "without a parent there is no layer to take";
}

TEST_F(Hierarchy, TransformSettersMoveAndScaleFromWhereTheyAre) {
    panel->OwnTransform().Position({10, 0, 0});
    const Handle<Transform> moved = hand->GetTransform();
    TransformExtensions::SetLocalPosition(moved, {1, 2, 3});
    TransformExtensions::AddLocalPosition(moved, {1, 1, 1});
    EXPECT_THAT(moved->LocalPosition(), IsAt(2, 3, 4));
    // Local (2, 3, 4) under a parent at x = 10 is (12, 3, 4) in the world, so taking away 2 gives
    // x = 10. The two moves after it cancel y and z.
    TransformExtensions::SubPosition(moved, {2, 0, 0});
    EXPECT_THAT(moved->Position(), IsAt(10, 3, 4));
    TransformExtensions::SubLocalPosition(moved, {0, 3, 0});
    TransformExtensions::AddPosition(moved, {0, 0, -4});
    EXPECT_THAT(moved->LocalPosition(), IsAt(0, 0, 0));

    TransformExtensions::SetLocalScale(moved, {1, 2, 3});
    TransformExtensions::MulLocalScale(moved, 2);
    TransformExtensions::SubLocalScale(moved, {1, 1, 1});
    EXPECT_THAT(moved->LocalScale(), IsAt(1, 3, 5));
    TransformExtensions::AddLocalScale(moved, {1, 1, 1});
    EXPECT_THAT(moved->LocalScale(), IsAt(2, 4, 6));

    // A local move runs along the parent's own axes, here twice as long.
    panel->OwnTransform().LocalScale({2, 2, 2});
    const Vector3 before = moved->Position();
    TransformExtensions::AddLocalPosition(moved, {1, 0, 0});
    EXPECT_THAT(moved->Position() - before, IsAt(2, 0, 0));
}

TEST_F(Hierarchy, DestroyedChildrenLeaveAtOnceAndLiveToTheEndOfTheFrame) {
    const Handle<Marker> marker = hand->AddComponent<Marker>();
    UEMonoTools::DestroyAllChildren(root, false);
    // The children are detached and switched off at once, though their handles stay valid until
    // the frame has run.
    EXPECT_EQ(root->OwnTransform().ChildCount(), 0);
    EXPECT_TRUE(marker && !panel->ActiveSelf());
    RunFrames();
    EXPECT_FALSE(panel || hand || marker || decoy);
    EXPECT_FALSE(UEGameObjectUtil::GetBindPoint(panel, ""));

    const Handle<SceneObject> lone = SceneObject::Create("lone");
    // With true the parent is destroyed along with its children; the first call passed false, and
    // its root is still there below.
    UEMonoTools::DestroyAllChildren(lone, true);
    EXPECT_TRUE(lone->ActiveSelf()) << "the parent itself is not switched off first";
    RunFrames();
    EXPECT_FALSE(lone);
    EXPECT_TRUE(root);

    // The immediate form needs no frame before the handle turns false.
    UEGameObjectUtil::Destroy(root, true);
    EXPECT_FALSE(root);
}

} // namespace
