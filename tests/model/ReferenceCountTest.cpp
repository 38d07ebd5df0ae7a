/*
 * Packs content into bundles, loads entities from it, and compares the reference counts of the
 * loaded assets at chosen moments. A LoadedAssets snapshot is the yardstick: several tests take
 * one before the first load and expect an equal one after everything was released, so a single
 * reference kept or returned twice shows up. Other tests hand a result straight to its receiver,
 * or have loading refused, and check the count of one path. Content must be added before Pack(),
 * and Pack() must succeed before anything is loaded.
 */
#include "client/RUDavadoUtil.h"
#include "host/asset/LoadRequest.h"
#include "model/UEEntityModel.h"
#include "model/animation/UEEntityAnimator.h"
#include "model/animation/UEObjectAnimation.h"
#include "model/data/PartRecords.h"
#include "model/part/UEModelAttachImplement.h"
#include "model/part/UEModelDynCovImplement.h"
#include "model/part/UEModelImplement.h"
#include "resource/UEAsset.h"
#include "resource/UEResourceMan.h"
#include "resource/bundle/UECompressedAssetMan.h"
#include "resource/bundle/UEDLCMan.h"
#include "resource/queue/UEAssetLoading.h"
#include "resource/queue/UEAssetLoadingMan.h"
#include "support/ActorTest.h"
#include "support/PackedContent.h"

namespace {

using namespace RUDavado;
using namespace Testing;

/// The hero, packed and loaded in bundle mode.
class ReferenceCountTest : public Packed<ActorTest> {
protected:
    // Runs before the test body, so both files are in place when the test calls Pack(). Twin has
    // the hero's content under a second path, which lets a test switch model files and tell their
    // references apart.
    ReferenceCountTest() {
        AddContent("Model/Door.anim", R"({"tracks": [{"position": [[0, 0, 0, 0], [10, 10, 0, 0]]}]})");
        AddModel("Twin", Hero::File());
    }

    // The hash is computed from the same name that the request carries, so the two must change
    // together. The fade of 0.2 matters to callers that check counts while two clips are still
    // blending.
    static bool Play(const Ref<UEActorEntity>& actor, const std::string& name) {
        UEAnimationParam request(name);
        request.ClipPathNameHash = RUDavadoUtil::GetStringHashCode(name);
        request.FadeLength = 0.2f;
        return actor->PlayActionAnimation(request);
    }

    /// The references of the hero's clips, as in "left=1 right=1".
    static std::string ClipReferences() {
        std::string counts;
        for (const auto& [name, count] : LoadedAssets::Now().references) {
            // Keeps what follows the last '&', so "Assets&Resources&Model&Door.anim" with one
            // reference becomes "Door.anim=1". A name without '&' stays whole, because npos + 1
            // wraps to 0.
            if (name.ends_with(".anim"))
                counts += fmt::format("{}{}={}", counts.empty() ? "" : " ", name.substr(name.rfind('&') + 1), count);
        }
        return counts;
    }

    // The order matters: the entity goes back to the pool first, the pool then lets go of the data
    // it keeps for reuse, and only after that can FreeUnused() find the assets without a holder.
    void ReleaseAll(const Ref<UEActorEntity>& actor) const {
        Pool()->CacheEntity(actor);
        Pool()->ReleaseInfo();
        FreeUnused();
    }
};

// Replaying the current clip must neither add a reference nor push out the clip before it. After
// left, right, left, left the layer still holds left and right once each; wave then becomes
// current, left is the one before, and right is given back.
TEST_F(ReferenceCountTest, ALayerHoldsTheCurrentClipAndTheOneBefore) {
    ASSERT_TRUE(Pack());
    const LoadedAssets start = LoadedAssets::Now();
    const Ref<UEActorEntity> actor = LoadActor();
    const std::string idle = ClipReferences();

    const std::pair<const char*, const char*> steps[] = {
        {"left", "left.anim=1"},
        {"right", "left.anim=1 right.anim=1"},
        {"left", "left.anim=1 right.anim=1"},
        {"left", "left.anim=1 right.anim=1"},
        {"wave", "left.anim=1 wave.anim=1"},
    };
    for (const auto& [clip, references] : steps) {
        SCOPED_TRACE(clip);
        ASSERT_TRUE(Play(actor, clip));
        // The count is read at 0.1, in the middle of the 0.2 fade. The further 0.2 after the check
        // lets the fade end before the next step starts.
        RunSeconds(0.1);
        // Clips held since the actor was loaded are listed first; with none, the expected text
        // must not begin with a blank.
        EXPECT_EQ(ClipReferences(), idle.empty() ? references : idle + " " + references);
        RunSeconds(0.2);
    }
    // What is no clip goes back at once.
    UEAnimationParam material(Hero::Asset("Red.mat"));
    material.Layer = UEAnimatorLayer::AttackLayer;
    EXPECT_FALSE(actor->AnimatorComp->GetMotion(UEAnimatorLayer::AttackLayer)->SetClip(material));

    // The comparison with the first snapshot also covers the material refused above: had SetClip()
    // kept its reference, the two would differ.
    ReleaseAll(actor);
    EXPECT_EQ(LoadedAssets::Now(), start);
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(ReferenceCountTest, ReloadsReequipsAndObjectClipsGiveBackWhatTheyTook) {
    ASSERT_TRUE(Pack());
    const LoadedAssets start = LoadedAssets::Now();
    const Ref<UEActorEntity> actor = LoadActor();
    // The sword's file is still on its way when the axe replaces it.
    actor->Model()->EquipAttacher("RightHand", Hero::Asset("Sword.mod.bytes"), "HH_RightHandWeapon", "CC_Weapon");
    // No frame runs between the two calls, so the sword's result arrives when the part already
    // wants the axe.
    actor->Model()->EquipAttacher("RightHand", Hero::Asset("Axe.template"), "HH_RightHandWeapon", "CC_Weapon");
    RunFrames(20);
    actor->LoadModel(Hero::kModel);
    RunFrames(20);
    // Another file, then the first again: each load gives back the one before.
    actor->LoadModel(Hero::Asset("Twin.mod.bytes"));
    RunFrames(20);
    EXPECT_EQ(LoadedAssets::Now().References(Hero::kModel), 0);
    EXPECT_EQ(LoadedAssets::Now().References(Hero::Asset("Twin.mod.bytes")), 1);
    actor->LoadModel(Hero::kModel);
    RunFrames(20);
    actor->Model()->EquipAttacher("RightHand", Hero::Asset("Axe.template"), "HH_RightHandWeapon", "CC_Weapon");
    RunFrames(20);
    const LoadedAssets loaded = LoadedAssets::Now();
    // The hero's file was loaded three times and the axe equipped twice, yet one reference of each
    // may remain.
    EXPECT_EQ(loaded.References(Hero::kModel), 1);
    EXPECT_EQ(loaded.References(Hero::Asset("Axe.template")), 1);
    // The sword's entity went back to the pool, which keeps its data until it is released.
    EXPECT_EQ(Pool()->GetCachedItemMan(Hero::Asset("Sword.mod.bytes"))->GetTotalCount(), 1);

    const std::string door = "Assets&Resources&Model&Door.anim";
    const Handle<SceneObject> first = SceneObject::Create("first"), second = SceneObject::Create("second");
    ASSERT_TRUE(RUDavadoUtil::PlayAnimByPathName(door, first));
    ASSERT_TRUE(RUDavadoUtil::PlayAnimByPathName(door, second));
    // Play and stop happen without a frame between them, so the load is still pending and there is
    // something to cancel. The second object goes on waiting for the same path.
    EXPECT_TRUE(RUDavadoUtil::StopAnimByPathName(door, first)) << "it cancelled a load";
    RunFrames(5);
    ASSERT_TRUE(RUDavadoUtil::PlayAnimByPathName(door, first));
    RunFrames(5);
    // The clip has been delivered to this object by now, so no load is left to cancel and the
    // answer is false.
    EXPECT_FALSE(RUDavadoUtil::StopAnimByPathName(door, second));
    // Delivered clips stay on their objects, with one reference for the path, until the engine's teardown.
    EXPECT_EQ(LoadedAssets::Now().References(door), 1);
    UEObjectAnimation::Destroy();
    Objects::Destroy(first);
    Objects::Destroy(second);

    ReleaseAll(actor);
    EXPECT_EQ(LoadedAssets::Now(), start);
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(ReferenceCountTest, AResultThatComesAfterAPartWasResetGivesItsReferenceBack) {
    ASSERT_TRUE(Pack());
    const std::string path = Hero::Asset("Axe.template");
    const auto part = New<UEModelImplement>(UEMODEL_TYPE::NODE);
    // Only the path is set and Load() is never called, so the part is not waiting when the first
    // result comes.
    part->PathName(path);
    // Takes a reference of its own, hands it to the part, and sees it given back and nothing taken up.
    const auto givesBack = [&](const char* why) {
        const Ref<Object> result = RUDavadoRoot::ResMgr()->GetAsset(path, ASSET_STAY_TYPE::USE_LIFE);
        ASSERT_TRUE(result);
        // Read after GetAsset(), so it includes the reference just taken: a count of 1 here must
        // be 0 after OnLoaded().
        const int held = LoadedAssets::Now().References(path);
        part->OnLoaded(path, result);
        EXPECT_EQ(LoadedAssets::Now().References(path), held - 1) << why;
        EXPECT_FALSE(part->CompObject()) << why;
    };
    givesBack("a result after the part gave up");

    // A part that waits for another file gives this one's reference back as well.
    part->PathName(Hero::Asset("Sword.template"));
    // Sets the state by hand, so that the part does wait and only the differing path can make it
    // turn the axe away.
    part->State = MODEL_PART_LOAD_STATE::LOADING_COMPONENT;
    givesBack("a result for another file");

    // Refused outright, without an answer, the part fails all the same.
    const Ref<UEActorEntity> actor = LoadActor();
    // The actor is loaded before this switch because its own files need the loading that is now
    // refused. The switch is turned back at the end of the test.
    RUDavadoRoot::ResMgr()->CompressedLoad(false);
    const auto refused = New<UEModelImplement>(UEMODEL_TYPE::NODE);
    refused->PathName(path);
    EXPECT_FALSE(refused->Load());
    EXPECT_EQ(refused->State, MODEL_PART_LOAD_STATE::LOADING_FAILED);
    // A convex part says so to its listeners.
    const auto shell = New<UEModelDynCovImplement>();
    shell->InitClass(actor->Model());
    // Empty until the listener is called, so the comparison with false fails both for a reported
    // success and for no report at all.
    std::optional<bool> reported;
    // Must be registered before SetData(), which starts the load and meets the refusal within the
    // same call.
    shell->AddLoadedAction([&](UEEntityMessageParam message) { reported = message.LoadSuccess; });
    const auto record = New<UEDynCovData>();
    record->DynCovName = "Assets&Resources&Convex&Any.cov.bytes";
    shell->SetData(record);
    EXPECT_EQ(shell->State, MODEL_PART_LOAD_STATE::LOADING_FAILED);
    EXPECT_EQ(reported, false);
    RUDavadoRoot::ResMgr()->CompressedLoad(true);
}

TEST_F(ReferenceCountTest, ASkinFileOfAnotherKindFailsItsEntityAndIsGivenBack) {
    ModelFile file = Hero::File();
    const std::string material = Hero::Asset("Magenta.mat");
    // Puts a material where a skin file is expected: the path can be loaded, but the result is of
    // the wrong kind.
    file.skins[0].path = material;
    const std::string path = AddModel("Tinted", file);
    ASSERT_TRUE(Pack());
    const Ref<UEActorEntity> actor = Pool()->LoadActorEntity(Request(path));
    ASSERT_TRUE(RunUntil([&] { return actor->LoadingFailed(); }, 200));
    EXPECT_TRUE(log.Contains("Load skin error : " + material + " entity: Assets/Resources/Model/Hero"));
    EXPECT_EQ(LoadedAssets::Now().References(material), 0);
}

TEST_F(ReferenceCountTest, AClipThatNobodyWaitsForIsGivenBack) {
    ASSERT_TRUE(Pack());
    const std::string door = "Assets&Resources&Model&Door.anim";
    const Ref<Object> clip = RUDavadoRoot::ResMgr()->GetAsset(door, ASSET_STAY_TYPE::USE_LIFE);
    ASSERT_TRUE(clip);
    const int held = LoadedAssets::Now().References(door);
    // Called directly, with no object having asked for the clip, so the result finds no entry to
    // deliver to.
    UEObjectAnimation::OnAnimLoaded(door, clip);
    EXPECT_EQ(LoadedAssets::Now().References(door), held - 1);
    EXPECT_TRUE(log.Contains("UEObjectAnimation onAnimLoaded cant find animinfo: " + door));
}

TEST_F(ReferenceCountTest, AConvexPartGivesItsFileBackOnceItIsRead) {
    const std::string path = "Assets&Resources&Convex&Damaged.cov.bytes";
    AddContent("Convex/Damaged.cov.bytes", "xy");
    ASSERT_TRUE(Pack());
    const Ref<UEActorEntity> actor = LoadActor();
    const auto convex = New<UEModelDynCovImplement>();
    convex->InitClass(actor->Model());
    const auto record = New<UEDynCovData>();
    record->DynCovName = path;
    convex->SetData(record);
    // Waits for any end of loading, not for success, so that a failed part shows up in the state
    // check below.
    ASSERT_TRUE(RunUntil([&] { return convex->State != MODEL_PART_LOAD_STATE::LOADING_COMPONENT; }, 100));
    EXPECT_EQ(convex->State, MODEL_PART_LOAD_STATE::LOADING_SUCCED) << "a damaged convex fails nothing";
    EXPECT_EQ(LoadedAssets::Now().References(path), 0);
}

TEST_F(ReferenceCountTest, ReleasingOneActorLeavesTheReferencesOfAnotherOfTheSameFile) {
    ASSERT_TRUE(Pack());
    const LoadedAssets start = LoadedAssets::Now();
    const Ref<UEActorEntity> kept = LoadActor();
    const LoadedAssets one = LoadedAssets::Now();
    const Ref<UEActorEntity> released = LoadActor();
    ASSERT_NE(released, kept);
    // Both actors come from the same file, so each count must have doubled: 1 for the first actor
    // alone means 2 now.
    for (const auto& [name, count] : LoadedAssets::Now().references)
        EXPECT_EQ(count, 2 * one.References(name)) << name;

    Pool()->CacheEntity(released);
    Pool()->CleaningUpMemory(true);
    FreeUnused();
    EXPECT_FALSE(released->GameObject());
    EXPECT_EQ(LoadedAssets::Now().references, one.references);
    // Equal counts alone don't prove that the shared assets still work, so the remaining actor has
    // to play a clip and move a bone.
    ASSERT_TRUE(Play(kept, "left"));
    RunSeconds(0.5);
    EXPECT_THAT(kept->GetTransform("Bip001 Spine")->LocalPosition(), IsAt(-0.5f, 0, 0));
    ReleaseAll(kept);
    EXPECT_EQ(LoadedAssets::Now(), start);
}

// A part asks for its file with its entity's priority, and the file stays as long as the entity's stay type says.
TEST_F(ReferenceCountTest, APartAsksWithItsEntitysPriorityAndStayType) {
    ASSERT_TRUE(Pack());
    const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgrImp();
    const Ref<UEActorEntity> actor = LoadActor();
    // Priority and stay type are set before the part is equipped, since the part uses them when it
    // asks for its file.
    actor->Priority(LOADPRIORITY::HIGHEST);
    actor->StayType = ASSET_STAY_TYPE::GAME_LIFE;
    const std::string axe = Hero::Asset("Axe.template");
    // Keeps the request from finishing during the next frames; otherwise its loading entry might
    // be gone before the priority can be read.
    LoadRequest::HoldLoader(true);
    actor->Model()->EquipAttacher("RightHand", axe, "HH_RightHandWeapon", "CC_Weapon");
    RunFrames();
    const Ref<UEAssetLoading> load = resources->AssetLoadingMan()->GetLoadAsset(axe);
    // Copied out and checked only after the loader is released, so a failed check can't leave it
    // held. A missing entry becomes nullopt and fails the comparison.
    const std::optional<LOADPRIORITY> asked = load ? std::optional(load->Priority()) : std::nullopt;
    LoadRequest::HoldLoader(false);
    EXPECT_EQ(asked, LOADPRIORITY::HIGHEST);
    const Ref<UEModelAttachImplement> part = actor->Model()->GetAttachImplementByHangerName("RightHand");
    ASSERT_TRUE(RunUntil([&] { return part->State == MODEL_PART_LOAD_STATE::LOADING_SUCCED; }, 100));
    const Ref<UEAsset> record = resources->DLCMan()->CompressedAssetMan()->GetLoadedAsset(axe);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->AssetStayType, ASSET_STAY_TYPE::GAME_LIFE);
}

} // namespace
