/*
 * Drives the buildings, props, grass tufts and colliders of a loaded scene through hits, scripts,
 * passing time and level changes, then checks what is shown, drawn, solid or logged. Every test
 * starts from the same small map, which the fixture enters before the test body runs. Handles are
 * given an id and put in the scene's store, where hits, the grass manager and removal by id find
 * them. Assets arrive and fades run over later frames, so the tests wait for a condition or let
 * time pass before they look. Limits are mostly tested from both sides, with one value just short
 * of them and one that just meets them.
 */
#include "SceneTest.h"

#include "collision/brush/ConvexData.h"
#include "collision/brush/UECollide.h"
#include "core/UEGameObjectUtil.h"
#include "host/animation/Animator.h"
#include "host/animation/ClipPlayer.h"
#include "host/asset/TextAsset.h"
#include "host/render/Material.h"
#include "host/render/Mesh.h"
#include "host/render/MeshRenderer.h"
#include "render/AssetLease.h"
#include "render/material/MaterialParam.h"
#include "scene/grass/UEScnGrass.h"
#include "scene/grass/UEScnGrassMan.h"
#include "scene/objects/UEScnCollider.h"
#include "scene/objects/UEScnDynBuilding.h"
#include "scenedata/records/UEScnDataDynamicObj.h"
#include "support/LaidBytes.h"
#include "support/MapFiles.h"
#include "support/ScriptFixture.h"

using namespace RUDavado;
using namespace Testing;

namespace {

class PropTest : public SceneTest {
protected:
    // Enter must succeed before Find can see the map's objects, and the two frames at the end let
    // the new level settle before a test touches it. The gate carries its own clip and a prop with
    // a threshold of 4. The tower has neither, only a prop with a threshold of 0 on its child
    // Flag.
    void SetUp() override {
        // The first number of a key is its time: Bar rises from the ground to a height of 3 in 0.2
        // seconds, so a test that waits longer finds it at (0, 3, 0).
        AddContent("Animator/Open.anim",
                   R"({"tracks": [{"path": "Bar", "position": [[0, 0, 0, 0], [0.2, 0, 3, 0]]}]})");
        AddContent("Effect/Burn.mat", R"({"shader": "Davado/Model/Dissolve"})");
        AddContent("Effect/Melt.mat", R"({"shader": "Davado/Model/Dissolve"})");
        ASSERT_TRUE(Enter(TestMap("Vale", 0, R"({"name": "DynamicBuilding", "children": [
            {"name": "Gate", "children": [{"name": "Bar"}], "components": [
                {"class": "ClipPlayer", "clip": "Assets/Resources/Animator/Open.anim"},
                {"class": "UEScnSkillAffectedPlayAniObj", "_activePower": 4}]},
            {"name": "Tower", "children": [{"name": "LOOK"},
                {"name": "Flag", "components": [{"class": "UEScnSkillAffectedPlayAniObj", "_activePower": 0}]}]}]})",
                                  R"({"name": "Collider"})")));
        gate = SceneObject::Find("Gate");
        RunFrames(2);
    }

    void Hit(const Vector3& center, float radius, float power) const {
        // The event takes radius, power and centre in that order, while Hit takes the centre
        // first.
        scene->OnSkillAffectedEvent(New<UEScnSkillAffectedObjParam>(radius, power, center));
    }

    // Makes a tuft that bends: the object carries the bending behaviour itself, and its handle
    // goes into the scene's store under the object's instance id. The grass manager is filled from
    // that store by its own Load, so a test plants all its tufts first and loads the manager
    // afterwards.
    Handle<SceneObject> Plant(const Ref<Material>& material, float x) const {
        const Handle<SceneObject> object = Place(Mesh::Quad(), material, {x, 0, 0})->GetSceneObject();
        object->AddComponent<UEScnSkillAffectedGrass>();
        const Ref<UEScnObject> tuft = UEScnObject::CreateScnObject(ScnObjType::SOT_GRASS);
        tuft->ID = object->InstanceId();
        tuft->Load(object);
        scene->AddScnObject(tuft);
        return object;
    }

    /// The file of a box of two metres around the origin.
    static Bytes CrateFile(uint32_t id) {
        const auto save = [id](const auto& out) { BoxCollide(id, {}, Vector3::One())->Save(out); };
        // Two integers go in front of the bytes that the hull writes for itself. The tests that
        // need a file a collider can read, or one to cut short, start from these bytes.
        return LaidBytes().I32(2, 0).Append(LaidBytes::WrittenBy(save)).Contents();
    }

    /// A crate at (x, 0, 0) for the dynamic object with that id.
    void AddCrate(uint32_t id, uint32_t collisionId, float x) const {
        // The object's id and the id of the hull inside the file are separate, so that a test can
        // let two crates differ as objects while one of them claims a hull id that is already
        // taken.
        const Bytes file = CrateFile(collisionId);
        const std::string name = "Crate" + std::to_string(id) + ".cov.bytes";
        AddContent("Convex/" + name, std::string(file.begin(), file.end()));
        AddContent("Model/Crate.template", "{}");

        const auto collider = New<UEScnCollider>();
        collider->ID = id;
        collider->DynData = MakeRecord<UEScnDataDynamicObj>(id);
        collider->DynData->Position = {x, 0, 0};
        // Asset paths use & between folders and begin at Assets, while AddContent takes the part
        // below Resources with ordinary slashes. Both must name the same file or the load finds
        // nothing.
        collider->ObjPathName = "Assets&Resources&Model&Crate.template";
        collider->ConvexPathName = "Assets&Resources&Convex&" + name;
        // With its record in the scene's data as well as its handle in the store, the crate can be
        // taken away along with the record.
        scene->AddScnData(collider->DynData, false);
        scene->AddScnObject(collider);
        collider->LoadDynObj();
    }

    Handle<SceneObject> gate;
};

TEST_F(PropTest, AHandleFollowsItsObjectsOwnFlagAndCountsNoLowerThanZero) {
    const auto handle = New<UEScnTree>();
    EXPECT_EQ(handle->ObjType, ScnObjType::SOT_ORNAMENT);
    EXPECT_EQ(New<UEScnEffect>()->ObjType, ScnObjType::SOT_EFFECT);
    EXPECT_NO_THROW(scene->AddScnObject(nullptr));
    handle->SetActive(false);
    // With no object to ask, a handle reports itself active, and switching it off leaves no trace.
    EXPECT_TRUE(handle->IsActive()) << "a handle without its object";
    // Had the count dropped to -1 here, the next IncRef would give 0 instead of 1.
    EXPECT_EQ(handle->DecRef(), 0);
    EXPECT_EQ(handle->IncRef(), 1);
    EXPECT_EQ(handle->DecRef(), 0);

    // Hidden by its parent, the object's own flag still shows it.
    const Handle<SceneObject> bar = SceneObject::Find("Bar");
    handle->Load(bar);
    gate->SetActive(false);
    // The gate is off, so Bar is not visible, yet Bar's own flag is still on and that is what the
    // handle reports.
    EXPECT_TRUE(handle->IsActive());
    handle->SetActive(false);
    EXPECT_FALSE(handle->IsActive() || bar->ActiveSelf());
    handle->UnLoad();
    // Bar itself is still switched off. The handle no longer refers to it and is back to the
    // answer of a handle without an object.
    EXPECT_TRUE(handle->IsActive());
    EXPECT_TRUE(bar) << "the level owns the object";

    // The factory returns null for these kinds, so a caller must check the result. Ornaments and
    // effects are made directly, as at the top of this test.
    for (const auto kind : {ScnObjType::SOT_TERRAIN, ScnObjType::SOT_BUILDING, ScnObjType::SOT_ORNAMENT,
                            ScnObjType::SOT_EFFECT, ScnObjType::SOT_NUMBER})
        EXPECT_FALSE(UEScnObject::CreateScnObject(kind)) << static_cast<int>(kind);
    EXPECT_TRUE(As<UEScnGrass>(UEScnObject::CreateScnObject(ScnObjType::SOT_GRASS)));
    EXPECT_TRUE(As<UEScnCollider>(UEScnObject::CreateScnObject(ScnObjType::SOT_COLLIDE)));
}

TEST_F(PropTest, ScriptsDissolveFadeAndAnimateABuildingInAnyLetterCase) {
    Look({0, 0, -5}, {});
    const Ref<Material> red = Paint(Color::Red(), "Davado/Scene");
    const Handle<MeshRenderer> leaf = Place(Mesh::Quad(), red);
    // The leaf has to hang under the gate, because the effects below are asked for by building
    // name and are seen on the leaf's material.
    leaf->GetTransform()->SetParent(gate->GetTransform());
    ScriptFixture lua;
    ASSERT_TRUE(lua.Run(R"(
        scene = RUDavado.RUDavadoRoot.Scene
        scene:SetDynamicBuildVisible("gate", false)
        assert(not scene:PlayDynamicBuildAnim("Door", "Open") and not scene:PlayDynamicBuildAnim("gate", "")))"));
    // The call with an empty clip name did not show the gate. A call with a real name shows the
    // building even if nothing can play, as the tower's test checks.
    EXPECT_FALSE(gate->ActiveSelf());
    EXPECT_TRUE(log.Contains("Get Dynamic building error: Door"));

    ASSERT_TRUE(lua.Run(R"(assert(scene:DissolveDynBuilding("GATE", "Assets&Resources&Effect&Burn.mat", "", 0.3)))"));
    // The effect material has to load first, so the dissolve is timed from the moment the leaf's
    // material changes and not from the call.
    ASSERT_TRUE(RunUntil([&] { return leaf->SharedMaterial() != red; }));
    RunSeconds(0.15);
    EXPECT_NE(leaf->SharedMaterial(), red) << "halfway through the dissolve";
    // The script hid the gate earlier, so it is the dissolve that has shown it again.
    EXPECT_TRUE(gate->ActiveSelf());
    ASSERT_TRUE(lua.Run(R"(assert(scene:PlayDynamicBuildAnim("gAtE", "Open")))"));
    RunSeconds(0.4);
    // About 0.55 seconds have passed since the effect came on, more than the 0.3 it lasts, so the
    // leaf has its own material back. The clip of 0.2 seconds has also run to its end.
    EXPECT_EQ(leaf->SharedMaterial(), red);
    EXPECT_THAT(SceneObject::Find("Bar")->GetTransform()->Position(), IsAt(0, 3, 0));

    ASSERT_TRUE(lua.Run(R"(
        local glow = RUDavado.UEMaterialProperty.New("_Emission", 1, Host.Color(0, 1, 0))
        assert(RUDavado.RUDavadoUtil.ChangeMatPropDynBuilding("gate", {glow}, 0.4)))"));
    // 0.05 of 0.4 seconds is an eighth of the way, and the red leaf shows little green yet. At 0.3
    // seconds, three quarters of the way, the green must be plain to see.
    RunSeconds(0.05);
    EXPECT_LT(Draw().At(kMiddle, kMiddle).g, 100) << "the glow comes over the time given";
    RunSeconds(0.25);
    EXPECT_GT(Draw().At(kMiddle, kMiddle).g, 100);

    ASSERT_TRUE(lua.Run(R"(assert(scene:FadeDynBuilding("gate", true, 0.1)))"));
    RunSeconds(0.2);
    // This fade was started with true and switches the building off when it ends. The tower's test
    // runs one with false.
    EXPECT_FALSE(gate->ActiveSelf());

    // A second dissolve begins again on the effect, and unloading the building mid-way gives its material back.
    ASSERT_TRUE(lua.Run(R"(assert(scene:DissolveDynBuilding("gate", "Assets&Resources&Effect&Burn.mat", "", 1)))"));
    ASSERT_TRUE(RunUntil([&] { return leaf->SharedMaterial() != red; }));
    // Kept so that the wait below can tell the second effect from the first. Without it, the
    // burning material still on the leaf would end that wait at once.
    const Ref<Material> burning = leaf->SharedMaterial();
    ASSERT_TRUE(lua.Run(R"(assert(scene:DissolveDynBuilding("gate", "Assets&Resources&Effect&Melt.mat", "", 1)))"));
    ASSERT_TRUE(RunUntil([&] { return leaf->SharedMaterial() != burning && leaf->SharedMaterial() != red; }));
    scene->GetDynamicBuildingByName("gate")->UnLoad();
    // Red must come back, not the burning material: the second dissolve began while the first was
    // on the leaf and must not take that for the building's own.
    EXPECT_EQ(leaf->SharedMaterial(), red);
}

TEST_F(PropTest, ABuildingWithoutAClipIsShownButPlaysNothing) {
    const Handle<SceneObject> tower = SceneObject::Find("Tower");
    // The lookup ignores letter case, as the script calls do: the object is named Tower.
    const Ref<UEScnDynBuilding> building = scene->GetDynamicBuildingByName("tower");
    ASSERT_TRUE(building);
    EXPECT_EQ(building->ID, static_cast<uint32_t>(tower->InstanceId()));
    EXPECT_EQ(building->GetLookAtTrans(), SceneObject::Find("LOOK")->GetTransform());
    ScriptFixture lua;
    ASSERT_TRUE(lua.Run(R"(
        scene = RUDavado.RUDavadoRoot.Scene
        scene:SetDynamicBuildVisible("Tower", false)
        assert(scene:FadeDynBuilding("Tower", false, 0.1)))"));
    RunSeconds(0.2);
    EXPECT_FALSE(tower->ActiveSelf()) << "a fade leaves a hidden building hidden";
    tower->GetTransform()->Find("Flag")->GetSceneObject()->AddComponent<ClipPlayer>();
    ASSERT_TRUE(lua.Run(R"(assert(not scene:PlayDynamicBuildAnim("Tower", "Open")))"))
        << "a clip below it is not its own";
    // The play call failed but still switched the tower on, which the fade before it had left
    // hidden.
    EXPECT_TRUE(tower->ActiveSelf());
    // A building that has nothing to play fails without this message. An empty clip name, tried
    // next, is what brings it into the log.
    EXPECT_FALSE(log.Contains("uescndynbuilding.PlayAnimation()"));
    ASSERT_TRUE(lua.Run(R"(assert(not scene:PlayDynamicBuildAnim("Tower", "")))"));
    EXPECT_TRUE(log.Contains("uescndynbuilding.PlayAnimation() dynbuilding is null or ani is: "));

    // With an animator the state is played by name, whether or not the animator knows it.
    tower->AddComponent<Animator>();
    ASSERT_TRUE(lua.Run(R"(assert(scene:PlayDynamicBuildAnim("Tower", "Spin")))"));

    // A fade that hides, stopped early, hides the building at once.
    MaterialParam hide;
    // Ten seconds is far longer than the frames that follow, so the tower can only be hidden by
    // StopFade and not by the fade running out.
    hide.TotalTime = 10;
    hide.FadeParam = FadeParam(true);
    hide.FadeParam.Hide = true;
    ASSERT_TRUE(building->FadeDynBuild(hide));
    RunFrames();
    EXPECT_TRUE(tower->ActiveSelf());
    building->StopFade();
    EXPECT_FALSE(tower->ActiveSelf());
    tower->SetActive(true);

    // Unloaded, the handle lets go of the level's object and of a fade under way: it cannot dissolve, though it
    // still answers to a fade.
    hide.TotalTime = 0.1f;
    ASSERT_TRUE(building->FadeDynBuild(hide));
    building->UnLoad();
    building->SetActive(false);
    // Twice the length of the fade: had it outlived UnLoad, the tower would be off by now. The
    // SetActive on the empty handle must not have reached the tower either.
    RunSeconds(0.2);
    EXPECT_TRUE(tower->ActiveSelf());
    EXPECT_TRUE(building->IsActive());
    EXPECT_FALSE(building->DissolveDynBuild(MaterialParam()));
    EXPECT_TRUE(building->FadeDynBuild(hide));
}

TEST_F(PropTest, AHitThatIsStrongAndNearEnoughPlaysAPropOnce) {
    const Handle<ClipPlayer> player = gate->GetComponent<ClipPlayer>();
    // The gate stands at the origin with a threshold of 4. Power 3.9 is too weak, and with a
    // radius of 3 a centre 2 metres away is too far. The hit that works meets the threshold
    // exactly from 1.5 metres away, and its height of 50 is ignored. A prop's reach therefore ends
    // well short of the radius, while grass bends out to the full 3 metres.
    Hit({}, 3, 3.9f);
    Hit({2, 0, 0}, 3, 10);
    EXPECT_FALSE(player->IsPlaying());
    Hit({1.5f, 50, 0}, 3, 4);
    EXPECT_TRUE(player->IsPlaying());
    // Stopped by hand, so that IsPlaying would show a second start. The next hit is strong and
    // central, and only the fact that the prop has already played holds it back.
    player->Stop();
    Hit({}, 3, 10);
    EXPECT_FALSE(player->IsPlaying());
    // Flag's threshold is 0 and hits have landed at its place, so strength and distance cannot be
    // the reason that it has not played.
    EXPECT_FALSE(SceneObject::Find("Flag")->GetComponent<UEScnSkillAffectedPlayAniObj>()->_isPlayed)
        << "a prop below a building is not the building's";
}

TEST_F(PropTest, AHitMergesTheGrassInReachAndShowsItAgain) {
    const Ref<Material> green = Paint(Color::Green());
    green->SetFloat("_power", 5);
    // Two green tufts and a yellow one lie within 3 metres of the origin, with the green one at x
    // = 3 exactly on the edge. The next green one, at 3.1, is just outside.
    const List<Handle<SceneObject>> near = {Plant(green, 1), Plant(green, 3), Plant(Paint(Color::Yellow()), 2)};
    const Handle<SceneObject> far = Plant(green, 3.1f);
    // A tuft whose bending behaviour sits on a child is no tuft that bends.
    const Handle<SceneObject> clump = Place(Mesh::Quad(), green, {2, 0, 0})->GetSceneObject();
    const Handle<SceneObject> blade = Place(Mesh::Quad(), green, {2, 0, 0})->GetSceneObject();
    blade->AddComponent<UEScnSkillAffectedGrass>();
    blade->GetTransform()->SetParent(clump->GetTransform());
    const Ref<UEScnObject> holder = UEScnObject::CreateScnObject(ScnObjType::SOT_GRASS);
    holder->ID = clump->InstanceId();
    holder->Load(clump);
    scene->AddScnObject(holder);
    // Load comes after the last tuft is in the store, since this is the dictionary the manager
    // takes its tufts from.
    scene->GrassMan()->Load(scene->GetScnObjDict(ScnObjType::SOT_GRASS));
    const auto countShown = [&] {
        return std::ranges::count_if(near, [](const auto& tuft) { return tuft->ActiveSelf(); });
    };
    RunFrames();

    // The height of the hit does not count.
    Hit({0, 50, 0}, 3, 2);
    // The same hit again must not merge the same tufts twice. The count below stays at 2, one
    // merged object for each material.
    Hit({0, 50, 0}, 3, 2);
    RunSeconds(1);
    EXPECT_EQ(CountObjects("CombineGrass"), 2);
    EXPECT_EQ(countShown(), 0);
    EXPECT_TRUE(far->ActiveSelf() && clump->ActiveSelf());
    // The object found is the green one: two quads of 4 vertices give 8, and tufts at x = 1 and x
    // = 3 give a centre of 2. The yellow tuft has a merged object of its own.
    const Handle<MeshRenderer> merged = SceneObject::Find("CombineGrass")->GetComponent<MeshRenderer>();
    EXPECT_FALSE(merged->castShadows || merged->receiveShadows);
    EXPECT_THAT(merged->mesh->LocalBounds().center, IsAt(2, 0, 0));
    EXPECT_EQ(merged->mesh->VertexCount(), 8);
    // The merged object has its own material, which carries the power of the hit. The tufts'
    // material no longer has the 5 set above but stands at 0, so the two must not be the same
    // material.
    EXPECT_EQ(merged->SharedMaterial()->GetFloat("_power"), 2);
    EXPECT_EQ(green->GetFloat("_power"), 0);

    RunSeconds(0.7);
    // A hit of power 2 still shows its full 2 after one second, about 1 after 1.7 seconds, and is
    // over by 2 seconds, when the tufts come back.
    EXPECT_NEAR(merged->SharedMaterial()->GetFloat("_power"), 1, 0.15);
    RunSeconds(0.3);
    EXPECT_EQ(CountObjects("CombineGrass"), 0);
    EXPECT_EQ(countShown(), 3);

    // However weak, a bend lasts its second and a half; however strong, its power shows as at most 10.
    Hit({3.1f, 0, 0}, 0.05f, 0);
    RunSeconds(1);
    EXPECT_EQ(CountObjects("CombineGrass"), 1);
    RunSeconds(0.6);
    EXPECT_EQ(CountObjects("CombineGrass"), 0);
    Hit({3.1f, 0, 0}, 0.05f, 12);
    RunSeconds(1.4);
    EXPECT_EQ(SceneObject::Find("CombineGrass")->GetComponent<MeshRenderer>()->SharedMaterial()->GetFloat("_power"),
              10);

    // Unloaded during a bend, the merged grass goes, the tufts stay hidden, and the grass manager knows no tufts.
    scene->UnLoadScene(false, 0);
    RunFrames();
    EXPECT_EQ(CountObjects("CombineGrass"), 0);
    EXPECT_FALSE(far->ActiveSelf());
    // This hit would reach the three near tufts, so a merged object would appear if the manager
    // still knew them.
    Hit({}, 3, 2);
    RunFrames();
    EXPECT_EQ(CountObjects("CombineGrass"), 0);
}

/// A bending tuft of its own kind, which the grass manager does not take for one.
class Sprout : public UEScnSkillAffectedGrass {};

TEST_F(PropTest, AnAnimatedTuftPlaysOnceOnAStrongAndNearHit) {
    // Makes a grass handle whose object plays an animation instead of bending. Without a power,
    // the prop keeps its default threshold.
    const auto tuft = [&](float x, std::optional<float> power) {
        const Handle<SceneObject> object = Spawn("{}");
        object->GetTransform()->Position({x, 0, 0});
        const Handle<UEScnSkillAffectedPlayAniObj> prop = object->AddComponent<UEScnSkillAffectedPlayAniObj>();
        if (power)
            prop->_activePower = *power;
        const Ref<UEScnObject> grass = UEScnObject::CreateScnObject(ScnObjType::SOT_GRASS);
        grass->ID = object->InstanceId();
        grass->Load(object);
        scene->AddScnObject(grass);
        return prop;
    };
    // The three tufts stand at least 20 metres apart, so each hit below concerns one of them and
    // cannot set off another.
    const Handle<UEScnSkillAffectedPlayAniObj> plain = tuft(20, std::nullopt);
    const Handle<UEScnSkillAffectedPlayAniObj> stubborn = tuft(-20, 30.f);
    const Handle<SceneObject> sprout = Place(Mesh::Quad(), Paint(Color::Green()), {40, 0, 0})->GetSceneObject();
    sprout->AddComponent<Sprout>();
    const Ref<UEScnObject> odd = UEScnObject::CreateScnObject(ScnObjType::SOT_GRASS);
    odd->ID = sprout->InstanceId();
    odd->Load(sprout);
    scene->AddScnObject(odd);
    scene->GrassMan()->Load(scene->GetScnObjDict(ScnObjType::SOT_GRASS));
    RunFrames();

    Hit({20, 0, 0}, 3, 4.9f);
    Hit({22, 0, 0}, 3, 10);
    EXPECT_FALSE(plain->_isPlayed) << "below the default threshold of 5, then 2 metres off for a reach of 3";
    // Meets both limits: power 5 equals the default threshold, and the centre is 1.5 metres away
    // on the ground. The height of 9 does not count, as with the props on buildings.
    Hit({21.5f, 9, 0}, 3, 5);
    EXPECT_TRUE(plain->_isPlayed);
    Hit({-20, 0, 0}, 3, 10);
    EXPECT_TRUE(stubborn->_isPlayed) << "a threshold above 10 counts as 10";

    Hit({40, 0, 0}, 3, 10);
    // A merge would show only after a frame, so the count is taken once one has run.
    RunFrames();
    EXPECT_EQ(CountObjects("CombineGrass"), 0);
}

TEST_F(PropTest, AColliderGoesWithItsRecordAndSparesTheOwnerOfItsId) {
    // The first crate brings hull 2, which is free. The second claims hull 1, which is already
    // taken, so its file is read but its hull is refused with a message in the log.
    AddCrate(5, 2, -4);
    AddCrate(6, 1, -8);
    ASSERT_TRUE(RunUntil([&] {
        return scene->IsPointInBrush({-4, 0, 0}, 0) && log.Contains("terr data id conflict: CONVEX_HULL1");
    }));
    // Switched on again, a collider does not read its convex file a second time.
    EXPECT_TRUE(As<UEScnCollider>(scene->GetScnObject(ScnObjType::SOT_COLLIDE, 5))->ActiveConvex());
    AssetLease probe;
    bool arrived = false;
    // The probe asks for the same file after the collider was switched on again. Once it has
    // arrived, a second read by the collider would have had its chance too, and would have shown
    // as a conflict of hull 2 with itself. Looking at the log straight away would prove little.
    probe.Request("Assets&Resources&Convex&Crate5.cov.bytes",
                  [&](const std::string&, const Ref<Object>&) { arrived = true; });
    ASSERT_TRUE(RunUntil([&] { return arrived; }));
    EXPECT_FALSE(log.Contains("terr data id conflict: CONVEX_HULL2"));
    // The crate whose hull was refused still has its model standing here.
    EXPECT_EQ(SceneObject::Find("Collider")->GetTransform()->ChildCount(), 2);

    SwitchTo(1);
    RunFrames();
    EXPECT_EQ(CountObjects("Crate"), 0);
    EXPECT_FALSE(scene->IsPointInBrush({-4, 0, 0}, 0));
    // The crates are centred at x = -4 and x = -8 and reach a metre to each side, so another hull
    // answers at this point. Removing the crate that lost hull 1 must not take away the hull that
    // holds the id.
    EXPECT_TRUE(scene->IsPointInBrush({8, 1, 0}, 0));
}

TEST_F(PropTest, AColliderByKeyTakesOneOfTheMapsHullsAndTakesItOutOfTheMapWhenUnloaded) {
    // Drawing is turned on before the hull exists, to check that a hull switched on later is drawn
    // as well. The call is a toggle, so the one at the end of the test turns it off again.
    scene->DebugConvexCollision();
    scene->AddTerrData(BoxCollide(40, {-4, 0, 0}, Vector3::One()));
    AddContent("Model/Crate.template", "{}");
    const auto collider = New<UEScnCollider>();
    collider->ID = 7;
    collider->DynData = MakeRecord<UEScnDataDynamicObj>(7);
    collider->DynData->Position = {-4, 0, 0};
    collider->ObjPathName = "Assets&Resources&Model&Crate.template";
    // With a key and no convex path, the collider uses hull 40 already in the map instead of
    // reading a file.
    collider->ConvexKey = 40;
    scene->AddScnObject(collider);
    collider->LoadDynObj();
    ASSERT_TRUE(RunUntil([&] { return scene->IsPointInBrush({-4, 0, 0}, 0); }));
    const Ref<UECollide> hull = As<UECollide>(scene->GetTerrData(40, TERRAINDATA_TYPE::CONVEX_HULL));
    EXPECT_TRUE(hull->GetConvexData(0)->DebugDrawing()) << "switched on while collision is drawn";
    EXPECT_TRUE(collider->ActiveConvex());
    const auto stray = New<UEScnCollider>();
    stray->ConvexKey = 99;
    EXPECT_FALSE(stray->ActiveConvex()) << "a key that names no hull";

    scene->RemoveScnObject(ScnObjType::SOT_COLLIDE, 7);
    EXPECT_FALSE(scene->GetScnObject(ScnObjType::SOT_COLLIDE, 7));
    RunFrames();
    // The hull came from the map, not from the collider, yet it leaves with it. Only a hull marked
    // as dynamic is shown to stay, in the test of the taken id.
    EXPECT_FALSE(scene->GetTerrData(40, TERRAINDATA_TYPE::CONVEX_HULL));
    EXPECT_FALSE(scene->IsPointInBrush({-4, 0, 0}, 0));
    EXPECT_EQ(CountObjects("Crate"), 0);
    scene->DebugConvexCollision();
}

TEST_F(PropTest, LeavingTheMapTakesItsCollidersAway) {
    // Without its record in the data set, so that only the object store unloads it.
    AddContent("Model/Crate.template", "{}");
    const auto collider = New<UEScnCollider>();
    collider->ID = 7;
    collider->DynData = MakeRecord<UEScnDataDynamicObj>(7);
    collider->ObjPathName = "Assets&Resources&Model&Crate.template";
    scene->AddScnObject(collider);
    // With no object to hang under, the instance stays at the top, kept across levels: the collider takes it away.
    UEGameObjectUtil::Destroy(SceneObject::Find("Collider"));
    // The destroyed parent must be gone before the load starts, or the new instance could still
    // hang under it.
    RunFrames();
    collider->LoadDynObj();
    ASSERT_TRUE(RunUntil([&] { return CountObjects("Crate") > 0; }));
    // The instance belongs to no level, so the end of the level alone would not remove it.
    EXPECT_FALSE(SceneObject::Find("Crate(Clone)")->GetLevel());
    scene->OnLeave();
    RunFrames();
    EXPECT_EQ(CountObjects("Crate"), 0);
    EXPECT_FALSE(collider->DynData) << "an unloaded collider forgets its record";
}

TEST_F(PropTest, TheCollisionViewDrawsTheHullsOfMovingModelsToo) {
    const Ref<ConvexData> hull = BoxCollide(41, {}, Vector3::One())->GetConvexData(0);
    const auto moving = New<UEDynCollideData>();
    moving->ID = 41;
    moving->AddConvexHullData(hull);
    moving->Transform(Matrix4x4::TRS({-4, 0, 0}, Quaternion::Identity(), Vector3::One()));
    scene->AddTerrData(moving);
    // Each call turns the view over, so the first must switch the hull's drawing on and the second
    // off. The hull examined is the very one handed to the moving data.
    for (const bool shown : {true, false}) {
        scene->DebugConvexCollision();
        EXPECT_EQ(static_cast<bool>(hull->DebugDrawing()), shown);
    }
}

TEST_F(PropTest, ADynamicHullByKeyStaysInTheMapAndATakenIdKeepsTheFirstCollider) {
    scene->AddTerrData(BoxCollide(40, {-4, 0, 0}, Vector3::One()));
    const Ref<UECollide> hull = As<UECollide>(scene->GetTerrData(40, TERRAINDATA_TYPE::CONVEX_HULL));
    // Set before the collider takes the hull. With this flag, the removal below must leave the
    // hull in the map, though the collider has switched it on.
    hull->Info->IsDynamic = true;
    const auto collider = New<UEScnCollider>();
    collider->ID = 7;
    collider->ConvexKey = 40;
    collider->DynData = MakeRecord<UEScnDataDynamicObj>(7);
    scene->AddScnObject(collider);
    const auto other = New<UEScnCollider>();
    other->ID = 7;
    scene->AddScnObject(other);
    // The second collider with id 7 is turned away and the first stays, so the removal further
    // down concerns the first.
    EXPECT_EQ(scene->GetScnObject(ScnObjType::SOT_COLLIDE, 7), collider);
    EXPECT_TRUE(log.Contains("Scene object id conflict: SOT_COLLIDE7"));

    EXPECT_TRUE(collider->ActiveConvex());
    scene->RemoveScnObject(ScnObjType::SOT_COLLIDE, 7);
    EXPECT_EQ(scene->GetTerrData(40, TERRAINDATA_TYPE::CONVEX_HULL), hull) << "a dynamic hull is not the collider's";
}

TEST_F(PropTest, AColliderWithoutConvexStandsWhereItsRecordSaysAndOneUnloadedEarlyNeverAppears) {
    AddContent("Model/Crate.template", "{}");
    const auto make = [this](uint32_t id, const Vector3& position) {
        const auto collider = New<UEScnCollider>();
        collider->ID = id;
        collider->DynData = MakeRecord<UEScnDataDynamicObj>(id);
        collider->DynData->Position = position;
        collider->DynData->Dir = Vector3::Right();
        collider->ObjPathName = "Assets&Resources&Model&Crate.template";
        scene->AddScnObject(collider);
        collider->LoadDynObj();
        return collider;
    };
    const Ref<UEScnCollider> bare = make(8, {3, 1, 2});
    // Unloaded right after its load was asked for, while the template may still be on its way. An
    // arrival after that must not put a crate into the scene.
    make(9, {0, 0, 9})->UnLoad();
    EXPECT_FALSE(bare->ActiveConvex());
    const Handle<Transform> parent = SceneObject::Find("Collider")->GetTransform();
    ASSERT_TRUE(RunUntil([&] { return parent->ChildCount() > 0; }));
    // The first child may be there before the other load has arrived, so a few more frames give
    // the unloaded crate time to show up wrongly.
    RunFrames(5);
    ASSERT_EQ(parent->ChildCount(), 1);
    const Handle<Transform> crate = parent->GetChild(0);
    EXPECT_LT(Vector3::Distance(crate->Position(), {3, 1, 2}), 1e-5f);
    EXPECT_LT(Vector3::Distance(crate->Forward(), Vector3::Right()), 1e-5f);
    EXPECT_FALSE(scene->IsPointInBrush({3, 1, 2}, 0));
}

TEST_F(PropTest, ACollisionFileCutShortOrDamagedIsNamedInTheLog) {
    const Bytes whole = CrateFile(40);
    // A brush whose box is turned inside out: its numbers are finite, but moved they are not.
    const Bytes insideOut = Packed(0, 1, 8, 1, 0.f, 0.f, 0.f, 1.f, -1.8e38f, 1.f, 0, 0);
    const std::pair<const char*, std::string> files[] = {
        {"Cut", std::string(whole.begin(), whole.end() - 5)},
        {"InsideOut", std::string(insideOut.begin(), insideOut.end())},
    };
    uint32_t id = 3;
    for (const auto& [name, contents] : files) {
        SCOPED_TRACE(name);
        const std::string path = fmt::format("Assets&Resources&Convex&{}.cov.bytes", name);
        AddContent(fmt::format("Convex/{}.cov.bytes", name), contents);
        AddContent("Model/Crate.template", "{}");
        const auto collider = New<UEScnCollider>();
        // Each file gets an id of its own, 4 and then 5. With a shared id the store would keep the
        // first collider and refuse the second.
        collider->ID = ++id;
        collider->DynData = MakeRecord<UEScnDataDynamicObj>(id);
        collider->ObjPathName = "Assets&Resources&Model&Crate.template";
        collider->ConvexPathName = path;
        scene->AddScnObject(collider);
        collider->LoadDynObj();
        ASSERT_TRUE(RunUntil([&] { return log.Contains(path); }));
        EXPECT_TRUE(log.Contains(fmt::format("the collision file {} cannot be read", path)));
        // The point lies inside the undamaged crate, so a file read only in part must not leave a
        // solid hull behind.
        EXPECT_FALSE(scene->IsPointInBrush({0, 0.5f, 0}, 0));

        ScriptFixture lua;
        lua.Set("file", New<TextAsset>(Bytes(contents.begin(), contents.end())));
        lua.Set("name", name);
        EXPECT_TRUE(lua.Run(R"(assert(RUDavado.RUDavadoUtil.LoadCollideFromConvexObj(name, file) == nil))"));
        // The script's load logs the bare name it was given, while the collider's load logged the
        // full path. The two messages do not match each other, so the count of 1 is the script's
        // alone.
        EXPECT_EQ(log.Count(fmt::format("the collision file {} cannot be read", name)), 1);
    }
}

TEST_F(PropTest, ScriptsAddTheCollisionOfADynamicObject) {
    const auto record = MakeRecord<UEScnDataDynamicObj>(5);
    // The record links the two ids: a lookup by object id 5 has to go through this key to reach
    // hull 40, the id stored in the crate's file.
    record->ConvexKey = 40;
    scene->AddScnData(record, false);
    ScriptFixture lua;
    lua.Set("file", New<TextAsset>(CrateFile(40)));
    // A nil file gives nil instead of an error. The lookup must return the very object the script
    // added, and the point half a metre up lies within the box, which reaches from -1 to 1.
    EXPECT_TRUE(lua.Run(R"(
        local scene, Util = RUDavado.RUDavadoRoot.Scene, RUDavado.RUDavadoUtil
        assert(Util.LoadCollideFromConvexObj("none", nil) == nil)
        local crate = Util.LoadCollideFromConvexObj("crate", file)
        crate:Transform()
        scene:AddTerrData(crate)
        Util.ResetCollisionMap()
        assert(Util.GetCollideDataByID(5) == crate and scene:IsPointInBrush(Host.Vector3(0, 0.5, 0), 0)))"));
}

} // namespace
