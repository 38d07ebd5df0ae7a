/*
 * Runs the scene through loading, switching of data sets, leaving and destruction, and checks what
 * is left after each step. Most tests build a small map in memory, enter it through the fixture
 * and question the scene directly, while one boots the whole client and asks the same things from
 * a Lua script. A load moves through its states over several frames, so tests must run frames
 * until a state or an object appears before they look at it. Two stores matter throughout: the
 * dictionary of the records read from the files, and the subset that belongs to the current data
 * set. Records return to a pool when a map is left, which is why many tests compare what a second
 * map sees with what the first one left behind.
 */
#include "SceneTest.h"

#include "attack/UEAttackActionMan.h"
#include "attack/effect/UEEffectPool.h"
#include "audio/sound/UEAudioMan.h"
#include "collision/brush/UECollisioinMan.h"
#include "collision/nav/UEDetourMan.h"
#include "core/UEEntityPool.h"
#include "host/animation/ClipPlayer.h"
#include "host/object/Level.h"
#include "host/render/Environment.h"
#include "host/render/LineRenderer.h"
#include "host/render/Picture.h"
#include "host/render/PropertyBlock.h"
#include "host/render/Shader.h"
#include "host/toolkit/panel/UIShaderFinder.h"
#include "render/behaviours/MaterialAdjusters.h"
#include "render/camera/UECamera.h"
#include "render/debug/UEDebugRender.h"
#include "render/debug/UEDebugScnDataMd5.h"
#include "scene/environment/UELightMan.h"
#include "scene/environment/UESky.h"
#include "scene/paths/UEScnBezierEffectMan.h"
#include "scenedata/bezier/UEBezierSeg.h"
#include "scenedata/bezier/UEScnDataBezier.h"
#include "scenedata/bezier/UEScnDataBezierEffect.h"
#include "scenedata/records/UEScnCtrl.h"
#include "scenedata/records/UEScnDataCreature.h"
#include "scenedata/records/UEScnDataDynamicObj.h"
#include "scenedata/records/UEScnDataMine.h"
#include "scenedata/records/UEScnDataNpc.h"
#include "support/ClientTest.h"
#include "support/LaidBytes.h"
#include "support/ScriptFixture.h"

using namespace RUDavado;
using namespace Testing;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using enum ScnDataType;

namespace {

// The tests rely on these names and on the nesting: Mill sits below LowIphone and goes on a low
// memory device, while its neighbour Gate stays. Stray is there to be missing after a load.
constexpr char kChildren[] = R"(
    {"name": "StaticBuilding", "children": [{"name": "Ornament"}]}, {"name": "Effect"}, {"name": "RainSplash"},
    {"name": "DynamicBuilding", "children": [{"name": "Gate"}, {"name": "LowIphone", "children": [{"name": "Mill"}]}]},
    {"name": "Grass"}, {"name": "Tree"}, {"name": "Water"}, {"name": "Stray"})";
// Asset paths given to the scene use & between folders. This one names the same asset that the
// LoadingTest constructor adds as Effect/Torch.template.
constexpr char kTorch[] = "Assets&Resources&Effect&Torch.template";

// The path begins at the origin and belongs to data sets 0 and 1, so what is shown along it
// depends on the effect's data set alone. DoNotSkip must be true, or the client leaves the path
// out of the current data set.
Ref<UEScnDataBezier> StraightPath(uint32_t id, const Vector3& end) {
    const auto path = MakeRecord<UEScnDataBezier>(id, {0, 1});
    path->DoNotSkip = true;
    path->AddPoint({}, 0);
    path->AddPoint(end, 1);
    return path;
}

// Record and path share one number here, so ShowByID(1, ...) in the tests means the torches along
// path 1. With an interval of 10, a path of length 30 gets torches at 0, 10, 20 and 30.
Ref<UEScnDataBezierEffect> Torches(uint32_t path, uint32_t dataSet) {
    const auto effect = MakeRecord<UEScnDataBezierEffect>(path, {dataSet});
    effect->BezierID = path;
    effect->EffectPath = kTorch;
    effect->EffectInterval = 10;
    return effect;
}

/// All eight files. Data set 0 has a region and a pond at the origin and torches along x; data set 1 has
/// another region there, shade, and torches along z.
TestMap Vale() {
    // The second argument is the height of the ground, which the tests read back as 2 through
    // GetGroundHeight.
    TestMap map("Vale", 2, kChildren, R"({"name": "SceneObj"})");
    map.AddNavigation();
    map.AddRecords("region", {MakeRecord<UEScnDataRegion>(10, {0}), MakeRecord<UEScnDataRegion>(11, {1})});
    // The centre's y of 0.5 is what the scene later reports as the water height at the origin.
    const Ref<UEScnDataArea> pond = MakeArea(1, AREA_TYPE::TYPE_WATER, {0, 0.5f, 0}, {0});
    As<UESAEWater>(pond->CurEvent)->EffectPath = "Effect&Ripple";
    As<UESAEWater>(pond->CurEvent)->PlayOnStand = true;
    map.AddRecords("areas", {pond, MakeArea(2, AREA_TYPE::TYPE_SHADOW, {}, {1})});
    // With DoNotSkip off, path 3 is still read and kept in the dictionary of the file's records,
    // but it must not appear among the records of the current data set.
    const Ref<UEScnDataBezier> skipped = StraightPath(3, {0, 0, 9});
    skipped->DoNotSkip = false;
    // The lengths differ on purpose: at an interval of 10, path 1 takes four torches and path 2
    // takes five (0 to 40, since 50 would lie past 45). A switch of the data set therefore changes
    // the number of torches placed.
    map.AddRecords("bezier", {StraightPath(1, {30, 0, 0}), StraightPath(2, {0, 0, 45}), skipped});
    map.AddRecords("dynobjgen", {MakeRecord<UEScnDataDynamicObj>(5)});
    map.AddRecords("creature", {MakeRecord<UEScnDataCreature>(7)});
    // Bezier effects travel in the creature file. Calling AddRecords again for the same file adds
    // to it, so the creature above stays.
    map.AddRecords("creature", {Torches(1, 0), Torches(2, 1)});
    return map;
}

// Adds the torch template and a few queries to the scene fixture. The queries read the live scene,
// so a map must have been entered before they are called.
class LoadingTest : public SceneTest {
protected:
    // The template's own position lies far below the paths, so a torch that was created but not
    // placed along a path can be told apart at (0, -50, 0).
    LoadingTest() { AddContent("Effect/Torch.template", R"({"name": "Torch", "position": [0, -50, 0]})"); }

    // The template arrives some frames after the map, so this waits for a first torch and then two
    // more frames before it reads the children of SceneObj. The order of the result is the order
    // of the children, which the tests compare exactly.
    static List<Vector3> TorchPositions() {
        RunUntil([] { return CountObjects("Torch") > 0; });
        RunFrames(2);
        List<Vector3> positions;
        for (const Handle<Transform>& torch : SceneObject::Find("SceneObj")->GetTransform()->Children())
            positions.Add(torch->Position());
        return positions;
    }

    // Passes no check function, so regions are not filtered by the caller. The list begins empty
    // and holds the ids found at the point.
    List<uint32_t> RegionsAt(const Vector3& position) const {
        List<uint32_t> ids;
        scene->BuildPosInRegions(position, ids, nullptr);
        return ids;
    }

    // Counts in the dictionary of records that were read, so a record of a data set that is not
    // shown counts too.
    int CountRecords(ScnDataType type) const { return scene->GetScnDataDict(type, true)->Count(); }
};

using ScriptedLoadingTest = ClientTest;

// Boots the client as a game would and drives the scene from Lua. The files go to the application
// folder because no LoadingTest content store is at work here.
TEST_F(ScriptedLoadingTest, AScriptLoadsAMapAndAsksAboutIt) {
    for (const auto& [path, contents] : Vale().files)
        folders.WriteApp("Assets/Resources/" + path, contents);
    folders.WriteApp("Assets/Resources/Effect/Torch.template", "{}");
    Boot();
    ASSERT_TRUE(RunTo(State::GAMELOGIN));
    // At the low level the load would first ask for a transition level, which this test does not
    // write.
    RUDavadoRoot::MemoryLevel(MEMORY_LEVEL::MEMORY_HIGH);
    const Ref<UEScene> scene = RUDavadoRoot::Scene();
    // Drops what start-up logged, so that the check for errors at the end speaks for the scene
    // work alone.
    log.Clear();

    // The callback named withdrawn is added and then taken off again. If it still ran, entered
    // would be set to 100 and the later check for exactly 1 would fail. The load must also return
    // before the map is entered, hence the check for 0 right after the call.
    Lua(R"(
        scene, Util, V = RUDavado.RUDavadoRoot.Scene, RUDavado.RUDavadoUtil, Host.Vector3
        entered = 0
        local function withdrawn() entered = 100 end
        RUDavado.LuaBindUtil.SetOnEnterSceneAction(function() entered = entered + 1 end, true)
        RUDavado.LuaBindUtil.SetOnEnterSceneAction(withdrawn, true)
        RUDavado.LuaBindUtil.SetOnEnterSceneAction(withdrawn, false)
        Util.LoadScene("Assets&Resources&MapRes&Vale&Vale", 0, false, false)
        assert(entered == 0 and scene:IsInSceneLoading()))");
    ASSERT_TRUE(RunUntil([&] { return !scene->IsInSceneLoading(); }));
    RunFrames(2);

    // Both rays start at height 10 and point down: the terrain stops the first at 2, the top of
    // the brush stops the second at 4. The point at x = 9.4 is outside the brush but within 0.5 of
    // it, so the radius decides the answer. The path from x = 4 to x = 12 has the brush in its
    // way, so its first point must swing more than 1 aside in z. A start at x = 99 lies off the
    // navigation mesh and yields nil.
    Lua(R"(
        function near(a, b) assert(math.abs(a - b) < 0.05, a .. " is not " .. b) end
        assert(entered == 1 and scene.LoadError == "" and scene.ScenePath == "Assets&Resources&MapRes&Vale&")
        near(scene:GetGroundHeight(V(3, 9, 3)), 2)

        local pick = RUDavado.UERayTrace.New()
        pick.traceDist = 20
        pick:SetRayInfo(V(8.3, 10, 0.4), V(0, -1, 0))
        assert(scene:RayTraceTerrain(pick) and pick.traceRt.hitEntity == 1)
        near(pick.HitPosY, 2)
        assert(scene:RayTraceSceneObj(pick) and pick.traceRt.hitEntity == 2)
        near(pick.HitPosY, 4)
        assert(scene:IsPointInBrush(V(8, 3, 0), 0) and not scene:IsPointInBrush(V(0, 3, 0), 0))
        assert(scene:IsPointInBrush(V(9.4, 3, 0), 0.5) and not scene:IsPointInBrush(V(9.4, 3, 0), 0))

        local path = Util.FindStraightPath(nil, V(4, 2, 0), V(12, 2, 0))
        assert(#path > 1 and math.abs(path[1].z) > 1 and scene:CheckPass(nil, V(4, 2, 0), V(12, 2, 0)))
        near(path[#path].x, 12)
        assert(Util.FindStraightPath(nil, V(99, 2, 0), V(12, 2, 0)) == nil)

        assert(Util.BuildPosInRegions(V(1, 0, 0))[1] == 10 and Util.BuildPosInRegions(V(9, 0, 0)) == nil)
        local inShadow, inWater, ripple, onMove, onStand, standing, personHeight, waterHeight =
            scene:GetAreaTraceInfoByPos(V(1, 0, 0), 20)
        assert(inWater and not inShadow and waterHeight == 0.5 and personHeight)
        assert(ripple == "Effect&Ripple" and standing)
        near(onMove, 0.3) near(onStand, 0.6)
        assert(Util.GetCreatureDic()[7].ID == 7 and Util.GetCollideDataByID(5) == nil))");

    // Stray is in the level's file and yet gone after the load, while the objects checked next are
    // kept.
    EXPECT_EQ(CountObjects("Stray"), 0);
    EXPECT_TRUE(SceneObject::Find("Grass") && SceneObject::Find("Tree") && SceneObject::Find("Water") &&
                SceneObject::Find("Ornament") && SceneObject::Find("Effect"));
    // The object is in the level but starts hidden, so Find does not see it until it is made
    // visible.
    EXPECT_FALSE(SceneObject::Find("RainSplash"));
    scene->SetRainSplashVisible(true);
    EXPECT_TRUE(SceneObject::Find("RainSplash"));
    // Asked for in lower case although the level says Mill, and found although it sits two levels
    // down: the lookup ignores case and nesting.
    EXPECT_TRUE(scene->GetDynamicBuildingByName("mill"));

    const int objects = CountObjects("");
    // These debug calls are switches: the first pass turns the views on and the second turns them
    // off. DebugTerrainColliderLine returns the new state, and the extra objects are checked on
    // the first pass only.
    for (const bool shown : {true, false}) {
        EXPECT_EQ(scene->DebugTerrainColliderLine(4), shown);
        scene->DebugConvexCollision();
        scene->DebugAreasCollision();
        RunFrames(2);
        EXPECT_TRUE(!shown || CountObjects("") > objects);
    }

    // Takes the flags off the polygons that touch brush 1. The script below depends on it, because
    // without this step the walkable polygons would be as many as the outlines.
    scene->DetourMan()->ProcessPolysByBrush(1);
    // The steps build on each other. A switch to data set 1 enters at once, inside the call.
    // RemoveScnData takes region 11 out of the current data set but not out of what was read, so
    // loading the set again brings it back. UnLoadSceneSimple drops the records and leaves the
    // ground at height 2, and only OnLeave takes away the ground and the sky, after which the
    // height is 0 and the normal points up.
    Lua(R"(
        local T, Flag = RUDavado.ScnDataType, RUDavado.SceneLoadFlag
        assert(scene.LoadingState == RUDavado.SCENE_LOAD_STATE.LOADING_FINISHED and scene:IsDataLoaded())
        assert(RUDavado.UEScene.TestFlag(256, Flag.TLF_CREATURE) and not RUDavado.UEScene.TestFlag(255, Flag.TLF_CREATURE))
        assert(not scene:IsTheSameScenePath("Assets&Resources&MapRes&Vale&Vale"), "a map in a folder never matches")
        local outlines, walkable = {}, {}
        scene:GetNavPoints(outlines, false)
        assert(#outlines > 0, "no outlines")
        -- The polygons that touch the brush have lost their flags, and only the others are walkable.
        scene:GetNavPoints(walkable, true)
        assert(#walkable > 0 and #walkable < #outlines, #walkable .. " of " .. #outlines)
        local info = scene:GetAreaTraceInfo(V(0, 0.5, 0), 20)
        assert(info.IsIn and info:IsInArea(1) and info.WaterHeight == 0.5)

        assert(scene.DatSet == 0 and scene:GetScnData(T.SDT_REGION, 10) and scene:GetScnData(T.SDT_REGION, 11) == nil)
        RUDavado.LuaBindUtil.SetOnEnterSceneAction(function() entered = entered + 1 end, true)
        Util.LoadScene("", 1, true, false)
        assert(entered == 2 and scene.DatSet == 1 and scene:GetScnData(T.SDT_REGION, 10) == nil)
        assert(scene:GetScnData(T.SDT_REGION, 11) and scene:GetAreaTraceInfo(V(0, 0, 0), 20):IsInArea(0))
        scene:RemoveScnData(T.SDT_REGION, 11)
        assert(scene:GetScnData(T.SDT_REGION, 11) == nil and Util.BuildPosInRegions(V(0, 0, 0)) == nil)
        local switch = RUDavado.ScnLoadParam.New()
        switch.DataSet = 1
        scene:LoadScnDataAndCache(switch)
        assert(Util.BuildPosInRegions(V(0, 0, 0))[1] == 11, "the switch brings back what was removed")

        assert(scene:GetTerrData(1, RUDavado.TERRAINDATA_TYPE.CONVEX_HULL))
        scene:RemoveTerrData(RUDavado.TERRAINDATA_TYPE.CONVEX_HULL, 1)
        assert(scene:GetTerrData(1, RUDavado.TERRAINDATA_TYPE.CONVEX_HULL) == nil)
        assert(not scene:IsPointInBrush(V(8, 3, 0), 0), "a removed brush still stands")

        scene:UnLoadSceneSimple(false)
        assert(scene:GetScnData(T.SDT_REGION, 11) == nil and not scene:IsDataLoaded())
        near(scene:GetGroundHeight(V(3, 9, 3)), 2)
        scene.OnLeaveSceneCallBack = function() left = true end
        scene:OnLeave()
        assert(left and scene.Sky == nil and scene:GetGroundHeight(V(3, 9, 3)) == 0)
        local _, up = scene:GetGroundHeight(V(3, 9, 3))
        assert(up == V(0, 1, 0), "without ground the normal points up")

        -- The scene keeps a pre-cache manager for the game. Loose files are not loaded ahead, so only a model's data
        -- file, which the model code loads, is waited for.
        local R, reports = RUDavado, 0
        local function Entry(path, kind)
            return R.UEPreCacheItem.New(path, kind, R.ASSET_STAY_TYPE.USE_LIFE, R.LOADPRIORITY.LOW)
        end
        assert(scene.PreCacheMan == nil)
        scene.PreCacheMan = R.UEScnPreCacheMan.New(function() reports = reports + 1 end)
        scene.PreCacheMan:SetLstItem({Entry("Assets&Resources&Model&Hero&Hero.mod.bytes", R.PRECACHETYPE.BLOCK),
                                      Entry("Assets&Resources&Effect&Torch.template", R.PRECACHETYPE.BLOCK)})
        scene.PreCacheMan:PreCache()
        local model = scene.PreCacheMan.LstCacheItem[0]
        assert(reports == 0 and scene.PreCacheMan.Count == 1 and model.State == R.PRE_CACHE_STATE.LOADING)
        model:OnModelFinished()
        assert(reports == 1 and model.Cached and model:IsLoaded())
        scene.PreCacheMan = nil
        assert(scene.PreCacheMan == nil)
    )");
    // The failed lookups and the removals above must all have passed without an error in the log.
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(LoadingTest, ALowMemoryDeviceGoesThroughTheTransitionLevelAndDropsDetail) {
    AddContent("MapRes/Transition.kelvo3d", R"({"objects": []})");
    RUDavadoRoot::MemoryLevel(MEMORY_LEVEL::MEMORY_LOW);
    List<std::string> levels;
    // Kept in a variable because Remove needs the same delegate that Add was given. It refers to
    // the local list, so it has to be taken off before the test ends.
    const Delegate<void(const Ref<Level>&, LevelLoadMode)> note = [&](const Ref<Level>& level, LevelLoadMode) {
        levels.Add(level->Name());
    };
    Level::Loaded.Add(note);
    EXPECT_TRUE(Enter(Vale()));
    Level::Loaded.Remove(note);
    RunFrames();

    EXPECT_THAT(levels, ElementsAre("Transition", "Vale"));
    EXPECT_TRUE(log.Contains("begin load scene LoadTransitionScene(): LOADING_TRANSITION"));
    // The count for Effect takes in EffectPool as well, so that one is subtracted. What remains of
    // Ornament, Effect and Mill must be nothing.
    EXPECT_EQ(CountObjects("Ornament") + CountObjects("Effect") - CountObjects("EffectPool") + CountObjects("Mill"), 0);
    EXPECT_TRUE(scene->GetDynamicBuildingByName("Gate"));
    EXPECT_EQ(log.Errors(), "");
}

// Builds a chain of three loose files: a picture, a material that uses it as _Normal, and a level
// whose RemoveNormalMap component lists the material. Files in the same folder are named without a
// path.
TEST_F(LoadingTest, ALowMemoryDeviceKeepsTheNormalMapsOfLooseFiles) {
    AddContent("MapRes/Transition.kelvo3d", R"({"objects": []})");
    const Bytes stone = Picture(4, 4, Color32(128, 128, 255, 255)).EncodePng();
    AddContent("MapRes/Glen/Stone.png", std::string(stone.begin(), stone.end()));
    AddContent("MapRes/Glen/Bumpy.mat", R"({"shader": "Host/Unlit", "properties": {"_Normal": "Stone.png"}})");
    RUDavadoRoot::MemoryLevel(MEMORY_LEVEL::MEMORY_LOW);
    const TestMap glen(
        "Glen", 0,
        R"({"name": "StaticBuilding", "components": [{"class": "RemoveNormalMap", "NormalMat": ["Bumpy.mat"]}]})");
    ASSERT_TRUE(Enter(glen));
    const Handle<RemoveNormalMap> normals = SceneObject::Find("StaticBuilding")->GetComponent<RemoveNormalMap>();
    // Checks that the material really arrived before its texture is asked for, since the next line
    // reads through this entry.
    ASSERT_TRUE(normals && normals->NormalMat.Count() == 1 && normals->NormalMat[0]);
    EXPECT_TRUE(normals->NormalMat[0]->GetTexture("_Normal")) << "cleared only for resources from bundles";
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(LoadingTest, ABadTransitionLevelFailsTheLoadOfALowMemoryDevice) {
    AddContent("MapRes/Transition.kelvo3d", R"({"objects": [{"from": "Fog.gltf"}]})");
    RUDavadoRoot::MemoryLevel(MEMORY_LEVEL::MEMORY_LOW);
    EXPECT_FALSE(Enter(Vale()));
    // The state stays where the load stopped. That tells this failure from one in the map's own
    // level, which ends in LOADING_SCENE.
    EXPECT_EQ(scene->LoadingState(), SCENE_LOAD_STATE::LOADING_TRANSITION);
    EXPECT_THAT(scene->LoadError(), HasSubstr(R"(MapRes/Transition.kelvo3d: object without a name, field "from": )"
                                              R"(there is no asset "Fog.gltf")"));
}

TEST_F(LoadingTest, LeavingWithRequestsPendingLeavesNothingForTheNextMap) {
    AddContent("Effect/Rain.template", R"({"name": "Drops"})");
    AddContent("Effect/Night.mat", R"({"shader": "Host/Sky"})");
    // An older creature file: the data sets are a mask, and there is no show radius.
    TestMap hill("Hill", 5);
    // The block reads as type 8, version 9, one record, id 3. The later 1 is the mask of data
    // sets, in which bit 0 stands for data set 0, so the creature is shown when Hill is entered
    // with the default set.
    hill.Set("creature", LaidBytes().I16(8).I32(9, 1, 3).Text(u"").I32(1).Zeros(32).Text(u"owl").Contents());

    // The second visit to Vale starts from pools and managers that have already been through a
    // full round, so anything kept by mistake shows up there.
    for (int visit = 0; visit < 2; ++visit) {
        ASSERT_TRUE(Enter(Vale()));
        EXPECT_EQ(scene->GetGroundHeight({}), 2);
        EXPECT_THAT(RegionsAt({}), ElementsAre(10));
        EXPECT_TRUE(scene->IsPointInBrush({8, 3, 0}, 0));
        const Ref<UEScnDataCreature> pooled = As<UEScnDataCreature>(scene->GetScnData(SDT_CREATURE, 7));
        // The mark travels with the object. After the map is left, creature 7 goes to the pool and
        // comes back as creature 3 of Hill, whose older file has no show radius to overwrite the
        // 40. Unless the record is reset, the last checks of the loop would find 40 instead of 0.
        pooled->ShowRadius = 40;
        // The rain and the sky material are requested and the map is left without a frame in
        // between, so both answers are still outstanding when OnLeave runs.
        scene->Sky()->SetRaining(true, "Assets&Resources&Effect&Rain.template",
                                 SceneObject::Find("Tree")->GetTransform(), false);
        scene->Sky()->SetSkyMaterial(true, "Assets&Resources&Effect&Night.mat");
        scene->OnLeave();

        ASSERT_TRUE(Enter(hill));
        // Gives the outstanding requests time to arrive. Without these frames, the checks for
        // Drops and for an empty sky would pass before anything could go wrong.
        RunFrames(20);
        EXPECT_EQ(scene->GetGroundHeight({}), 5);
        EXPECT_THAT(RegionsAt({}), IsEmpty());
        // Hill has no navigation mesh, so CheckPass can succeed only if the mesh of Vale is still
        // in use.
        EXPECT_FALSE(scene->IsPointInBrush({8, 3, 0}, 0) || scene->CheckPass(nullptr, {4, 2, 0}, {12, 2, 0}));
        EXPECT_FALSE(scene->GetAreaTraceInfo({}, 0).IsIn || scene->GetDynamicBuildingByName("Gate"));
        EXPECT_EQ(CountObjects("Torch") + CountObjects("Drops"), 0);
        EXPECT_FALSE(Environment::current.sky);
        EXPECT_EQ(scene->GetScnData(SDT_CREATURE, 3), pooled);
        EXPECT_EQ(pooled->ShowRadius, 0);
        scene->OnLeave();
    }
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(LoadingTest, DataFilesThatComeAfterTheMapWasLeftAreNotRead) {
    const TestMap vale = Vale();
    Install(vale);
    ScnLoadParam request(vale.Path());
    // Makes LoadScene return before the data files are in, which the assertion below confirms
    // before the map is left.
    request.LoadAsync = LOAD_ASYNC::ASYNC;
    scene->LoadScene(request);
    ASSERT_FALSE(scene->GetScnDataDict(SDT_REGION, true)->Contains(10)) << "the file is on its way";
    scene->OnLeave();
    // Long enough for the files to arrive after the map was left. Neither the dictionary nor the
    // current data set may take them in.
    RunFrames(10);
    EXPECT_FALSE(scene->GetScnDataDict(SDT_REGION, true)->Contains(10));
    EXPECT_FALSE(scene->GetScnData(SDT_REGION, 10));
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(LoadingTest, ACollisionFileBeingEditedTakesThePlaceOfTheExportedOne) {
    const TestMap dale("Dale");
    // Must exist before the map is entered. The exported brush stands at x = 8 and the edited one
    // at x = -8, so the two checks tell which file was read.
    const EditedCollisionFile edited(content, dale);
    Install(dale);
    ASSERT_TRUE(Enter(dale));
    EXPECT_TRUE(scene->IsPointInBrush({-8, 1, 0}, 0));
    EXPECT_FALSE(scene->IsPointInBrush({8, 1, 0}, 0));
}

TEST_F(LoadingTest, LeavingTellsTheManagersOfTheMapAndBringsBackTheLevelsLight) {
    ASSERT_TRUE(Enter(Vale()));
    const Ref<UEAttackActionMan> attacks = RUDavadoRoot::UEAttackActionMan();
    const int queued = attacks->AddAttackAction(UEAttackActionParam("Slash"));
    // The values set here and below differ from 0, so the zeros found after leaving prove that
    // OnLeave reset them.
    RUDavadoRoot::SoundMan()->SpecialFootStepId = 5;
    RUDavadoRoot::EntityPool()->CachedCount = 7;
    UEEffectPool::Current()->CachedCount = 7;
    // Init records white as the level's own colour, and the next line overrides it with red.
    // Leaving has to bring white back to the shader's global colour.
    scene->LightMan()->Init(Color::White(), Color::Black(), 1, Vector3::Up());
    scene->LightMan()->SetDiffuseColor(Color::Red(), Color::Black(), 0);
    const Handle<SceneObject> camera = RUDavadoRoot::UECamera()->CameraMain();
    ASSERT_TRUE(camera);
    const Handle<ClipPlayer> flight = camera->AddComponent<ClipPlayer>();

    scene->OnLeave();
    RunFrames();
    EXPECT_FALSE(flight) << "the camera's flight ends with the map";
    // The number returned by AddAttackAction no longer finds an entry, so the removal reports
    // false.
    EXPECT_FALSE(attacks->RemoveAttackActionParam(queued)) << "the queued attack is dropped";
    EXPECT_EQ(RUDavadoRoot::SoundMan()->SpecialFootStepId, 0);
    EXPECT_EQ(RUDavadoRoot::EntityPool()->CachedCount, 0) << "the pools count what they keep";
    EXPECT_EQ(UEEffectPool::Current()->CachedCount, 0);
    EXPECT_EQ(Shader::Globals()->GetColor("_DiffuseColor"), Color::White());
}

TEST_F(LoadingTest, LeavingForgetsTheInterfaceShadersThatWereLookedUp) {
    ASSERT_TRUE(Enter(Vale()));
    const Ref<Shader> shader = UIShaderFinder::Find(UIShaderFinder::KnownNames()[0]);
    ASSERT_TRUE(shader);
    // The count includes the reference held by this test as well as the finder's. Leaving must
    // give up exactly one, the finder's.
    const uint32_t held = shader->ReferenceCount();
    scene->OnLeave();
    EXPECT_EQ(shader->ReferenceCount(), held - 1);
}

TEST_F(LoadingTest, ADestroyedSceneKeepsNothingInItsPools) {
    ASSERT_TRUE(Enter(Vale()));
    EXPECT_TRUE(log.Contains("begin load scene LoadScene() : Assets&Resources&MapRes&Vale&Vale"));
    EXPECT_TRUE(log.Contains("SendCallBack : Assets&Resources&MapRes&Vale&Vale load state: LOADING_FINISHED"));
    // Weak references, because a strong one would keep the objects alive and hide whether the
    // pools let go of them. They must survive OnLeave and die with Destroy.
    const Weak<UETerrData> collide = scene->GetTerrData(1, TERRAINDATA_TYPE::CONVEX_HULL);
    const Weak<UEScnData> region = scene->GetScnData(SDT_REGION, 10);
    scene->OnLeave();
    ASSERT_TRUE(collide && region) << "kept for the next map";
    ASSERT_FALSE(UEScnData::CachedLstPoint.empty() || UEScnData::CachedLstSeg.empty()) << "the paths' parts";
    scene->Destroy();
    EXPECT_FALSE(collide || region);
    EXPECT_TRUE(UEScnData::CachedLstPoint.empty() && UEScnData::CachedLstSeg.empty());
    EXPECT_TRUE(log.Contains("scene destroy: Assets&Resources&MapRes&Vale&Vale"));
}

TEST_F(LoadingTest, AMissingOrDamagedFileEndsTheLoadAsFailed) {
    // What is wrong with a damaged file is logged before the failure.
    constexpr char kCut[] = "Unable to read beyond the end of the stream.";
    // Each entry holds the file, its bytes, with no value meaning that the file is missing, and
    // the reason expected in the log. The box that is inside out runs from (0, 0, 0) to (1, 1,
    // -1), so its z ends below where it begins.
    const std::tuple<std::string, std::optional<Bytes>, std::string> cases[] = {
        {"heightmap", std::nullopt, ""},
        {"heightmap", Bytes{1, 0}, std::string("load height map error: ") + kCut},
        {"convexdata", std::nullopt, ""},
        {"convexdata", LaidBytes().I32(2, 1, 0, 7).Contents(), kCut},
        {"convexdata", LaidBytes().I32(0, 1, 1, 7, 1).F32(0, 0, 0, 1, 1, -1).I32(0, 0).Contents(),
         "The box of a collision brush is turned inside out."},
        {"region", LaidBytes().I32(19, 1, 7).Contents(), kCut},
        {"creature", LaidBytes().I16(77).I32(1, 1).Contents(), "there are no scene records of type 77"},
        // A block's type with nothing after it.
        {"creature", LaidBytes().I16(8).I32(1, 0).I16(8).Contents(), kCut},
    };
    int number = 0;
    for (const auto& [file, bytes, reason] : cases) {
        SCOPED_TRACE(file);
        log.Clear();
        // A name of its own for each case, from Broken1 to Broken8, keeps the paths and errors of
        // one case from passing for those of another.
        TestMap map("Broken" + std::to_string(++number));
        bytes ? map.Set(file, *bytes) : map.Remove(file);
        EXPECT_FALSE(Enter(map));
        // The level itself still arrives although a data file failed, so the state moves on while
        // IsDataLoaded stays false.
        ASSERT_TRUE(RunUntil([&] { return scene->LoadingState() == SCENE_LOAD_STATE::LOADING_SCENE_LOADED; }));
        EXPECT_FALSE(scene->IsDataLoaded()) << "the failed part counts as loaded";
        // A switch of the data set must neither clear the error nor count as entering the map. The
        // check of entered after the loop depends on this call.
        SwitchTo(1);
        EXPECT_THAT(scene->LoadError(), HasSubstr(map.name + "&data&" + file + ".bytes"));
        const std::string errors = log.Errors();
        EXPECT_THAT(errors, HasSubstr(scene->LoadError()));
        // The reason has to come before the final error. If it is not in the log at all, find
        // returns npos, which is the largest value, and the comparison fails as well.
        EXPECT_LT(errors.find(reason), errors.find(scene->LoadError() + "\r\n")) << errors;
        scene->OnLeave();
    }
    EXPECT_EQ(entered, 0);

    TestMap noLevel("NoLevel");
    noLevel.files.erase("MapRes/NoLevel/NoLevel.kelvo3d");
    EXPECT_FALSE(Enter(noLevel));
    scene->OnLeave();

    // The level's error names its file, the object and the field; the data files have all come by then.
    const std::pair<std::string, std::string> badLevels[] = {
        {R"({"name": "StaticBuilding", "children": [{"from": "Grund.gltf"}]})",
         R"(object without a name in "Cliff/StaticBuilding", field "from": there is no asset "Grund.gltf")"},
        {R"({"name": "Tree", "components": [{"class": "LevelEnvironment", "environment": {"sky": "Sky.mat"}}]})",
         R"(object 'Cliff/Tree:LevelEnvironment': field 'environment.sky': there is no asset "Sky.mat")"},
    };
    // Here the level fails instead of a data file, so the load stops in LOADING_SCENE and does not
    // reach LOADING_SCENE_LOADED as in the cases above.
    for (const auto& [children, error] : badLevels) {
        EXPECT_FALSE(Enter(TestMap("Cliff", 0, children)));
        EXPECT_EQ(scene->LoadError(),
                  "load scene failed, missing or damaged: Assets/Resources/MapRes/Cliff/Cliff.kelvo3d: " + error);
        EXPECT_EQ(scene->LoadingState(), SCENE_LOAD_STATE::LOADING_SCENE);
        EXPECT_TRUE(log.Contains(scene->LoadError()));
        scene->OnLeave();
    }

    // A damaged navigation mesh is the exception: the error is logged, but the map is entered all
    // the same.
    TestMap badNavigation("Plain");
    badNavigation.Set("navmesh", {1, 2, 3});
    EXPECT_TRUE(Enter(badNavigation));
    EXPECT_TRUE(log.Contains("load navmesh error : "));
}

TEST_F(LoadingTest, AMapShowsTheDataSetItWasLoadedWith) {
    // Enters with data set 1 directly, without a switch. Regions 10 and 11 both lie at the origin,
    // so the one that answers shows which set is in use.
    ASSERT_TRUE(Enter(Vale(), 1));
    EXPECT_EQ(scene->DatSet, 1u);
    EXPECT_THAT(RegionsAt({}), ElementsAre(11));
    EXPECT_FALSE(scene->GetScnData(SDT_REGION, 10));
}

TEST_F(LoadingTest, ALoadOverALiveMapWaitsForItsOwnLevel) {
    ASSERT_TRUE(Enter(Vale()));
    const TestMap hill("Hill", 5);
    Install(hill);
    scene->OnEnterSceneCallBack.Set([this] { ++entered; });
    // Called without OnLeave, so the level of Vale is still present when the request for Hill
    // begins. If the scene took that level for the new one, the callback would run at once and
    // entered would already be 2.
    RUDavadoUtil::LoadScene(hill.Path(), 0, false, false);
    EXPECT_EQ(entered, 1) << "the former map's level counted for the new one";
    EXPECT_FALSE(scene->IsDataLoaded());
    ASSERT_TRUE(RunUntil([&] { return !scene->IsInSceneLoading(); }));
    EXPECT_EQ(entered, 2);
    EXPECT_EQ(scene->GetGroundHeight({}), 5);

    // A level set up again while no load runs keeps the sky there is.
    const Ref<UESky> sky = scene->Sky();
    ASSERT_TRUE(sky);
    scene->OnEnterScene();
    EXPECT_EQ(scene->Sky(), sky);
}

TEST_F(LoadingTest, UnusedAssetsGoAfterEachLevelUnlessTheRequestSkipsIt) {
    AddContent("Notes.txt", "unused");
    AddContent("MapRes/Transition.kelvo3d", R"({"objects": []})");
    for (const MEMORY_LEVEL memory : {MEMORY_LEVEL::MEMORY_HIGH, MEMORY_LEVEL::MEMORY_LOW}) {
        RUDavadoRoot::MemoryLevel(memory);
        for (const bool skip : {true, false}) {
            SCOPED_TRACE(testing::Message() << "memory " << static_cast<int>(memory) << ", skip " << skip);
            // The reference is weak, so the test does not keep the asset in use. It lives on
            // exactly when the request skips the clean-up, which is why the checks compare it with
            // skip.
            Weak<Asset> notes = BuiltInStore::Load("Notes");
            Install(Vale());
            scene->OnEnterSceneCallBack.Set([this] { ++entered; });
            RUDavadoUtil::LoadScene(Vale().Path(), 0, false, skip);
            if (memory == MEMORY_LEVEL::MEMORY_LOW) {
                // Once the transition level is in, before the map's own level comes.
                ASSERT_TRUE(RunUntil([&] { return scene->LoadingState() == SCENE_LOAD_STATE::LOADING_SCENE; }));
                EXPECT_EQ(static_cast<bool>(notes), skip);
                // Loaded again because the clean-up after the transition level may have removed
                // it. The second check then measures the clean-up after the map's own level.
                notes = BuiltInStore::Load("Notes");
            }
            ASSERT_TRUE(RunUntil([&] { return !scene->IsInSceneLoading(); }));
            EXPECT_EQ(static_cast<bool>(notes), skip);
            scene->OnLeave();
        }
    }
}

TEST_F(LoadingTest, ARecordRefusedByTheFileStoreStillJoinsTheDataSetUntilTheNextSwitch) {
    TestMap map("Fen");
    // Both records have id 6. The store keeps the first, which belongs to data set 1, and refuses
    // the second. The second belongs to the set being loaded, so it is shown all the same, and
    // kept and shown are different objects.
    map.AddRecords("creature", {MakeRecord<UEScnDataCreature>(6, {1}), MakeRecord<UEScnDataCreature>(6, {0})});
    ASSERT_TRUE(Enter(map));
    const Ref<UEScnData> kept = scene->GetScnDataDict(SDT_CREATURE, true)->ValueOr(6);
    const Ref<UEScnData> shown = scene->GetScnData(SDT_CREATURE, 6);
    ASSERT_TRUE(kept && shown);
    EXPECT_NE(kept, shown);
    EXPECT_TRUE(log.Contains("Scene data id conflict: SDT_CREATURE6 addall: True"));
    EXPECT_FALSE(log.Contains("addall: False"));
    // The switch rebuilds the set from the store, where id 6 is now the record of data set 1. Data
    // set 0 therefore has no creature 6 any more.
    SwitchTo(0);
    EXPECT_FALSE(scene->GetScnData(SDT_CREATURE, 6));
}

TEST_F(LoadingTest, ARefusedRecordEndsItsFileWhichStillCountsAndEveryFileReadIsChecksummed) {
    TestMap map("Moor");
    map.AddNavigation();
    map.AddRecords("region", {MakeRecord<UEScnDataRegion>(10)});
    // A dynamic object of a version too new to read.
    map.Set("dynobjgen", LaidBytes().I32(99, 1).Contents());
    // Has to be in place before the load, because files are added to it as they are read.
    scene->ScnDataMd5 = New<UEDebugScnDataMd5>();
    ASSERT_TRUE(Enter(map));
    EXPECT_TRUE(log.Contains("LoadSceneData error load data is no correct! type: SDT_DYNOBJ pathname: "));
    EXPECT_THAT(RegionsAt({}), ElementsAre(10));
    const std::string sums = scene->ScnDataMd5->GetScnDataMd5();
    for (const char* file : {"navmesh", "heightmap", "convexdata", "region", "dynobjgen"})
        EXPECT_THAT(sums, HasSubstr(std::string("Moor&data&") + file + ".bytes"));
    scene->ScnDataMd5 = nullptr;
    // The arrival of each scene resource is logged with the state of the load.
    for (const char* arrival : {"OnNavmeshLoaded : Assets&Resources&MapRes&Moor&data&navmesh.bytes load state: ",
                                "OnHeightMapLoaded : Assets&Resources&MapRes&Moor&data&heightmap.bytes load state: ",
                                "OnConvexDataLoaded : Assets&Resources&MapRes&Moor&data&convexdata.bytes load state: "})
        EXPECT_TRUE(log.Contains(arrival)) << arrival;
}

TEST_F(LoadingTest, ThePoolHandsRecordsOutInTheOrderTheyWentIn) {
    TestMap first("First");
    // Three records, so that the order can be seen. If the last one in came out first, creature 4
    // would get the object of creature 3, while creature 5 would still get that of creature 2.
    first.AddRecords("creature", {MakeRecord<UEScnDataCreature>(1), MakeRecord<UEScnDataCreature>(2),
                                  MakeRecord<UEScnDataCreature>(3)});
    TestMap second("Second");
    second.AddRecords("creature", {MakeRecord<UEScnDataCreature>(4), MakeRecord<UEScnDataCreature>(5)});
    ASSERT_TRUE(Enter(first));
    // Holding the references keeps the objects alive, so equal pointers later mean the same object
    // and not a new one at an old address.
    const Ref<UEScnData> one = scene->GetScnData(SDT_CREATURE, 1);
    const Ref<UEScnData> two = scene->GetScnData(SDT_CREATURE, 2);
    scene->OnLeave();
    ASSERT_TRUE(Enter(second));
    EXPECT_EQ(scene->GetScnData(SDT_CREATURE, 4), one);
    EXPECT_EQ(scene->GetScnData(SDT_CREATURE, 5), two);
}

TEST_F(LoadingTest, ASwitchOfTheDataSetReadsNoFile) {
    ASSERT_TRUE(Enter(Vale()));
    EXPECT_FALSE(scene->GetScnData(SDT_BEZIER, 3)) << "a path that the client skips";
    EXPECT_TRUE(scene->GetScnDataDict(SDT_BEZIER, true)->Contains(3));
    // Path 1 gives four places, and the fifth torch still stands at the template's own position.
    // After the switch, path 2 needs five places and the spare is used.
    EXPECT_THAT(TorchPositions(),
                ElementsAre(IsAt(0, 0, 0), IsAt(10, 0, 0), IsAt(20, 0, 0), IsAt(30, 0, 0), IsAt(0, -50, 0)));
    // Set after the load, so it can only record files read by the switch. It must stay empty.
    scene->ScnDataMd5 = New<UEDebugScnDataMd5>();

    SwitchTo(1);
    EXPECT_EQ(entered, 2);
    EXPECT_FALSE(scene->ScnDataMd5->HasInfo());
    EXPECT_THAT(RegionsAt({}), ElementsAre(11));
    EXPECT_TRUE(scene->GetAreaTraceInfo({}, 0).IsInArea(AREA_TYPE::TYPE_SHADOW));
    EXPECT_FALSE(scene->GetAreaTraceInfo({}, 0).IsInArea(AREA_TYPE::TYPE_WATER));
    EXPECT_THAT(TorchPositions(),
                ElementsAre(IsAt(0, 0, 0), IsAt(0, 0, 10), IsAt(0, 0, 20), IsAt(0, 0, 30), IsAt(0, 0, 40)));
    // From a point beyond the end of path 2, the nearest place is z = 40, and the first torch is
    // expected there after the tick.
    scene->BezierEffectMan()->Tick({0, 0, 99});
    EXPECT_THAT(TorchPositions()[0], IsAt(0, 0, 40));
}

TEST_F(LoadingTest, TorchesFaceAlongTheirPathAndAreShownOrHiddenByRecord) {
    ASSERT_TRUE(Enter(Vale()));
    EXPECT_EQ(CountObjects("Torch"), 0) << "the template comes in a later frame";
    // Called for its waiting only, so that the torches exist before they are listed.
    TorchPositions();
    const List<Handle<Transform>> torches = SceneObject::Find("SceneObj")->GetTransform()->Children();
    ASSERT_EQ(torches.Count(), 5);
    // The torches at x = 0, 10 and 20 stand before the end of the path and look along it. The
    // fifth child is the spare one, which has no place on the path.
    for (int i = 0; i < 3; ++i)
        EXPECT_THAT(torches[i]->Forward(), IsAt(1, 0, 0)) << i;

    const Ref<UEScnBezierEffectMan> effects = scene->BezierEffectMan();
    // Looks at each torch's own active flag. Hiding record 1 brings the count to 0, so the spare
    // torch is hidden together with the four on the path.
    const auto shown = [&] {
        return std::ranges::count_if(torches, [](const auto& torch) { return torch->GetSceneObject()->ActiveSelf(); });
    };
    effects->ShowByID(2, false);
    EXPECT_EQ(shown(), 5) << "the torches along z belong to the other data set";
    effects->ShowByID(1, false);
    EXPECT_EQ(shown(), 0);
    effects->ShowByID(1, true);
    EXPECT_EQ(shown(), 5);
    effects->ShowAll(false);
    EXPECT_EQ(shown(), 0);
    effects->ShowAll(true);
    EXPECT_EQ(shown(), 5);

    // The regions at a point replace what the list held, less those that the check refuses.
    List<uint32_t> ids{99};
    scene->BuildPosInRegions({}, ids, [](const Ref<UEScnDataRegion>&) { return false; });
    EXPECT_THAT(ids, IsEmpty());
    scene->BuildPosInRegions({}, ids, [](const Ref<UEScnDataRegion>&) { return true; });
    EXPECT_THAT(ids, ElementsAre(10));
}

TEST_F(LoadingTest, ATorchTemplateThatDoesNotLoadIsNamedInTheLog) {
    AddContent("Effect/Broken.template", "{");
    TestMap map("Den", 0, "", R"({"name": "SceneObj"})");
    const Ref<UEScnDataBezierEffect> torches = Torches(1, 0);
    torches->EffectPath = "Assets&Resources&Effect&Broken.template";
    map.AddRecords("bezier", {StraightPath(1, {30, 0, 0})});
    map.AddRecords("creature", {torches});
    ASSERT_TRUE(Enter(map));
    // The map is entered without the effect, and the failure appears in a later frame, so the log
    // has to be polled.
    EXPECT_TRUE(RunUntil([&] { return log.Contains("UEScnBezierEffectPlayer OnLoadEffectPrefab Error!! "); }));
    EXPECT_EQ(CountObjects("Torch"), 0);
}

TEST_F(LoadingTest, ScriptsSwitchControlledRegionsTheRainSplashAndTheDebugViews) {
    ASSERT_TRUE(Enter(Vale()));
    ScriptFixture lua;
    // The local function regions returns the id when exactly one region is found and the count
    // otherwise, so 0 means none. A region with a ControllerID counts only between
    // SetDynRegionValid(true) and its withdrawal, by the same call with false or by
    // ResetValidDynRegion. One controlled by the sequencer does not count even with a ControllerID
    // of 0.
    EXPECT_TRUE(lua.Run(R"(
        local scene, V, T = RUDavado.RUDavadoRoot.Scene, Host.Vector3, RUDavado.ScnDataType
        assert(scene.Terrain and scene.GrassMan and scene.CollisioinMan and scene.DetourMan and scene.AreasMan)
        assert(scene.LightMan and scene.BezierEffectMan)
        assert(not pcall(function() scene.Terrain = nil end), "the managers are the scene's own")

        local height, normal = scene:GetGroundHeight(V(3, 9, 3))
        assert(math.abs(height - 2) < 0.05 and normal and normal.y > 0.99, "flat ground faces up: " .. tostring(normal))

        local function regions()
            local ids = {}
            scene:BuildPosInRegions(V(1, 0, 0), ids, nil)
            return #ids == 1 and ids[1] or #ids
        end
        scene:GetScnData(T.SDT_REGION, 10).ControllerID = 3
        assert(regions() == 0, "a controlled region counts once it is made valid")
        scene:SetDynRegionValid(10, true)
        assert(regions() == 10)
        scene:SetDynRegionValid(10, false)
        assert(regions() == 0)
        scene:SetDynRegionValid(10, true)
        scene:ResetValidDynRegion()
        assert(regions() == 0)
        local region = scene:GetScnData(T.SDT_REGION, 10)
        region.ControllerID, region.IsControlledBySequencer = 0, true
        assert(regions() == 0, "the cut-scene sequencer's regions are its own")
        region.IsControlledBySequencer = false
        assert(regions() == 10)

        scene:SetRainSplashVisible(true)
        assert(Host.SceneObject.Find("RainSplash"))
        scene:SetRainSplashVisible(false)
        assert(not Host.SceneObject.Find("RainSplash"))

        assert(scene:DebugTerrainColliderLine(4) and RUDavado.UEScene.IsDebug)
        scene:UpdateDebugColliderLine(V(1, 0, 1))
        assert(not scene:DebugTerrainColliderLine(4) and not RUDavado.UEScene.IsDebug)
        scene:DebugConvexCollision()
        scene:DebugAreasCollision()
        scene:UnLoadCache())"));
    EXPECT_TRUE(scene->CollisioinMan()->DebugRender);
    const Ref<UEScnDataArea> pond = As<UEScnDataArea>(scene->GetScnData(SDT_AREA, 1));
    ASSERT_TRUE(pond->_DebugRender);
    // Each frame hands the outlines and the script's own debug lines their points.
    pond->_DebugRender->PosList = {{0, 1, 0}, {1, 1, 0}, {1, 1, 1}};
    scene->DebugRect = New<UEDebugRender>();
    scene->DebugRect->CreateLineRender();
    scene->DebugRect->PosList = {{0, 2, 0}, {2, 2, 0}};
    RunFrames();
    EXPECT_EQ(pond->_DebugRender->LineRender->positions.Count(), 3);
    EXPECT_EQ(scene->DebugRect->LineRender->positions.Count(), 2);
    // Takes the line out of the scene before destroying it, so that a later frame does not hand
    // points to a destroyed object.
    std::exchange(scene->DebugRect, {})->Destroy();
    scene->DebugConvexCollision();
    scene->DebugAreasCollision();
    EXPECT_FALSE(scene->CollisioinMan()->DebugRender);
    EXPECT_FALSE(As<UEScnDataArea>(scene->GetScnData(SDT_AREA, 1))->_DebugRender) << "a second switch hides them";
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(LoadingTest, TheEnterCallbackIsTakenBeforeItRuns) {
    Install(Vale());
    RUDavadoUtil::LoadScene(Vale().Path(), 0, false, true);
    ASSERT_TRUE(RunUntil([&] { return scene->IsDataLoaded(); }));
    EXPECT_EQ(scene->LoadingState(), SCENE_LOAD_STATE::LOADING_SCENE_LOADED);

    int runs = 0;
    // ResetScnData runs the enter callback itself, so if SendCallBack left this one in place while
    // running it, the call inside would start it again. The callback added inside must also
    // survive until the next reset and not be cleared with the list that is running.
    scene->OnEnterSceneCallBack.Add([&] {
        ++runs;
        scene->ResetScnData(1);
        scene->OnEnterSceneCallBack.Add([&] { runs += 10; });
    });
    scene->SendCallBack();
    EXPECT_EQ(runs, 1);
    scene->ResetScnData(0);
    // Only the inner callback is left, which adds 10 to the 1 from before. A result of 12 or more
    // would mean that the outer one ran twice.
    EXPECT_EQ(runs, 11);
}

TEST_F(LoadingTest, TheCreatureFileCarriesEveryKindUpToARefusedRecord) {
    TestMap map("Den");
    map.AddRecords("creature", {New<UEScnCtrl>()});
    map.AddRecords("creature", {New<UEScnDataMonster>()});
    map.AddRecords("creature", {New<UEScnDataNpc>()});
    map.AddRecords("creature", {New<UEScnDataMine>()});
    // The second creature 7 is refused by the store, but reading goes on: the bezier effect behind
    // it is still counted.
    map.AddRecords("creature", {MakeRecord<UEScnDataCreature>(7), MakeRecord<UEScnDataCreature>(7)});
    // Data set 5 is not the one shown. The record is counted anyway because CountRecords looks at
    // what was read.
    map.AddRecords("creature", {Torches(9, 5)});
    // A dynamic object of too new a version, whose bytes would read as a block with one more creature.
    const Bytes refused = LaidBytes().I16(6).I32(99, 1).Contents();
    map.files["MapRes/Den/data/creature.bytes"].append(refused.begin(), refused.end());
    // Lies behind the refused block, so it must not be read. The count of creatures stays at 1.
    map.AddRecords("creature", {MakeRecord<UEScnDataCreature>(8)});

    ASSERT_TRUE(Enter(map));
    for (const ScnDataType type : {SDT_CONTROL, SDT_MONSTER, SDT_SERVNPC, SDT_MINE, SDT_CREATURE, SDT_BEZIEREFFECT})
        EXPECT_EQ(CountRecords(type), 1) << static_cast<int>(type);
    EXPECT_TRUE(log.Contains("Scene data id conflict: SDT_CREATURE7 addall: True"));
    EXPECT_TRUE(log.Contains("LoadSceneData error load data is no correct! type: SDT_DYNOBJ pathname: "));
}

TEST_F(LoadingTest, PointsAlongAPathAreBoundedForAnyInterval) {
    const Ref<UEScnDataBezier> path = StraightPath(1, {30, 0, 0});
    // The path is 30 long. An interval of 7 gives points at 0, 7, 14, 21 and 28, and one of 30
    // gives both ends. Negative, NaN and infinite intervals leave only the start, and a tiny one
    // stops at 100,001 points instead of running on without end.
    const std::pair<float, int> cases[] = {{7, 5},  {0, 31},       {-1, 1},          {NAN, 1},
                                           {30, 2}, {INFINITY, 1}, {1e-30f, 100'001}};
    for (const auto& [interval, count] : cases)
        EXPECT_EQ(UEScnBezierEffectPlayer::CalculateEffectData(path->GetSegments(), interval).Count(), count)
            << interval;

    // A segment without steps is left out of the walk, and a path that begins with one has no points.
    const auto spot = New<UEScnDataBezier>();
    // Both ends are the same point, so the segment has one sample and no step to walk.
    spot->AddPoint({5, 5, 5}, 0);
    spot->AddPoint({5, 5, 5}, 1);
    const Ref<UEBezierSeg> still = spot->GetSegments()[0];
    const Ref<UEBezierSeg> there = path->GetSegments()[0];
    ASSERT_EQ(still->LstSamples.Count(), 1);
    List<float> along;
    // The same segment is walked out to x = 30 and then back to 0, with the still one between them
    // passed over. On the path y is 0, so the sum is x, while a point taken from the spot at (5,
    // 5, 5) would show up as an extra 10.
    for (const UEScnBezierEffectPoint& point : UEScnBezierEffectPlayer::CalculateEffectData({there, still, there}, 10))
        along.Add(point.pos.x + point.pos.y);
    EXPECT_THAT(along, testing::Pointwise(testing::FloatNear(1e-4f), {0, 10, 20, 30, 20, 10, 0}));
    EXPECT_THAT(UEScnBezierEffectPlayer::CalculateEffectData({still, there}, 10), IsEmpty());
}

} // namespace
