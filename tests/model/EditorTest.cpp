/*
 * Checks what a tool can do to a loaded model in editor mode, and that the same calls change
 * nothing with the editor flag off. The fixture restarts the root with that flag and sets up a
 * camera, so a change of skin or attachment is judged by the colours on the screen. The tests edit
 * the records or parts of a model and then call an Apply method to show the edit, or save the data
 * and read it back. Records can also be added and removed, which creates and drops the parts that
 * belong to them. A last group of checks covers how long a part lives when it is dropped during
 * its own tick.
 */
#include "action/UELogicActionBarMan.h"
#include "client/RUDavadoUtil.h"
#include "collision/geometry/AABB.h"
#include "host/animation/AnimationClip.h"
#include "host/asset/TextAsset.h"
#include "host/render/SkinnedMeshRenderer.h"
#include "model/UEEntityModel.h"
#include "model/animation/UEAnimationClipConfig.h"
#include "model/animation/UEAnimationParam.h"
#include "model/data/PartRecords.h"
#include "model/data/UEAnimationData.h"
#include "model/data/UEModelAABBData.h"
#include "model/data/UEModelData.h"
#include "model/part/UEModelAttachImplement.h"
#include "model/part/UEModelSkeleImplement.h"
#include "model/part/UEModelSkinImplement.h"
#include "resource/UEResourceMan.h"
#include "support/ActorTest.h"
#include "support/Files.h"
#include "support/RenderTest.h"

namespace {

using namespace RUDavado;
using namespace Testing;

/// The hero under a root in editor mode, drawn as in the assembly tests.
class EditorTest : public ActorTest {
protected:
    // The editor flag is an argument of InitRoot, so the root that is already there has to be
    // destroyed and built anew, resource manager included. The log is cleared last, because the
    // tests end by asking for an empty error list and should answer for their own steps alone.
    explicit EditorTest(bool editor = true) {
        RUDavadoRoot::DestroyRoot();
        RUDavadoRoot::InitRoot(RES_LOAD_TYPE::RESLOAD_FROM_RESOURCES, LOG_TYPE::LOG_FILE_AND_CONSOLE, editor);
        RUDavadoRoot::ResMgr()->InitResourceMan();
        AddHeroCamera();
        log.Clear();
    }

    // Turns a place in the view into a pixel at 32 pixels a unit, with x = -1 at column 0. The
    // point (0, 1.9) gives column 32 and row 60, as 60.8 is cut down.
    static Color32 At(const Picture& picture, float x, float y) {
        return picture.At(static_cast<int>((x + 1) * 32), static_cast<int>(y * 32));
    }
    // Draws a new picture at each call, so the colour is that of the moment. The hair of the
    // hero's file shows blue, and LongHair.template shows magenta.
    static Color32 Hair() { return At(TestScreen::Draw(), 0, 1.9f); }

    /// The first skin record whose template is `file` of the hero's.
    static Ref<UESkinData> SkinRecord(const UEModelData& data, const std::string& file) {
        // Records are matched by their present path, so one whose path was edited is found under
        // the new file name and no longer under the old one. Null means that no skin has the path.
        for (const Ref<UEModelCompData>& record : data.GetModelCompDataLst(UEMODEL_TYPE::SKIN)) {
            if (const Ref<UESkinData> skin = As<UESkinData>(record); skin && skin->SkinPath() == Hero::Asset(file))
                return skin;
        }
        return nullptr;
    }
    // Looks through the transforms of the whole scene, not of one actor. One skeleton has one
    // spine, so a count of 2 would mean that a replaced model left its objects behind.
    static int CountSkeletons() {
        return static_cast<int>(
            std::ranges::count_if(Objects::FindComponents<Transform>(),
                                  [](const Handle<Transform>& found) { return found->Name() == "Bip001 Spine"; }));
    }

    TestScreen screen;
    TempFolder folder;
};

class OutsideTheEditorTest : public EditorTest {
protected:
    OutsideTheEditorTest() : EditorTest(false) {}
};

TEST_F(EditorTest, AToolEditsSavesAndReloadsTheTextTwinAndAppliesAnEditedSkin) {
    const Ref<UEActorEntity> actor = LoadActor(Hero::kModel, {0, 0, 1});
    const Ref<UEEntityModel> model = actor->Model();
    const Ref<UEModelData> data = model->ModelData();
    // The data points back to its model here. Outside the editor this link is empty, and there the
    // same edits have no effect.
    ASSERT_EQ(data->ModelImplement.Lock(), model) << "the tool's own copy";
    EXPECT_THAT(Hair(), Shows(Color::Blue()));
    EXPECT_EQ(data->GetModelData<UEAnimationData>()->GetAnimStateDataByClipName("skill")->AnimLength(), 2)
        << "clip lengths are known in the editor";

    // A wider bounds cylinder, and a clip played from the tool's side.
    const float narrow = actor->GetAABBInWorld().Extents().x;
    data->AABBInfo()->Radio(1);
    // The hero's file has a radius of 0.5, so a radius of 1 doubles the width of the box. No Apply
    // call is needed for the bounds.
    EXPECT_NEAR(actor->GetAABBInWorld().Extents().x, 2 * narrow, 0.001f);
    // Has to be read before the clip starts, as the check below is that the hand has left this
    // place.
    const Vector3 hand = actor->GetTransform("HH_RightHandWeapon")->Position();
    data->PlayAnimByClipNameInEditor("wave");
    RunSeconds(0.5);
    EXPECT_THAT(actor->GetTransform("HH_RightHandWeapon")->Position(), testing::Not(IsNear(hand, 0.01f)));
    // A state plays itself by its clip name.
    data->GetModelData<UEAnimationData>()->GetAnimStateDataByClipName("left")->PlayAnim();
    RunSeconds(0.5);
    // The actor stands at (0, 0, 1), so the clip has carried the spine half a unit to the side, at
    // a height of 1.
    EXPECT_THAT(actor->GetTransform("Bip001 Spine")->Position(), IsAt(-0.5f, 1, 1));

    const std::string text = folder.Path("Hero.txt");
    // The second argument picks the form: true writes text, false the binary layout. The two are
    // read back by different loaders further down.
    ASSERT_TRUE(model->SaveData(text, true));
    ASSERT_TRUE(actor->LoadResourceInEditorAsText(text));
    ASSERT_TRUE(RunUntil([&] { return actor->IsLoaded(); }, 200)) << log.Errors();
    RunFrames();
    const Ref<UEEntityModel> reloaded = actor->Model();
    // The reload builds another model object, so what was hooked to the actor for the old one must
    // be hooked again for the new one.
    ASSERT_NE(reloaded, model);
    EXPECT_TRUE(actor->OnLoadResource.Contains({reloaded->ActionBarMan.Get(), &UELogicActionBarMan::OnEntityLoaded}))
        << "an action asked for while it loads starts once it has";
    EXPECT_EQ(CountSkeletons(), 1) << "the first model's objects are gone";
    // The radius set on the first model went through the text file, which shows that the reload
    // read the edited twin and not the hero's own file.
    EXPECT_EQ(reloaded->ModelData()->AABBInfo()->Radio(), 1);
    EXPECT_THAT(Hair(), Shows(Color::Blue()));

    const Ref<UESkinData> hair = SkinRecord(*reloaded->ModelData(), "Hair.template");
    ASSERT_TRUE(hair);
    // Changes the record alone. The skin on the screen follows at ApplySkin.
    hair->SkinPath(Hero::Asset("LongHair.template"));
    // Taken before ApplySkin, so that an equal count afterwards proves that no attachment was
    // loaded on the way.
    const int attached = CountMessages(UEMODEL_TYPE::ATTACH);
    reloaded->ApplySkin();
    RunFrames(5);
    EXPECT_THAT(Hair(), Shows(Color::Magenta()));
    EXPECT_EQ(CountMessages(UEMODEL_TYPE::ATTACH), attached) << "only the skins are loaded again";
    ASSERT_TRUE(reloaded->SaveData(text, true));
    const Ref<UEModelData> saved = UEModelData::LoadModelDataByPathAsText(text);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(SkinRecord(*saved, "LongHair.template"));
    const std::string binary = folder.Path("Hero.mod.bytes");
    ASSERT_TRUE(reloaded->SaveData(binary, false));
    const Ref<UEModelData> packed = UEModelData::LoadModelDataByPathForEdit(binary);
    ASSERT_TRUE(packed) << "not the text form";
    EXPECT_TRUE(SkinRecord(*packed, "LongHair.template"));
    EXPECT_EQ(log.Errors(), "");

    // A text twin that cannot be read fails the load, and says so.
    const std::string missing = folder.Path("None.txt");
    ASSERT_TRUE(actor->LoadResourceInEditorAsText(missing));
    // The call above returned true although the file does not exist. The failure shows in the
    // model's state and on the actor, and it does so at once, with no frame run in between.
    EXPECT_EQ(actor->Model()->LoadingState, MODEL_LOAD_STATE::LOADING_MODEL_DATA_ERROR);
    EXPECT_TRUE(actor->LoadingFailed());
    EXPECT_TRUE(log.Contains("onLoadModData LoadDataFromBytes error data is null: " + missing));
}

TEST_F(EditorTest, EditedSkinsAndAttachmentsApplyAloneAndApplyingTheModelStartsAgainFromItsFile) {
    const Ref<UEActorEntity> actor = LoadActor(Hero::kModel, {0, 0, 1});
    const Ref<UEEntityModel> model = actor->Model();
    const Ref<UEModelData> data = model->ModelData();
    const Ref<UESkinData> hair = SkinRecord(*data, "Hair.template");
    hair->SkinPath(Hero::Asset("LongHair.template"));
    // The type is edited along with the path, so after ApplySkin the part is no longer found under
    // Hair, although it still shows on the head.
    hair->SkinType("Head");
    model->ApplySkin();
    EXPECT_FALSE(model->GetSkinImplementByType(SkinModelType::Hair)) << "the record's type holds";
    // An attachment part loads the path it holds, not its record's.
    const Ref<UEModelAttachImplement> weapon = model->GetModelImplement<UEModelAttachImplement>();
    weapon->PathName(Hero::Asset("Axe.template"));
    model->ApplyAttach();
    RunFrames(5);
    Picture picture = TestScreen::Draw();
    EXPECT_THAT(At(picture, 0, 1.9f), Shows(Color::Magenta()));
    // The sword is yellow and the axe white, so counting both colours over the whole picture tells
    // which one is held. A count above 20 keeps a few stray pixels from passing for a weapon.
    EXPECT_EQ(CountPixels(picture, Shows(Color::Yellow())), 0);
    EXPECT_GT(CountPixels(picture, Shows(Color::White())), 20) << "the axe";

    // Cleared so that the single ENTITY message counted below can come from nothing but
    // ApplyModel.
    messages.Clear();
    // The edits above were not saved, so reading the file again undoes them: blue hair and the
    // sword come back.
    model->ApplyModel();
    ASSERT_TRUE(RunUntil([&] { return actor->IsLoaded(); }, 200)) << log.Errors();
    // The hair is sampled at a fixed place in the picture, which holds for an actor that stands at
    // (0, 0, 1).
    actor->Position({0, 0, 1});
    RunFrames(5);
    EXPECT_EQ(CountMessages(UEMODEL_TYPE::ENTITY), 1);
    EXPECT_EQ(CountSkeletons(), 1);
    EXPECT_NE(model->ModelData(), data) << "read again";
    picture = TestScreen::Draw();
    EXPECT_THAT(At(picture, 0, 1.9f), Shows(Color::Blue()));
    EXPECT_GT(CountPixels(picture, Shows(Color::Yellow())), 20) << "the sword";
    EXPECT_EQ(CountPixels(picture, Shows(Color::White())), 0);

    // So does applying the animations.
    const Ref<UEModelData> applied = model->ModelData();
    model->ApplyAnim();
    // IsLoaded could still be true from the load before, so the wait also asks for a different
    // data object.
    EXPECT_TRUE(RunUntil([&] { return model->ModelData() != applied && actor->IsLoaded(); }, 200));
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(EditorTest, RecordsAddedAndRemovedByAToolTakeTheirPartsAlong) {
    const Ref<UEActorEntity> actor = LoadActor(Hero::kModel, {0, 0, 1});
    const Ref<UEEntityModel> model = actor->Model();
    const int records = model->GetModelDataCount();
    // Adds the record at the end of the list and creates its part in the same call, hence the
    // index and NodeImplement checks below.
    const Ref<UEModelCompData> node = model->AddModelCompData(UEMODEL_TYPE::NODE);
    ASSERT_TRUE(node);
    EXPECT_EQ(model->GetModelDataCount(), records + 1);
    EXPECT_EQ(model->GetModelCompDataByIndex(records), node);
    EXPECT_TRUE(model->NodeImplement);
    EXPECT_FALSE(model->CanAddCompData(UEModelCompData::CreateModelCompData(UEMODEL_TYPE::NODE))) << "one node a model";
    EXPECT_TRUE(model->CanAddCompData(UEModelCompData::CreateModelCompData(UEMODEL_TYPE::SKIN)));

    for (const UEMODEL_TYPE type : {UEMODEL_TYPE::NODE, UEMODEL_TYPE::ANIMATION}) {
        // The list is searched afresh in each round, since a removal shifts the indices behind it.
        // One record was added and two are removed, which leaves one fewer than at the start.
        const List<Ref<UEModelCompData>>& list = model->ModelData()->ListComponent();
        const auto found = std::ranges::find_if(list, [&](const auto& record) { return record->ModelType() == type; });
        ASSERT_NE(found, list.end());
        model->DelModelCompData(static_cast<int>(found - list.begin()));
    }
    EXPECT_FALSE(model->NodeImplement);
    EXPECT_FALSE(model->ModelAnimation);
    EXPECT_EQ(model->GetModelDataCount(), records - 1) << "the records went with their parts";
    // What a script equips has a part and no record.
    ASSERT_TRUE(model->EquipAttacher("LeftHand", Hero::Asset("Axe.template"), "HH_LeftHandWeapon", "CC_Weapon"));
    EXPECT_EQ(model->GetModelDataCount(), records - 1);
    // An index past the end and a negative one are both refused with an error that names the
    // index, and the list stays as it was.
    for (const int outside : {99, -1}) {
        model->DelModelCompData(outside);
        EXPECT_THAT(log.Errors(), testing::HasSubstr("DelActionData error: " + std::to_string(outside)));
    }
    EXPECT_EQ(model->GetModelDataCount(), records - 1);
    model->DelModelCompData(0);
    EXPECT_FALSE(model->Skeleton()) << "the first record is the skeleton's";
    EXPECT_EQ(model->GetModelDataCount(), records - 2);

    // A skin record added to a model without skins gives it a default skin.
    const Ref<UEEntityModel> bare =
        LoadActor(AddModel("Bare", {.skeletons = Hero::File().skeletons, .nodes = {"Ground"}}))->Model();
    EXPECT_FALSE(bare->HasDefaultSkin);
    bare->AddModelCompData(UEMODEL_TYPE::SKIN);
    EXPECT_TRUE(bare->HasDefaultSkin);
    EXPECT_TRUE(LoadActor()->Model()->HasDefaultSkin);

    // A model without data counts, saves and removes nothing, and takes new data for a new record, bound to it.
    const auto empty = New<UEEntityModel>();
    EXPECT_EQ(empty->GetModelDataCount(), 0);
    const TempFolder folder;
    EXPECT_FALSE(empty->SaveData(folder.Path("None.txt"), true));
    empty->DelModelCompData(0);
    // The model had no data, so this call creates it first, complete with bounds, and links it to
    // the model.
    ASSERT_TRUE(empty->AddModelCompData(UEMODEL_TYPE::NODE));
    EXPECT_EQ(empty->ModelData()->ModelImplement, empty);
    EXPECT_TRUE(empty->ModelData()->AABBInfo());
}

TEST_F(EditorTest, AResetInTheEditorLetsTheNameAnchorTakeItsOffsetAfresh) {
    const Ref<UEActorEntity> actor = LoadActor(Hero::kModel, {0, 0, 1});
    actor->UpdateHeadName = true;
    RunFrames();
    const Vector3 moved = actor->GetTransform("NAME")->Position() + Vector3(0.5f, 0, 0);
    // The anchor is moved by 0.5 after a frame has already run with UpdateHeadName on. Still being
    // at the moved place a second after the reset shows that the earlier offset was forgotten;
    // otherwise the anchor would go back.
    actor->GetTransform("NAME")->Position(moved);
    actor->Model()->OnReset();
    RunSeconds(1);
    EXPECT_THAT(actor->GetTransform("NAME")->Position(), IsAt(moved.x, moved.y, moved.z));
}

TEST_F(EditorTest, TheToolsBoundsAndClipLengthsReachTheModel) {
    const Ref<UEActorEntity> actor = LoadActor(Hero::kModel, {0, 0, 1});
    const Ref<UEEntityModel> model = actor->Model();
    const Ref<UEModelData> data = model->ModelData();
    const Ref<UEModelAABBData> bounds = data->AABBInfo();
    const Handle<SkinnedMeshRenderer> renderer = model->Skeleton()->SkeletonRender;
    ASSERT_TRUE(renderer);
    const Bounds measured = renderer->LocalBounds();
    // Switching the override on copies the renderer's present bounds into the record. From then on
    // a value set on the record goes straight to the renderer.
    bounds->OverrideBounds(true);
    EXPECT_EQ(bounds->RenderBounds().extents, measured.extents) << "the renderer's own, to start from";
    const Bounds cube({0, 1, 0}, {4, 4, 4});
    bounds->RenderBounds(cube);
    EXPECT_EQ(renderer->LocalBounds().extents, cube.extents);
    // The renderer gets its own bounds back before the override ends, so renderer and record
    // differ. The record still holding the cube then proves that it was not filled from the
    // renderer.
    renderer->LocalBounds(measured);
    bounds->OverrideBounds(false);
    EXPECT_EQ(bounds->RenderBounds().extents, cube.extents) << "kept, not taken from the renderer";
    bounds->Destroy();
    EXPECT_EQ(bounds->Radio(), 0);
    EXPECT_EQ(bounds->Height(), 0);

    // A state given another path takes that clip's length, and a clone keeps it.
    const Ref<UEAnimationData> animations = data->GetModelData<UEAnimationData>();
    const Ref<UEAnimationStateData> idle = animations->GetAnimStateDataByClipName("idle");
    EXPECT_EQ(idle->AnimLength(), 1);
    // An entry's request takes its clip from the skeleton's list, found through the tool's model.
    const Handle<UEAnimationClipConfig> clips = model->Skeleton()->CompObject()->AddComponent<UEAnimationClipConfig>();
    const auto clip = New<AnimationClip>();
    clip->Name("idle");
    clips->ClipArray = {clip};
    model->Skeleton()->ClipConf = clips;
    UEAnimationParam request("idle");
    // A value unlike the entry's, so that the 0.2 found afterwards must have come from the entry.
    request.FadeLength = 0.1f;
    ASSERT_TRUE(idle->AnimList()[0]->GetAnimClip(request));
    EXPECT_EQ(request.Clip, clip);
    EXPECT_EQ(request.FadeLength, 0.2f);
    // By the entry's own clip name, which need not be the state's.
    idle->AnimList()[0]->ClipName("still");
    // The clip object is still named "idle", so the match on "still" comes from this list of
    // names, which stands beside ClipArray.
    clips->ClipArrayName = {"still"};
    ASSERT_TRUE(idle->AnimList()[0]->GetAnimClip(request));
    EXPECT_EQ(request.Clip, clip);
    model->Skeleton()->ClipConf = nullptr;

    // The path of "skill" brings that clip's length along, so the state goes from 1 to 2.
    idle->SetPathName(animations->GetAnimStateDataByClipName("skill")->AnimName());
    EXPECT_EQ(idle->AnimLength(), 2);
    const auto copy = New<UEAnimationData>();
    ASSERT_TRUE(copy->CloneData(*animations));
    EXPECT_EQ(copy->GetAnimStateDataByClipName("split")->AnimLength(), 2);

    // A file of a newer version names the model that read it.
    const std::string newer = ModelFile{.version = 35}.Bytes();
    EXPECT_FALSE(UEModelData::LoadData("Newer", New<TextAsset>(Bytes(newer.begin(), newer.end())), model));
    EXPECT_NE(model->GetModelPath(), "");
    EXPECT_TRUE(
        log.Contains("Entity load mod error because of version > MODEL_DATA_VERSION : " + model->GetModelPath()));
}

/// A part whose tick drops every part of its model, itself among them.
class DroppingPart : public UEModelImplement {
public:
    DroppingPart() : UEModelImplement(UEMODEL_TYPE::NODE) {}
    void Update() override {
        // Empties the model's parts while the model is still going through them. The next lines
        // touch this object again, so the model must hold the part until Update returns.
        UEModel.Lock()->ResetInfo();
        ++ticks;
        heldThroughTick = static_cast<bool>(itself.Lock());
    }

    // A weak reference, as a strong one would keep the part alive and hide whether the model lets
    // go of it. It and the flag are static, so they can be read after the part is gone.
    static inline Weak<DroppingPart> itself;
    static inline bool heldThroughTick = false;
    int ticks = 0;
};

TEST_F(EditorTest, APartThatDropsThePartsInItsTickLastsUntilTheTickEnds) {
    // Outside the editor a dropped part waits in a cache; here it goes as soon as nothing holds it.
    const Ref<UEActorEntity> actor = LoadActor(Hero::kModel, {0, 0, 1});
    const Ref<UEEntityModel> model = actor->Model();
    {
        // The local reference ends with this block, which leaves the model as the holder of the
        // part. InitClass must come first, because Update reaches the model through the link it
        // sets.
        const auto part = New<DroppingPart>();
        part->InitClass(model);
        model->AddModelImplement(part, nullptr);
        DroppingPart::itself = part;
    }
    ASSERT_TRUE(DroppingPart::itself.Lock());
    RunFrames();
    EXPECT_TRUE(DroppingPart::heldThroughTick);
    EXPECT_TRUE(model->Parts().empty());
    EXPECT_FALSE(DroppingPart::itself.Lock()) << "let go once the walk is over";
    // Ticks the model once more with its list of parts empty.
    RunFrames();
}

TEST_F(EditorTest, APartsInstanceGoesAtOnce) {
    const Ref<UEActorEntity> actor = LoadActor(Hero::kModel, {0, 0, 1});
    const Ref<UEModelAttachImplement> sword = actor->Model()->GetAttachImplementByHangerName("RightHand");
    const Handle<SceneObject> instance = sword->CompObject();
    ASSERT_TRUE(instance);
    // No frame is run before the check, so the instance must be gone when the call returns.
    sword->DestoryObject();
    EXPECT_FALSE(instance) << "left for the end of the frame";
}

TEST_F(OutsideTheEditorTest, TheToolsChangeNothing) {
    const Ref<UEActorEntity> actor = LoadActor(Hero::kModel, {0, 0, 1});
    const Ref<UEEntityModel> model = actor->Model();
    const Ref<UEModelData> data = model->ModelData();
    EXPECT_FALSE(data->ModelImplement) << "shared by every model of the file";
    EXPECT_EQ(data->GetModelData<UEAnimationData>()->GetAnimStateDataByClipName("skill")->AnimLength(), 0);
    const Ref<UESkinData> hair = SkinRecord(*data, "Hair.template");
    hair->SkinPath(Hero::Asset("LongHair.template"));
    const Ref<UEModelAttachImplement> weapon = model->GetModelImplement<UEModelAttachImplement>();
    weapon->PathName(Hero::Asset("Axe.template"));
    model->ApplySkin();
    model->ApplyAttach();
    model->ApplyModel();
    const Vector3 hand = actor->GetTransform("HH_RightHandWeapon")->Position();
    model->PlayAnimByClipNameInEditor("wave");
    const float width = actor->GetAABBInWorld().Extents().x;
    // The setter is ignored here, so the radius keeps the file's 0.5, and the width of the actor's
    // box stays the same.
    data->AABBInfo()->Radio(1);
    EXPECT_EQ(data->AABBInfo()->Radio(), 0.5f);
    // New data that is given this model must not take the place of the data the model already
    // uses.
    New<UEModelData>()->InitClass(model);
    EXPECT_EQ(model->ModelData(), data);
    EXPECT_EQ(data->GetModelData<UEAnimationData>()->GetAnimStateDataByClipName("skill")->GetDisplayNameInEditor(),
              "skill");
    RunSeconds(0.5);
    EXPECT_THAT(Hair(), Shows(Color::Blue()));
    EXPECT_EQ(CountPixels(TestScreen::Draw(), Shows(Color::White())), 0) << "no axe";
    EXPECT_THAT(actor->GetTransform("HH_RightHandWeapon")->Position(), IsNear(hand, 0.001f));
    EXPECT_EQ(actor->GetAABBInWorld().Extents().x, width);
    // The paths themselves did change, though nothing was shown. The record is shared by the
    // models of the file, so the old values are put back for whatever uses it next.
    hair->SkinPath(Hero::Asset("Hair.template"));
    weapon->PathName(Hero::Asset("Sword.template"));
}

} // namespace
