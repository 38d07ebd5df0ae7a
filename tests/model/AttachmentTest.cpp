/*
 * Drives a loaded hero through hanging, swapping and dropping carried things, and checks where
 * they end up, who owns them afterwards and what was logged. Requests go to the model, which hands
 * them to one part per hanger; loads mostly finish over later frames, so a test runs frames or
 * waits on a condition before it reads the result. Some tests skip the model and build a part,
 * node or mover by hand, stepping its states or ticks directly to reach cases a normal load passes
 * too quickly. Log text counts as behaviour here: tests match messages by wording, and often by
 * number.
 */
#include "action/UEActionManData.h"
#include "action/UEActionParam.h"
#include "action/UELogicActionBarMan.h"
#include "attack/effect/UEEffect.h"
#include "attack/effect/UEEffectPool.h"
#include "client/RUDavadoUtil.h"
#include "core/UEGameObjectUtil.h"
#include "core/UEMonoHelperUtil.h"
#include "entity/ElementEffectInfo.h"
#include "host/asset/TextAsset.h"
#include "host/render/Material.h"
#include "host/render/Renderer.h"
#include "model/ModelAssets.h"
#include "model/UEEntityModel.h"
#include "model/UETransformMove.h"
#include "model/animation/UEAnimationParam.h"
#include "model/data/PartRecords.h"
#include "model/part/UEModelAnimationImplement.h"
#include "model/part/UEModelAttachImplement.h"
#include "model/part/UEModelDynCovImplement.h"
#include "model/part/UEModelNodeImplement.h"
#include "model/part/UEModelSkeleImplement.h"
#include "support/ActorTest.h"
#include "support/ScriptFixture.h"

namespace {

using namespace RUDavado;
using namespace Testing;

// The carrier's side of a grip. A grip is a pair of points: this one is looked up on the actor,
// while "CC_Weapon" is looked up on the thing carried, and hanging brings the two together.
constexpr char kHand[] = "HH_RightHandWeapon";

// Gives each test a fresh hero with its model at hand. The hero's own file already puts a sword in
// "RightHand", so several tests use the carried object without equipping anything first.
class AttachmentTest : public ActorTest {
protected:
    // Replaces whatever the right hand holds. Most callers ignore the result, because the file
    // usually arrives some frames later; they judge by what hangs in the hand after running
    // frames.
    bool Equip(const std::string& file) const {
        return model->EquipAttacher("RightHand", Hero::Asset(file), kHand, "CC_Weapon");
    }
    // Yields the scene object whether the hand holds a plain object or a weapon entity; to tell
    // the two apart, tests cast GetAttacher to UEActorEntity instead. It can be null while a
    // replacement is still loading, so a waiting condition must test it before use.
    Handle<SceneObject> Carried() const { return As<SceneObject>(model->GetModelAttacher("RightHand")); }
    // Counts what really hangs under the hand, not what the model has on record, so a weapon left
    // behind by a swap shows up as a second child.
    int CountCarried() const { return actor->GetTransform(kHand)->ChildCount(); }

    // Must stay declared before the model below: members are initialised in order of declaration,
    // and the model is taken from this actor. Standing at x = 3 instead of the origin makes a
    // mix-up of local and world positions visible in the checks.
    Ref<UEActorEntity> actor = LoadActor(Hero::kModel, {3, 0, 0});
    Ref<UEEntityModel> model = actor->Model();
};

// The scale of 2 and the diagonal direction are there to expose a grip offset that was worked out
// without the carrier's scale or turn; on an unscaled, unturned hero such an offset could still
// match.
TEST_F(AttachmentTest, TheGripStaysInTheMovingHandOfAScaledCarrier) {
    actor->Scale({2, 2, 2});
    actor->Direction({1, 0, 1});
    UEAnimationParam wave("wave");
    wave.ClipPathNameHash = RUDavadoUtil::GetStringHashCode("wave");
    const Handle<Transform> hand = actor->GetTransform(kHand);

    // Two plain objects and one entity file, as they are hung by different routes but must meet
    // the same tolerance.
    for (const std::string file : {"Sword.template", "Axe.template", "Sword.mod.bytes"}) {
        SCOPED_TRACE(file);
        Equip(file);
        RunFrames(20);
        ASSERT_TRUE(actor->PlayActionAnimation(wave));
        // Looked up again for each file, since the equip above replaced the carried thing and with
        // it this transform.
        const Handle<Transform> grip = model->GetAttachTransform("CC_Weapon", "RightHand", false);
        Vector3 former;
        for (int step = 0; step < 4; ++step) {
            RunFrames(10);
            // Makes sure the hand is moving, without which the grip checks would pass on a still
            // pose. The exchange returns the position of the previous step and stores the current
            // one; the first step compares with a default vector, so the later steps are the ones
            // that show motion.
            EXPECT_NE(std::exchange(former, hand->Position()), hand->Position());
            EXPECT_THAT(grip->Position(), IsNear(hand->Position(), 0.001f));
            EXPECT_LT(Quaternion::Angle(grip->Rotation(), hand->Rotation()), 0.1f);
        }
    }
    EXPECT_EQ(log.Errors(), "");
}

// No frames run between the requests, so each one overtakes the one before it while its file is
// still on the way.
TEST_F(AttachmentTest, EquippingAgainMidLoadLeavesOnlyTheLastFile) {
    EXPECT_FALSE(Equip("Sword.template"));
    Equip("Sword.mod.bytes");
    Equip("Axe.template");
    RunFrames(20);
    EXPECT_EQ(Carried()->Name(), "Axe");
    EXPECT_EQ(CountCarried(), 1);

    Equip("Whole.template");
    Equip("Sword.mod.bytes");
    // The text holds this model's path and this actor's GUID, so it matches only the withdrawal of
    // Whole.template by this carrier. A count of one means the overtaken request was withdrawn,
    // and not withdrawn twice.
    EXPECT_EQ(log.Count("ClearCallBack succed pathname: " + Hero::Asset("Whole.template") +
                        " model: " + model->GetModelPath() + " type: ATTACH entity: " + std::to_string(actor->GUID())),
              1);
    RunFrames(20);
    EXPECT_TRUE(As<UEActorEntity>(model->GetAttacher("RightHand")));
    EXPECT_EQ(CountCarried(), 1);
    // The entity file was asked for twice in this test, once overtaken and once kept, yet the
    // pool's total stays at two: the overtaken request must not leave an extra entity in the
    // count.
    EXPECT_EQ(Pool()->GetTotalCount(), 2);
}

TEST_F(AttachmentTest, AWeaponEntityThatArrivesTellsItsCarrierOnce) {
    ScriptFixture lua;
    // The hook has to be in place before the equip, or the arrival would go uncounted. The counter
    // is a Lua global so that the later Eval can read it.
    ASSERT_TRUE(lua.Run("arrived = 0 Hooks.After('RUDavado.UEEntity.OnWeaponGameObjectLoaded', "
                        "function() arrived = arrived + 1 end)"));
    Equip("Sword.mod.bytes");
    RunFrames(20);
    ASSERT_TRUE(As<UEActorEntity>(model->GetAttacher("RightHand")));
    EXPECT_EQ(lua.Eval<int>("return arrived"), 1);
}

// The two rounds share one rider, so their order matters: the detaching round leaves it in use and
// ready to be added again, while the other ends with it in the pool.
TEST_F(AttachmentTest, ACarriedEntityGoesToThePoolWithItsPartUnlessItIsDetached) {
    const Ref<UEActorEntity> rider = LoadActor();
    for (const bool detach : {true, false}) {
        ASSERT_TRUE(model->AddEntityAttacher("Rider", rider, "HH_tou", "CC_Ride"));
        // The hanger already holds this very entity, so a second request changes nothing and
        // answers false.
        EXPECT_FALSE(model->AddEntityAttacher("Rider", rider, "HH_tou", "CC_Ride"));
        // The carrier stands at (3, 0, 0) and its HH_tou point is 1.5 above that.
        EXPECT_THAT(rider->Position(), IsAt(3, 1.5f, 0));
        if (detach) {
            model->DettachEntityHanger("Rider");
            EXPECT_FALSE(rider->GameObject()->GetTransform()->Parent()) << "still hung";
        }
        // Called in both rounds. After a detach the part no longer owns the rider, so removing it
        // must leave the rider in use; without a detach the rider goes with the part.
        model->RemoveAttacher("Rider");
        EXPECT_EQ(rider->InUse, detach);
    }
}

// Putting the carrier away switches off the renderers of what it carries. The entity is reused
// later, so that switch must be undone when it is handed out again.
TEST_F(AttachmentTest, AWeaponEntityShowsAgainForItsNextUser) {
    Equip("Sword.mod.bytes");
    RunFrames(20);
    // Held across the whole test as the mark of identity: the same renderer coming back proves
    // that the weapon was reused.
    const Handle<Renderer> blade = Carried()->GetComponentInChildren<Renderer>();
    Pool()->CacheEntity(actor);
    EXPECT_FALSE(blade->Enabled());
    Pool()->GetCachedItemMan(Hero::kModel)->Release();
    // Without this match the next check would prove little, because a newly built sword would have
    // an enabled renderer anyway.
    EXPECT_EQ(LoadActor(Hero::Asset("Sword.mod.bytes"))->GameObject()->GetComponentInChildren<Renderer>(), blade);
    EXPECT_TRUE(blade->Enabled());
}

// An effect is bound to a point on the carried weapon, yet belongs to the carrier. When the weapon
// goes, the effect must be taken off it first, or it would be destroyed or pooled together with
// the weapon's object.
TEST_F(AttachmentTest, AnEffectOnWhatAPartLetsGoOfStaysWithTheCarrierForTheNextWeapon) {
    AddContent("Model/Hero/Spark.template", R"({"name": "Spark", "children": [{"name": "SparkPart"}],
        "components": [{"class": "UEEffectSetting", "AutoDestory": false}]})");
    // Names the point by three values together: the ATTACH type, the hanger "RightHand" and the
    // point HH_Tip on whatever hangs there. Nothing refers to a particular weapon, which is what
    // lets the effect move on to the next one.
    UEEffectParam request(Hero::Asset("Spark.template"));
    request.BindPoint = "HH_Tip";
    request.RelativeModelType = UEMODEL_TYPE::ATTACH;
    request.AttachHangerName = request.SubRelativeAttacher = "RightHand";
    request.IsInAttach = true;
    // Asked anew at each call on purpose. The weapon is swapped between calls, so a stored
    // transform would belong to the weapon that has gone.
    const auto tip = [&] { return model->GetAttachTransform("HH_Tip", "RightHand", false); };
    // True once the hand's part has finished loading and what it carries has an HH_Tip. It also
    // serves as the end condition for the swap to the sword entity.
    const auto armed = [&] {
        const Ref<UEModelAttachImplement> part = model->GetAttachImplementByHangerName("RightHand");
        return part && part->IsLoaded() && tip();
    };
    // Each way a part lets go of what it carries: an object or an entity, replaced or put away.
    struct Case {
        // What the hand holds when the effect is added, then the action that takes it away, the
        // condition that shows the action has finished, and whether the effect should end up on a
        // new weapon.
        std::string carried;
        std::function<void()> letGo;
        std::function<bool()> done;
        bool placed;
    };
    // For the cases where nothing new arrives: the wait is then for the effect's own load alone.
    const auto none = [] { return true; };
    const Case cases[] = {
        {"Sword.template", [&] { Equip("Sword.mod.bytes"); }, armed, true},
        // An object arrives without placing the effects again.
        {"Sword.mod.bytes", [&] { Equip("Axe.template"); }, [&] { return Carried() && Carried()->Name() == "Axe"; },
         false},
        {"Sword.template", [&] { model->RemoveAttacher("RightHand"); }, none, false},
        {"Sword.mod.bytes", [&] { model->RemoveAttacher("RightHand"); }, none, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.carried);
        Equip(test.carried);
        ASSERT_TRUE(RunUntil(armed, 200));
        const Ref<UEEffect> spark = actor->GetEffectByID(actor->AddEffect(request));
        // The effect has its parent straight away, before its own template has loaded. In the
        // first case the weapon is therefore let go while the effect is still only a holder
        // without content.
        ASSERT_TRUE(spark && spark->Parent() == tip());
        // The template of the first is still on its way.
        test.letGo();
        // Both loads must have ended before anything is judged, since either can finish first.
        ASSERT_TRUE(RunUntil([&] { return spark->IsLoaded() && test.done(); }, 200));
        // Leaves room for a destruction that is carried out only in a later frame to show itself.
        RunFrames(5);
        ASSERT_TRUE(spark->GameObject()) << "gone with what was carried";
        // Surviving as an object is not enough: the actor must still find the effect by its GUID,
        // or nobody could remove it later.
        EXPECT_EQ(actor->GetEffectByID(spark->GUID()), spark);
        if (test.placed) {
            EXPECT_EQ(spark->Parent(), tip()) << "placed on the next weapon";
            EXPECT_TRUE(spark->GlobalVisible());
        } else {
            // With no weapon to sit on, the effect waits hidden under the pool's holder and
            // remains the carrier's to remove.
            EXPECT_EQ(spark->GameObject()->GetTransform()->Parent(), UEEffectPool::CurrentHolder());
            EXPECT_FALSE(spark->GlobalVisible());
        }
        // Ends the case with no effect left over, so the next one starts with a spark of its own.
        EXPECT_TRUE(actor->RemoveEffect(spark->GUID()));
    }
    EXPECT_EQ(log.Errors(), "");
}

// The refused and the accepted request use the same hanger name. Had the refusal left an entry
// behind, the second request would meet an occupied hanger.
TEST_F(AttachmentTest, ARefusalLeavesTheHangerFree) {
    EXPECT_FALSE(model->AddObjectAttacher("Wing", Hero::Asset("Axe.template"), "", "CC_Weapon"));
    // Only an empty point name is refused. Names that are not found are accepted, because the
    // carried file must load before its own points can be searched.
    EXPECT_TRUE(model->AddObjectAttacher("Wing", Hero::Asset("Axe.template"), "Nowhere", "Nothing"));
    RunFrames(5);
    // "default" stands for the carried object itself. With neither point found it lies at the
    // carrier's own position, (3, 0, 0), and the log names the point that was missing in the
    // object.
    EXPECT_THAT(model->GetAttachTransform("default", "Wing", false)->Position(), IsAt(3, 0, 0));
    EXPECT_TRUE(log.Contains("cant find point: Nothing in attach: Axe"));
}

TEST_F(AttachmentTest, RefusedHangersAndMissingRenderersSayWhy) {
    // The shared end of the lookup messages. Carrying the GUID and the model path, it ties each
    // expected line to this actor.
    const std::string tail = " entity: " + std::to_string(actor->GUID()) + " modelname: " + model->GetModelPath();
    EXPECT_FALSE(model->EquipAttacher("RightHand", "", kHand, "CC_Weapon"));
    EXPECT_FALSE(model->AddEntityAttacher("Rider", nullptr, "HH_tou", "CC_Ride"));
    EXPECT_FALSE(model->GetSpecialFilter(UEMODEL_TYPE::ATTACH, "Nope"));
    EXPECT_FALSE(model->GetSpecialRender(UEMODEL_TYPE::ATTACH, "Nope"));
    EXPECT_TRUE(
        log.Contains("Add attacher error of name: RightHand, attcher file is null! path: " + model->GetModelPath()));
    EXPECT_TRUE(log.Contains("Add attacher error of name: Rider, attcher entity is null!"));
    // Two lookups were made for the unknown hanger, yet the message is expected once.
    EXPECT_EQ(log.Count("Model GetSpecialRender get weapon error! RelativeModelType: ATTACH SubRelativeAttacher: Nope" +
                        tail),
              1);

    Equip("Whole.template");
    RunFrames(20);
    // Now the hanger exists and its part is loaded, but it has no renderer to lend. The message
    // differs from the one for an unknown hanger only by the word "Renderer", so the two failures
    // can be told apart in a log.
    EXPECT_FALSE(model->GetSpecialFilter(UEMODEL_TYPE::ATTACH, "RightHand"));
    EXPECT_TRUE(log.Contains(
        "Model GetSpecialRender get weapon Renderer error! RelativeModelType: ATTACH SubRelativeAttacher: RightHand" +
        tail));

    // A model that was given neither an entity nor a skeleton. The rest of the test uses it to
    // show that requests on such a model answer with false or zero and a message.
    const auto bare = New<UEEntityModel>();
    // Reporting a load of this type on a bare part is an error that puts it back to INIT. Without
    // a model the message has the row of dashes and falls back on the part's own path, "Anim";
    // with one it gives the model's path. The dashes also keep the two counts apart, as neither
    // text contains the other.
    for (const bool withModel : {false, true}) {
        const auto part = New<UEModelImplement>(UEMODEL_TYPE::ANIMATION);
        part->PathName("Anim");
        // Set by hand so that the step back to INIT can be seen.
        part->State = MODEL_PART_LOAD_STATE::LOADING_SUCCED;
        if (withModel)
            part->UEModel = bare;
        part->SendLoadType(UEMODEL_TYPE::ANIMATION, "");
        EXPECT_EQ(part->State, MODEL_PART_LOAD_STATE::INIT);
        EXPECT_EQ(log.Count(std::string(withModel ? "SendLoadType" : "SendLoadType-----------") +
                            " error: ANIMATION name: " + (withModel ? bare->GetModelPath() : "Anim") +
                            " state: INIT hashcode; "),
                  1);
    }
    // An asset that makes no scene object fails the part, and says so. Withdrawing what was never asked for is no
    // error.
    const auto notes = New<UEModelImplement>(UEMODEL_TYPE::ANIMATION);
    notes->PathName("Notes");
    // Claims a load that was never requested, so ClearCallBack looks for a request and finds none.
    notes->State = MODEL_PART_LOAD_STATE::LOADING_COMPONENT;
    notes->ClearCallBack();
    EXPECT_TRUE(log.Contains("ClearCallBack not succed pathname: Notes"));
    // The line above finds the message somewhere in the log, this one makes sure it is not among
    // the errors; both are needed to pin down its level.
    EXPECT_THAT(log.Errors(), testing::Not(testing::HasSubstr("ClearCallBack not succed")));
    // The name equals the part's path, so the result is not turned away as belonging to another
    // path. It fails later, because a text asset cannot be made into a scene object.
    EXPECT_FALSE(notes->OnLoadModelAsset("Notes", New<TextAsset>(Bytes{})));
    EXPECT_EQ(notes->State, MODEL_PART_LOAD_STATE::LOADING_FAILED);
    EXPECT_TRUE(log.Contains("obj: Notes is null"));
    EXPECT_FALSE(bare->GetSpecialRender(UEMODEL_TYPE::SKIN, "Body"));
    EXPECT_EQ(bare->GetEntityLayer(), 0);
    EXPECT_FALSE(bare->DettachEntityHanger("Rider"));
    // Detaching reports the missing skeleton with the same "Add attacher" wording as adding does;
    // the hanger name is what tells this line from the one for "RightHand" below.
    EXPECT_TRUE(log.Contains("Add attacher error of name: Rider, Skeleton is null!"));
    EXPECT_FALSE(bare->EquipAttacher("RightHand", Hero::Asset("Axe.template"), kHand, "CC_Weapon"));
    EXPECT_TRUE(
        log.Contains("Model GetSpecialRender Skeleton is null! RelativeModelType: SKIN SubRelativeAttacher: Body"
                     " entity: 0 modelname: "));
    EXPECT_TRUE(log.Contains("Add attacher error of name: RightHand, Skeleton is null!"));
}

// One pass over the model's queries, then over what destroying it leaves behind, so later steps
// depend on earlier ones. For the hang points, height 0.875 is exactly 0.375 from both the chest
// at 1.25 and the leg at 0.5, and the tie goes to the chest; at 40 above or below there is still
// an answer, so distance sets no limit.
TEST_F(AttachmentTest, LookupsFindHangPointsTransformsAndRenderersOfTheAssembledModel) {
    // The sword's load message names its hanger.
    const auto sword = std::ranges::find(messages, UEMODEL_TYPE::ATTACH, &UEEntityMessageParam::LoadType);
    ASSERT_NE(sword, messages.end());
    EXPECT_EQ(sword->HangerName, "RightHand");

    // The hero stands at (3, 0, 0), its chest point 1.25 up and its leg point 0.5 up.
    for (const auto& [height, point] :
         {std::pair(1.3f, "BJ_Chest"), {0.4f, "BJ_Leg"}, {0.875f, "BJ_Chest"}, {40.0f, "BJ_Chest"}, {-40.0f, "BJ_Leg"}})
        EXPECT_EQ(model->GetNearestBJHangPoint({3, height, 0})->Name(), point) << height;
    EXPECT_EQ(model->GetBoneListByPreName("BJ_"), (List<std::string>{"BJ_Chest", "BJ_Leg"}));
    // The bones found begin with "Bip001 ", so the name asked for need not stand at the very start
    // of the bone's name.
    EXPECT_EQ(model->GetBoneListByPreName("Tail"), (List<std::string>{"Bip001 Tail", "Bip001 Tail1"}));
    EXPECT_THAT(model->GetCenterPos(), IsAt(3, 1, 0));
    EXPECT_EQ(model->GetModelPath(), "Assets/Resources/Model/Hero");

    // "default" and no hanger take the first attachment, even where it lacks the name; an unknown hanger falls back
    // to the model's own transform only when asked to.
    const Handle<Transform> tip = model->GetAttachTransform("HH_Tip", "RightHand", false);
    ASSERT_TRUE(tip);
    for (const char* hanger : {"", "default"}) {
        EXPECT_EQ(model->GetAttachTransform("HH_Tip", hanger, true), tip) << hanger;
        // The fallback flag is true here and still yields nothing: it covers an unknown hanger,
        // not a point missing from an attachment that was found.
        EXPECT_FALSE(model->GetAttachTransform("Nothing", hanger, true)) << hanger;
    }
    EXPECT_EQ(model->GetAttachTransform("HH_Tip", "Nope", true), model->ModelTransform());
    EXPECT_FALSE(model->GetAttachTransform("HH_Tip", "Nope", false));

    // One list, filled anew by each ask.
    const List<Handle<Renderer>>& renderers = model->GetActiveRenderer(true, false);
    // The count has to be copied now. The next ask refills the same list, and the reference above
    // will then show the new content.
    const int withSword = renderers.Count();
    EXPECT_EQ(&model->GetActiveRenderer(false, false), &renderers);
    // Leaving out the attachments removes exactly the sword's single renderer.
    EXPECT_EQ(renderers.Count(), withSword - 1);
    EXPECT_FALSE(model->GetSpecialFilter(UEMODEL_TYPE::SKIN, "RightHand"));
    // An attachment lends its own renderer to effects.
    ASSERT_TRUE(model->GetSpecialRender(UEMODEL_TYPE::ATTACH, "RightHand"));
    EXPECT_EQ(model->GetSpecialRender(UEMODEL_TYPE::ATTACH, "RightHand"),
              model->GetAttachImplementByHangerName("RightHand")->GetSpecialRender());
    EXPECT_TRUE(model->GetSpecialFilter(UEMODEL_TYPE::ATTACH, "RightHand"));
    // The entity itself is drawn by the skeleton's renderer, as the skins are.
    ASSERT_TRUE(model->GetSpecialRender(UEMODEL_TYPE::SKIN, ""));
    EXPECT_EQ(model->GetSpecialRender(UEMODEL_TYPE::ENTITY, ""), model->GetSpecialRender(UEMODEL_TYPE::SKIN, ""));

    // The clip names and their paths are two separate lists; their first entries describe the same
    // clip, "idle".
    EXPECT_EQ(model->GetAnimationClipList()->front(), "idle");
    EXPECT_EQ(model->GetAnimationClipPathNameList()->front(), Hero::Asset("idle.anim"));
    actor->SetLayer(7);
    EXPECT_EQ(model->GetEntityLayer(), 7);
    for (const auto& [type, low] : {std::pair(1, true), {2, true}, {3, false}}) {
        actor->EntityType = type;
        EXPECT_EQ(model->CanUseLowRes(), low) << type;
    }
    // Starts as true so that a callback that is not called fails the check just as a wrong value
    // would.
    bool nameShown = true;
    actor->OnNameCallBack.Add([&](bool shown) { nameShown = shown; });
    model->SetNameBindVisible(false);
    EXPECT_FALSE(nameShown);

    // The attachments follow the model's own visibility; the skeleton and the skins follow the entity's.
    model->SetVisibleWithEntity(false);
    EXPECT_FALSE(Carried()->ActiveSelf());
    // Only an active mesh counts for effects.
    EXPECT_FALSE(model->GetSpecialFilter(UEMODEL_TYPE::ATTACH, "RightHand"));
    EXPECT_TRUE(model->Skeleton()->CompObject()->ActiveSelf());
    model->SetVisible(true);
    EXPECT_TRUE(Carried()->ActiveSelf());
    EXPECT_TRUE(model->Visible);
    model->SetVisible(false);
    EXPECT_FALSE(model->Visible);
    // Made visible again so that the steps below do not run on a hidden model.
    model->SetVisible(true);

    // The bounds are those the model file gives, where it gives any.
    AABB box;
    ASSERT_TRUE(model->GetModelAABB(box));
    EXPECT_EQ(box.Extents(), Vector3(0.5f, 1, 0.5f));
    ModelFile flatFile = Hero::File();
    // A radius of zero is how a model file says that it gives no bounds; GetModelAABB then answers
    // false.
    flatFile.radius = 0;
    const Ref<UEActorEntity> flat = LoadActor(AddModel("Flat", flatFile));
    EXPECT_FALSE(flat->Model()->GetModelAABB(box));

    // Without its scene object the entity lists no clips.
    Objects::DestroyNow(actor->GameObject());
    EXPECT_FALSE(model->GetAnimationClipList());
    EXPECT_EQ(model->GetModName(), Hero::kModel);
    // Kept here because OnDestroy makes the model drop its own reference, and the identity is
    // needed afterwards to recognise the manager in the cache.
    const Ref<UELogicActionBarMan> bars = model->ActionBarMan;
    model->OnDestroy();
    EXPECT_EQ(model->LoadingState, MODEL_LOAD_STATE::INIT);
    EXPECT_EQ(model->GetModName(), "");
    EXPECT_FALSE(model->Entity());
    // Its bar manager has gone back to be handed out again, and nothing of the old model stays.
    EXPECT_FALSE(model->ActionBarMan);
    List<Ref<UELogicActionBarMan>> handedOut;
    // Draws managers until the old one turns up. The cache may hold others in front of it, and
    // holding on to those drawn keeps them from coming round again; the limit of 1000 ends the
    // loop if it was not given back.
    while (handedOut.Count() < 1000 && (handedOut.empty() || handedOut.back() != bars))
        handedOut.Add(UEMonoHelperUtil::GetLogicBarManClass());
    EXPECT_EQ(handedOut.back(), bars);
    // Returns what was drawn, so this search does not empty the shared cache for others.
    for (const Ref<UELogicActionBarMan>& each : handedOut)
        UEMonoHelperUtil::AddLogicBarManClass(each);
    EXPECT_FALSE(model->ModelData());
    // Still the reference taken from the model earlier. It stays valid since the test holds the
    // model, and shows that the list was emptied too.
    EXPECT_TRUE(renderers.empty());

    // A model destroyed while its file is on its way no longer waits for it.
    const std::string late = AddModel("Late", Hero::File());
    const auto loadingModel = [&] { return Pool()->LoadActorEntity(Request(late))->Model(); };
    const Ref<UEEntityModel> waiting = loadingModel();
    // The counterpart of the last check. It proves that a loading model does wait under this pair
    // of object and method; without it, a false from the destroyed model could simply mean that
    // the wrong pair was asked for.
    ASSERT_TRUE(ModelAssets::Withdraw(late, {waiting.Get(), &UEEntityModel::OnLoadData}));
    const Ref<UEEntityModel> destroyed = loadingModel();
    destroyed->OnDestroy();
    EXPECT_FALSE(ModelAssets::Withdraw(late, {destroyed.Get(), &UEEntityModel::OnLoadData}));
}

// Walks one part through its life: failing without a path, being asked to load again, withdrawing,
// loading, and going back to the cache. The steps build on each other's state.
TEST_F(AttachmentTest, APartLoadsForEachListenerOnceKeepsNoCloneMarkAndForgetsAllWhenGivenBack) {
    using enum MODEL_PART_LOAD_STATE;
    EXPECT_TRUE(As<UEModelDynCovImplement>(UEModelImplement::CreateModelImplement(UEMODEL_TYPE::DYNCOV)));
    // These values name stages or the entity as a whole, not a kind of part, so nothing is created
    // for them.
    for (const UEMODEL_TYPE none : {UEMODEL_TYPE::ENTITY, UEMODEL_TYPE::SKIN_LOAD, UEMODEL_TYPE::NONE})
        EXPECT_FALSE(UEModelImplement::CreateModelImplement(none));

    const auto part = New<UEModelImplement>(UEMODEL_TYPE::NODE);
    part->InitClass(model);
    EXPECT_FALSE(part->Load()) << "no path";
    EXPECT_EQ(part->State, LOADING_FAILED);
    EXPECT_EQ(part->LoadTime, 0) << "asked for nothing";
    // The mark stands once in the middle and once at the end. The expected "Boot Left" shows that
    // both are cut out, not only a trailing one.
    AddContent("Model/Hero/Marked.template", R"json({"name": "Boot(Clone) Left(Clone)"})json");
    part->PathName("Elsewhere");
    const Ref<UEModelCompData> record = UEModelCompData::CreateModelCompData(UEMODEL_TYPE::NODE);
    record->Name(Hero::Asset("Marked.template"));
    part->SetData(record);
    EXPECT_EQ(part->PathName(), record->Name()) << "the record's path replaces the part's";
    part->PathName(Hero::Asset("Marked.template"));
    // A null record does not wipe the path that was set by hand just before.
    part->SetData(nullptr);
    EXPECT_EQ(part->PathName(), Hero::Asset("Marked.template")) << "forgotten without a record";
    int heard = 0;
    const EntityLoadListener listener = [&](UEEntityMessageParam) { ++heard; };
    part->LoadModelPart(listener);
    EXPECT_EQ(part->State, INIT) << "a failed part asked to load again starts afresh";
    // The same listener is passed a second time, yet the count below is one: registering again
    // must not make it hear a load twice.
    part->LoadModelPart(listener);
    EXPECT_FALSE(part->IsCompMatchSkeleton()) << "nothing to hang yet";
    EXPECT_EQ(part->OnResLoaded.Count(), 1);
    EXPECT_FALSE(log.Contains("ClearCallBack")) << "nothing was outstanding";
    ASSERT_TRUE(part->Load());
    // Asked to load again meanwhile, the part withdraws what it asked for.
    part->LoadModelPart(listener);
    // Asking again in mid-load first withdraws the outstanding request. Otherwise its result would
    // still arrive alongside that of the new request.
    EXPECT_THAT(log.Errors(), testing::HasSubstr("ClearCallBack succed pathname: " + Hero::Asset("Marked.template")));
    ASSERT_TRUE(part->Load());
    // Waits for the part to leave the loading state, not for success, so a failed load is reported
    // at once by the next line.
    ASSERT_TRUE(RunUntil([&] { return part->State != LOADING_COMPONENT; }, 100));
    ASSERT_EQ(part->State, LOADING_SUCCED);
    EXPECT_EQ(part->CompObject()->Name(), "Boot Left");
    EXPECT_TRUE(part->IsCompMatchSkeleton());

    // A file that is not there, or cannot be read, fails the part.
    AddContent("Model/Hero/Broken.template", "{");
    for (const char* file : {"Lost.template", "Broken.template"}) {
        const auto lost = New<UEModelImplement>(UEMODEL_TYPE::NODE);
        lost->InitClass(model);
        lost->PathName(Hero::Asset(file));
        // The result is ignored because a failure may show at once or only after the wait; the
        // state covers both.
        lost->Load();
        RunUntil([&] { return lost->State != LOADING_COMPONENT; }, 100);
        EXPECT_EQ(lost->State, LOADING_FAILED) << file;
    }

    // The entity's load mode is the request's: a synchronous load answers within the request.
    const LOAD_ASYNC mode = actor->AsyncType();
    actor->AsyncType(LOAD_ASYNC::SYNC);
    AddContent("Model/Hero/Quick.template", R"json({"name": "Quick"})json");
    const auto quick = New<UEModelImplement>(UEMODEL_TYPE::NODE);
    quick->InitClass(model);
    quick->PathName(Hero::Asset("Quick.template"));
    ASSERT_TRUE(quick->Load());
    // Read without running a frame, which is the point: the load finished inside Load.
    EXPECT_EQ(quick->State, LOADING_SUCCED);
    actor->AsyncType(mode);

    // A result for another path changes nothing.
    const Handle<SceneObject> instance = part->CompObject();
    // A late answer to an earlier path must be dropped before its asset is looked at. The material
    // could not be made into an object either, but the part keeps its instance and state instead
    // of failing.
    EXPECT_FALSE(part->OnLoadModelAsset(Hero::Asset("Axe.template"), New<Material>()));
    EXPECT_EQ(part->CompObject(), instance);
    EXPECT_TRUE(log.Contains("OnLoaded name : " + Hero::Asset("Axe.template") +
                             " is not equal pathname: " + Hero::Asset("Marked.template")));

    instance->GetTransform()->SetParent(actor->GetTransform("HH_tou"));
    part->RemoveFromSkeleton();
    EXPECT_FALSE(instance->GetTransform()->Parent());
    // Given back mid-load, it withdraws its request and forgets its path; the cache hands it out again.
    const std::string axe = Hero::Asset("Axe.template");
    part->PathName(axe);
    ASSERT_TRUE(part->Load());
    // Confirms that the load is still under way, or giving the part back would have no request to
    // withdraw.
    ASSERT_EQ(part->State, LOADING_COMPONENT);
    UEMonoHelperUtil::AddModelImplementClass(part);
    // False means that no listener of this part is left waiting. A leftover would later call into
    // a part that may already serve another model.
    EXPECT_FALSE(ModelAssets::Withdraw(axe, {part.Get(), &UEModelImplement::OnLoaded}));
    // The old instance is gone only after a frame, which the next check relies on.
    RunFrames();
    EXPECT_FALSE(instance);
    EXPECT_EQ(part->PathName(), "");
    EXPECT_EQ(part->OnResLoaded.Count(), 0);
    EXPECT_FALSE(part->UEModel);
    EXPECT_EQ(UEMonoHelperUtil::GetModelImplementClass(UEMODEL_TYPE::NODE), part);
    EXPECT_EQ(heard, 0) << "the base reports nothing itself";
}

TEST_F(AttachmentTest, TheSmallPartsReportWhatTheyLackAndTheNodeAnswersToItsName) {
    using enum MODEL_PART_LOAD_STATE;
    // An animation part without its record fails at once, and knows no layer.
    const auto animation = New<UEModelAnimationImplement>();
    animation->InitClass(model);
    // Empty until the listener is called, so comparing it with false also proves that a call took
    // place. The convex checks below use the same device.
    std::optional<bool> loaded;
    EXPECT_FALSE(animation->LoadModelPart([&](UEEntityMessageParam message) { loaded = message.LoadSuccess; }));
    EXPECT_EQ(animation->State, LOADING_DATA_FAILED);
    EXPECT_EQ(loaded, false);
    EXPECT_EQ(animation->GetAnimLayerByName("idle"), UEAnimatorLayer::None);

    // Convex parts: no record fails, no file succeeds with nothing, a file that is no convex fails and says so.
    std::optional<bool> reported;
    // Runs one convex part through a complete load for the given record. The listener is added
    // before SetData because that call starts the load and may report before it returns; the
    // outcome of the previous part is cleared first so it cannot be mistaken for this one's.
    const auto convexOf = [&](const Ref<UEDynCovData>& record) {
        const auto convex = New<UEModelDynCovImplement>();
        convex->InitClass(model);
        reported.reset();
        convex->AddLoadedAction([&](UEEntityMessageParam message) { reported = message.LoadSuccess; });
        convex->SetData(record);
        RunUntil([&] { return convex->State != LOADING_COMPONENT; }, 100);
        return convex;
    };
    EXPECT_EQ(convexOf(nullptr)->State, LOADING_FAILED);
    EXPECT_EQ(reported, false);
    EXPECT_TRUE(log.Contains("UEModelDynCovImplement setdata get UEDynCovData is null!"));
    const auto record = New<UEDynCovData>();
    const Ref<UEModelDynCovImplement> empty = convexOf(record);
    EXPECT_EQ(empty->State, LOADING_SUCCED);
    EXPECT_FALSE(empty->CollideData());
    record->DynCovName = "Assets&Resources&Convex&Lost.cov.bytes";
    EXPECT_EQ(convexOf(record)->State, LOADING_FAILED);
    EXPECT_EQ(reported, false) << "a file that is not there";
    // This file exists but holds a template, so the failure comes from reading its content and not
    // from fetching it.
    record->DynCovName = Hero::Asset("Axe.template");
    const Ref<UEModelDynCovImplement> wrong = convexOf(record);
    EXPECT_EQ(wrong->State, LOADING_FAILED);
    wrong->OnResetClass();
    // After a reset the part has no name to ask for, so this must do nothing. A second request
    // would log the same error again, and the count of one rules that out.
    wrong->LoadConvex();
    RunFrames();
    EXPECT_EQ(log.Count("OnLoadConvex error convex name: " + Hero::Asset("Axe.template")), 1)
        << "given back, it still asked for its file";

    // A node answers to its name only, stays where it was hung, and goes with its part while it hangs nowhere.
    const auto node = New<UEModelNodeImplement>();
    node->InitClass(model);
    const auto lamp = New<UENodeData>();
    lamp->NodeName = "Lamp";
    node->SetData(lamp);
    ASSERT_TRUE(node->NodeTrans);
    EXPECT_EQ(node->GetTransformByName("Lamp"), node->NodeTrans);
    EXPECT_FALSE(node->GetTransformByName("Ground"));
    const Handle<Transform> hand = actor->GetTransform(kHand);
    node->NodeTrans->SetParent(hand);
    // Hanging applies only to a node without a parent; one that was already placed somewhere is
    // left there.
    node->SetParent();
    EXPECT_EQ(node->NodeTrans->Parent(), hand);
    const Handle<Transform> hung = node->NodeTrans;
    node->DestoryObject();
    RunFrames();
    EXPECT_TRUE(hung) << "it goes with what it hangs under";
    // The node still holds its transform after the call above. Once it is taken off the hand, the
    // same call does destroy it.
    const Handle<Transform> loose = node->NodeTrans;
    loose->SetParent(nullptr);
    node->DestoryObject();
    RunFrames();
    EXPECT_FALSE(loose);

    // A node made before its model hangs under the entity on its first tick. Given back and used by another model,
    // it follows that model's root bone.
    const auto early = New<UEModelNodeImplement>();
    // Data before the model: the node is created, but there is no entity yet to hang it under.
    early->SetData(lamp);
    ASSERT_TRUE(early->NodeTrans);
    EXPECT_FALSE(early->NodeTrans->Parent());
    early->InitClass(model);
    early->Begin();
    EXPECT_EQ(early->NodeTrans->Parent(), actor->Transform());
    early->OnResetClass();
    EXPECT_FALSE(early->NodeTrans);
    const Ref<UEActorEntity> other = LoadActor(Hero::kModel, {-3, 0, 0});
    early->InitClass(other->Model());
    early->SetData(lamp);
    early->Begin();
    early->TickMove();
    // The second hero stands at x = -3 and its root bone is 1 above the ground. A node still tied
    // to its former model would be at x = 3.
    EXPECT_THAT(early->NodeTrans->Position(), IsAt(-3, 1, 0));
}

// The model's first attachment is pointed back at its own file, so loading it would go on without
// end if the nesting had no limit.
TEST_F(AttachmentTest, AFileThatCarriesItselfFailsInsteadOfRecursing) {
    ModelFile file = Hero::File();
    file.attachments[0].path = Hero::Asset("Loop.mod.bytes");
    const std::string path = AddModel("Loop", file);
    // The synchronous round is the harder one: each level is loaded within the request of the
    // level above, so an unlimited nesting would run deeper into the call stack instead of over
    // frames. One message per round gives the count of two.
    for (const LOAD_ASYNC async : {LOAD_ASYNC::ASYNC, LOAD_ASYNC::SYNC}) {
        const Ref<UEActorEntity> carrier = Pool()->LoadActorEntity(Request(path, async));
        RunSeconds(1);
        EXPECT_TRUE(carrier->LoadingFailed());
    }
    EXPECT_EQ(log.Count("is nested more than"), 2);
}

TEST_F(AttachmentTest, MoversCircleOrFloatUntilTheAttachmentIsHungAgain) {
    const Handle<Transform> carried = Carried()->GetTransform();
    // Remembered before any mover runs, to show at the end that going back to NONE restores the
    // plain grip.
    const Vector3 inHand = carried->Position();
    model->ChangeAttacherHangPoint("RightHand", "CC_Stand", "CC_Weapon", ATTACH_FOLLOW_TYPE::SURROUND);
    EXPECT_EQ(carried->Parent(), model->ModelTransform()) << "hung again at the point it was given";
    // Covers a tick without time, ordinary steps and a gap of ten minutes. The path has to hold
    // after each, so a long pause must not throw the sword off its circle.
    for (const double gap : {0.0, 1.5, 3.0, 600.0}) {
        Time::Advance(gap);
        RunFrames();
        const Vector3 offset = carried->Position() - actor->Position();
        // The circle keeps 0.5 along both x and z from the carrier at its starting angle, which
        // makes a radius of sqrt(0.25 + 0.25) = 0.7071.
        EXPECT_NEAR(offset.XZ().Magnitude(), 0.7071f, 0.001f);
        EXPECT_THAT(offset.y, testing::AllOf(testing::Ge(0.7f), testing::Le(1.77f))) << gap;
    }

    model->ChangeAttacherHangPoint("RightHand", "HH_tou", "CC_Weapon", ATTACH_FOLLOW_TYPE::FLOAT);
    RunFrames();
    EXPECT_THAT(carried->Position(), IsAt(3, 1.5f, 0));
    model->ChangeAttacherHangPoint("RightHand", kHand, "CC_Weapon", ATTACH_FOLLOW_TYPE::NONE);
    RunFrames();
    EXPECT_THAT(carried->Position(), IsNear(inHand, 0.001f));

    // The float stopped the circling and left its counter at 5442: started again, it goes on from there, falling and
    // about 0.99 above the carrier (a tick without time passing moves the counter by nothing).
    model->ChangeAttacherHangPoint("RightHand", "CC_Stand", "CC_Weapon", ATTACH_FOLLOW_TYPE::SURROUND);
    // Calls the part directly instead of running a frame, so no time passes and the position shown
    // is that of the counter as it was left.
    model->GetAttachImplementByHangerName("RightHand")->Update();
    EXPECT_THAT(carried->Position() - actor->Position(), IsNear(Vector3(0.5526f, 0.986f, -0.4412f), 0.001f));
}

TEST_F(AttachmentTest, APartComparesItsLastHangingAndAnswersForWhatItCarries) {
    using enum ATTACH_FOLLOW_TYPE;
    const Ref<UEModelAttachImplement> sword = model->GetAttachImplementByHangerName("RightHand");
    const std::string path = sword->PathName();
    // The arguments for IsTheSameHanger and the expected answer.
    struct Case {
        const char* hanger;
        const char* hh;
        const char* cc;
        std::string path;
        ATTACH_FOLLOW_TYPE type;
        bool same;
    };
    // The first row repeats how the sword hangs now; each later row changes exactly one argument,
    // so a comparison that skips a field fails in the row for that field.
    for (const Case& row : {Case{"RightHand", kHand, "CC_Weapon", path, NONE, true},
                            {"RightHand", kHand, "CC_Weapon", path, SURROUND, false},
                            {"LeftHand", kHand, "CC_Weapon", path, NONE, false},
                            {"RightHand", "HH_tou", "CC_Weapon", path, NONE, false},
                            {"RightHand", kHand, "CC_Tip", path, NONE, false},
                            {"RightHand", kHand, "CC_Weapon", Hero::Asset("Axe.template"), NONE, false}})
        EXPECT_EQ(sword->IsTheSameHanger(row.hanger, row.hh, row.cc, row.path, row.type), row.same)
            << row.hanger << " " << row.hh << " " << row.cc << " " << row.path << " " << static_cast<int>(row.type);
    const Ref<UEActorEntity> rider = LoadActor();
    // The sword carries an object and no entity. Its own points without an entity count as the
    // same, and so do two empty points even with a rider it does not carry; once the hand is
    // named, that rider makes the answer false.
    for (const auto& [hh, cc, entity, same] : {std::tuple(kHand, "CC_Weapon", Ref<UEActorEntity>(), true),
                                               {"", "", rider, true},
                                               {kHand, "", rider, false},
                                               {kHand, "CC_Weapon", rider, false}})
        EXPECT_EQ(sword->IsTheSameEntityAttach(hh, cc, entity), same) << hh << " " << cc << " " << bool(entity);

    // Unbound, nothing is the same, not even nothing; with nothing carried, nothing is placed or noted.
    const auto fresh = New<UEModelAttachImplement>();
    EXPECT_FALSE(fresh->IsTheSameHanger("", "", "", "", NONE));
    // With neither object nor entity there is nothing to move, and the position is not noted for
    // later either, so CurPos stays at zero.
    fresh->SetAttachPos({1, 2, 3});
    EXPECT_EQ(fresh->CurPos, Vector3::Zero());

    // "default" in any case names the carried object; only the hands have a renderer of their own.
    for (const char* name : {"", "default", "DEFAULT"})
        EXPECT_EQ(sword->GetTransformByName(name), Carried()->GetTransform()) << name;
    EXPECT_TRUE(sword->GetSpecialRender());
    // The same axe goes to a hand and to another hanger, so the difference in the checks below
    // comes from the hanger and not from the file.
    model->EquipAttacher("LeftHand", Hero::Asset("Axe.template"), "HH_LeftHandWeapon", "CC_Weapon");
    model->AddObjectAttacher("Wing", Hero::Asset("Axe.template"), "HH_tou", "CC_Weapon");
    RunFrames(5);
    EXPECT_TRUE(model->GetAttachImplementByHangerName("LeftHand")->GetSpecialRender());
    EXPECT_FALSE(model->GetAttachImplementByHangerName("Wing")->GetSpecialRender());

    // Each carrier draws its sword with copies of its own.
    const Ref<UEActorEntity> twin = LoadActor();
    const Handle<Renderer> blade = sword->GetSpecialRender();
    const Handle<Renderer> twinBlade = twin->Model()->GetAttachImplementByHangerName("RightHand")->GetSpecialRender();
    ASSERT_TRUE(twinBlade);
    // Shared materials would let a change of look on one hero's sword show on the other's.
    EXPECT_NE(blade->materials[0], twinBlade->materials[0]);

    // An element look is applied once; the excepted hanger keeps its layer.
    const auto look = New<ElementEffectInfo>();
    look->Dirty = true;
    EXPECT_TRUE(sword->ApplyElementInfo(*look));
    EXPECT_FALSE(look->Dirty);
    // Picks a layer the sword is not on. If it were already there, the check for the excepted
    // hanger could not tell a skipped change from one that was made.
    const int layer = Carried()->Layer() == 3 ? 4 : 3;
    sword->SetRenderLayer(layer, "RightHand");
    EXPECT_NE(Carried()->Layer(), layer);
    sword->SetRenderLayer(layer, "Wing");
    EXPECT_EQ(Carried()->Layer(), layer);
    // The model hands the excepted hanger on to its parts.
    const int other = layer == 3 ? 4 : 3;
    model->SetRenderLayer(other, "RightHand");
    EXPECT_EQ(Carried()->Layer(), layer);
    model->SetRenderLayer(other, "");
    EXPECT_EQ(Carried()->Layer(), other);

    // An object's direction is its Euler angles; a direction given looks along it with the world's right as up.
    Carried()->GetTransform()->Rotate(Vector3::Up(), 30);
    EXPECT_THAT(sword->GetAttachDir(), IsNear(Carried()->GetTransform()->EulerAngles(), 0.01f));
    sword->SetAttachDir({0, 0, 1});
    EXPECT_EQ(sword->CurDir, Vector3(0, 0, 1));
    EXPECT_THAT(Carried()->GetTransform()->LocalRotation() * Vector3::Up(), IsNear(Vector3::Right(), 0.001f));

    // An entity attachment asks its entity also for no name.
    ASSERT_TRUE(model->AddEntityAttacher("Rider", rider, "HH_tou", "CC_Ride"));
    const Handle<Transform> seat = model->GetAttachImplementByHangerName("Rider")->GetTransformByName("");
    EXPECT_TRUE(seat);
    EXPECT_EQ(seat, rider->GetBindPoint(""));

    // Taken off, an object is switched off until it hangs again.
    sword->RemoveFromSkeleton();
    EXPECT_FALSE(Carried()->ActiveSelf());
    EXPECT_FALSE(Carried()->GetTransform()->Parent());
    ASSERT_TRUE(sword->AttachToSkeleton(false));
    EXPECT_TRUE(Carried()->ActiveSelf());

    // Given back, a part forgets how it followed and where it was put.
    sword->FollowType = SURROUND;
    sword->SetAttachPos({1, 2, 3});
    EXPECT_EQ(sword->CurPos, Vector3(1, 2, 3));
    sword->OnResetClass();
    EXPECT_EQ(sword->FollowType, NONE);
    EXPECT_EQ(sword->CurPos, Vector3::Zero());

    // A path without a hanger name counts as loaded, and says so.
    const auto nameless = New<UEModelAttachImplement>();
    nameless->InitClass(model);
    nameless->PathName(Hero::Asset("Axe.template"));
    std::optional<bool> reported;
    EXPECT_TRUE(nameless->LoadModelPart([&](UEEntityMessageParam message) { reported = message.LoadSuccess; }));
    EXPECT_EQ(reported, true);
    EXPECT_TRUE(
        log.Contains("attach LoadModelPart error hangerName is empty!!!  name: " + Hero::Asset("Axe.template")));
}

TEST_F(AttachmentTest, TheNameAnchorKeepsItsTurnedOffsetAndAHungObjectItsScale) {
    // The anchor's offset from the spin root is taken once and turns with the entity; it eases 6 % of the way, and
    // not at all from nearer than 0.1.
    const Handle<Transform> name = actor->GetTransform("NAME");
    const Vector3 root = actor->GetTransform("Bip001")->Position();
    // Begin measures this offset, (0, 1, 1) from the spin root, so the anchor has to be placed
    // before it is called.
    name->Position(root + Vector3(0, 1, 1));
    const auto mover = New<UETransformMove>();
    mover->SetParent(model);
    ASSERT_TRUE(mover->Begin());
    // Moved away before the second Begin. Were the offset measured again, it would be (0, 1, 3)
    // and the step checked below would come out about three times as long in x.
    name->Position(root + Vector3(0, 1, 3));
    EXPECT_TRUE(mover->Begin()) << "running already";
    actor->Direction(Vector3::Right());
    // Facing right, the stored offset (0, 1, 1) turns into (1, 1, 0). From (0, 1, 1), 6 % of the
    // way there is 0.06 in x and -0.06 in z, which gives (0.06, 1, 0.94).
    name->Position(root + Vector3(0, 1, 1));
    mover->TickMove();
    EXPECT_THAT(name->Position() - root, IsNear(Vector3(0.06f, 1, 0.94f), 0.001f));
    // Only 0.05 from the target, inside the 0.1 within which the anchor rests.
    name->Position(root + Vector3(0.95f, 1, 0));
    mover->TickMove();
    EXPECT_THAT(name->Position() - root, IsNear(Vector3(0.95f, 1, 0), 0.0001f));
    // It needs both the anchor and the spin root.
    const auto bare = New<UETransformMove>();
    const auto skeletonless = New<UEEntityModel>();
    bare->SetParent(skeletonless);
    EXPECT_FALSE(bare->Begin());
    EXPECT_FALSE(bare->IsInited());
    std::string rootless = Hero::Content().at("Model/Hero/Skeleton.template");
    // The quotes belong to the search, so only a bone named exactly Bip001 is renamed; a name that
    // merely begins with it, such as the tail's, does not match.
    rootless.replace(rootless.find("\"Bip001\""), std::string("\"Bip001\"").size(), "\"Root\"");
    AddContent("Model/Hero/Rootless.template", rootless);
    const Ref<UEActorEntity> unrooted =
        LoadActor(AddModel("Rootless", {.skeletons = {Hero::Asset("Rootless.template")}, .nodes = {"Ground"}}));
    // Shows that the anchor is present, so the refusal that follows can only come from the missing
    // spin root.
    ASSERT_TRUE(unrooted->GetTransform("NAME"));
    bare->SetParent(unrooted->Model());
    EXPECT_FALSE(bare->Begin());

    // Hung elsewhere, an object keeps its world scale unless it is told to keep its local one.
    actor->Scale({2, 2, 2});
    const Handle<Transform> hand = actor->GetTransform(kHand);
    // The hand has a world scale of 2 and the box one of 3. Keeping the world scale needs a local
    // scale of 3 / 2 = 1.5; keeping the local 3 makes the box twice as large in the world.
    for (const bool setScale : {false, true}) {
        const Handle<SceneObject> box = UEGameObjectUtil::NewGameObject("Box");
        box->GetTransform()->LocalScale({3, 3, 3});
        ASSERT_TRUE(UEModelAttachImplement::DoAttach(box, box->GetTransform(), hand, setScale));
        EXPECT_EQ(box->GetTransform()->Parent(), hand);
        EXPECT_THAT(box->GetTransform()->LocalScale(), IsNear(Vector3::One() * (setScale ? 3 : 1.5f), 0.001f));
        UEGameObjectUtil::Destroy(box);
    }
}

TEST_F(AttachmentTest, ACarriedEntityIsPutBackOnItsPointEachLateTickAndAFirstTickTakesNoTime) {
    const Ref<UEActorEntity> rider = LoadActor();
    ASSERT_TRUE(model->AddEntityAttacher("Rider", rider, "HH_tou", "CC_Ride"));
    const Handle<Transform> seat = rider->GameObject()->GetTransform();
    // Pushed far off its point, so only a placement made during the next frame can bring it back
    // to (3, 1.5, 0).
    seat->Position({9, 9, 9});
    RunFrames();
    EXPECT_THAT(seat->Position(), IsAt(3, 1.5f, 0));
    // A hidden one is left where it is put.
    rider->SetVisible(false);
    seat->Position({9, 9, 9});
    RunFrames();
    EXPECT_THAT(seat->Position(), IsAt(9, 9, 9));
    rider->SetVisible(true);
    RunFrames();
    EXPECT_THAT(seat->Position(), IsAt(3, 1.5f, 0));

    // Not floating, an attachment's float target is the right hand, wherever it hangs.
    model->AddObjectAttacher("Wing", Hero::Asset("Axe.template"), "HH_tou", "CC_Weapon");
    RunFrames(5);
    EXPECT_THAT(model->GetAttachImplementByHangerName("Wing")->GetFloatTargetPos(),
                IsNear(actor->GetTransform(kHand)->Position(), 0.001f));

    // A new part's first tick moves its circling by no time: at angle 0, 0.7 above the carrier.
    const Ref<UEActorEntity> moth = LoadActor();
    // This part is not registered with the model, so no frame ticks it. The test decides when
    // Update runs and how much time lies before it.
    const auto circling = New<UEModelAttachImplement>();
    circling->InitClass(model);
    circling->ChildEntity(moth);
    circling->FollowType = ATTACH_FOLLOW_TYPE::SURROUND;
    circling->BeginMove();
    circling->Update();
    EXPECT_THAT(moth->Position() - actor->Position(), IsNear(Vector3(-0.5f, 0.7f, -0.5f), 0.001f));
    // A step of 0.033 s turns it by 3.78 degrees and lifts it by 0.011.
    Time::Advance(0.033);
    circling->Update();
    const Vector3 stepped = moth->Position() - actor->Position();
    EXPECT_NEAR(stepped.y, 0.7112f, 0.001f);
    EXPECT_NEAR((stepped - Vector3(-0.5f, stepped.y, -0.5f)).Magnitude(), 0.0466f, 0.001f);
    // So does its first tick after it was given back: the circling stands where a reset put it.
    Time::Advance(1);
    circling->Update();
    // The moth is taken out before the reset and put back after it, so the same entity can be
    // measured on both sides of it.
    circling->ChildEntity(nullptr);
    circling->OnResetClass();
    circling->InitClass(model);
    circling->ChildEntity(moth);
    circling->FollowType = ATTACH_FOLLOW_TYPE::SURROUND;
    circling->BeginMove();
    // Two seconds pass before the first Update of the reused part. They must not count, so the
    // position equals the one the circling has where a reset leaves it.
    Time::Advance(2);
    circling->Update();
    EXPECT_THAT(moth->Position() - actor->Position(), IsNear(Vector3(0.5526f, 0.986f, -0.4412f), 0.001f));
    circling->ChildEntity(nullptr);
}

TEST_F(AttachmentTest, APartPlacesAndTurnsWhatItCarriesAndHandsAnEditorsActionToACarriedActor) {
    // An object is read and placed in the world, though it hangs in the hand.
    const Ref<UEModelAttachImplement> sword = model->GetAttachImplementByHangerName("RightHand");
    const Handle<Transform> blade = Carried()->GetTransform();
    // Guards the check that follows: were the local and the world position nearly equal, reading
    // the wrong one would go unnoticed.
    ASSERT_GT(Vector3::Distance(blade->LocalPosition(), blade->Position()), 0.1f);
    EXPECT_THAT(sword->GetAttachPos(), IsNear(blade->Position(), 0.001f));

    // Its direction is its rotation in the world, here where the carrier is turned; a turn is about the object's
    // own axis, by degrees.
    actor->SetDirection({1, 0, 0});
    blade->Rotation(Quaternion::Euler(90, 0, 0));
    // The same kind of guard for the angles; turning the carrier first is what makes the local and
    // the world values differ.
    ASSERT_GT(Vector3::Distance(blade->LocalEulerAngles(), blade->EulerAngles()), 1);
    EXPECT_THAT(sword->GetAttachDir(), IsNear(blade->EulerAngles(), 0.01f));
    sword->SetAttachRotate(Vector3::Up(), 90);
    // The turn is multiplied on the right, which makes it one about the object's own axis. Forward
    // first goes to (1, 0, 0) and the tilt about x leaves it there; a turn about the world's up
    // would instead leave forward pointing straight down at (0, -1, 0).
    const Quaternion turned = Quaternion::Euler(90, 0, 0) * Quaternion::AngleAxis(90, Vector3::Up());
    EXPECT_THAT(blade->Rotation() * Vector3::Forward(), IsNear(turned * Vector3::Forward(), 0.001f));
    EXPECT_THAT(blade->Rotation() * Vector3::Up(), IsNear(turned * Vector3::Up(), 0.001f));

    // An entity attachment answers, moves and turns with its entity.
    const Ref<UEActorEntity> rider = LoadActor();
    ASSERT_TRUE(model->AddEntityAttacher("Rider", rider, "HH_tou", "CC_Ride"));
    const Ref<UEModelAttachImplement> seat = model->GetAttachImplementByHangerName("Rider");
    // An entity attachment has no object of its own, so the calls below can only be answered
    // through the rider.
    ASSERT_FALSE(seat->CompObject());
    EXPECT_THAT(seat->GetAttachPos(), IsAt(3, 1.5f, 0));
    rider->SetDirection({1, 0, 0});
    EXPECT_THAT(seat->GetAttachDir(), IsAt(1, 0, 0));
    seat->SetAttachDir({0, 0, -1});
    EXPECT_THAT(rider->GetDirection(), IsAt(0, 0, -1));
    const Handle<Transform> body = rider->GameObject()->GetTransform();
    body->Rotation(Quaternion::Euler(90, 0, 0));
    seat->SetAttachRotate(Vector3::Up(), 90);
    EXPECT_THAT(body->Rotation() * Vector3::Forward(), IsNear(turned * Vector3::Forward(), 0.001f));

    // The model hands an editor's action request on to a carried actor.
    const auto actions = New<UEActionManData>();
    AddOneClipAction(*actions, "walk", "MOVE_LAYER", 10, "run");
    // Only the rider is given the action; the carrier has no "walk" from here. Together with the
    // two checks at the end, this shows that the request is passed on and not played by the
    // carrier itself.
    rider->Model()->ActionBarMan->SetData(actions);
    UEActionParam walk("walk");
    walk.actNameHashCode = RUDavadoUtil::GetStringHashCode("walk");
    model->PlayChildEntityActionInEditor(walk);
    EXPECT_TRUE(rider->Model()->IsMoveActionRun());
    EXPECT_FALSE(model->IsMoveActionRun());
}

} // namespace
