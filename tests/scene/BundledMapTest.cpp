/*
 * Loads whole maps in bundle mode: a TestMap's files go into a bundle, Start brings the client up,
 * and Enter asks for the scene and steps frames until loading has ended. The tests then look at
 * what the scene holds, which assets and bundles are still open, and what was logged. The bundles
 * are added before Start in each test. Besides a good map, they cover one left or dropped
 * half-way, one overtaken by another, and maps with a missing or broken part.
 */
#include "SceneTest.h"

#include "resource/ResourceTest.h"
#include "resource/UEResourceMan.h"
#include "resource/bundle/UEDLCMan.h"
#include "scenedata/records/UEScnDataCreature.h"

using namespace RUDavado;
using namespace Testing;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// A map packed as a game ships it: all its files in one bundle.
class BundledMapTest : public BundleModeTest {
protected:
    // The count of entries is not set back between calls, so true means that the callback has run
    // exactly once in the whole test. A second successful Enter in the same test would return
    // false.
    bool Enter(const TestMap& map) {
        scene->OnEnterSceneCallBack.Set([this] { ++entered; });
        RUDavadoUtil::LoadScene(map.Path(), 0, false, false);
        EXPECT_TRUE(RunUntil([&] { return !scene->IsInSceneLoading(); }));
        return entered == 1;
    }

    const Ref<UEScene> scene = RUDavadoRoot::Scene();
    int entered = 0;
};

TEST_F(BundledMapTest, AMapLoadsFromItsBundle) {
    TestMap map("Fen", 3, R"({"name": "Tree"}, {"name": "Stray"})");
    map.AddRecords("region", {MakeRecord<UEScnDataRegion>(10)});
    map.AddRecords("creature", {MakeRecord<UEScnDataCreature>(7)});
    AddBundle("fen", map.files);
    ASSERT_TRUE(Start());

    // Start may already hold assets of its own, so the map's files are measured against this count
    // and not against zero.
    const int heldBefore = RUDavadoRoot::ResMgr()->DLCMan()->GetLoadedAssetCount();
    ASSERT_TRUE(Enter(map));
    EXPECT_EQ(RUDavadoRoot::ResMgr()->DLCMan()->GetLoadedAssetCount(), heldBefore) << "every file let go once read";
    RunFrames(2);
    EXPECT_EQ(scene->LoadError(), "");
    EXPECT_EQ(scene->GetGroundHeight({}), 3);
    EXPECT_TRUE(scene->IsPointInBrush({8, 4, 0}, 0));
    List<uint32_t> regions;
    scene->BuildPosInRegions({}, regions, nullptr);
    EXPECT_THAT(regions, ElementsAre(10));
    EXPECT_TRUE(scene->GetScnData(ScnDataType::SDT_CREATURE, 7));
    EXPECT_TRUE(SceneObject::Find("Tree"));
    EXPECT_FALSE(SceneObject::Find("Stray"));
    EXPECT_EQ(log.Errors(), "");

    scene->OnLeave();
    RunFrames(2);
    EXPECT_THAT(OpenBundles(), IsEmpty());
}

TEST_F(BundledMapTest, AMapLeftBeforeItsFilesArriveHearsNothingMoreOfThem) {
    TestMap map("Fen", 3);
    map.AddRecords("region", {MakeRecord<UEScnDataRegion>(10)});
    AddBundle("fen", map.files);
    ASSERT_TRUE(Start());

    RUDavadoUtil::LoadScene(map.Path(), 0, false, false);
    scene->OnLeave();
    ASSERT_TRUE(Enter(map));
    RunFrames(10);
    EXPECT_FALSE(log.Contains("id conflict")) << "a file read twice";
    // Record 10 would clash with itself, or be counted twice, if the new load also took the files
    // asked for before the map was left.
    EXPECT_EQ(scene->GetScnDataDict(ScnDataType::SDT_REGION, true)->Count(), 1);
    EXPECT_EQ(log.Errors(), "");

    // Nor does a map whose data is dropped while it loads: the level comes, the records do not.
    scene->OnLeave();
    // Enter is no use here: it waits until loading has ended, and the data has to be dropped while
    // the load is under way.
    RUDavadoUtil::LoadScene(map.Path(), 0, false, false);
    scene->UnLoadSceneSimple(false);
    RunFrames(20);
    EXPECT_TRUE(scene->GetScnDataDict(ScnDataType::SDT_REGION)->empty());
    EXPECT_FALSE(scene->IsDataLoaded());
}

TEST_F(BundledMapTest, AMapWithoutItsHeightMapInTheBundleFails) {
    TestMap map("Moor");
    map.Remove("heightmap");
    AddBundle("moor", map.files);
    ASSERT_TRUE(Start());

    EXPECT_FALSE(Enter(map));
    EXPECT_TRUE(scene->IsLoadFailed());
    EXPECT_THAT(log.Errors(), testing::HasSubstr("Moor&data&heightmap.bytes"));
}

TEST_F(BundledMapTest, AMapWhoseLevelRefersToNothingFailsNamingTheField) {
    TestMap map("Heath", 0, R"({"name": "StaticBuilding", "children": [{"from": "Grund.gltf"}]})");
    AddBundle("heath", map.files);
    ASSERT_TRUE(Start());

    EXPECT_FALSE(Enter(map));
    // The faulty child has no name of its own, so the message places it by its parent's path.
    // EndsWith leaves open what comes before the level's file name.
    EXPECT_THAT(scene->LoadError(),
                testing::EndsWith(R"(Heath.kelvo3d: object without a name in )"
                                  R"("Heath/StaticBuilding", field "from": there is no asset "Grund.gltf")"));
    EXPECT_THAT(log.Errors(), testing::HasSubstr(scene->LoadError()));
}

TEST_F(BundledMapTest, AMapAskedForWhileAnotherLoadsTakesOverAndTheFormerLevelIsRefused) {
    const TestMap fen("Fen", 3), moor("Moor", 5);
    AddBundle("fen", fen.files);
    AddBundle("moor", moor.files);
    ASSERT_TRUE(Start());

    // The first level comes while the second is on its way: it is refused, and the load goes on.
    RUDavadoUtil::LoadScene(fen.Path(), 0, false, false);
    RunFrames();
    ASSERT_TRUE(Enter(moor));
    // The ground is 3 high in Fen and 5 in Moor, so the height tells which map's data is in force.
    EXPECT_EQ(scene->GetGroundHeight({}), 5);
    EXPECT_THAT(log.Errors(),
                testing::HasSubstr("OnSceneLevelLoaded error! " + moor.Path() + " load state: LOADING_SCENE"));
    scene->OnLeave();
    EXPECT_TRUE(RunUntil([&] { return OpenBundles().empty(); }, 200))
        << "the second level was never reported, and kept its bundle";
}

TEST_F(BundledMapTest, ACollisionFileBeingEditedIsLeftAloneInBundleMode) {
    const TestMap fen("Fen", 3);
    AddBundle("fen", fen.files);
    ASSERT_TRUE(Start());
    const EditedCollisionFile edited(content, fen);
    ASSERT_TRUE(Enter(fen));
    // The first test finds a brush at this same point, so the bundle's own collision data is in
    // use; the mirrored point at -8 must stay free.
    EXPECT_TRUE(scene->IsPointInBrush({8, 4, 0}, 0));
    EXPECT_FALSE(scene->IsPointInBrush({-8, 4, 0}, 0));
}

} // namespace
