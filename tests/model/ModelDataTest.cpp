#include "files/UEBinaryFile.h"
#include "files/UETextFile.h"
#include "host/asset/TextAsset.h"
#include "host/text/Encoding.h"
#include "model/UEModelBoneDef.h"
#include "model/data/UEAnimationData.h"
#include "model/data/UEModelAABBData.h"
#include "model/data/UEModelData.h"
#include "model/skin/UEModelSkinData.h"
#include "support/Hero.h"
#include "support/HostTest.h"

namespace {

using namespace RUDavado;
using namespace Testing;

class ModelDataTest : public HostTest {
protected:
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

    std::string BinaryOf(UEModelData& data) const {
        EXPECT_TRUE(data.SaveModelByPath(folder.Path("saved")));
        return ReadFile(folder.Path("saved"));
    }

    std::string WriteText(const std::string& text) const {
        const Bytes bytes = Encoding::Utf16().Encode(text);
        return folder.Write("text", std::string(bytes.begin(), bytes.end()));
    }

    TempFolder folder;
};

TEST_F(ModelDataTest, ReadsEveryLayout) {
    for (const uint32_t version : {3, 10, 11, 12, 13, 16, 17, 20, 21, 34}) {
        SCOPED_TRACE(version);
        const Ref<UEModelData> data = Parse(FullFile(version).Bytes());
        ASSERT_TRUE(data) << log.Errors();
        EXPECT_EQ(data->Scale(), 1.5f);
        EXPECT_EQ(data->GetCompDataByIndex<UESkinData>(2)->GetSkinType(), SkinModelType::Hair);
        EXPECT_EQ(data->GetCompDataByIndex<UESkinData>(2)->Name(), Hero::Asset("Hair.template"));
        EXPECT_EQ(data->GetModelData<UEAttachData>()->ChildHangPoint, "CC_Weapon");
        EXPECT_EQ(data->GetModelData<UENodeData>()->NodeName, "Ground");
        EXPECT_EQ(data->GetModelCompDataLst(UEMODEL_TYPE::DYNCOV).Count(), version >= 17 ? 1 : 0);
        EXPECT_EQ(data->AABBInfo()->Height(), 1);
        EXPECT_EQ(data->AABBInfo()->RenderBounds().extents.y, version >= 21 ? 3 : 0);

        const Ref<UEAnimationData> animations = data->GetModelData<UEAnimationData>();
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
    const std::string saved = BinaryOf(*data);
    EXPECT_EQ(BinaryOf(*Parse(saved)), saved);
    ModelFile skinless = FullFile();
    skinless.skins.clear();
    EXPECT_EQ(BinaryOf(*Parse(skinless.Bytes())), skinless.Bytes());

    ASSERT_TRUE(data->SaveModelByPathAsText(folder.Path("twin")));
    EXPECT_EQ(BinaryOf(*UEModelData::LoadModelDataByPathAsText(folder.Path("twin"))), saved);

    const auto clone = New<UEModelData>();
    clone->InitClass(nullptr);
    ASSERT_TRUE(clone->CloneData(data));
    EXPECT_EQ(BinaryOf(*clone), saved);
}

TEST_F(ModelDataTest, TextMayLackLinesButNotRecords) {
    const Ref<UEModelData> data = UEModelData::LoadModelDataByPathAsText(WriteText(
        "MODEL_DATA_VERSION: 34\nCount-ATTACH: 1\nName: \"Old.fbx\"\n无用数据: 0\nHangerName: \"Wing\"\nHeight: 2\n"));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetModelData<UEAttachData>()->HangerName, "Wing");
    EXPECT_EQ(data->GetModelData<UEAttachData>()->Name(), "");
    EXPECT_EQ(data->AABBInfo()->Height(), 2);

    EXPECT_FALSE(UEModelData::LoadModelDataByPathAsText(WriteText("MODEL_DATA_VERSION: 34\nCount-NODE: 2000000000\n")));
}

TEST_F(ModelDataTest, RefusesDamagedFiles) {
    const std::string whole = FullFile().Bytes();
    for (size_t length = 0; length < whole.size(); length += 7)
        EXPECT_FALSE(Parse(whole.substr(0, length))) << length;

    ModelFile misspelt = FullFile();
    misspelt.skins[0].type = "body";
    EXPECT_FALSE(Parse(misspelt.Bytes()));
    EXPECT_FALSE(Parse(FullFile(35).Bytes()));
    EXPECT_EQ(log.Count("Entity load mod error because of version > MODEL_DATA_VERSION : "), 1);
}

TEST_F(ModelDataTest, SkinBoneFilesAreReadInBothForms) {
    const auto data = New<UEModelSkinData>();
    const auto readText = [&](const std::string& text) {
        const auto file = New<UETextFile>();
        file->OpenRead(Bytes(text.begin(), text.end()));
        return data->Load(file, 0);
    };
    ASSERT_TRUE(readText("7\nS\n1\nR\n2\na\nb\n"));

    const auto binary = New<UEBinaryFile>();
    binary->OpenWrite(folder.Path("bones"), OPEN_MODE::OPEN_WRITE_CREATE);
    ASSERT_TRUE(data->Save(binary));
    binary->OpenRead(folder.Path("bones"));
    using namespace std::string_literals;
    EXPECT_EQ(ReadFile(folder.Path("bones")), "\1\0\0\0\1\0\0\0S\1\0\0\0\1\0\0\0R\2\0\0\0\1\0\0\0a\1\0\0\0b"s);
    ASSERT_TRUE(data->Load(binary, 0));
    ASSERT_EQ(data->BoneNameList.Count(), 1);
    EXPECT_THAT(data->BoneNameList[0]->BoneList, testing::ElementsAre("a", "b"));

    EXPECT_FALSE(readText("1\nS\n1\nR\n2000000000\na\n"));
    EXPECT_FALSE(readText("0\nS\n0\n"));
}

TEST(BoneNames, FollowTheIds) {
    const std::pair<int, std::string> names[] = {{-1, ""},         {2, "Rider"},    {26, "HH_Tip"},
                                                 {36, "Rider"},    {40, "Rider_4"}, {41, "HH_MultiRide_0"},
                                                 {51, "HH_Spine"}, {52, ""}};
    for (const auto& [id, name] : names)
        EXPECT_EQ(UEModelBoneDef::GetBoneNameByID(id), name) << id;
}

} // namespace
