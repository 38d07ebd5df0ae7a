/*
 * Loads actors through the entity pool, hangs effects on them, and checks where the effect objects
 * end up, whether they show and who owns them afterwards. Small JSON templates written by the
 * fixture give the effects countable objects, and two tests also look at drawn pixels. An effect
 * request gets an id at once, even while the actor or the effect's template still loads, so the
 * tests advance frames before they look at the hierarchy. Effects are shared through UEEffectPool
 * and come back under their old ids, so several tests check that a former user keeps no claim on
 * them. The later tests replace or remove the weapon that an effect hangs on or emits from.
 */
#include "attack/effect/UEEffect.h"
#include "attack/effect/UEEffectParam.h"
#include "attack/effect/UEEffectPool.h"
#include "client/RUDavadoUtil.h"
#include "entity/ElementEffectInfo.h"
#include "entity/UEEntityEffectComponent.h"
#include "host/particle/ParticleSystem.h"
#include "model/animation/UEAnimationParam.h"
#include "support/ActorTest.h"
#include "support/RenderTest.h"

#include <nlohmann/json.hpp>

namespace {

using namespace RUDavado;
using namespace Testing;

// The attachment's slot, as the attacher calls and SetElementEffectInfo take it; effect requests
// name the place "RightHand" instead. The slot stays the same where a test has the weapon held in
// the left hand.
constexpr int kRightHand = 1;
constexpr char kHand[] = "HH_RightHandWeapon";

/// Effects that hang on actors. Each effect template has one child named after it, by which it is counted.
class ActorEffectTest : public ActorTest {
protected:
    /// "Model/Hero/`name`.template". A visible one is the axe's blade in magenta: 0.12 wide, from 0 to 0.5 upwards.
    /// `lifetime` 0 keeps it until it is given back.
    std::string AddEffectTemplate(const std::string& name, bool visible, float lifetime = 0) const {
        // The suffix keeps the child apart from the effect's root object, which bears the plain
        // name. CountBelow compares whole names, so "Spark" counts "SparkPart" and nothing else.
        nlohmann::json child = {{"name", name + "Part"}};
        // An invisible effect keeps its child as an object without a mesh, which is enough for the
        // tests that only count.
        if (visible) {
            child["from"] = "Axe.gltf";
            // Indexing a null JSON value with a number turns it into an array, so "components"
            // becomes an array of one object here. Each pair in the braces becomes a key of that
            // object.
            child["changes"]["Mesh"]["components"][0] = {{"class", "MeshRenderer"}, {"materials", {"Magenta.mat"}}};
        }
        // A lifetime above 0 sets AutoDestory as well, so one argument chooses between the two
        // kinds: 0.5 gives an effect that ends by itself, 0 one that stays.
        const nlohmann::json effect = {
            {"name", name},
            {"children", {child}},
            {"components", {{{"class", "UEEffectSetting"}, {"AutoDestory", lifetime > 0}, {"LifeTime", lifetime}}}}};
        AddContent("Model/Hero/" + name + ".template", effect.dump());
        return Hero::Asset(name + ".template");
    }

    /// How many of the effect's objects show below `root`.
    static int CountBelow(const Handle<Transform>& root, const std::string& name) {
        int count = 0;
        for (const Handle<Transform>& part : root->GetComponentsInChildren<Transform>())
            count += part->Name() == name + "Part";
        return count;
    }
    // Takes in the whole hierarchy of the actor, held weapons included. An effect that waits under
    // the pool's holder is not counted, so a count of 0 does not prove that the effect has ended.
    static int CountOn(const Ref<UEActorEntity>& actor, const std::string& name) {
        return CountBelow(actor->Transform(), name);
    }

    /// "Model/Hero/Aura.template": particles that emit from the mesh of whatever they are given.
    std::string AddAuraTemplate() const {
        // "dynamicSet" names the child "Motes", and the template itself gives the particles no
        // renderer. Whatever EmitterOf finds was therefore set when the effect was applied.
        AddContent("Model/Hero/Aura.template", R"({"name": "Aura",
            "children": [{"name": "Motes", "components": [{"class": "ParticleSystem", "rate": 200}]}],
            "components": [{"class": "UEEffectSetting", "AutoDestory": false, "dynamicSet": ["Motes"]}]})");
        return Hero::Asset("Aura.template");
    }
    /// The renderer that the effect's particles emit from.
    static const Object* EmitterOf(const Ref<UEEffect>& effect) {
        const auto motes = effect->GetKelvoComponentsInChildren<ParticleSystem>(true);
        // With no particle system or several, null comes back, so a comparison with a real
        // renderer fails instead of testing an arbitrary one.
        if (motes.Count() != 1)
            return nullptr;
        // The shape has one field for plain and one for skinned renderers, and the plain one wins
        // if it is set. The bare object is returned so that callers can compare identity across
        // both kinds.
        const auto& shape = motes[0]->shape;
        return shape.meshRenderer ? shape.meshRenderer.GetObject() : shape.skinnedMeshRenderer.GetObject();
    }

    // Sets just the path, the point and the part of the model. Requests for a point in a weapon
    // must add the hanger names and IsInAttach themselves.
    static UEEffectParam OnPoint(const std::string& path, const std::string& point, UEMODEL_TYPE part) {
        UEEffectParam effect(path);
        effect.BindPoint = point;
        effect.RelativeModelType = part;
        return effect;
    }
};

// The effect is requested before the actor has a skeleton, so it has to be hung on the hand later.
// Transforms show that it follows the bone, and pixels show that it is drawn there.
TEST_F(ActorEffectTest, AnEffectAddedWhileTheActorLoadsHangsOnItsPointAndFollowsTheAnimatedBone) {
    const TestScreen screen;
    AddHeroCamera();
    ModelFile unarmed = Hero::File();
    // With its attachments cleared, the model has no weapon in the hand that could cover the
    // magenta blade.
    unarmed.attachments.clear();
    const Ref<UEActorEntity> actor = Pool()->LoadActorEntity(Request(AddModel("Unarmed", unarmed)));
    UEEffectParam request = OnPoint(AddEffectTemplate("Spark", true), kHand, UEMODEL_TYPE::SKELETON);
    // In front of the body, which the turned blade crosses.
    request.LocalPosition = {0, 0, -0.1f};
    const uint32_t id = actor->AddEffect(request);
    // If the actor were loaded already, the rest would pass without testing the wait, so this
    // stops the test instead.
    ASSERT_FALSE(actor->IsLoaded());
    ASSERT_NE(id, 0u);
    const Ref<UEEffect> effect = actor->GetEffectByID(id);
    ASSERT_TRUE(effect);

    ASSERT_TRUE(RunUntil([&] { return actor->IsLoaded(); }, 200));
    // The pixel checks below use fixed world coordinates, which hold only with the actor at the
    // origin.
    actor->Position({});
    RunFrames();
    const Handle<Transform> hand = actor->GetTransform(kHand);
    const Handle<Transform> spark = effect->GameObject()->GetTransform();
    EXPECT_EQ(spark->Parent(), hand);
    // Maps world to picture at 32 pixels a unit, with x = -1 at column 0 and y = 0 at row 0. The
    // point (0.5, 1.6) becomes column 48, row 51, as the cast cuts 51.2 down. The colour must
    // match exactly, so a blended edge pixel would not count.
    const auto magentaAt = [](const Picture& frame, float x, float y) {
        return frame.At(static_cast<int>((x + 1) * 32), static_cast<int>(y * 32)) == Color32(255, 0, 255, 255);
    };
    const Picture upright = TestScreen::Draw();
    EXPECT_TRUE(magentaAt(upright, 0.5f, 1.6f));

    UEAnimationParam wave("wave");
    wave.ClipPathNameHash = RUDavadoUtil::GetStringHashCode("wave");
    ASSERT_TRUE(actor->PlayActionAnimation(wave));
    // Renewed after each step, so the bone has to move during each ten frames and not just once
    // over the whole loop. Otherwise the effect could pass by standing still beside a bone that
    // has stopped.
    Vector3 former = hand->Position();
    for (int step = 0; step < 5; ++step) {
        RunFrames(10);
        SCOPED_TRACE(step);
        EXPECT_THAT(hand->Position(), testing::Not(IsNear(former, 0.001f))) << "the bone moves";
        former = hand->Position();
        // The offset goes through the hand's own transform, so it must turn with the hand. An
        // effect that kept a fixed world offset would drift away from this point as the wave goes
        // on.
        EXPECT_THAT(spark->Position(), IsNear(hand->TransformPoint({0, 0, -0.1f}), 0.001f));
        EXPECT_LT(Quaternion::Angle(spark->Rotation(), hand->Rotation()), 0.1f);
    }
    RunFrames(5);
    // The hand has turned by a right angle, and the blade lies across the body.
    const Picture turned = TestScreen::Draw();
    TestScreen::Save(turned, "effect-on-turned-hand");
    // Both places are checked: the old one must be clear and the new one covered. A blade that
    // stayed upright, or a second one left behind, would fail the first check.
    EXPECT_FALSE(magentaAt(turned, 0.5f, 1.6f));
    EXPECT_TRUE(magentaAt(turned, 0.15f, 1.35f));
    EXPECT_EQ(log.Errors(), "");
}

// The three effects differ in how they are tied to the source: Spark through an element record on
// the weapon, Halo through a request on the skeleton, Mote through a request on no part. A copy
// must take the first two and leave the third.
TEST_F(ActorEffectTest, ACopiedLookShowsEachOfItsEffectsOnce) {
    const std::string spark = AddEffectTemplate("Spark", false);
    const std::string halo = AddEffectTemplate("Halo", false);
    const std::string mote = AddEffectTemplate("Mote", false);
    const Ref<UEActorEntity> source = LoadActor();
    // Copied from an actor without effects, an actor gets no effect component.
    const Ref<UEActorEntity> bare = LoadActor();
    bare->CopyEntityModelAndEffect(source);
    EXPECT_FALSE(bare->EffectMan);
    source->SetElementEffectInfo(static_cast<int>(UEMODEL_TYPE::ATTACH), kRightHand, false, "HH_Tip", spark, "", "", 0,
                                 0, {}, 0, 0, 0, Color::Red(), {});
    source->AddEffect(OnPoint(halo, "HH_tou", UEMODEL_TYPE::SKELETON));
    // Bound to no part of the model, so not part of its look.
    source->AddEffect(OnPoint(mote, "HH_tou", UEMODEL_TYPE::NONE));
    RunFrames();

    // The first round copies onto an actor whose model is in, the second onto one that is still
    // loading and must apply the look when it arrives. Both have to end in the same state.
    for (const bool loaded : {true, false}) {
        SCOPED_TRACE(loaded);
        const Ref<UEActorEntity> copy =
            loaded ? LoadActor() : Pool()->LoadActorEntity(Request(Hero::kModel, LOAD_ASYNC::ASYNC));
        copy->CopyEntityModelAndEffect(source);
        ASSERT_TRUE(RunUntil([&] { return copy->IsLoaded(); }, 200));
        RunFrames(5);
        EXPECT_EQ(CountOn(copy, "Spark"), 1);
        EXPECT_EQ(CountOn(copy, "Halo"), 1);
        EXPECT_EQ(CountOn(copy, "Mote"), 0);
        const Handle<SceneObject> sword = As<SceneObject>(copy->GetModelAttacher(kRightHand));
        ASSERT_TRUE(sword);
        EXPECT_EQ(CountBelow(sword->GetTransform(), "Spark"), 1) << "on the copy's own sword";
        // A copy makes effects of its own. The source must still show one of each, Mote included,
        // so nothing was moved over or ended by copying.
        for (const std::string name : {"Spark", "Halo", "Mote"})
            EXPECT_EQ(CountOn(source, name), 1) << name;
        // Copied again, the record and its effect replace those of the first copy.
        copy->CopyEntityModelAndEffect(source);
        RunFrames();
        EXPECT_EQ(CountOn(copy, "Spark"), 1);
        // Counting the effect alone would miss a doubled record, so the list's length is checked
        // too.
        EXPECT_EQ(copy->ElementInfoLst.Count(), 1);
    }
    EXPECT_EQ(log.Errors(), "");
}

// Sets one look after another on the same weapon. The effect's id and the object counts tell
// whether a change kept the running effect or replaced it.
TEST_F(ActorEffectTest, AnElementLookHangsItsEffectInTheAttachmentAndKeepsItOnlyForTheSamePath) {
    const std::string spark = AddEffectTemplate("Spark", false);
    const std::string halo = AddEffectTemplate("Halo", false);
    const Ref<UEActorEntity> actor = LoadActor();
    // Each call changes the look of the same slot, so the record to read is at index 0. The five
    // frames let an effect's template load and its objects appear or go before the counts.
    const auto look = [&](const std::string& point, const std::string& effect, float rim) {
        actor->SetElementEffectInfo(static_cast<int>(UEMODEL_TYPE::ATTACH), kRightHand, false, point, effect, "", "",
                                    rim, 0, {}, 0, 0, 0, Color::Red(), {});
        RunFrames(5);
        return actor->ElementInfoLst[0];
    };
    // A look's point is looked for in its attachment alone, not among the bones.
    look("HH_tou", spark, 0);
    // The effect exists, as its id shows, yet the bone of that name must have nothing below it.
    // Without the id check, a look that made no effect at all would pass the count.
    ASSERT_NE(actor->ElementInfoLst[0]->EffectID, 0u);
    EXPECT_EQ(CountBelow(actor->GetBindPoint("HH_tou"), "Spark"), 0);

    const uint32_t id = look("HH_Tip", halo, 0)->EffectID;
    EXPECT_EQ(CountOn(actor, "Spark"), 0) << "another path ends the old effect";
    ASSERT_EQ(CountOn(actor, "Halo"), 1);
    // The part's parent is the effect's root object, and the parent of that is the point it hangs
    // on, hence two steps up.
    for (const Handle<Transform>& part : actor->Transform()->GetComponentsInChildren<Transform>()) {
        if (part->Name() == "HaloPart")
            EXPECT_EQ(part->Parent()->Parent()->Name(), "HH_Tip");
    }
    // The changed rim width proves that the second look was really stored, while the unchanged id
    // shows that the running effect was not restarted for it.
    const Ref<ElementEffectInfo> again = look("HH_Tip", halo, 0.5f);
    EXPECT_EQ(std::tuple(again->EffectID, again->ShaderRimWidth), std::tuple(id, 0.5f)) << "the same path keeps it";
    EXPECT_EQ(CountOn(actor, "Halo"), 1);
    EXPECT_EQ(look("HH_Tip", "", 0)->EffectID, 0u);
    EXPECT_EQ(CountOn(actor, "Halo"), 0);

    // Putting the weapon away ends the looks and their effects.
    const uint32_t last = look("HH_Tip", halo, 0)->EffectID;
    ASSERT_TRUE(actor->GetEffectByID(last));
    actor->RemoveAttacher(kRightHand);
    EXPECT_TRUE(actor->ElementInfoLst.empty());
    EXPECT_FALSE(actor->GetEffectByID(last));
}

TEST_F(ActorEffectTest, AnElementEffectOnNoPointEmitsFromTheMeshOfItsPiece) {
    const std::string path = AddAuraTemplate();
    const Ref<UEActorEntity> actor = LoadActor();
    actor->SetElementEffectInfo(static_cast<int>(UEMODEL_TYPE::ATTACH), kRightHand, true, "", path, "", "", 0, 0, {}, 0,
                                0, 0, Color::Red(), {});
    // The record is where the id of an element's effect is kept; with it, the effect is found like
    // one that was added by request.
    const Ref<UEEffect> aura = actor->GetEffectByID(actor->ElementInfoLst[0]->EffectID);
    ASSERT_TRUE(aura);
    // The particle system comes with the template, so there is nothing to inspect until the effect
    // has loaded.
    ASSERT_TRUE(RunUntil([&] { return aura->IsLoaded(); }, 200));
    RunFrames();
    const auto motes = aura->GetKelvoComponentsInChildren<ParticleSystem>(true);
    ASSERT_EQ(motes.Count(), 1);
    // They rise from the weapon in the hand, not from the body.
    const Handle<SceneObject> weapon = As<SceneObject>(actor->GetModelAttacher(kRightHand));
    ASSERT_TRUE(weapon);
    const Handle<Renderer> blade = weapon->GetComponentInChildren<Renderer>();
    ASSERT_TRUE(blade);
    const auto& shape = motes[0]->shape;
    // The body has a renderer as well, so a check that some emitter is set would not do. It must
    // be the very renderer found under the weapon.
    EXPECT_EQ(shape.meshRenderer ? shape.meshRenderer.GetObject() : shape.skinnedMeshRenderer.GetObject(),
              blade.GetObject());
    EXPECT_EQ(log.Errors(), "");
}

// Effects are reused under their old ids, so an entry that outlives its effect would give the copy
// power over another actor's effect. The test ends two effects, hands them to a third actor and
// then lets the copy hide and clear whatever it still holds.
TEST_F(ActorEffectTest, ACopiedEffectThatEndsByItselfLeavesTheCopyNothingToTakeFromItsNextUser) {
    const std::string flash = AddEffectTemplate("Flash", false, 0.5f);
    const Ref<UEActorEntity> source = LoadActor();
    source->AddEffect(OnPoint(flash, "HH_tou", UEMODEL_TYPE::SKELETON));
    // The source's effect has to be applied before it can be copied as part of the look.
    RunFrames();
    const Ref<UEActorEntity> copy = LoadActor();
    copy->CopyEntityModelAndEffect(source);
    RunFrames();
    ASSERT_EQ(CountOn(copy, "Flash"), 1);
    // Twice the lifetime of 0.5, so both effects have ended even though the copy's began later
    // than the source's.
    RunSeconds(1);
    EXPECT_EQ(CountOn(copy, "Flash") + CountOn(source, "Flash"), 0);

    // Both ended effects go to a third actor, under their old ids.
    const Ref<UEActorEntity> third = LoadActor();
    const uint32_t first = third->AddEffect(OnPoint(flash, "HH_tou", UEMODEL_TYPE::SKELETON));
    const uint32_t second = third->AddEffect(OnPoint(flash, "HH_tou", UEMODEL_TYPE::SKELETON));
    for (const uint32_t id : {first, second})
        EXPECT_EQ(copy->EffectMan->GetEffectInPlayingLst(id).GetEffectMask(), 0u) << "an entry left behind";
    // Hiding everything and going back to the pool both act on the actor's own effects. With a
    // stale entry left, the first would hide the third actor's effects and the second would give
    // them back while in use.
    copy->SetAllEffectVisible(false);
    Pool()->CacheEntity(copy);
    RunFrames();
    for (const uint32_t id : {first, second}) {
        ASSERT_TRUE(third->GetEffectByID(id)) << id;
        EXPECT_TRUE(third->GetEffectByID(id)->GlobalVisible()) << id;
    }
    EXPECT_EQ(CountOn(third, "Flash"), 2);
}

// An effect's entry sits in one of two lists: additions while the actor loads, playing once it is
// applied. Hiding has to reach both, and what was hidden while waiting must still be found and
// shown later.
TEST_F(ActorEffectTest, AllEffectsHideAndShowWhetherTheyWaitOrAreApplied) {
    const Ref<UEActorEntity> actor = Pool()->LoadActorEntity(Request(Hero::kModel));
    EXPECT_EQ(actor->AddEffect(OnPoint("", "HH_tou", UEMODEL_TYPE::SKELETON)), 0u) << "a request without an asset";
    EXPECT_FALSE(actor->EffectMan->GetEffectInAdditionLst(0).GetEffectMask());
    const uint32_t waiting =
        actor->AddEffect(OnPoint(AddEffectTemplate("Spark", false), "HH_tou", UEMODEL_TYPE::SKELETON));
    ASSERT_FALSE(actor->IsLoaded());
    const Ref<UEEffect> spark = actor->GetEffectByID(waiting);
    ASSERT_TRUE(spark);
    // Gives the entry's id in the addition list and in the playing list, with 0 where there is
    // none. A waiting effect thus reads (id, 0) and an applied one (0, id), which also shows that
    // it is never in both at these points.
    const auto stored = [&](uint32_t id) {
        return std::pair(actor->EffectMan->GetEffectInAdditionLst(id).GetEffectMask(),
                         actor->EffectMan->GetEffectInPlayingLst(id).GetEffectMask());
    };
    EXPECT_EQ(stored(waiting), std::pair(waiting, 0u)) << "waiting";
    actor->SetAllEffectVisible(false);
    EXPECT_FALSE(spark->Visible());

    ASSERT_TRUE(RunUntil([&] { return actor->IsLoaded(); }, 200));
    EXPECT_EQ(stored(waiting), std::pair(0u, waiting)) << "applied";
    // Added to a loaded actor, this one does not have to wait for the model, so the loop below
    // covers both ways in.
    const Ref<UEEffect> halo = actor->GetEffectByID(
        actor->AddEffect(OnPoint(AddEffectTemplate("Halo", false), "HH_tou", UEMODEL_TYPE::SKELETON)));
    ASSERT_TRUE(halo);
    ASSERT_TRUE(RunUntil([&] { return halo->IsLoaded(); }, 20));
    // Showing comes first because Spark was hidden while it waited. Each effect is then seen in
    // both states.
    for (const bool visible : {true, false}) {
        actor->SetAllEffectVisible(visible);
        RunFrames();
        for (const Ref<UEEffect>& effect : {spark, halo})
            EXPECT_EQ(effect->GlobalVisible(), visible) << effect->PathName() << " " << visible;
    }

    // Released while in use, the actor gives its effects back with its components.
    actor->Destroy();
    // The references held here still give the id and the path after the actor is gone. The pool
    // must no longer find anything under those ids.
    for (const Ref<UEEffect>& effect : {spark, halo})
        EXPECT_FALSE(UEEffectPool::Current()->GetEntityByEntityID(effect->GUID())) << effect->PathName();
}

// Both calls take the effect away from the actor. Removing gives it back at once, while leaving
// lets it play on under the pool's holder, still in use.
TEST_F(ActorEffectTest, ARemovedEffectEndsAndALeftOneGoesOnByItselfEachOnlyOnce) {
    const Ref<UEActorEntity> actor = LoadActor();
    EXPECT_FALSE(actor->RemoveEffect(0u));
    EXPECT_FALSE(actor->LeaveEffect(0u));
    const uint32_t ended =
        actor->AddEffect(OnPoint(AddEffectTemplate("Spark", false), "HH_tou", UEMODEL_TYPE::SKELETON));
    const uint32_t left = actor->AddEffect(OnPoint(AddEffectTemplate("Halo", false), "HH_tou", UEMODEL_TYPE::SKELETON));
    RunFrames();
    const Ref<UEEffect> halo = actor->GetEffectByID(left);
    ASSERT_TRUE(halo);
    EXPECT_EQ(halo->EntityGUID, actor->GUID());

    EXPECT_TRUE(actor->RemoveEffect(ended));
    EXPECT_TRUE(actor->LeaveEffect(left));
    // After either call the id is no longer the actor's, so both calls refuse it. Otherwise a
    // script that let go twice could end an effect that has already moved on.
    for (const uint32_t id : {ended, left}) {
        EXPECT_FALSE(actor->RemoveEffect(id)) << id;
        EXPECT_FALSE(actor->LeaveEffect(id)) << id;
    }
    RunFrames();
    EXPECT_EQ(CountOn(actor, "Spark") + CountOn(actor, "Halo"), 0);
    EXPECT_TRUE(halo->InUse) << "left to play on";
    EXPECT_EQ(halo->Parent(), UEEffectPool::CurrentHolder()) << "under the effect pool";
    // Here the two ways differ: the pool still finds the left effect by its id, but not the
    // removed one.
    EXPECT_EQ(UEEffectPool::Current()->GetEntityByEntityID(left), halo);
    EXPECT_FALSE(UEEffectPool::Current()->GetEntityByEntityID(ended));

    // Given by itself, an effect goes the same two ways.
    const uint32_t mote = actor->AddEffect(OnPoint(AddEffectTemplate("Mote", false), "HH_tou", UEMODEL_TYPE::SKELETON));
    const uint32_t glow = actor->AddEffect(OnPoint(AddEffectTemplate("Glow", false), "HH_tou", UEMODEL_TYPE::SKELETON));
    const Ref<UEEffect> glowing = actor->GetEffectByID(glow);
    ASSERT_TRUE(actor->GetEffectByID(mote) && glowing);
    // The overloads that take the effect itself must refuse an empty reference, as the ones above
    // refuse id 0.
    EXPECT_FALSE(actor->RemoveEffect(Ref<UEEffect>()));
    EXPECT_FALSE(actor->LeaveEffect(Ref<UEEffect>()));
    EXPECT_TRUE(actor->RemoveEffect(actor->GetEffectByID(mote)));
    EXPECT_TRUE(actor->LeaveEffect(glowing));
    EXPECT_FALSE(actor->GetEffectByID(mote));
    EXPECT_FALSE(actor->GetEffectByID(glow));
    EXPECT_EQ(glowing->Parent(), UEEffectPool::CurrentHolder());
    EXPECT_EQ(log.Errors(), "");
}

// Usually the effect's template arrives after the actor's model. Here a reused effect is loaded
// first, so its emitter can be set only when the actor arrives.
TEST_F(ActorEffectTest, AnEffectThatIsInBeforeItsActorEmitsFromTheActorOnceItArrives) {
    UEEffectParam aura(AddAuraTemplate());
    aura.RelativeModelType = UEMODEL_TYPE::ENTITY;
    aura.BindPoint.clear();
    // Given back once, the effect waits in the effect pool with its object in.
    const std::string axe = Hero::Asset("Axe.template");
    const Ref<UEActorEntity> first = LoadActor(axe);
    const uint32_t id = first->AddEffect(aura);
    const Ref<UEEffect> effect = first->GetEffectByID(id);
    ASSERT_TRUE(effect);
    ASSERT_TRUE(RunUntil([&] { return effect->IsLoaded(); }, 200));
    // Giving it back keeps its loaded object, which is what makes it ready before the next actor.
    ASSERT_TRUE(first->RemoveEffect(id));

    // Its load waits for the pool's next turn.
    UEEntityParam deferred = Request(axe);
    deferred.LoadType = UEENTITY_LOAD_TYPE::WAITING;
    const Ref<UEActorEntity> second = Pool()->LoadActorEntity(deferred);
    ASSERT_FALSE(second->IsLoaded());
    // The same object must come out of the pool. A newly made effect would still have to load and
    // would not test this order.
    ASSERT_EQ(second->GetEffectByID(second->AddEffect(aura)), effect);
    ASSERT_TRUE(RunUntil([&] { return second->IsLoaded(); }, 200));
    // The effect served the first actor before. An emitter kept from that use would be a renderer
    // of the first actor and fail here.
    EXPECT_EQ(EmitterOf(effect), second->GetSpecialRender(UEMODEL_TYPE::ENTITY, "").GetObject());
    EXPECT_EQ(log.Errors(), "");
}

// The request is made after the new weapon was ordered but before it is in. The effect may not get
// lost in between or stay on the old weapon.
TEST_F(ActorEffectTest, AnEffectOnAWeaponThatIsStillOnItsWayMovesOntoItWhenItArrives) {
    const Ref<UEActorEntity> actor = LoadActor();
    const auto weapon = [&] { return As<SceneObject>(actor->GetModelAttacher(kRightHand)); };
    const Handle<SceneObject> sword = weapon();
    ASSERT_TRUE(sword);
    ASSERT_TRUE(actor->EquipAttacher(kRightHand, Hero::Asset("Sword.mod.bytes"), 16, 25));
    UEEffectParam spark = OnPoint(AddEffectTemplate("Spark", false), "HH_Tip", UEMODEL_TYPE::ATTACH);
    // Both names point at the right hand's attachment, and IsInAttach has the point looked for
    // inside the weapon, where "HH_Tip" is.
    spark.AttachHangerName = spark.SubRelativeAttacher = "RightHand";
    spark.IsInAttach = true;
    ASSERT_TRUE(actor->GetEffectByID(actor->AddEffect(spark)));
    // The slot can be empty while the new weapon loads, so the wait needs a weapon that is there
    // and is not the old one.
    ASSERT_TRUE(RunUntil([&] { return weapon() && weapon() != sword; }, 200));
    RunFrames();
    EXPECT_EQ(CountBelow(weapon()->GetTransform(), "Spark"), 1);
    // One below the weapon and one on the whole actor together mean that no second copy hangs
    // elsewhere.
    EXPECT_EQ(CountOn(actor, "Spark"), 1);
    EXPECT_EQ(log.Errors(), "");
}

// Two effects hang on the weapon, one shown and one hidden by the script. Both must survive the
// change of weapon, and the hiding during the wait must not be mixed up with the script's own
// choice.
TEST_F(ActorEffectTest, AnEffectOnAWeaponWaitsHiddenForTheWeaponThatReplacesItAndShowsThere) {
    const TestScreen screen;
    AddHeroCamera();
    const Ref<UEActorEntity> actor = LoadActor();
    const auto weapon = [&] { return As<SceneObject>(actor->GetModelAttacher(kRightHand)); };
    const Handle<SceneObject> sword = weapon();
    ASSERT_TRUE(sword);
    const auto onTip = [&](const std::string& path) {
        UEEffectParam request = OnPoint(path, "HH_Tip", UEMODEL_TYPE::ATTACH);
        request.AttachHangerName = request.SubRelativeAttacher = "RightHand";
        request.IsInAttach = true;
        // In front of the blade, and reaching past its tip.
        request.LocalPosition = {0, -0.2f, -0.1f};
        const Ref<UEEffect> effect = actor->GetEffectByID(actor->AddEffect(request));
        // An ASSERT returns without a value, which a function that returns one does not allow. The
        // check after both calls stops the test instead.
        EXPECT_TRUE(effect);
        return effect;
    };
    const Ref<UEEffect> spark = onTip(AddEffectTemplate("Spark", true));
    const Ref<UEEffect> halo = onTip(AddEffectTemplate("Halo", false));
    ASSERT_TRUE(spark && halo);
    ASSERT_TRUE(RunUntil([&] { return spark->IsLoaded() && halo->IsLoaded(); }, 200));
    halo->SetEffectVisible(false);
    RunFrames();
    ASSERT_EQ(CountBelow(sword->GetTransform(), "Spark"), 1);
    // Above the tip of a blade that stands upright in the hand at x.
    const auto magentaAbove = [](const Picture& frame, float x) {
        // The height 1.9 gives row 60; x = 0.5 gives column 48 and x = -0.5 column 16. These two
        // columns tell one hand from the other.
        return frame.At(static_cast<int>((x + 1) * 32), static_cast<int>(1.9f * 32)) == Color32(255, 0, 255, 255);
    };
    const Picture before = TestScreen::Draw();
    ASSERT_TRUE(magentaAbove(before, 0.5f));
    ASSERT_FALSE(magentaAbove(before, -0.5f));

    // The weapon that replaces it, a model of its own, is held in the left hand.
    ASSERT_TRUE(actor->EquipAttacher(kRightHand, Hero::Asset("Sword.mod.bytes"), 15, 25));
    // Checked before any frame runs: by the time the call returns, the effects must be out of the
    // old weapon, or they would be destroyed with it.
    for (const Ref<UEEffect>& effect : {spark, halo}) {
        ASSERT_TRUE(effect->GameObject()) << effect->PathName() << " went with the old weapon";
        EXPECT_EQ(effect->Parent(), UEEffectPool::CurrentHolder()) << effect->PathName();
    }
    RunFrames();
    ASSERT_FALSE(weapon()) << "still on its way";
    EXPECT_FALSE(spark->GlobalVisible()) << "hidden while it waits";
    EXPECT_FALSE(magentaAbove(TestScreen::Draw(), 0.5f));

    ASSERT_TRUE(RunUntil([&] { return weapon() && weapon() != sword; }, 200));
    RunFrames();
    const Handle<Transform> tip = actor->GetBindPoint("HH_Tip", "RightHand", true);
    // The point must lie inside the new weapon, or the parent check below could be met by a point
    // elsewhere on the actor.
    ASSERT_TRUE(tip && tip->IsChildOf(weapon()->GetTransform()));
    for (const Ref<UEEffect>& effect : {spark, halo}) {
        EXPECT_EQ(actor->GetEffectByID(effect->GUID()), effect);
        EXPECT_EQ(effect->Parent(), tip) << effect->PathName();
    }
    EXPECT_TRUE(spark->GlobalVisible());
    EXPECT_FALSE(halo->Visible()) << "hidden by the script";
    const Picture after = TestScreen::Draw();
    TestScreen::Save(after, "effect-on-replacing-weapon");
    EXPECT_TRUE(magentaAbove(after, -0.5f));
    EXPECT_FALSE(magentaAbove(after, 0.5f));

    // Effects that the script hides meanwhile stay hidden on the next weapon.
    ASSERT_TRUE(actor->EquipAttacher(kRightHand, Hero::Asset("Sword.mod.bytes"), 16, 25));
    ASSERT_EQ(spark->Parent(), UEEffectPool::CurrentHolder());
    // Hidden during the wait, Spark was shown before it. Arriving must not bring back that earlier
    // state.
    actor->SetAllEffectVisible(false);
    // The parent changes when the effect is hung on the weapon, so this waits for that rather than
    // for the weapon alone.
    ASSERT_TRUE(RunUntil([&] { return spark->Parent() != UEEffectPool::CurrentHolder(); }, 200));
    RunFrames();
    EXPECT_EQ(spark->Parent(), actor->GetBindPoint("HH_Tip", "RightHand", true));
    EXPECT_FALSE(spark->GlobalVisible());
    EXPECT_EQ(log.Errors(), "");
}

// Putting the weapon away treats its effects in two ways: those of a look end with it, those added
// by request wait under the pool's holder. The second half reuses waiting effects, whose
// visibility from before must not come back.
TEST_F(ActorEffectTest, AWeaponPutAwayEndsItsLooksAndItsOtherEffectsWaitHiddenForTheNext) {
    const std::string spark = AddEffectTemplate("Spark", false);
    const Ref<UEActorEntity> actor = LoadActor();
    actor->SetElementEffectInfo(static_cast<int>(UEMODEL_TYPE::ATTACH), kRightHand, false, "HH_Tip",
                                AddEffectTemplate("Halo", false), "", "", 0, 0, {}, 0, 0, 0, Color::Red(), {});
    const auto onTip = [&](const std::string& path) {
        UEEffectParam request = OnPoint(path, "HH_Tip", UEMODEL_TYPE::ATTACH);
        request.AttachHangerName = request.SubRelativeAttacher = "RightHand";
        request.IsInAttach = true;
        return actor->AddEffect(request);
    };
    const uint32_t sparkId = onTip(spark);
    const uint32_t moteId = onTip(AddEffectTemplate("Mote", false));
    RunFrames(5);
    const uint32_t look = actor->ElementInfoLst[0]->EffectID;
    const Handle<SceneObject> sword = As<SceneObject>(actor->GetModelAttacher(kRightHand));
    ASSERT_TRUE(sword && look != 0);
    for (const std::string name : {"Halo", "Spark", "Mote"})
        ASSERT_EQ(CountBelow(sword->GetTransform(), name), 1) << name;

    // One whose template is still on its way was to hang there too.
    const uint32_t glowId = onTip(AddEffectTemplate("Glow", false));
    const Ref<UEEffect> glow = actor->GetEffectByID(glowId);
    // Its template has to arrive after the weapon is gone, so that the effect finds no point to
    // hang on. Loaded earlier, it would just repeat the case of the other two.
    ASSERT_FALSE(glow->IsLoaded());

    actor->RemoveAttacher(kRightHand);
    ASSERT_TRUE(RunUntil([&] { return glow->IsLoaded(); }, 200));
    RunFrames();
    EXPECT_TRUE(actor->ElementInfoLst.empty());
    EXPECT_FALSE(actor->GetEffectByID(look)) << "the look's effect is given back";
    EXPECT_FALSE(UEEffectPool::Current()->GetEntityByEntityID(look));
    for (const uint32_t id : {sparkId, moteId, glowId}) {
        const Ref<UEEffect> effect = actor->GetEffectByID(id);
        ASSERT_TRUE(effect && effect->GameObject()) << id;
        EXPECT_EQ(effect->Parent(), UEEffectPool::CurrentHolder()) << id;
        EXPECT_FALSE(effect->GlobalVisible()) << id;
    }
    // Let go of, a waiting effect shows where it is.
    const Ref<UEEffect> mote = actor->GetEffectByID(moteId);
    // Hidden only because it waited for a weapon, it must show again once the actor no longer
    // keeps it, since no weapon will bring it back.
    ASSERT_TRUE(actor->LeaveEffect(moteId));
    RunFrames();
    EXPECT_TRUE(mote->GlobalVisible());
    EXPECT_EQ(mote->Parent(), UEEffectPool::CurrentHolder());
    // Given back and handed out again, it is a new effect, which the script hides.
    ASSERT_TRUE(actor->RemoveEffect(sparkId));
    // The equal id shows that the pool handed out the very effect that was waiting a moment ago.
    // If the actor still remembered it as shown before the wait, the next weapon would undo the
    // script's hiding.
    ASSERT_EQ(onTip(spark), sparkId);
    actor->GetEffectByID(sparkId)->SetEffectVisible(false);

    ASSERT_TRUE(actor->EquipAttacher(kRightHand, Hero::Asset("Sword.mod.bytes"), 16, 25));
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(actor->GetModelAttacher(kRightHand)); }, 200));
    RunFrames();
    const Ref<UEEffect> again = actor->GetEffectByID(sparkId);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Parent(), actor->GetBindPoint("HH_Tip", "RightHand", true));
    EXPECT_FALSE(again->Visible());
    // Glow was never hidden by the script, so it shows on the new weapon beside the one that stays
    // hidden.
    EXPECT_EQ(glow->Parent(), again->Parent());
    EXPECT_TRUE(glow->GlobalVisible());

    // Reset while one waits, and handed out again, the same effect is new too.
    actor->RemoveAttacher(kRightHand);
    // Glow must be waiting, and so hidden, at the moment the actor is reset.
    ASSERT_FALSE(glow->Visible());
    Pool()->CacheEntity(actor);
    // The pool gives back the same actor, and the next line gets the same effect. Only then could
    // something remembered from before the reset do harm.
    ASSERT_EQ(LoadActor(), actor);
    ASSERT_EQ(onTip(AddEffectTemplate("Glow", false)), glowId);
    glow->SetEffectVisible(false);
    ASSERT_TRUE(actor->EquipAttacher(kRightHand, Hero::Asset("Sword.mod.bytes"), 16, 25));
    ASSERT_TRUE(RunUntil([&] { return glow->Parent() == actor->GetBindPoint("HH_Tip", "RightHand", true); }, 200));
    RunFrames();
    EXPECT_FALSE(glow->Visible());
    EXPECT_EQ(log.Errors(), "");
}

// This effect does not hang in the weapon but takes its mesh as the source of its particles. When
// the weapon is replaced, the emitter must be set again, as nothing about the effect's own place
// would show the change.
TEST_F(ActorEffectTest, AnEffectThatEmitsFromAWeaponEmitsFromTheWeaponThatReplacesIt) {
    const Ref<UEActorEntity> actor = LoadActor();
    UEEffectParam aura(AddAuraTemplate());
    aura.RelativeModelType = UEMODEL_TYPE::ATTACH;
    aura.AttachHangerName = aura.SubRelativeAttacher = "RightHand";
    aura.IsInAttach = true;
    aura.BindPoint.clear();
    // Left in the world, it outlives the weapon it emits from.
    aura.FollowBindPoint = false;
    const Ref<UEEffect> motes = actor->GetEffectByID(actor->AddEffect(aura));
    ASSERT_TRUE(motes);
    ASSERT_TRUE(RunUntil([&] { return motes->IsLoaded(); }, 200));
    // Null while the slot is empty, which the wait below relies on to tell a missing weapon from
    // the new one.
    const auto blade = [&] {
        const Handle<SceneObject> weapon = As<SceneObject>(actor->GetModelAttacher(kRightHand));
        return weapon ? weapon->GetComponentInChildren<Renderer>().GetObject() : nullptr;
    };
    const Object* sword = blade();
    ASSERT_TRUE(sword);
    // Shows that the emitter was the old weapon's first, so that the last check proves a change.
    ASSERT_EQ(EmitterOf(motes), sword);

    ASSERT_TRUE(actor->EquipAttacher(kRightHand, Hero::Asset("Axe.template"), 16, 25));
    ASSERT_TRUE(RunUntil([&] { return blade() && blade() != sword; }, 200));
    RunFrames();
    EXPECT_EQ(EmitterOf(motes), blade());
    EXPECT_EQ(log.Errors(), "");
}

// Leaving an effect hands it over to the effect pool. With the engine root destroyed there is
// none, so the call must fail and the actor must keep its entry.
TEST_F(ActorEffectTest, OnceTheEngineRootHasStoppedNoEffectIsLeftToPlayOn) {
    // An actor that a script made for itself outlives the engine root, and keeps its entries.
    const auto loose = New<UEActorEntity>();
    const uint32_t id = loose->AddEffect(OnPoint(AddEffectTemplate("Spark", false), "HH_tou", UEMODEL_TYPE::SKELETON));
    ASSERT_NE(id, 0u);
    // The actor was given no model to load, so the request stays in the addition list.
    ASSERT_EQ(loose->EffectMan->GetEffectInAdditionLst(id).GetEffectMask(), id);
    RUDavadoRoot::DestroyRoot();
    EXPECT_FALSE(loose->LeaveEffect(id)) << "there is no effect pool to leave it to";
    EXPECT_EQ(loose->EffectMan->GetEffectInAdditionLst(id).GetEffectMask(), id);
}

} // namespace
