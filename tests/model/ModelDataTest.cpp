/*
 * Checks how model data is read, written, cloned, looked up and reset. Most tests lay a file out
 * by hand through ModelFile or LaidBytes, parse it with UEModelData::LoadData, and compare single
 * fields or the bytes that a save gives. Comparing whole saves covers what the writer puts out in
 * one check, and it is also how the text form and clones are held against the binary one. Further
 * tests cover damaged input, the rules for names and counts of records, the bounds, the bone lists
 * of skins and the reuse of pooled objects. The table of bone names by id comes last.
 */
#include "action/UEActionManData.h"
#include "collision/geometry/AABB.h"
#include "core/UEMonoHelperUtil.h"
#include "files/UEBinaryFile.h"
#include "files/UETextFile.h"
#include "host/asset/TextAsset.h"
#include "host/reflect/EnumNames.h"
#include "host/text/Encoding.h"
#include "host/text/Strings.h"
#include "model/UEEntityModel.h"
#include "model/UEModelBoneDef.h"
#include "model/data/UEAnimationData.h"
#include "model/data/UEModelAABBData.h"
#include "model/data/UEModelData.h"
#include "model/skin/UEModelSkinConfig.h"
#include "model/skin/UEModelSkinData.h"
#include "support/EngineTest.h"
#include "support/Hero.h"
#include "support/HostTest.h"
#include "support/LaidBytes.h"

namespace {

using namespace RUDavado;
using namespace Testing;

class ModelDataTest : public HostTest {
protected:
    // Passes no model, so the data stays unbound and errors cannot name one. A refused file comes
    // back as null, which is what the tests on damaged input look for.
    static Ref<UEModelData> Parse(const std::string& bytes) {
        return UEModelData::LoadData("test", New<TextAsset>(Bytes(bytes.begin(), bytes.end())), nullptr);
    }

    /// Has every kind of record.
    static ModelFile FullFile(uint32_t version = 34) {
        ModelFile file = Hero::File();
        file.version = version;
        file.scale = 1.5f;
        file.nodes = {"Ground"};
        file.convexes = {"Shell.cov.bytes"};
        file.renderHalfSize = 3;
        file.states[0].entries[0].weight = 0.5f;
        return file;
    }

    // Each call writes over the same file, but the contents are returned as a string of their own,
    // so the results of two calls can be compared.
    std::string BinaryOf(UEModelData& data) const {
        EXPECT_TRUE(data.SaveModelByPath(folder.Path("saved")));
        return ReadFile(folder.Path("saved"));
    }

    // The text loader reads UTF-16, so the literal is encoded first. The result is the path of the
    // file, which the next call overwrites, so a text has to be loaded before another is written.
    std::string WriteText(const std::string& text) const {
        const Bytes bytes = Encoding::Utf16().Encode(text);
        return folder.Write("text", std::string(bytes.begin(), bytes.end()));
    }

    TempFolder folder;
};

TEST_F(ModelDataTest, ReadsEveryLayout) {
    // The versions lie on both sides of the changes checked below: convexes are there from 17 on,
    // and render bounds from 21 on.
    for (const uint32_t version : {3, 10, 11, 12, 13, 16, 17, 20, 21, 34}) {
        SCOPED_TRACE(version);
        const Ref<UEModelData> data = Parse(FullFile(version).Bytes());
        ASSERT_TRUE(data) << log.Errors();
        EXPECT_EQ(data->Scale(), 1.5f);
        // Index 2 is the second skin, after the skeleton at 0 and the first skin at 1.
        EXPECT_EQ(data->GetCompDataByIndex<UESkinData>(2)->GetSkinType(), SkinModelType::Hair);
        // The header of a skin laid by hand has an empty name, so the name seen here was taken
        // from the skin's path.
        EXPECT_EQ(data->GetCompDataByIndex<UESkinData>(2)->Name(), Hero::Asset("Hair.template"));
        EXPECT_EQ(data->GetModelData<UEAttachData>()->ChildHangPoint, "CC_Weapon");
        EXPECT_EQ(data->GetModelData<UENodeData>()->NodeName, "Ground");
        EXPECT_EQ(data->GetModelCompDataLst(UEMODEL_TYPE::DYNCOV).Count(), version >= 17 ? 1 : 0);
        EXPECT_EQ(data->AABBInfo()->Height(), 1);
        EXPECT_EQ(data->AABBInfo()->RenderBounds().extents.y, version >= 21 ? 3 : 0);

        const Ref<UEAnimationData> animations = data->GetModelData<UEAnimationData>();
        // Finds the state by the hash of its clip name instead of the name itself; the name of its
        // first entry then confirms which state it is.
        const Ref<UEAnimationClipData> idle = animations->GetAnimStateDataByClipNameHash(3227604)->AnimList()[0];
        EXPECT_EQ(idle->ClipName(), "idle");
        EXPECT_FLOAT_EQ(idle->Weight(), 0.5f);
        EXPECT_FLOAT_EQ(idle->FadeTime(), 0.2f);
        EXPECT_EQ(animations->GetAnimLayerByName("split"), UEAnimatorLayer::SkillLayer);
        EXPECT_EQ(animations->GetAnimStateDataByClipName("split")->AnimList()[1]->GetMixType(),
                  UEActionMixType::DownMix);
    }
}

TEST_F(ModelDataTest, WritersAndClonesKeepEverything) {
    // Only the name in a skin's header differs from the file laid by hand.
    const Ref<UEModelData> data = Parse(FullFile().Bytes());
    // A skin is saved with its path as its header name, so these bytes differ from the file laid
    // by hand. They serve as the reference instead: parsing them and saving again must give the
    // same bytes.
    const std::string saved = BinaryOf(*data);
    EXPECT_EQ(BinaryOf(*Parse(saved)), saved);
    // Without skins that difference is gone, so the save can be held against the hand-laid bytes
    // themselves.
    ModelFile skinless = FullFile();
    skinless.skins.clear();
    EXPECT_EQ(BinaryOf(*Parse(skinless.Bytes())), skinless.Bytes());

    // Goes to text and back, then saves as binary, so a value that the text lost or rounded would
    // show up as a different byte.
    ASSERT_TRUE(data->SaveModelByPathAsText(folder.Path("twin")));
    EXPECT_EQ(BinaryOf(*UEModelData::LoadModelDataByPathAsText(folder.Path("twin"))), saved);

    const auto clone = New<UEModelData>();
    // Sets the new object up without a model before it takes the other's contents.
    clone->InitClass(nullptr);
    ASSERT_TRUE(clone->CloneData(data));
    EXPECT_EQ(BinaryOf(*clone), saved);
    // The clone is already filled here. Cloning over it must replace its contents, and the version
    // of the source comes along too, so the 34 turns into 20.
    ASSERT_TRUE(clone->CloneData(Parse(FullFile(20).Bytes())));
    EXPECT_EQ(clone->Version(), 20u);
}

TEST_F(ModelDataTest, TextMayLackLinesButNotRecords) {
    // Unlike the binary form, the text keeps a skin's own name.
    const Ref<UEModelData> data = UEModelData::LoadModelDataByPathAsText(WriteText(
        "MODEL_DATA_VERSION: 34\nCount-SKIN: 1\nName: \"Piece\"\n无用数据: 0\nmSkinType: \"Hair\"\n"
        "mSkinPath: \"Hair.template\"\nCount-ATTACH: 1\nName: \"Old.fbx\"\n无用数据: 0\nHangerName: \"Wing\"\n"
        "ParentHangPoint: \"HH_tou\"\nChildHangPoint: \"CC_Base\"\n"
        "Height: 2\nOverrideBounds: True\ncenter: (0, 1, 0)\nextents: (1, 2, 3)\n"));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetModelData<UESkinData>()->Name(), "Piece");
    // Saving writes the skin's path in place of its name. The name is read again afterwards
    // because that swap must stay in the file and not reach the object.
    BinaryOf(*data);
    EXPECT_EQ(data->GetModelData<UESkinData>()->Name(), "Piece") << "a save changes nothing";
    EXPECT_EQ(data->GetModelData<UESkinData>()->SkinPath(), "Hair.template");
    EXPECT_EQ(data->GetModelData<UEAttachData>()->HangerName, "Wing");
    EXPECT_EQ(data->GetModelData<UEAttachData>()->ParentHangPoint, "HH_tou");
    EXPECT_EQ(data->GetModelData<UEAttachData>()->ChildHangPoint, "CC_Base");
    // An attachment refuses "Old.fbx" as its name and stays empty there, while the lines after it
    // are still read.
    EXPECT_EQ(data->GetModelData<UEAttachData>()->Name(), "");
    EXPECT_EQ(data->AABBInfo()->Height(), 2);
    EXPECT_EQ(data->AABBInfo()->RenderBounds().extents, Vector3(1, 2, 3));

    // Text of any version has the count of convexes.
    const Ref<UEModelData> old = UEModelData::LoadModelDataByPathAsText(WriteText(
        "MODEL_DATA_VERSION: 16\nCount-NODE: 1\nName: \"\"\n无用数据: 0\nNodeName: \"Ground\"\nCount-DYNCOV: 1\n"
        "Name: \"\"\n无用数据: 0\nDynCovName: \"Shell\"\nRadio: 0.5\n"));
    ASSERT_TRUE(old);
    ASSERT_TRUE(old->GetModelData<UEDynCovData>());
    EXPECT_EQ(old->GetModelData<UEDynCovData>()->DynCovName, "Shell");
    ASSERT_TRUE(old->GetModelData<UENodeData>());
    EXPECT_EQ(old->GetModelData<UENodeData>()->NodeName, "Ground");
    EXPECT_EQ(old->AABBInfo()->Radio(), 0.5f);

    // The count promises two billion nodes and none follows, so the load has to fail at the first
    // missing one.
    EXPECT_FALSE(UEModelData::LoadModelDataByPathAsText(WriteText("MODEL_DATA_VERSION: 34\nCount-NODE: 2000000000\n")));

    // The animation record may have the header that its writer leaves out. A missing weight reads as 0.
    const Ref<UEModelData> animated = UEModelData::LoadModelDataByPathAsText(
        WriteText("MODEL_DATA_VERSION: 34\nCount-ANIMATION: 1\nName: \"Moves\"\n无用数据: 0\nanimstatedata-count: 1\n"
                  "AnimName: \"Model&Hero&run.anim\"\nmAnimDataClipName: \"sprint\"\nIsSplitAnim: False\ncount: 1\n"
                  "ClipName: \"sprint\"\nmLayer: 3\nFadeTime: 0.5\nmMixType: 0\n"));
    ASSERT_TRUE(animated);
    const Ref<UEAnimationData> animations = animated->GetModelData<UEAnimationData>();
    EXPECT_EQ(animations->Name(), "Moves");
    const Ref<UEAnimationStateData> sprint = animations->GetAnimStateDataByClipName("sprint");
    ASSERT_TRUE(sprint);
    ASSERT_EQ(sprint->AnimList().Count(), 1);
    // The text gives the layer as the number 3, which is RunLayer.
    EXPECT_EQ(sprint->AnimList()[0]->ActionLayer(), UEAnimatorLayer::RunLayer);
    EXPECT_EQ(sprint->AnimList()[0]->Weight(), 0);
    EXPECT_EQ(sprint->AnimList()[0]->FadeTime(), 0.5f);

    // Text of any version holds numbers and floats, not names and ten-thousandths.
    for (const char* version : {"10", "11"}) {
        // Version 10 has no line for the state's clip name. The state must still be found as
        // "run", the name that its path and its entry hold.
        const std::string clipName = std::string(version) == "11" ? "mAnimDataClipName: \"run\"\n" : "";
        const Ref<UEModelData> numbered = UEModelData::LoadModelDataByPathAsText(WriteText(
            "MODEL_DATA_VERSION: " + std::string(version) +
            "\nCount-ANIMATION: 1\nanimstatedata-count: 1\nAnimName: \"Model&Hero&run.anim\"\n" + clipName +
            "IsSplitAnim: False\ncount: 1\nClipName: \"run\"\nmLayer: 3\nWeight: 0.5\nFadeTime: 0.25\nmMixType: 1\n"));
        ASSERT_TRUE(numbered) << version;
        const Ref<UEAnimationStateData> run =
            numbered->GetModelData<UEAnimationData>()->GetAnimStateDataByClipName("run");
        ASSERT_TRUE(run) << version;
        ASSERT_EQ(run->AnimList().Count(), 1);
        EXPECT_EQ(run->AnimList()[0]->ActionLayer(), UEAnimatorLayer::RunLayer) << version;
        EXPECT_EQ(run->AnimList()[0]->Weight(), 0.5f) << version;
        EXPECT_EQ(run->AnimList()[0]->FadeTime(), 0.25f) << version;
        EXPECT_EQ(run->AnimList()[0]->GetMixType(), UEActionMixType::UpMix) << version;
    }

    // The first text is one version too new. The second has a skin without its mSkinType line,
    // which, unlike a missing weight, is not filled with a default.
    const char* refused[] = {
        "MODEL_DATA_VERSION: 35\n",
        "MODEL_DATA_VERSION: 34\nCount-SKIN: 1\nName: \"B\"\n无用数据: 0\nmSkinPath: \"B\"\n",
    };
    for (const char* text : refused)
        EXPECT_FALSE(UEModelData::LoadModelDataByPathAsText(WriteText(text))) << text;
    // The count is 1 because the skin without a type fails for another reason and does not log
    // this message.
    EXPECT_EQ(log.Count("Entity load mod error because of version > MODEL_DATA_VERSION : "), 1);
}

TEST_F(ModelDataTest, RefusesDamagedFiles) {
    const std::string whole = FullFile().Bytes();
    // Cuts the file at 0, 7, 14 bytes and so on, with each piece shorter than the whole. Wherever
    // the cut falls, between records or inside a number or a string, the load must give null and
    // not data that is half filled.
    for (size_t length = 0; length < whole.size(); length += 7)
        EXPECT_FALSE(Parse(whole.substr(0, length))) << length;

    ModelFile misspelt = FullFile();
    // One skin type that is not known refuses the whole file, not just that skin.
    misspelt.skins[0].type = "body";
    EXPECT_FALSE(Parse(misspelt.Bytes()));
    EXPECT_FALSE(Parse(FullFile(35).Bytes()));
    EXPECT_EQ(log.Count("Entity load mod error because of version > MODEL_DATA_VERSION : "), 1);
}

TEST_F(ModelDataTest, OlderVersionsAreSavedInTheNewestLayout) {
    // Skinless: a skin's header name is written as its path, which the hand-laid file leaves empty.
    for (const uint32_t version : {3, 10, 12, 16, 20, 21}) {
        SCOPED_TRACE(version);
        ModelFile old = FullFile(version);
        old.skins.clear();
        // The expected file holds what the old one could carry, with the new version number.
        // Version 16 loses the convexes and the render bounds, version 20 the render bounds alone,
        // and version 21 nothing.
        ModelFile newest = old;
        newest.version = 34;
        if (version < 17)
            newest.convexes.clear();
        if (version < 21)
            newest.renderHalfSize = 0;
        const Ref<UEModelData> data = Parse(old.Bytes());
        ASSERT_TRUE(data) << log.Errors();
        // The object goes on reporting the version it was read from, although a save writes 34.
        EXPECT_EQ(data->Version(), version);
        EXPECT_EQ(BinaryOf(*data), newest.Bytes());
    }
}

TEST_F(ModelDataTest, CountsOfZeroOrLessGiveNoRecords) {
    // The animation record has no header, and an empty state takes 4 + 4 + 1 + 4 bytes.
    const LaidBytes file = LaidBytes()
                               .I32(34)
                               .F32(2)
                               .I32(-1, 0, -7)
                               .I32(1, 2)
                               .Text(u"")
                               .Text(u"")
                               .Byte(0)
                               .I32(0)
                               .Text(u"Assets&Resources&Model&Hero&run.anim")
                               .Text(u"run")
                               .Byte(1)
                               .I32(-3)
                               .I32(-2, 0)
                               .F32(0.5f, 1)
                               .Byte(0)
                               .I32(0);
    // The counts -1, 0 and -7 before the animation and -2 and 0 after it give no records, so the
    // animation is all that is left. Its second state announces -3 entries and gets none. A reader
    // that took bytes for these counts would lose its place, and the height of 1 near the end
    // would come out wrong.
    const Bytes& bytes = file.Contents();
    const Ref<UEModelData> data = Parse(std::string(bytes.begin(), bytes.end()));
    ASSERT_TRUE(data) << log.Errors();
    EXPECT_EQ(data->Scale(), 2);
    ASSERT_EQ(data->GetDataCount(), 1);
    const Ref<UEAnimationData> animations = data->GetModelData<UEAnimationData>();
    ASSERT_TRUE(animations);
    ASSERT_EQ(animations->ClipData().Count(), 2);
    EXPECT_EQ(animations->ClipData()[0]->AnimDataClipName(), "");
    EXPECT_EQ(animations->ClipData()[0]->ClipNameHashCode(), 0u);
    EXPECT_TRUE(animations->ClipData()[1]->IsSplitAnim());
    EXPECT_TRUE(animations->ClipData()[1]->AnimList().empty());
    EXPECT_EQ(data->AABBInfo()->Height(), 1);
}

TEST_F(ModelDataTest, OnlySkeletonsAndAttachmentsRefuseSourceModelPaths) {
    struct Case {
        UEMODEL_TYPE type;
        std::string before;
        std::string given;
        std::string after;
    };
    // A refused name leaves the one before it, so "Old" stays, while an empty name is accepted and
    // clears it. A folder called Fbx is enough for a refusal without an extension. Case matters,
    // as "Hero.FBX" passes. The other four kinds take the same sort of path without complaint.
    const Case cases[] = {
        {UEMODEL_TYPE::SKELETON, "Old", "Model&Fbx&Hero", "Old"},
        {UEMODEL_TYPE::SKELETON, "Old", "Hero.FBX", "Hero.FBX"},
        {UEMODEL_TYPE::SKELETON, "Old", "", ""},
        {UEMODEL_TYPE::ATTACH, "", "Sword.fbx", ""},
        {UEMODEL_TYPE::ATTACH, "Old", "Sword.template", "Sword.template"},
        {UEMODEL_TYPE::SKIN, "", "Body.fbx", "Body.fbx"},
        {UEMODEL_TYPE::ANIMATION, "", "Fbx", "Fbx"},
        {UEMODEL_TYPE::NODE, "", "Fbx", "Fbx"},
        {UEMODEL_TYPE::DYNCOV, "", "a.fbx", "a.fbx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        const Ref<UEModelCompData> record = UEModelCompData::CreateModelCompData(c.type);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->ModelType(), c.type);
        // Set first so that a refusal can be told from a name that was cleared.
        record->Name(c.before);
        record->Name(c.given);
        EXPECT_EQ(record->Name(), c.after);
    }
    EXPECT_FALSE(UEModelCompData::CreateModelCompData(UEMODEL_TYPE::NONE));

    // Read from a file, a refused path leaves the rest of the record.
    ModelFile file = FullFile();
    file.attachments[0].path = "Model&Hero&Sword.fbx";
    const Ref<UEModelData> data = Parse(file.Bytes());
    ASSERT_TRUE(data) << log.Errors();
    EXPECT_EQ(data->GetModelData<UEAttachData>()->Name(), "");
    EXPECT_EQ(data->GetModelData<UEAttachData>()->ParentHangPoint, "HH_RightHandWeapon");
}

TEST_F(ModelDataTest, RecordsCloneAndResetTheirOwnFields) {
    const auto other = New<UENodeData>();
    other->Name("Other");
    other->NodeName = "Ground";
    // Each kind of record is given a node record to clone. Attachments, animations and convexes
    // answer false to a source of another class, but the name, which the records have in common,
    // is copied even then. So false does not mean that the record is unchanged.
    const std::pair<UEMODEL_TYPE, bool> takesAnotherClass[] = {
        {UEMODEL_TYPE::SKELETON, true},   {UEMODEL_TYPE::SKIN, true}, {UEMODEL_TYPE::ATTACH, false},
        {UEMODEL_TYPE::ANIMATION, false}, {UEMODEL_TYPE::NODE, true}, {UEMODEL_TYPE::DYNCOV, false},
    };
    for (const auto& [type, takes] : takesAnotherClass) {
        const Ref<UEModelCompData> record = UEModelCompData::CreateModelCompData(type);
        EXPECT_EQ(record->CloneData(*other), takes) << EnumName(type);
        EXPECT_EQ(record->Name(), "Other") << EnumName(type);
    }

    const Ref<UEModelData> data = Parse(FullFile().Bytes());
    // A record points back to the data that holds it, and a reset cuts that link. The list keeps
    // the records after their reset, which is why the lookups after the loop still find them.
    for (const Ref<UEModelCompData>& record : data->ListComponent()) {
        SCOPED_TRACE(EnumName(record->ModelType()));
        EXPECT_EQ(record->ModelData.Get(), data.Get());
        record->OnResetClass();
        EXPECT_EQ(record->Name(), "");
        EXPECT_FALSE(record->ModelData);
    }
    const Ref<UESkinData> skin = data->GetModelData<UESkinData>();
    // The reset type is All and not the type that the file gave.
    EXPECT_EQ(skin->GetSkinType(), SkinModelType::All);
    EXPECT_EQ(skin->SkinPath(), "");
    const Ref<UEAttachData> attachment = data->GetModelData<UEAttachData>();
    EXPECT_EQ(attachment->HangerName + attachment->ParentHangPoint + attachment->ChildHangPoint, "");
    EXPECT_EQ(data->GetModelData<UENodeData>()->NodeName, "");
    EXPECT_EQ(data->GetModelData<UEDynCovData>()->DynCovName, "");
}

TEST_F(ModelDataTest, LooksUpRecordsByIndexClassAndType) {
    const Ref<UEModelData> data = Parse(FullFile().Bytes());
    ASSERT_TRUE(data);
    const int count = data->GetDataCount();
    EXPECT_EQ(count, 8);
    // Indices run from 0 to count - 1, here 0 to 7. An index outside gives null, and so does one
    // whose record is of another class than the one asked for.
    EXPECT_FALSE(data->GetCompDataByIndex<UEModelCompData>(-1));
    EXPECT_FALSE(data->GetCompDataByIndex<UEModelCompData>(count));
    EXPECT_TRUE(data->GetCompDataByIndex<UEModelCompData>(count - 1));
    EXPECT_FALSE(data->GetCompDataByIndex<UESkinData>(0)) << "a skeleton";
    EXPECT_FALSE(data->GetModelData<UncheckedNameRecord>()) << "exactly that class";
    EXPECT_FALSE(Parse(ModelFile{.skeletons = {"S"}}.Bytes())->GetModelData<UEAnimationData>());

    // The data already holds one record of each kind, so this table tells which kinds may occur
    // more than once: skins and attachments.
    const std::pair<UEMODEL_TYPE, bool> secondAllowed[] = {
        {UEMODEL_TYPE::SKELETON, false},  {UEMODEL_TYPE::SKIN, true},  {UEMODEL_TYPE::ATTACH, true},
        {UEMODEL_TYPE::ANIMATION, false}, {UEMODEL_TYPE::NODE, false}, {UEMODEL_TYPE::DYNCOV, false},
    };
    for (const auto& [type, allowed] : secondAllowed) {
        SCOPED_TRACE(EnumName(type));
        const Ref<UEModelCompData> record = UEModelCompData::CreateModelCompData(type);
        EXPECT_EQ(data->GetModelCompDataLst(type).Count(), type == UEMODEL_TYPE::SKIN ? 3 : 1);
        EXPECT_EQ(data->CanAddCompData(record), allowed);
        EXPECT_EQ(UEModelTypeNameAttribute::GetTypeFlag(record), type);
    }
    EXPECT_FALSE(data->CanAddCompData(nullptr));
    EXPECT_FALSE(data->AddModelCompData(UEMODEL_TYPE::NONE));
    // The node is added although CanAddCompData has just answered false for a second one. The
    // limit is for the caller to ask about; this method does not apply it.
    const Ref<UEModelCompData> added = data->AddModelCompData(UEMODEL_TYPE::NODE);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->ModelData.Get(), data.Get());
    EXPECT_EQ(data->GetCompDataByIndex<UENodeData>(count), added) << "appended";
    // The list now has 9 records. Index 9 is one past the end and is ignored, and index 8 then
    // removes the node added above.
    data->DelData(count + 1);
    data->DelData(count);
    EXPECT_EQ(data->GetDataCount(), count);
    EXPECT_EQ(UEModelTypeNameAttribute::GetTypeFlagByType(TypeOf<UncheckedNameRecord>()), UEMODEL_TYPE::NONE);
    EXPECT_EQ(UEModelTypeNameAttribute::GetTypeFlag(nullptr), UEMODEL_TYPE::NONE);
}

TEST_F(ModelDataTest, ReadingAgainReplacesWhatWasReadAndAResetForgetsIt) {
    const Ref<UEModelData> data = Parse(FullFile(21).Bytes());
    ASSERT_TRUE(data);
    const auto file = New<UEBinaryFile>(Encoding::Utf16());
    const std::string bytes = FullFile().Bytes();
    ASSERT_TRUE(file->OpenRead(Bytes(bytes.begin(), bytes.end())));
    // Reads into an object that is already filled. The count must still be 8, not 16, so the
    // former records have to go before the new ones are added.
    ASSERT_TRUE(data->Load(file));
    EXPECT_EQ(data->GetDataCount(), 8);

    // An older record has no render bounds, whatever the object held before.
    const std::string old = FullFile(20).Bytes();
    // The object holds render bounds from the read above, and a version 20 file brings none. They
    // must go back to zero and not be carried over.
    ASSERT_TRUE(data->LoadDataByBytes(Bytes(old.begin(), old.end())));
    EXPECT_FALSE(data->AABBInfo()->OverrideBounds());
    EXPECT_EQ(data->AABBInfo()->RenderBounds().extents, Vector3::Zero());

    const auto model = New<UEEntityModel>();
    data->InitClass(model);
    data->GetActionManData()->AddAction(nullptr);
    // A reset takes the scale from the file's 1.5 back to 1, empties the list and cuts the link to
    // the model. The object can still be used afterwards, as the action data is asked for and
    // filled again below.
    data->OnResetClass();
    EXPECT_EQ(data->Scale(), 1);
    EXPECT_FALSE(data->ModelImplement);
    EXPECT_EQ(data->GetDataCount(), 0);
    EXPECT_FALSE(data->GetActionManData()->GetActionInListByIndex(0));
    data->GetActionManData()->AddAction(nullptr);
    data->Release();
    EXPECT_FALSE(data->GetActionManData()->GetActionInListByIndex(0));
}

TEST_F(ModelDataTest, TheBoxIsTheBoundsCylinderAroundTheCentreTheCallerSet) {
    struct Case {
        float radius;
        float height;
        bool given;
    };
    // The box is given only if radius and height are both above zero. One value of zero or less
    // gives false and leaves the caller's box alone.
    const Case cases[] = {{0.5f, 1, true}, {0, 2, false}, {2, 0, false}, {-1, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.radius << " " << c.height);
        ModelFile file = FullFile();
        file.radius = c.radius;
        file.halfHeight = c.height;
        const Ref<UEModelData> data = Parse(file.Bytes());
        ASSERT_TRUE(data);
        AABB box;
        box.Center({1, 2, 3});
        // Extents of 9 match none of the cases, so finding them later shows that the box was not
        // touched.
        box.Extents({9, 9, 9});
        box.CompleteMinsMaxs();
        EXPECT_EQ(data->AABBInfo()->GetAABB(box), c.given);
        // Radius 0.5 and height 1 give half sizes (0.5, 1, 0.5). Around the centre (1, 2, 3) the
        // box runs from (0.5, 1, 2.5) to (1.5, 3, 3.5), so the file's height counts as half of the
        // full height.
        const Vector3 half = c.given ? Vector3(c.radius, c.height, c.radius) : Vector3(9, 9, 9);
        EXPECT_EQ(box.Center(), Vector3(1, 2, 3));
        EXPECT_EQ(box.Extents(), half);
        EXPECT_EQ(box.Mins(), Vector3(1, 2, 3) - half);
        EXPECT_EQ(box.Maxs(), Vector3(1, 2, 3) + half);
    }

    // Render bounds are taken only while they override the renderer's.
    const auto bounds = New<UEModelAABBData>(nullptr);
    // The second argument is the full size, so a cube of size 2 has extents of 1. While the
    // override is off, setting it has no effect.
    const Bounds cube({0, 1, 0}, {2, 2, 2});
    bounds->RenderBounds(cube);
    EXPECT_EQ(bounds->RenderBounds().extents, Vector3::Zero());
    bounds->OverrideBounds(true);
    bounds->RenderBounds(cube);
    EXPECT_EQ(bounds->RenderBounds().extents, Vector3::One());
}

TEST_F(ModelDataTest, AnAssetIsParsedOnceAndOnlyFromText) {
    const Ref<UEModelData> data = Parse(FullFile().Bytes());
    // Data that is already parsed comes back as the same object, with no second parse and no copy.
    EXPECT_EQ(UEModelData::LoadData("shared", data, nullptr), data);

    // Null and an object of another class are both reported as a null object, which makes two
    // messages. The empty text asset gets a message of its own about its bytes.
    for (const Ref<Object>& refused : {Ref<Object>(), Ref<Object>(New<UENodeData>()), Ref<Object>(New<TextAsset>())})
        EXPECT_FALSE(UEModelData::LoadData("none", refused, nullptr));
    EXPECT_EQ(log.Count("load model data error: obj == null none"), 2);
    EXPECT_EQ(log.Count("load model data error: TextAsset.bytes == null none"), 1);
}

TEST_F(ModelDataTest, SkinBoneFilesAreReadInBothForms) {
    const auto data = New<UEModelSkinData>();
    // Opens a new file over the given text at each call but loads into the one record captured
    // here, so each reading also tests that the former contents are replaced.
    const auto readText = [&](const std::string& text) {
        const auto file = New<UETextFile>();
        file->OpenRead(Bytes(text.begin(), text.end()));
        return data->Load(file, 0);
    };
    // Line by line: version 7, the skin's name S, one bone list, its name R, then 2 bones, a and
    // b.
    ASSERT_TRUE(readText("7\nS\n1\nR\n2\na\nb\n"));
    EXPECT_EQ(data->Version, 7);

    const auto binary = New<UEBinaryFile>();
    binary->OpenWrite(folder.Path("bones"), OPEN_MODE::OPEN_WRITE_CREATE);
    ASSERT_TRUE(data->Save(binary));
    binary->OpenRead(folder.Path("bones"));
    using namespace std::string_literals;
    // The version read was 7, but a save writes 1. Numbers take four bytes with the lowest first,
    // and a string has its length in front of it. The literal needs the s suffix because it
    // contains zero bytes, at which a plain C string would end.
    EXPECT_EQ(ReadFile(folder.Path("bones")), "\1\0\0\0\1\0\0\0S\1\0\0\0\1\0\0\0R\2\0\0\0\1\0\0\0a\1\0\0\0b"s);
    ASSERT_TRUE(data->Load(binary, 0));
    ASSERT_EQ(data->BoneNameList.Count(), 1);
    EXPECT_THAT(data->BoneNameList[0]->BoneList, testing::ElementsAre("a", "b"));

    // The text twin has one bare value a line, and reading it into a filled record replaces what it held.
    const auto text = New<UETextFile>();
    ASSERT_TRUE(text->Open(folder.Path("bones.txt"), OPEN_MODE::OPEN_WRITE_CREATE));
    ASSERT_TRUE(data->Save(text));
    // Closed before the file is read back, so that the lines written are all on the disk.
    text->Close();
    const std::string written = ReadFile(folder.Path("bones.txt"));
    // The first three bytes are the UTF-8 byte order mark. The literal is split after them because
    // a hex escape takes as many hex digits as follow, and the 1 of the version would be read as
    // part of the last byte.
    EXPECT_EQ(written, "\xEF\xBB\xBF"
                       "1\nS\n1\nR\n2\na\nb\n");
    ASSERT_TRUE(readText(written));
    EXPECT_EQ(data->BoneNameList.Count(), 1);
    data->CreateSkinBones("Cape", {"c", "d"});
    ASSERT_EQ(data->BoneNameList.Count(), 2);
    EXPECT_EQ(data->BoneNameList[1]->Name, "Cape") << "appended";
    EXPECT_THAT(data->BoneNameList[1]->BoneList, testing::ElementsAre("c", "d"));

    // Two billion bones are announced and one is there, so the load fails.
    EXPECT_FALSE(readText("1\nS\n1\nR\n2000000000\na\n"));
    EXPECT_FALSE(readText("0\nS\n0\n"));
    EXPECT_THAT(log.Errors(), testing::HasSubstr("load SkinBoneName error for old version: 0"));
    // Null files of both kinds are answered with false, so a caller need not check for them first.
    EXPECT_FALSE(data->Load(Ref<UEBinaryFile>(), 0) || data->Load(Ref<UETextFile>(), 0));
    EXPECT_FALSE(data->Load(New<UETextFile>(), 0) || data->Save(New<UETextFile>())) << "a file that is not open";
    data->Clear();
    EXPECT_TRUE(data->SkinModelName.empty() && data->BoneNameList.empty());

    // A skin template's own list: the first entry of a name, matched exactly.
    const Handle<UEModelSkinConfig> config = SceneObject::Create("Skin")->AddComponent<UEModelSkinConfig>();
    // A second list of the same name is kept beside the first and not merged into it, but the
    // lookup stops at the first.
    config->CreateSkinBones("Mesh", {"first"});
    config->CreateSkinBones("Mesh", {"second"});
    ASSERT_TRUE(config->GetBoneInfo("Mesh"));
    EXPECT_THAT(config->GetBoneInfo("Mesh")->BoneList, testing::ElementsAre("first"));
    EXPECT_FALSE(config->GetBoneInfo("mesh"));
    config->Clear();
    EXPECT_FALSE(config->GetBoneInfo("Mesh"));
}

/// Outside the editor, where the pools keep what is given back.
class PooledModelDataTest : public EngineTest {
protected:
    static Ref<UEModelData> Parse(const std::string& bytes) {
        return UEModelData::LoadData("test", New<TextAsset>(Bytes(bytes.begin(), bytes.end())), nullptr);
    }
};

TEST_F(PooledModelDataTest, AFailedParseAndAReadAgainGiveTheirObjectsBack) {
    ModelFile file = Hero::File();
    file.scale = 2;
    const std::string whole = file.Bytes();
    // Twelve bytes hold the version, the scale and the first count. The parse therefore fails
    // after it has stored the scale of 2, and the object taken from the pool next must have been
    // reset to 1.
    EXPECT_FALSE(Parse(whole.substr(0, 12)));
    const Ref<UEModelData> reused = UEMonoHelperUtil::GetModelDataClass();
    EXPECT_TRUE(reused->AABBInfo()) << "the object of the failed parse";
    EXPECT_EQ(reused->Scale(), 1);

    const Ref<UEModelData> data = Parse(whole);
    ASSERT_TRUE(data);
    // This reference keeps the record alive through the second read. Its address cannot be reused
    // by a new object, so finding the same one in the list does mean that the pool handed it out
    // again.
    const Ref<UEModelCompData> skeleton = data->ListComponent()[0];
    ASSERT_TRUE(data->LoadDataByBytes(Bytes(whole.begin(), whole.end())));
    EXPECT_EQ(data->ListComponent()[0], skeleton) << "given back, then taken again";
}

TEST(BoneNames, FollowTheIds) {
    // Scripts name hang points by these ids, so each one keeps its name.
    const std::string table =
        "LeftHand|RightHand|Rider|Stander|Hug|Wing|LOOK|NAME|Bip001|Bip001 Head|Bip001 Footsteps|HH_|"
        "CC_|BJ_|RangeBJ|HH_LeftHandWeapon|HH_RightHandWeapon|HH_RightBack|HH_Back_DunPai|HH_tou|"
        "HH_Ride|HH_Stand|HH_shenti|HH_Bind|HH_FuKong004|CC_Weapon|HH_Tip|CC_Base|CC_Base001|"
        "Effect_Start|Effect_End|HH_Base_DunPai|CC_Ride|CC_Stand|CC_Bind|CC_Spine|Rider|Rider_1|Rider_2|"
        "Rider_3|Rider_4|HH_MultiRide_0|HH_MultiRide_1|HH_MultiRide_2|HH_MultiRide_3|HH_MultiRide_4|"
        "BuffVisual|HH_LeftBack|HH_servant|CC_servant|Servant|HH_Spine";
    // The place of a name in the table is its id. Names may repeat, as "Rider" does at 2 and 36,
    // so an id cannot be worked out from a name.
    const std::vector<std::string> names = Host::Text::Split(table, '|');
    ASSERT_EQ(names.size(), 52u);
    for (int id = 0; id < std::ssize(names); ++id)
        EXPECT_EQ(UEModelBoneDef::GetBoneNameByID(id), names[id]) << id;
    // Ids just outside the table, at -1 and 52, give an empty name.
    EXPECT_EQ(UEModelBoneDef::GetBoneNameByID(-1), "");
    EXPECT_EQ(UEModelBoneDef::GetBoneNameByID(static_cast<int>(names.size())), "");
}

} // namespace
