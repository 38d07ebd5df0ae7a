/*
 * Exercises UEActorEntity from the two sides it is used from: direct C++ calls and Lua snippets
 * run through ScriptFixture. A test typically loads an actor, changes its look, parts, materials
 * or shadow, lets frames run, and then compares state or counts drawn pixels. The frames between a
 * call and its check matter, because skins, attachments and the end of a material effect arrive
 * later than the call that asks for them. Several tests give an actor back with CacheEntity and
 * load again, relying on the pool to hand out the same object, to check that nothing is left over
 * for its next user. The ambient light, the cut-scene camera and the shadow radius outlive an
 * actor, so the tests that change them put them back.
 */
#include "attack/shake/UEShakeParam.h"
#include "collision/move/UERayTrace.h"
#include "entity/ElementEffectInfo.h"
#include "entity/UEEntityEffectComponent.h"
#include "entity/UEEntityShakeComponent.h"
#include "entity/behaviours/SwingBone.h"
#include "host/render/Environment.h"
#include "model/UEEntityModel.h"
#include "model/animation/UEEntityAnimator.h"
#include "render/camera/UECamera.h"
#include "render/material/UEMaterial.h"
#include "render/material/UEMaterialMan.h"
#include "render/material/UEMaterialProperty.h"
#include "render/shadow/UEShadowManager.h"
#include "scene/UEScene.h"
#include "scene/environment/UELightMan.h"
#include "support/ActorTest.h"
#include "support/RenderTest.h"
#include "support/ScriptFixture.h"

#include <set>

namespace {

using namespace RUDavado;
using namespace Testing;

// Hanger index of the right hand. The Lua snippets below write it as a plain 1, so the two have to
// change together.
constexpr int kRightHand = 1;

class ActorEntityTest : public ActorTest {
protected:
    // Everything but the tint and the effect is fixed, so repeated calls on one actor address the
    // same record: piece ATTACH, right hand, no mesh emission. A second call therefore replaces
    // the look and does not add another record.
    static void TintWeapon(UEActorEntity& actor, const Color& tint, const std::string& effect = "") {
        actor.SetElementEffectInfo(static_cast<int>(UEMODEL_TYPE::ATTACH), kRightHand, false, "HH_Tip", effect, "", "",
                                   0, 0, {}, 0, 0, 0, tint, {});
    }
};

// The shake component is added before the effect component, the reverse of the order expected
// after Reset. A Reset that left the list as it was would fail the second comparison.
TEST_F(ActorEntityTest, AResetPutsTheComponentsInKindOrderAndOnlyEntityComponentsOfTwoKindsHaveAnOrder) {
    const Ref<UEActorEntity> actor = LoadActor();
    // Asking for a shake, even with empty parameters, is enough to give the actor its shake
    // component. The effect component is added explicitly.
    actor->ShakeEntity({});
    actor->AddEntityComp<UEEntityEffectComponent>(ENTITY_COMP_TYPE::EFFECT_MAN);
    // Reads the components by index, because the order in the list is what is under test and not
    // just which kinds are present.
    const auto kinds = [&] {
        List<ENTITY_COMP_TYPE> kinds;
        for (int i = 0; i < actor->GetComponentCount(); ++i)
            kinds.Add(As<UEEntityComponent>(actor->GetComponentByIndex(i))->CompType);
        return kinds;
    };
    using enum ENTITY_COMP_TYPE;
    EXPECT_THAT(kinds(), testing::ElementsAre(ANIMATOR, MODEL, SHAKE_COMP, EFFECT_MAN));
    actor->Reset({});
    EXPECT_THAT(kinds(), testing::ElementsAre(MODEL, ANIMATOR, EFFECT_MAN, SHAKE_COMP));

    // The base type is needed so that a plain UEBaseComponent, which has no CompType, can be
    // passed to Sort beside the two entity components.
    const Ref<UEBaseComponent> shake = actor->ShakeComp;
    const Ref<UEBaseComponent> plain = New<UEBaseComponent>();
    const Ref<UEBaseComponent> animator = actor->AnimatorComp;
    // The signs agree with the order after Reset: ANIMATOR comes before SHAKE_COMP, so the pair
    // gives -1, and 1 when swapped.
    EXPECT_EQ(UEEntityComponent::Sort(animator, shake), -1);
    EXPECT_EQ(UEEntityComponent::Sort(shake, animator), 1);
    EXPECT_EQ(UEEntityComponent::Sort(shake, shake), 0);
    // Zero has two meanings here: two components of the same kind, and a pair without an order
    // because one side is no entity component. The result is zero whichever side the plain one is
    // on.
    EXPECT_EQ(UEEntityComponent::Sort(shake, plain), 0);
    EXPECT_EQ(UEEntityComponent::Sort(plain, shake), 0);
}

// Works on a record made by hand, so matching, CanAdd, RemoveLastEffect and Reset can be checked
// without loading an effect.
TEST_F(ActorEntityTest, AnElementRecordMatchesItsPieceAndKeepsOnlyTheEffectItStillNames) {
    using enum UEMODEL_TYPE;
    const auto record = New<ElementEffectInfo>();
    record->HangerName = "Back";
    EXPECT_TRUE(record->IsElementType(SKELETON, "Front", false)) << "a skeleton has no hanger";
    // The hanger is the record's own, so the mismatch comes from the emission flag alone. That
    // flag counts even for a skeleton, where the hanger does not.
    EXPECT_FALSE(record->IsElementType(SKELETON, "Back", true));
    record->Type = ATTACH;
    EXPECT_TRUE(record->IsElementType(ATTACH, "Back", false));
    // Hanger names are compared with case: "back" is not "Back".
    EXPECT_FALSE(record->IsElementType(ATTACH, "back", false));

    const Ref<UEActorEntity> actor = LoadActor();
    // CanAdd needs two things at once, a path and no running effect. The steps below go through
    // them: no path gives false, "Spark" with id 0 gives true, and "Spark" with id 7 gives false.
    EXPECT_FALSE(record->CanAdd()) << "it names no effect";
    record->EffectPathName = "Spark";
    EXPECT_TRUE(record->CanAdd());
    record->EffectID = 7;
    EXPECT_FALSE(record->CanAdd()) << "its effect is still there";
    // The path passed in is that of the effect wanted next. Since it equals the one the record
    // already names, the running effect is kept and its id stays 7.
    record->RemoveLastEffect(actor, "Spark");
    EXPECT_EQ(record->EffectID, 7u) << "the same effect stays";
    // Both paths are now empty and so equal, yet the id must go to 0. Comparing the two strings is
    // therefore not enough to decide whether the effect stays.
    record->EffectPathName.clear();
    record->RemoveLastEffect(actor, "");
    EXPECT_EQ(record->EffectID, 0u) << "no path names no effect to keep";

    // Gives these fields values that differ from the cleared ones, so that each check after Reset
    // can fail if its field is left out.
    record->EffectID = 7;
    record->EffectPathName = record->EffectBindPoint = record->TexturePathName = record->TextureNBPathName = "Rim";
    record->IsMeshEmissionEffect = record->Dirty = true;
    record->ShaderRimWidth = 2;
    record->Reset();
    EXPECT_EQ(record->EffectID, 0u);
    // Type is not cleared by Reset: it was set to ATTACH above and remains so.
    EXPECT_EQ(record->Type, ATTACH);
    // The joined string is empty only if each of the five names is empty, so one comparison covers
    // them.
    EXPECT_EQ(record->HangerName + record->EffectPathName + record->EffectBindPoint + record->TexturePathName +
                  record->TextureNBPathName,
              "");
    EXPECT_FALSE(record->IsMeshEmissionEffect || record->Dirty);
    EXPECT_EQ(record->ShaderRimWidth, 0);
    EXPECT_EQ(record->ShaderRimColor, Color::Black());
    EXPECT_EQ(record->TintColor1, Color::Black());
    EXPECT_EQ(record->TintColor2, Color::Black());
}

// Pieces are told apart by flat colours, so counting the pixels of a colour shows which piece is
// drawn and in which tint. An untinted sword is yellow and a tinted one orange.
TEST_F(ActorEntityTest, AnElementLookChangesOneActorsWeaponAndIsCopiedWithItsDress) {
    const TestScreen screen;
    AddHeroCamera();
    // Draws a new picture on each call, so a count reflects whatever the actors look like at that
    // moment.
    const auto shown = [](const Color& color) { return CountPixels(TestScreen::Draw(), Shows(color)); };
    const Color orange(1, 0.5f, 0);

    // The look is set before the weapon, or anything else, has arrived.
    const Ref<UEActorEntity> source = Pool()->LoadActorEntity(Request(Hero::kModel));
    TintWeapon(*source, orange);
    // The two actors stand one unit apart, so that neither sword covers the other and their pixel
    // counts can be compared.
    source->Position({-0.75f, 0, 0});
    const Ref<UEActorEntity> plain = LoadActor(Hero::kModel, {0.25f, 0, 0});
    const int swordPixels = shown(Color::Yellow());
    EXPECT_GT(swordPixels, 0);
    // Equal counts show that the tint covers the whole sword of one actor. The yellow count above
    // shows that the other actor's sword was left as it was.
    EXPECT_EQ(shown(orange), swordPixels);

    // Gives the source a piece that its model file does not name. The copy can then show this hair
    // only if the current dress is copied, not just the file.
    source->SetModelSkin(Hero::Asset("LongHair.template"), static_cast<int>(SkinModelType::Hair));
    RunFrames(5);
    // Both earlier actors are hidden, so the pixels counted from here on belong to the copy alone.
    source->SetVisible(false);
    plain->SetVisible(false);
    // The copy starts with an axe on the left hand and no sword on the right. Whatever sword it
    // shows later must have come from the source.
    ModelFile unarmed = Hero::File();
    unarmed.attachments = {{"LeftHand", Hero::Asset("Axe.template"), "HH_LeftHandWeapon"}};
    // This is the place where the plain actor stood, so the copied sword should cover exactly
    // swordPixels again.
    const Ref<UEActorEntity> copy = LoadActor(AddModel("Unarmed", unarmed), {0.25f, 0, 0});
    copy->CopyEntityModelAndEffect(source);
    RunFrames(5);
    EXPECT_EQ(shown(orange), swordPixels);
    EXPECT_GT(shown(Color::Magenta()), 0);
    // Counts cannot be negative, so a zero sum means that none of the three colours is drawn. In
    // particular the copied sword arrives with its tint and not in yellow.
    EXPECT_EQ(shown(Color::Blue()) + shown(Color::White()) + shown(Color::Yellow()), 0);
}

// Dirty means that a look is recorded but not yet written to a renderer. The test follows the flag
// from an empty hand, through a weapon that is still loading, to one that has arrived.
TEST_F(ActorEntityTest, ALookStaysDirtyUntilThereIsARendererForIt) {
    const Ref<UEActorEntity> actor = LoadActor();
    // Empties the hand first, so that the looks set next have no renderer to go to.
    actor->RemoveAttacher(kRightHand);
    TintWeapon(*actor, Color::Red());
    TintWeapon(*actor, Color::Blue());
    // Two tints for the same piece leave one record. The assertion also guards the index 0 used
    // below.
    ASSERT_EQ(actor->ElementInfoLst.Count(), 1);
    actor->EquipAttacher(kRightHand, Hero::Asset("Axe.template"), 16, 25);
    // Equipping only starts the load, so this call comes too early on purpose. It must leave the
    // record dirty, or the look would be lost by the time the axe arrives.
    actor->ApplyElementInfo();
    EXPECT_TRUE(actor->ElementInfoLst[0]->Dirty);
    RunFrames(5);
    // No further call was made: the arrival of the axe alone gets the pending look written.
    EXPECT_FALSE(actor->ElementInfoLst[0]->Dirty);
    TintWeapon(*actor, Color::Green());
    EXPECT_FALSE(actor->ElementInfoLst[0]->Dirty) << "a loaded actor writes it at once";
    // Without a model the record goes to the actor's own renderer.
    const Ref<UEActorEntity> axe = LoadActor(Hero::Asset("Axe.template"));
    TintWeapon(*axe, Color::Green());
    EXPECT_FALSE(axe->ElementInfoLst[0]->Dirty);
}

// Shows what identifies a record. For an attachment it is piece, hanger and emission flag; for the
// ENTITY piece the hanger is ignored, so asking for it with hanger 1 and then with hanger 2 leaves
// the count at 4.
TEST_F(ActorEntityTest, ALookIsKeptForEachPieceHangerAndEmission) {
    const Ref<UEActorEntity> actor = LoadActor();
    constexpr int kAttach = static_cast<int>(UEMODEL_TYPE::ATTACH), kEntity = static_cast<int>(UEMODEL_TYPE::ENTITY);
    // Each row sets one look; the count is of the actor's records after it.
    const std::tuple<int, int, bool, int> rows[] = {
        {kAttach, kRightHand, false, 1},     {kAttach, kRightHand, false, 1}, {kAttach, kRightHand, true, 2},
        {kAttach, kRightHand + 1, false, 3}, {kEntity, kRightHand, false, 4}, {kEntity, kRightHand + 1, false, 4},
        {kEntity, kRightHand, true, 5},
    };
    // The rows share one actor and the counts add up, so their order is part of the test. The
    // second row repeats the first and must find its record, while the third differs only in the
    // emission flag and makes a new one.
    for (const auto& [type, hanger, meshEmission, records] : rows) {
        actor->SetElementEffectInfo(type, hanger, meshEmission, "", "", "", "", 0, 0, {}, 0, 0, 0, Color::Red(), {});
        EXPECT_EQ(actor->ElementInfoLst.Count(), records) << type << ", " << hanger << ", " << meshEmission;
    }
}

// Both the scale and the half height come from the model file. A scale of 2 turns the half height
// of 1.5 into 3, which makes the box 6 units high wherever it stands.
TEST_F(ActorEntityTest, TheBoxComesFromTheFileAndFollowsTheSpinNode) {
    ModelFile giant = Hero::File();
    giant.scale = 2;
    giant.halfHeight = 1.5f;
    const Ref<UEActorEntity> actor = LoadActor(AddModel("Giant", giant), {5, 0, 0});
    actor->GetTransform("Bip001")->LocalPosition({0, 1, 1});
    // The box is centred on the spin node. The actor is at (5, 0, 0) and its scale doubles the
    // local offset (0, 1, 1), so the centre is (5, 2, 2). Half sizes of 1, 3 and 1 then give the
    // corners (4, -1, 1) and (6, 5, 3).
    EXPECT_THAT(actor->GetAABBInWorld().Mins(), IsAt(4, -1, 1));
    EXPECT_THAT(actor->GetAABBInWorld().Maxs(), IsAt(6, 5, 3));

    const auto trace = New<UERayTrace>();
    // Shorter than the 4 units to the box, yet the ray below still hits: IntersectRay does not
    // stop at this distance.
    trace->traceDist = 2;
    float distance = 0;
    trace->SetRayInfo({0, 1, 2}, Vector3::Right());
    EXPECT_TRUE(actor->IntersectRay(*trace, distance));
    // The ray starts at x = 0 and meets the near face at x = 4. Its y of 1 and z of 2 lie inside
    // the box.
    EXPECT_NEAR(distance, 4, 0.001);
    trace->SetRayInfo({0, 1, 2}, Vector3::Left());
    EXPECT_FALSE(actor->IntersectRay(*trace, distance));
    // A miss overwrites the distance with this large value instead of leaving the last hit in it,
    // so callers have to look at the returned flag first.
    EXPECT_EQ(distance, 2147483648.0f);

    // With the spin node at the origin the file's box stands on the actor.
    actor->GetTransform("Bip001")->LocalPosition({-2.5f, 0, 0});
    // The local offset of -2.5 is doubled to -5 and cancels the actor's x of 5, which puts the
    // node at the world origin. The box is then placed from the actor's position, with its bottom
    // at y = 0 and its top at 6.
    EXPECT_THAT(actor->GetAABBInWorld().Mins(), IsAt(4, 0, -1));
    EXPECT_THAT(actor->GetAABBInWorld().Maxs(), IsAt(6, 6, 1));
}

TEST_F(ActorEntityTest, ABindPointAskedForInEveryFrameIsTheOneThatALookUpFinds) {
    const Ref<UEActorEntity> actor = LoadActor(Hero::kModel, {0, 0, 1});
    // A bone, the model's root, a point of the weapon, and none.
    const std::string names[] = {"BJ_Chest", "DEFAULT", "HH_Tip", "Nowhere"};
    // One slot for each name, reused through the whole test. The slots carry old answers over the
    // model change and the destroyed bone below, which is where a remembered bone could go wrong.
    UEActorEntity::KnownBone known[std::size(names)];
    // Each name is asked for twice: the first call may fill or renew the slot, and the second can
    // answer from it. Both must equal the look-up that uses no slot.
    const auto agree = [&](const std::string& when) {
        for (size_t i = 0; i < std::size(names); ++i) {
            for (int ask = 0; ask < 2; ++ask)
                EXPECT_EQ(actor->GetBindPoint(names[i], "", known[i]), actor->GetBindPoint(names[i], "", false))
                    << names[i] << " " << when;
        }
    };
    agree("at first");
    const Handle<Transform> chest = actor->GetBindPoint("BJ_Chest", "", false);
    ASSERT_TRUE(chest);
    EXPECT_EQ(known[0].bone, chest);
    // The root, the weapon's point and the unknown name are answered correctly too, but leave
    // their slots empty, so they are looked up again each time.
    EXPECT_FALSE(known[1].bone || known[2].bone || known[3].bone) << "only bones of the skeleton are kept";

    ModelFile giant = Hero::File();
    giant.scale = 2;
    ASSERT_TRUE(actor->LoadModel(AddModel("Giant", giant)));
    // Waits for the chest bone to change as well as for the load to finish, so that the next
    // comparison really runs with a slot that points into the old skeleton.
    ASSERT_TRUE(
        RunUntil([&] { return actor->IsLoaded() && actor->GetBindPoint("BJ_Chest", "", false) != chest; }, 100));
    agree("with another skeleton");

    const Handle<Transform> giantsChest = actor->GetBindPoint("BJ_Chest", "", false);
    // Slot 0 was not cleared by the test. GetBindPoint itself has replaced the old chest with the
    // new one.
    EXPECT_EQ(known[0].bone, giantsChest);
    Objects::Destroy(giantsChest->GetSceneObject());
    // The destroyed object is gone by the next frame. The assertion makes sure of that before the
    // slot, which still refers to the bone, is tried.
    RunFrames();
    ASSERT_FALSE(giantsChest);
    agree("without the bone");
}

TEST_F(ActorEntityTest, ScriptsFindPointsAndDressTheActor) {
    ScriptFixture lua;
    const Ref<UEActorEntity> actor = LoadActor(Hero::kModel, {0, 0, 1});
    lua.Set("actor", actor);
    lua.Set("axe", Hero::Asset("Axe.template"));
    // The position includes the actor's own z of 1, and the coordinates can be compared with ==
    // because 0.5 and 1.25 are exact in binary. Lua lists start at 1, so GetTransforms()[1] is the
    // first entry. The hanger counts as taken as soon as the first AddObjectAttacher is accepted,
    // although its axe has yet to load.
    EXPECT_TRUE(lua.Run(R"(
        local x, y, z = actor:GetModelTransformPositionFloat3(16)
        assert(x == 0.5 and y == 1.25 and z == 1)
        assert(actor:GetModelTransform(26).Name == "HH_Tip", "looked up in the weapon")
        assert(actor:GetModelTransform(48) == nil)
        assert(actor:GetModelTransform("DEFAULT", "", false) == actor.Transform)
        assert(actor:GetNearestBJHangPoint(Host.Vector3(0, 0, 0)).Name == "BJ_Leg")
        assert(actor:GetTransforms()[1].Name == "Bip001")
        assert(actor:IsResLoaded(1) and not actor:IsResLoaded(4) and actor:GetMotionAilityFlags() == 15)

        assert(actor:AddObjectAttacher(0, axe, 15, 25))
        assert(not actor:AddObjectAttacher(0, axe, 15, 25), "the hanger is taken")
        actor.EntityType = 1
    )"));
    RunFrames(5);
    EXPECT_TRUE(lua.Run("assert(actor:GetModelAttacher(0).Name == 'Axe')"));
    // Setting EntityType to 1 in the script made this actor the host player, so HostPlayerPos now
    // holds its position.
    EXPECT_THAT(RUDavadoRoot::HostPlayerPos, IsAt(0, 0, 1));

    // A model file on a hanger is carried as an actor of its own, which scripts get as its object.
    lua.Set("blade", Hero::Asset("Sword.mod.bytes"));
    EXPECT_TRUE(lua.Run("actor:EquipAttacher(1, blade, 16, 25)"));
    // The sword is a model file that loads as an actor of its own, so it is given more frames than
    // the axe template above.
    RunFrames(20);
    EXPECT_TRUE(lua.Run("assert(actor:GetModelAttacher(1):GetTransform().Parent.Name == 'HH_RightHandWeapon')"));
    const auto carried = As<UEActorEntity>(actor->Model()->GetAttacher("RightHand"));
    ASSERT_TRUE(carried);
    // The two ways of asking differ: the model returns the carried actor, while the script
    // function returns that actor's scene object.
    EXPECT_EQ(lua.Eval<Handle<SceneObject>>("actor:GetModelAttacher(1)"), carried->GameObject());
}

TEST_F(ActorEntityTest, AModelActorsLookUpsGoToItsModelAndATemplateActorsToItsObject) {
    // While it loads no point is answered, though its skeleton may be in.
    const Ref<UEActorEntity> actor = Pool()->LoadActorEntity(Request(Hero::kModel));
    // The bound of 200 turns a load that never finishes into a failure instead of an endless loop.
    // The check inside runs only in frames where the actor is still loading.
    for (int frame = 0; !actor->IsLoaded(); ++frame, RunFrames()) {
        ASSERT_LT(frame, 200);
        EXPECT_FALSE(actor->GetBindPoint("BJ_Chest"));
    }
    RunFrames();
    const Handle<Transform> root = actor->Model()->ModelTransform();
    // An empty name stands for the model's root, not for an unknown bone.
    EXPECT_EQ(actor->GetTransform(""), root);
    List<std::string> names;
    const auto transforms = actor->GetTransforms();
    for (const Handle<Transform>& transform : transforms.value())
        names.Add(transform->Name());
    EXPECT_THAT(names, testing::Contains("Bip001 Tail"));
    EXPECT_THAT(names, testing::Not(testing::Contains("HH_Tip"))) << "only the skeleton's";
    const auto sword = As<SceneObject>(actor->GetModelAttacher(kRightHand));
    ASSERT_TRUE(sword);
    const Handle<Renderer> blade = sword->GetComponentInChildren<Renderer>(true);
    EXPECT_FALSE(actor->GetActiveRenderer(false, true).Contains(blade)) << "the model's list, without attachments";
    // The empty hanger name picks out no attachment. The answer is then the first renderer found
    // under the actor's object, whether or not it is active.
    EXPECT_EQ(actor->GetSpecialRender(UEMODEL_TYPE::ATTACH, ""),
              actor->GameObject()->GetComponentInChildren<Renderer>(true));

    // Layers and visibility reach the parts.
    actor->SetRenderLayer(3, "");
    EXPECT_EQ(sword->Layer(), 3);
    // Switched off by hand, so that the later SetVisible(true) has something to bring back.
    sword->SetActive(false);
    EXPECT_TRUE(actor->SetVisible(false));
    EXPECT_FALSE(sword->ActiveSelf()) << "hiding leaves the attachments";
    EXPECT_TRUE(actor->SetVisible(true));
    EXPECT_TRUE(sword->ActiveSelf()) << "showing shows them";
    EXPECT_TRUE(actor->SetVisible(true)) << "whether or not it changed";

    // Without attachments an unknown point is the model root, and an unknown bone nothing.
    actor->RemoveDefaultAttacher();
    // The two look-ups differ when they find nothing: the one by name falls back to the model
    // root, the one by number returns null.
    EXPECT_EQ(actor->GetModelTransform("Nowhere", "", false), root);
    EXPECT_FALSE(actor->GetModelTransform(48));

    const Ref<UEActorEntity> rider = LoadActor(Hero::Asset("Axe.template"), {5, 0, 0});
    // A template actor has no model to search for hang points, so its own transform is the answer.
    EXPECT_EQ(rider->GetNearestBJHangPoint({}), rider->Transform());
    EXPECT_FALSE(rider->GetEntityRender()) << "its root has none";
}

TEST_F(ActorEntityTest, EachMaterialEffectThatScriptsAskForRunsAndStops) {
    using enum UEMaterialType;
    // One row for each effect: the script call that starts it, the call that stops it, and the
    // type it runs under. A null stop marks an effect that ends by itself; the durations given in
    // those rows are 300 milliseconds or 0.3 seconds, well within the second waited below.
    const struct {
        const char* start;
        const char* stop;
        UEMaterialType type;
    } cases[] = {
        {"ChangeToGray(true, false)", "ChangeToGray(false, false)", Gray},
        {"ModelDark(true)", "ModelDark(false)", Ambient},
        {"SelfShadow(true)", nullptr, ChangeProperty},
        {"TransparentBlink(true, 2, 0.2, 0.8)", "TransparentBlink(false, 0, 0, 0)", TransparentBlink},
        {"BlendTex(true, 'Assets&Resources&Texture&Flash&Bing.tga', 0.5, 1, 0)", "BlendTex(false, '', 0, 0, 0)",
         BlendTex},
        {"Transparent(true, false)", "Transparent(false, false)", Transparent},
        {"Highlight(0.3, 2)", nullptr, HighLight},
        {"Fade(300, true, false, true, false)", nullptr, Fade},
        {"NoMaterialFade(300, true, false)", nullptr, NoMaterialFade},
        {"Invincible(0.3)", nullptr, Invincible},
        {"ModelDissolve(1, 0, 100, 300, true)", nullptr, ModelDissolve},
    };
    ScriptFixture lua;
    const Ref<UEActorEntity> actor = LoadActor();
    lua.Set("actor", actor);
    // The material manager holds an effect only while it runs, so a null result from GetMaterial
    // means that it has ended.
    const auto running = [&](UEMaterialType type) {
        return static_cast<bool>(actor->MaterialMan()->GetMaterial(static_cast<int>(type)));
    };
    // The rows run one after another on the same actor, so each effect must have ended before the
    // next begins.
    for (const auto& [start, stop, type] : cases) {
        SCOPED_TRACE(start);
        ASSERT_TRUE(lua.Run(std::string("actor:") + start));
        EXPECT_TRUE(running(type));
        if (stop) {
            // A frame passes before the second look, so an effect that ended by itself too early
            // would be noticed.
            RunFrames();
            EXPECT_TRUE(running(type)) << "it lasts until it is stopped";
            ASSERT_TRUE(lua.Run(std::string("actor:") + stop));
        } else {
            RunSeconds(1);
        }
        // A stopped effect is removed in a later frame, not inside the call that stops it.
        RunFrames();
        EXPECT_FALSE(running(type));
    }

    // These have no look of their own: nothing runs.
    EXPECT_TRUE(lua.Run(R"(
        actor:Chill(true); actor:Shield(true); actor:Immune(true); actor:ReflectDamage(true)
        actor:ModelRim(true); actor:MonsterRankChange(true, false)
    )"));
    RunFrames();
    // The six calls above must be accepted by the script, yet leave no running effect under their
    // types.
    for (const UEMaterialType type : {CHILL, Shield, Immune, ReflectDamage, ModelRim, GoldSilverRank})
        EXPECT_FALSE(running(type)) << static_cast<int>(type);

    // Lightening undoes only its own darkening.
    MaterialParam dark(actor.Get());
    // This darkening has the same type as the one from ModelDark but is started through
    // SetMaterial. ModelDark(false) must therefore know who began it and cannot go by type,
    // whereas StopMaterial does go by type.
    dark.MatType = Ambient;
    dark.Continued = true;
    actor->SetMaterial(dark);
    actor->ModelDark(false);
    EXPECT_TRUE(running(Ambient));
    actor->StopMaterial(Ambient);

    // Given back dark, the actor is lit for its next user, who can darken it again.
    actor->ModelDark(true);
    Pool()->CacheEntity(actor);
    EXPECT_FALSE(actor->GetEntityRender()->Enabled());
    // The checks that follow mean something only if the pool hands out the same object, so the
    // test stops here if it does not.
    ASSERT_EQ(LoadActor(), actor);
    EXPECT_TRUE(actor->GetEntityRender()->Enabled()) << "its skin draws again";
    EXPECT_FALSE(running(Ambient));
    // The actor's memory of having been darkened must be cleared with the effect. If it stayed
    // set, this call could be taken for a repeat and do nothing.
    actor->ModelDark(true);
    EXPECT_TRUE(running(Ambient));
    EXPECT_EQ(log.Errors(), "");
}

/// What a running material effect was asked for.
struct RequestOf : UEMaterial {
    // Forms the member pointer through RequestOf, which is how C++ lets a derived class reach a
    // protected member of its base. The pointer belongs to UEMaterial, so it works on any effect
    // without a cast. The result refers into the effect and is valid only as long as the effect
    // is.
    static const MaterialParam& Of(const UEMaterial& effect) {
        static constexpr MaterialParam UEMaterial::*kParam = &RequestOf::mParam;
        return effect.*kParam;
    }
};

TEST_F(ActorEntityTest, EachMaterialEffectCarriesWhatItsCallAsksFor) {
    using enum UEMaterialType;
    ScriptFixture lua;
    const Ref<UEActorEntity> actor = LoadActor();
    lua.Set("actor", actor);
    // Runs the call, then reads the parameters from the effect now running under the type. They
    // are returned as a copy, so they stay valid when a later call replaces the effect. Without an
    // effect the result is a default MaterialParam, which lets the remaining checks run without a
    // null access.
    const auto request = [&](const std::string& call, UEMaterialType type) {
        EXPECT_TRUE(lua.Run("actor:" + call));
        const Ref<UEMaterial> effect = actor->MaterialMan()->GetMaterial(static_cast<int>(type));
        EXPECT_TRUE(effect) << call;
        return effect ? RequestOf::Of(*effect) : MaterialParam();
    };
    const MaterialParam blink = request("TransparentBlink(true, 2, 0.2, 0.8)", TransparentBlink);
    EXPECT_FLOAT_EQ(blink.TransparentBlinkParam.BlinkASpeed, 2);
    EXPECT_FLOAT_EQ(blink.TransparentBlinkParam.BlinkAStart, 0.2f);
    // The script gives a start and an end, but the effect stores a range: 0.8 - 0.2 = 0.6.
    EXPECT_FLOAT_EQ(blink.TransparentBlinkParam.BlinkARange, 0.6f);
    const MaterialParam blend =
        request("BlendTex(true, 'Assets&Resources&Texture&Flash&Bing.tga', 0.5, 0.75, 0.25)", BlendTex);
    EXPECT_FLOAT_EQ(blend.BlendTexParam.BlendTexValue, 0.5f);
    EXPECT_FLOAT_EQ(blend.BlendTexParam.BlendTexAlpha, 0.75f);
    EXPECT_FLOAT_EQ(blend.BlendTexParam.TransTime, 0.25f);
    for (const bool fadein : {false, true}) {
        SCOPED_TRACE(fadein);
        // The formatter writes a bool as true or false, which is valid Lua. With fadein false the
        // call becomes Fade(500, false, true, false, true), and its 500 milliseconds arrive as a
        // TotalTime of 0.5 seconds.
        const MaterialParam fade = request(fmt::format("Fade(500, {0}, true, {0}, {1})", fadein, !fadein), Fade);
        EXPECT_EQ(fade.FadeParam.IsFadeIn, fadein);
        EXPECT_EQ(fade.FadeParam.Hide, !fadein);
        EXPECT_EQ(fade.FadeParam.HideWhenEnd, !fadein);
        EXPECT_EQ(fade.ContainsAttach, fadein);
        EXPECT_FLOAT_EQ(fade.TotalTime, 0.5f);
    }
    const MaterialParam bare = request("NoMaterialFade(500, false, true)", NoMaterialFade);
    EXPECT_TRUE(bare.ReStart);
    // A fade out without a material hides the actor but, unlike Fade above, does not ask for
    // hiding at the end.
    EXPECT_TRUE(bare.FadeParam.Hide && !bare.FadeParam.IsFadeIn && !bare.FadeParam.HideWhenEnd);
    for (const bool revert : {false, true}) {
        SCOPED_TRACE(revert);
        // The times are given in milliseconds, 1500 and 2000, and stored as 1.5 and 2 seconds. A
        // dissolve that reverts brings the actor back, so Hide is always the opposite of revert.
        const MaterialParam dissolve =
            request(fmt::format("ModelDissolve(3, 1, 1500, 2000, {})", revert), ModelDissolve);
        EXPECT_FLOAT_EQ(dissolve.ModelDissParam.RandTotalTime, 1.5f);
        EXPECT_FLOAT_EQ(dissolve.TotalTime, 2);
        EXPECT_EQ(dissolve.ModelDissParam.Hide, !revert);
        EXPECT_EQ(dissolve.ModelDissParam.Revert, revert);
        EXPECT_EQ(dissolve.ModelDissParam.DissolveType, DISSOLVE_TYPE::TOP_2_BOTTOM);
        // The colour is not part of the call. It follows from the element, so it is compared with
        // that of a parameter built for fire.
        EXPECT_EQ(dissolve.ModelDissParam.DissolveColor,
                  ModelDissolveParam(MODEL_ELEMENT_TYPE::ELEMENT_FIRE).DissolveColor);
    }
    EXPECT_FALSE(request("Invincible(2)", Invincible).ReStart) << "the first holds";
    EXPECT_TRUE(request("ChangeToGray(true, true)", Gray).ReStart);
    const MaterialParam shadow = request("SelfShadow(true)", ChangeProperty);
    // Self shadow is no effect of its own but a change of one shader property. The assertion
    // guards the two uses of front() below.
    ASSERT_TRUE(shadow.ChangePropParam.propertys && shadow.ChangePropParam.propertys->Count() == 1);
    EXPECT_EQ(shadow.ChangePropParam.propertys->front()->propertyString, "_shadowFactor");
    EXPECT_EQ(shadow.ChangePropParam.propertys->front()->value.x, 1);
    EXPECT_FLOAT_EQ(request("ModelDark(true)", Ambient).globalDark, 0.8f);
    EXPECT_FALSE(request("Transparent(true, false)", Transparent).ReStart);
    EXPECT_TRUE(request("Transparent(true, true)", Transparent).ReStart) << "replaces the running one";

    // A plain highlight leaves a running one as it is; one of an element replaces it.
    actor->NormalHighLight(false);
    // NormalHighLight sets the strength: 0.5 while it is off and 1 while it is on. The plain
    // highlight, number 2, has to come first, because it would not replace a running one, while
    // the fire and ice calls after it do.
    EXPECT_FLOAT_EQ(request("Highlight(5, 2)", HighLight).HighLightParam.intensity, 0.5f);
    EXPECT_EQ(request("Highlight(5, 0)", HighLight).HighLightParam.highLightType, HIT_ELEMENT_TYPE::FIRE);
    actor->NormalHighLight(true);
    const MaterialParam ice = request("Highlight(5, 1)", HighLight);
    EXPECT_EQ(ice.HighLightParam.highLightType, HIT_ELEMENT_TYPE::ICE);
    EXPECT_FLOAT_EQ(ice.HighLightParam.intensity, 1);
    EXPECT_FALSE(ice.ContainsAttach);
}

TEST_F(ActorEntityTest, AScriptHearsOfTheHeadNameAndMayRefuseMessagesUntilItWantsThemAgain) {
    ScriptFixture lua;
    const Ref<UEActorEntity> actor = LoadActor();
    lua.Set("actor", actor);
    lua.Set("hair", Hero::Asset("LongHair.template"));
    lua.Set("shortHair", Hero::Asset("Hair.template"));
    // Two separate channels are watched: a callback for the head name and a message for each skin
    // that arrives. The actor is then put into WAITING_DELETE before the hair is set, which still
    // loads the hair but withholds its message.
    ASSERT_TRUE(lua.Run(R"(
        local R = RUDavado
        names, skins = {}, 0
        actor.OnNameCallBack = function(shown) names[#names + 1] = tostring(shown) end
        actor.OnLoadResource:Add(function(message) if message.LoadType == R.UEMODEL_TYPE.SKIN then skins = skins + 1 end end)
        assert(actor.UpdateHeadName and actor.LoadType == R.UEENTITY_LOAD_TYPE.LOADED)
        actor.LoadType = R.UEENTITY_LOAD_TYPE.WAITING_DELETE
        assert(actor:SetModelSkin(hair, R.SkinModelType.Hair))
    )"));
    // Long enough for the hair to arrive, so that a count of zero means a withheld message and not
    // one that is still to come.
    RunFrames(5);
    actor->Model()->SetNameBindVisible(false);
    actor->Model()->SetNameBindVisible(true);
    // The head name callback was heard in both directions although the actor still refused
    // messages, so the refusal covers only the resource messages. Another hair is used this time,
    // because setting the skin that is already worn is turned down.
    EXPECT_TRUE(lua.Run(R"(
        local R = RUDavado
        assert(table.concat(names, " ") == "false true" and skins == 0)
        actor.LoadType = R.UEENTITY_LOAD_TYPE.LOADED
        assert(actor:SetModelSkin(shortHair, R.SkinModelType.Hair))
    )"));
    RunFrames(5);
    // A count of 1 also shows that the message withheld earlier is dropped and not delivered
    // later.
    EXPECT_TRUE(lua.Run("assert(skins == 1, skins)"));

    // Given back, the actor no longer shows or hides this script's head name.
    Pool()->CacheEntity(actor);
    ASSERT_EQ(LoadActor(), actor);
    actor->Model()->SetNameBindVisible(false);
    // The script's list is still there, so a callback left on the actor would have added a third
    // entry.
    EXPECT_TRUE(lua.Run(R"(assert(table.concat(names, " ") == "false true", table.concat(names, " ")))"));
}

TEST_F(ActorEntityTest, AScriptReadsWhoIsNearEnoughToTheHostPlayerToCastAShadow) {
    ScriptFixture lua;
    ModelFile giant = Hero::File();
    giant.scale = 2;
    // Distances are kept squared and compared with 100, the square of the radius. From the player
    // at x = 1, the near actor is 9.9 away, giving 98.01, and the edge actor 10 away, giving
    // exactly 100. Equal is not enough, so the edge is out. The hidden one is 5 away and gives 25.
    lua.Set("player", LoadActor(Hero::kModel, {1, 0, 0}));
    lua.Set("near", LoadActor(Hero::kModel, {10.9f, 0, 0}));
    lua.Set("edge", LoadActor(Hero::kModel, {11, 0, 0}));
    lua.Set("hidden", LoadActor(AddModel("Giant", giant), {1, 0, 5}));
    // EntityType 1 makes the player the point from which the other actors, of type 2, are
    // measured.
    ASSERT_TRUE(lua.Run(R"(
        local shadows = RUDavado.UEShadowManager.GetInstance()
        shadows:OnEnterScene(Host.Vector3(0, -1, 0), true)
        shadows:SetShadowLv(RUDavado.ShadowLv.REALTIME_LOW)
        player.EntityType = 1
        for _, actor in ipairs({near, edge, hidden}) do actor.EntityType = 2 end
        for _, actor in ipairs({player, near, edge, hidden}) do actor.HasShadow = true end
        hidden.Visible = false
        hidden.NormalHighLight = false
    )"));
    RunFrames(2);
    // The value 98.01 needs a tolerance because 10.9 has no exact float, while 100 and 25 come out
    // exact.
    EXPECT_TRUE(lua.Run(R"(
        assert(near.IsInShadowDistance and not edge.IsInShadowDistance, "the radius is 10, the edge is out")
        assert(math.abs(near.ShadowDistance - 98.01) < 1e-3 and edge.ShadowDistance == 100)
        assert(hidden.IsInShadowDistance and hidden.ShadowDistance == 25, "hidden, and still measured")
        assert(hidden.ModelScale == 2 and player.ModelScale == 1 and not hidden.NormalHighLight and near.NormalHighLight)
    )"));
    EXPECT_THAT(RUDavadoRoot::HostPlayerPos, IsAt(1, 0, 0));
    EXPECT_THAT(lua.Eval<Ref<UEActorEntity>>("hidden")->GetScale(), IsAt(2, 2, 2)) << "the model's scale on the object";

    // During a cut-scene distances count from its camera, and the radius is 20.
    ASSERT_TRUE(lua.Run(R"(
        cut = Host.SceneObject.New("Cut"):AddComponent("Camera")
        cut:GetTransform().Position = Host.Vector3(30.5, 0, 0)
        RUDavado.RUDavadoRoot.UECamera.CameraForSeq = cut
    )"));
    RunFrames();
    // From the camera at x = 30.5 the near actor is 19.6 away, the edge actor 19.5 and the player
    // 29.5. Against a radius of 20, the squares 384.16 and 380.25 are below 400 and 870.25 is
    // above it. The script then clears the camera, which would otherwise stay in use.
    EXPECT_TRUE(lua.Run(R"(
        assert(near.IsInShadowDistance and edge.IsInShadowDistance and not player.IsInShadowDistance)
        assert(edge.ShadowDistance == 19.5 * 19.5)
        RUDavado.RUDavadoRoot.UECamera.CameraForSeq = nil
    )"));
    // Without shadows nothing is measured: the last values hold.
    const auto near = lua.Eval<Ref<UEActorEntity>>("near");
    const float measured = near->ShadowDistance;
    // Far outside either radius, so a new measurement would change both the flag and the distance.
    near->Position({50, 0, 0});
    ASSERT_TRUE(lua.Run("RUDavado.UEShadowManager.GetInstance():SetShadowEnable(false)"));
    RunFrames();
    EXPECT_TRUE(near->IsInShadowDistance());
    EXPECT_EQ(near->ShadowDistance, measured);
    // The radius is kept for the process.
    UEShadowManager::CurShowShadowRadiusSqr = UEShadowManager::SHOW_SHADOW_RADIUS_SQR_HIGH;
}

TEST_F(ActorEntityTest, OnlyAnActorWithAShadowCastsAndAGivenBackOneLeavesNoCasterForItsNextUser) {
    const TestScreen screen(128, 128);
    // A white floor under white ambient light, until the end of the test.
    const struct WhiteAmbient {
        // The light is set back in a destructor because a failed ASSERT returns from the test
        // early and would skip a last statement.
        WhiteAmbient() { Environment::current.ambientLight = Color::White(); }
        ~WhiteAmbient() { Environment::current = {}; }
    } ambient;
    const auto floor = SceneObject::Create("Floor")->AddComponent<MeshRenderer>();
    floor->mesh = Mesh::Quad();
    floor->SharedMaterial(New<Material>(Shader::Find("Davado/Scene")));
    // The quad is turned about x to lie flat and then scaled to 40 by 40, so that the shadow falls
    // well inside it.
    floor->GetTransform()->EulerAngles({90, 0, 0});
    floor->GetTransform()->LocalScale({40, 40, 1});
    RUDavadoRoot::UECamera()->MainPosition({0, 8, -4});
    RUDavadoRoot::UECamera()->GetCameraMainTransform()->LookAt({0, 0, 1});
    const Vector3 sun(1, -1, 1);
    RUDavadoRoot::Scene()->LightMan()->SunDir(sun);
    // The direction goes to the shadow manager as well as to the light manager, so shadows fall
    // the way the light shines.
    UEShadowManager::GetInstance()->OnEnterScene(sun, true);
    const Ref<UEActorEntity> hero = LoadActor();
    for (const Handle<Renderer>& renderer : hero->GetActiveRenderer(true, true)) {
        for (const Ref<Material>& material : renderer->materials) {
            material->CurrentShader(Shader::Find("Davado/Character"));
            material->SetInt("_Cull", 0);
        }
    }
    // Casters count from the frame after they were first seen.
    const auto torsoShadow = [] {
        RunFrames(2);
        // The sun moves one unit along x and z for each unit down, so the torso at (0, 1.25, 0)
        // throws its shadow at (1.25, 0, 1.25).
        return PixelShowing(TestScreen::Draw(), *RUDavadoRoot::UECamera()->Camera(), {1.25f, 0, 1.25f});
    };
    // Measured before the shadow is switched on, so that the gray below can only come from the
    // hero.
    EXPECT_THAT(torsoShadow(), Shows(Color::White()));
    hero->HasShadow(true);
    EXPECT_THAT(torsoShadow(), Shows(Color::Gray()));

    // Its record outlives the switch, but not the actor's return to the pool.
    hero->HasShadow(false);
    EXPECT_THAT(torsoShadow(), Shows(Color::Gray()));
    Pool()->CacheEntity(hero);
    // The new user never sets HasShadow, so a gray floor after this would come from a caster
    // record left by the previous one.
    ASSERT_EQ(LoadActor(), hero);
    EXPECT_THAT(torsoShadow(), Shows(Color::White()));
}

TEST_F(ActorEntityTest, AScriptDyesOnePieceAtATime) {
    const TestScreen screen;
    AddHeroCamera();
    ScriptFixture lua;
    lua.Set("actor", LoadActor());
    // Goes both ways a script can dye: with a FashionDyeingInfo for the head, and through the
    // utility function, which takes the same values as arguments, for the hair. A nil info is
    // refused with false and raises no error.
    ASSERT_TRUE(lua.Run(R"(
        local R = RUDavado
        local info = R.FashionDyeingInfo.New()
        info.Count, info.Color1, info.SkinType = 1, Host.Color(1, 0.5, 0, 1), R.SkinModelType.Head
        assert(actor:FashionDyeing(info) and not actor:FashionDyeing(nil))
        R.RUDavadoUtil.FashionDyeing(actor, 2, Host.Color(0.5, 0, 1, 1), Host.Color(0, 0, 0, 1), R.SkinModelType.Hair)
    )"));
    // One picture serves all the counts, so they describe the same moment.
    const Picture picture = TestScreen::Draw();
    EXPECT_GT(CountPixels(picture, Shows(Color(1, 0.5f, 0))), 0);
    EXPECT_GT(CountPixels(picture, Shows(Color(0.5f, 0, 1))), 0);
    EXPECT_EQ(CountPixels(picture, Shows(Color::Green())) + CountPixels(picture, Shows(Color::Blue())), 0);
    EXPECT_GT(CountPixels(picture, Shows(Color::Red())), 0) << "the body keeps its colour";
}

TEST_F(ActorEntityTest, ScriptsSkipPartsChangeSkinsAndMoveAttachments) {
    const TestScreen screen;
    AddHeroCamera();
    ScriptFixture lua;
    lua.Set("actor", LoadActor());
    // Its load waits for the pool's next turn.
    UEEntityParam deferred = Request(Hero::kModel);
    // The waiting load gives the script time to set skip flags before the model is built, since
    // the flags decide which pieces are loaded.
    deferred.LoadType = UEENTITY_LOAD_TYPE::WAITING;
    lua.Set("unarmed", Pool()->LoadActorEntity(deferred));
    lua.Set("rider", LoadActor(Hero::Asset("Axe.template"), {5, 0, 0}));
    lua.Set("longHair", Hero::Asset("LongHair.template"));
    // Skip flag numbers wrap at 32: adding ATTACH + 32, which is 34, sets flag 2, while 18 remains
    // a flag of its own. In Lua, IntersectRay returns the distance as a second result. The ray
    // from x = -5 travels between 4 and 5 units, so the box begins between x = -1 and x = 0.
    ASSERT_TRUE(lua.Run(R"(
        local ATTACH, Hair, Body, LeftHand, RightHand = 2, 1, 0, 0, 1
        unarmed:AddModelSkipFlag(ATTACH + 32)
        assert(unarmed:IsModelSkipFlag(ATTACH) and not unarmed:IsModelSkipFlag(Hair))
        assert(not unarmed:IsModelSkipFlag(ATTACH + 16) and rider.ModelScale == 1)
        unarmed:AddModelSkipFlag(Hair)
        unarmed:RemoveModelSkipFlag(Hair)
        assert(not unarmed:IsModelSkipFlag(Hair) and unarmed:IsModelSkipFlag(ATTACH))

        assert(actor:HasDefaultSkinInModel())
        assert(actor:SetModelSkin(longHair, Hair) and not actor:SetModelSkin(longHair, Hair))
        assert(actor:GetSkinInstanceMaterials(Body).Count > 0 and actor:GetSkinInstanceMaterials(3) == nil)
        assert(actor:GetEntityRender() ~= nil)
        actor:ChangeAttacherHangPoint(RightHand, 15, 25)
        assert(actor:AddEntityAttacher(LeftHand, rider, 17, 25))
        actor:AddSwingBone()

        local trace = RUDavado.UERayTrace.New()
        trace.traceDist = 10
        trace:SetRayInfo(Host.Vector3(-5, 1, 0), Host.Vector3(1, 0, 0))
        local hit, distance = actor:IntersectRay(trace)
        assert(hit and distance > 4 and distance < 5, distance)
        trace:SetRayInfo(Host.Vector3(-5, 1, 0), Host.Vector3(-1, 0, 0))
        hit, distance = actor:IntersectRay(trace)
        assert(not hit and distance == 2147483648)
        local x, y, z = actor:GetNearestBJHangPointPositionFloat3(Host.Vector3(0, 2, 0))
        assert(x == 0 and y == 1.25 and z == 0)
    )"));
    RunFrames(10);
    EXPECT_GT(CountPixels(TestScreen::Draw(), Shows(Color::Magenta())), 0);
    EXPECT_EQ(CountPixels(TestScreen::Draw(), Shows(Color::Blue())), 0);
    const auto actor = lua.Eval<Ref<UEActorEntity>>("actor");
    EXPECT_TRUE(actor->GetTransform("Bip001 Tail")->GetComponent<SwingBone>());
    // By now the deferred actor has loaded without its weapon. Its skip flag reads as unset again,
    // because a flag is used up by the load it was meant for. Detaching the rider gives it back
    // without a parent, and the default weapon asked for here needs the frames that follow.
    EXPECT_TRUE(lua.Run(R"(
        assert(actor:GetModelAttacher(1):GetTransform().Parent.Name == "HH_LeftHandWeapon")
        assert(actor:GetModelAttacher(0) == rider.GameObject and rider.Parent ~= nil)
        assert(actor:DettachEntityHanger(0) and rider.Parent == nil)
        assert(unarmed:IsLoaded() and unarmed:GetModelAttacher(1) == nil and not unarmed:IsModelSkipFlag(2))

        actor:RemoveAttacher(1)
        assert(actor:GetModelAttacher(1) == nil)
        assert(actor:SetDefaultAttacher())
        actor:RemoveSwingBone()
    )"));
    RunFrames(10);
    EXPECT_FALSE(actor->GetTransform("Bip001 Tail")->GetComponent<SwingBone>());
    EXPECT_GT(CountPixels(TestScreen::Draw(), Shows(Color::Yellow())), 0);
    // The default weapon returns to the right hand of the model file, not to the point it was
    // moved to earlier. On a loaded actor, adding skip flag 2 takes the weapon off at once and is
    // not remembered.
    EXPECT_TRUE(lua.Run(R"(
        assert(actor:GetModelAttacher(1):GetTransform().Parent.Name == "HH_RightHandWeapon")
        actor:RemoveDefaultAttacher()
        assert(actor:GetModelAttacher(1) == nil)
        assert(actor:SetDefaultAttacher())
        actor:AddModelSkipFlag(2)
        assert(actor:GetModelAttacher(1) == nil and not actor:IsModelSkipFlag(2))
        rider:AddModelSkipFlag(2)
        assert(rider:IsModelSkipFlag(2), "kept by an actor without a model")
    )"));
    // Given back, the rider forgets it.
    const auto rider = lua.Eval<Ref<UEActorEntity>>("rider");
    Pool()->CacheEntity(rider);
    EXPECT_FALSE(rider->IsModelSkipFlag(2));
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(ActorEntityTest, ScriptsReachTheModelReloadItAndPutTheWholeSkinOffAndOn) {
    const TestScreen screen;
    AddHeroCamera();
    ScriptFixture lua;
    ModelFile file = Hero::File();
    // A single skin makes up the whole body, so removing the default skin must leave nothing drawn
    // at the torso.
    file.skins = {{"All", Hero::Asset("Whole.template")}};
    const std::string path = AddModel("Whole", file);
    // Off the origin, or a reload would put it below the world.
    const Ref<UEActorEntity> actor = LoadActor(path, {0.01f, 0, 0});
    // Holding the first component keeps it alive, so the comparison after the reload cannot
    // succeed by a reused address.
    const Ref<UEEntityModel> model = actor->Model();
    lua.Set("actor", actor);
    lua.Set("path", path);
    // The pixel at the middle of the torso, at (0, 1.25).
    const auto torso = [] { return TestScreen::Draw().At(32, 40); };
    ASSERT_TRUE(lua.Run(R"(
        assert(actor.Model ~= nil and actor.ActionMan ~= nil and actor.AnimatorComp ~= nil)
        actor:AddModelSkipFlag(3)
        actor:ClearModelSkipFlag()
        assert(not actor:IsModelSkipFlag(3))
        actor:RemoveDefaultSkin()
    )"));
    RunFrames(5);
    // With the skin off, the black background shows through at the torso.
    EXPECT_THAT(torso(), Shows(Color::Black()));
    EXPECT_TRUE(lua.Run("assert(actor:SetDefaultSkin())"));
    RunFrames(5);
    EXPECT_THAT(torso(), Shows(Color::White()));

    // Loading the file again keeps the model component, which the animator goes on playing.
    EXPECT_TRUE(lua.Run("assert(actor:LoadModel(path))"));
    ASSERT_TRUE(RunUntil([&] { return actor->IsLoaded(); }));
    EXPECT_EQ(actor->Model(), model);
    // The animator refers to the model only weakly, so it has to be checked separately that its
    // link still leads to the same component.
    EXPECT_EQ(actor->AnimatorComp->Model.Lock(), model);

    // The tools' reload gives the model component back and builds the actor again.
    EXPECT_TRUE(lua.Run("assert(actor:LoadResourceInEditor())"));
    ASSERT_TRUE(RunUntil([&] { return actor->IsLoaded(); }, 200)) << log.Errors();
    RunFrames(5);
    // Compared with the actor's current model and not with the one held since the start, because
    // this reload gives that component back.
    EXPECT_EQ(actor->AnimatorComp->Model.Lock(), actor->Model());
    EXPECT_THAT(torso(), Shows(Color::White()));
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(ActorEntityTest, AGreyActorIsGreyAlsoInTheHairItChangesTo) {
    const Ref<UEActorEntity> actor = LoadActor();
    // Collects the shader names of the active renderers. Duplicates fall together in the set, so
    // its size tells how many different shaders are in use.
    const auto shaders = [&] {
        std::set<std::string> names;
        for (const Handle<Renderer>& renderer : actor->GetActiveRenderer(true, true)) {
            for (const Ref<Material>& material : renderer->materials)
                names.insert(material->ShaderName());
        }
        return names;
    };
    const std::set<std::string> plain = shaders();
    actor->ChangeToGray(true, false);
    RunFrames();
    const std::set<std::string> grey = shaders();
    // A single name means that each material has gone over to the same shader, and the next check
    // makes sure it is not the one from before.
    ASSERT_EQ(grey.size(), 1u);
    ASSERT_NE(grey, plain);
    actor->SetModelSkin(Hero::Asset("LongHair.template"), static_cast<int>(SkinModelType::Hair));
    RunFrames(5);
    // The hair arrives after the actor turned grey. If it came in with its own shader, the set
    // would hold a second name.
    EXPECT_EQ(shaders(), grey);
}

} // namespace
