// How a map is requested, set up, switched to another data set and unloaded.

#include "scene/UEScene.h"

#include "attack/UEAttackActionMan.h"
#include "attack/effect/UEEffectPool.h"
#include "audio/sound/UEAudioMan.h"
#include "client/RUDavadoRoot.h"
#include "client/script/UELuaManager.h"
#include "collision/brush/UECollisioinMan.h"
#include "collision/nav/UEDetourMan.h"
#include "collision/terrain/UETerrain.h"
#include "core/UEEntityPool.h"
#include "core/UEGameObjectUtil.h"
#include "core/UELogMan.h"
#include "files/RUDavadoFileUtil.h"
#include "host/asset/AssetPath.h"
#include "host/asset/LevelLoader.h"
#include "host/object/Log.h"
#include "host/object/Scene.h"
#include "host/reflect/EnumNames.h"
#include "host/text/Strings.h"
#include "host/toolkit/panel/UIShaderFinder.h"
#include "render/behaviours/MaterialAdjusters.h"
#include "render/camera/UECamera.h"
#include "resource/UEAsset.h"
#include "resource/UEResourceMan.h"
#include "scene/environment/UELightMan.h"
#include "scene/environment/UESky.h"
#include "scene/grass/UEScnGrassMan.h"
#include "scene/paths/UEScnBezierEffectMan.h"
#include "scenedata/areas/UEAreasMan.h"

#include <fmt/format.h>

namespace RUDavado {
namespace {

using enum SCENE_LOAD_STATE;
using enum SceneLoadFlag;
using Names = RUDavadoFileUtil;

constexpr char kTransitionLevel[] = "Transition";
constexpr float kLeaveFadeSeconds = 2;

constexpr int32_t BitOf(SceneLoadFlag flag) {
    return 1 << static_cast<int>(flag);
}

// `TLF_MAX` is 9, so this is 512 - 1 = 511: the nine low bits, one for each part.
constexpr int32_t kAllParts = BitOf(TLF_MAX) - 1;

/// Outside bundle mode, a collision file that is being edited takes the place of the exported one.
std::string ConvexPathIn(const std::string& folder) {
    const std::string edited = folder + "convexdata&convexdata.bytes";
    if (!RUDavadoRoot::LoadFromBundle() && Names::FileExists(Names::GetPathByName(edited, true)))
        return edited;
    return folder + "data&convexdata.bytes";
}

void Withdraw(const std::string& path, const AssetCallback& callback) {
    if (const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgr())
        resources->ReleaseAssetCallback(path, callback);
}

} // namespace

// Runs twice for one map on a low-memory device. The first call moves from `LOADING_BEGIN` to the
// transition level and returns; when that level is entered, `SceneCollect` calls again with
// `LOADING_TRANSITION_LOADED`, and the real requests go out. Elsewhere the first call goes
// straight to `LOADING_SCENE`.
void UEScene::LoadScene(const ScnLoadParam& param) {
    UELogMan::LogMsg("begin load scene LoadScene() : " + param.Path);
    mParam = param;
    mSceneName = Names::GetFileNameByPathName(param.Path);
    // The closing '&' lets file names such as "data&navmesh.bytes" be appended directly.
    ScenePath = Text::Replace(Names::GetDirectoryName(Names::GetPathByName(param.Path)), '/', '&') + "&";
    // Flags and error are cleared before any request, because a file can answer inside its own
    // request and set them.
    mLoadFlag = 0;
    mLoadError.clear();

    if (mParam.LoadingState == LOADING_BEGIN && RUDavadoRoot::IsLowMemoryIphone()) {
        LoadTransitionScene();
        return;
    }
    // The state must move on before the level is requested, since `OnLevelFailed` ignores failures
    // in the states before.
    if (mParam.LoadingState == LOADING_BEGIN || mParam.LoadingState == LOADING_TRANSITION_LOADED)
        mParam.LoadingState = LOADING_SCENE;
    LoadScnResource();
    LoadScnData(mParam.DataSet, mParam.LoadAsync);
}

void UEScene::LoadTransitionScene() {
    mParam.LoadingState = LOADING_TRANSITION;
    UELogMan::LogMsg("begin load scene LoadTransitionScene(): " + EnumName(mParam.LoadingState));
    if (!LevelLoader::LoadAsync(kTransitionLevel))
        FailLoad(kTransitionLevel);
}

void UEScene::SceneCollect() {
    mParam.LoadingState = LOADING_TRANSITION_LOADED;
    // `LoadScene` takes a reference and writes to `mParam`, so it is given a copy.
    LoadScene(ScnLoadParam(mParam));
    CollectGarbage();
}

void UEScene::CollectGarbage() const {
    if (mParam.SkipGC || RUDavadoRoot::IsEditor())
        return;
    // Scripts are collected first, so that an asset which only dead script objects still held can
    // be found unused afterwards.
    if (const Ref<UELuaManager> scripts = UELuaManager::Get())
        scripts->LuaGC();
    UEAsset::UnLoadUnUsedAssets();
}

void UEScene::LoadScnResource() {
    // All three paths are set before the first request, because the handlers may run inside it and
    // compare the path they get with these fields.
    mNavMeshPath = ScenePath + "data&navmesh.bytes";
    mHeightMapPath = ScenePath + "data&heightmap.bytes";
    mConvexPath = ConvexPathIn(ScenePath);

    RequestLevel();
    RequestFile(mNavMeshPath, TLF_NAVMESH, {this, &UEScene::OnNavmeshLoaded}, LOAD_ASYNC::SYNC);
    RequestFile(mHeightMapPath, TLF_HEIGHTMAP, {this, &UEScene::OnHeightMapLoaded}, LOAD_ASYNC::SYNC);
    RequestFile(mConvexPath, TLF_CONVEX, {this, &UEScene::OnConvexDataLoaded}, LOAD_ASYNC::SYNC);
}

// Sets the data set and all five paths before it asks for anything. With `LOAD_ASYNC::SYNC` an
// answer may come within the request, and `OnSceneDataLoaded` then needs the path to find the file
// and `DatSet` to sort its records.
void UEScene::LoadScnData(uint32_t datset, LOAD_ASYNC loadsync) {
    DatSet = datset;
    for (const DataFile& file : kDataFiles)
        this->*file.path = ScenePath + file.name;
    for (const DataFile& file : kDataFiles)
        RequestFile(this->*file.path, file.flag, {this, &UEScene::OnSceneDataLoaded}, loadsync);
}

void UEScene::RequestLevel() {
    const std::string level = mParam.Path + Names::Kelvo3dExt;
    const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgr();
    // A refusal alone says little: a level that is on its way already is refused too.
    const bool started = resources->GetScene(level, nullptr);
    // In bundle mode a refused level still passes if the manager knows the asset. Outside it the
    // level loader is asked for the map's bare name, and the result of the request does not count.
    const bool exists =
        RUDavadoRoot::LoadFromBundle() ? started || resources->HasAsset(level) : LevelLoader::CanLoad(mSceneName);
    if (!exists)
        FailLoad(level);
}

void UEScene::RequestFile(const std::string& path, SceneLoadFlag flag, const AssetCallback& callback,
                          LOAD_ASYNC async) {
    const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgr();
    // After a refusal, a set flag or a recorded failure shows that the handler has run: a missing
    // navmesh sets its flag, a missing height map fails the load. With neither, no answer will
    // come, and the load would wait forever.
    if (!resources || resources->GetAsset(path, callback, LOADPRIORITY::HIGH, ASSET_STAY_TYPE::SCENE_LIEF, async))
        return;
    // A file that is merely missing has been answered by now. One in a damaged bundle never is.
    if (!TestFlag(mLoadFlag, flag) && !IsLoadFailed())
        FailLoad(path);
}

// Runs for each level that is entered, so on a low-memory device first for the transition level,
// which only leads on to `SceneCollect`, and then for the map. The map's files may have arrived
// before this or may come later; whichever part is last completes the load.
void UEScene::OnEnterScene() {
    // The callbacks at the end may drop the last other reference to the scene.
    const Ref<UEScene> keepAlive = this;
    mLevelLoadedAt = Time::GameSeconds();
    if (mParam.LoadingState == LOADING_SCENE && !RUDavadoRoot::ResMgr()->OnSceneLevelLoaded()) {
        // A newer level follows, so the load goes on.
        UELogMan::LogError("OnSceneLevelLoaded error! " + DescribeLoad(mParam.Path));
        return;
    }
    if (mParam.LoadingState == LOADING_TRANSITION) {
        SceneCollect();
        return;
    }

    InitSky();
    // Fills the handles that the next two calls work on, so it has to come before them.
    InitScnObject();
    ProcessScnObject();
    InitDynamicBuilding();
    // The state is moved before `SendCallBack`, which may set `LOADING_FINISHED`. Done after it,
    // this would put a finished load back into a loading state.
    if (mParam.LoadingState == LOADING_SCENE) {
        CollectGarbage();
        mParam.LoadingState = LOADING_SCENE_LOADED;
    }
    SetFlag(TLF_SCENE);
    SendCallBack();
}

// A sky is made once and kept until `UnLoadScnResource` drops it, so entering again reuses it.
void UEScene::InitSky() {
    if (mSky)
        return;
    mSky = New<UESky>();
    mSky->Init();
}

// Sorts the children of the object that bears the map's name. Four names are kept as handles,
// "Grass", "Tree" and "Water" are left standing without one, and a child with any other name is
// destroyed; a new group in a level must therefore be named here. Without a root the handles stay
// as they are.
void UEScene::InitScnObject() {
    const Handle<SceneObject> root = mSceneName.empty() ? nullptr : SceneObject::Find(mSceneName);
    if (!root)
        return;
    for (const Handle<Transform>& transform : root->GetTransform()->Children()) {
        const Handle<SceneObject> child = transform->GetSceneObject();
        const std::string& name = child->Name();
        if (name == "StaticBuilding")
            mStaticBuilding = child;
        else if (name == "Effect")
            mEffect = child;
        else if (name == "DynamicBuilding")
            mDynamicBuilding = child;
        else if (name == "RainSplash")
            mRainSplash = child;
        else if (name != "Grass" && name != "Tree" && name != "Water")
            UEGameObjectUtil::Destroy(child);
    }
}

void UEScene::ProcessScnObject() {
    // A map starts with its rain splash hidden; it appears only through a later call to
    // `SetRainSplashVisible`.
    SetRainSplashVisible(false);
    if (!RUDavadoRoot::IsLowMemoryIphone())
        return;

    // The exchange empties the field, so no handle to the destroyed object is left behind.
    UEGameObjectUtil::Destroy(std::exchange(mEffect, {}));
    if (!mStaticBuilding)
        return;
    const Handle<RemoveNormalMap> normalMaps = mStaticBuilding->GetComponent<RemoveNormalMap>();
    if (normalMaps && RUDavadoRoot::LoadFromBundle())
        normalMaps->RemoveNormalMapFromMat();
    if (const Handle<Transform> ornament = mStaticBuilding->GetTransform()->Find("Ornament"))
        UEGameObjectUtil::Destroy(ornament->GetSceneObject());
}

// "LowIphone" is a group, not a building. With the children "Gate" and "LowIphone", the latter
// holding "A" and "B", a low-memory device registers only "Gate" and destroys the group, while
// others register "Gate", "A" and "B".
void UEScene::InitDynamicBuilding() {
    if (!mDynamicBuilding)
        return;
    for (const Handle<Transform>& child : mDynamicBuilding->GetTransform()->Children()) {
        if (child->Name() != "LowIphone") {
            AddDynamicBuilding(child->GetSceneObject());
        } else if (RUDavadoRoot::IsLowMemoryIphone()) {
            UEGameObjectUtil::Destroy(child->GetSceneObject());
        } else {
            for (const Handle<Transform>& member : child->Children())
                AddDynamicBuilding(member->GetSceneObject());
        }
    }
}

void UEScene::AddDynamicBuilding(const Handle<SceneObject>& object) {
    const Ref<UEScnObject> building = UEScnObject::CreateScnObject(ScnObjType::SOT_DYNBUILDING);
    building->Load(object);
    AddScnObject(building);
}

// Called after each part that arrives, and acts once all nine flags are set and nothing has
// failed. Running the callbacks also empties their list, so a further call for the same load stops
// at the test. Without a callback nothing happens, and the state does not change either.
void UEScene::SendCallBack() {
    if (!IsDataLoaded() || IsLoadFailed() || !OnEnterSceneCallBack)
        return;
    const Ref<UEScene> keepAlive = this;
    // Set before the callbacks run, so that they see the load as finished.
    mParam.LoadingState = LOADING_FINISHED;
    UELogMan::LogMsg("SendCallBack : " + DescribeLoad(mParam.Path));
    // Waits until here because by now the records of all data files have been read.
    mBezierEffectMan->Init();
    // Taken first: an entry may switch the data set, or register for the next load.
    Log::Guard("UEScene::OnEnterSceneCallBack", std::exchange(OnEnterSceneCallBack, {}));
}

void UEScene::SetFlag(SceneLoadFlag flag) {
    mLoadFlag |= BitOf(flag);
}

// Keeps the first error only; later ones are just logged. A text in `mLoadError` is what marks the
// load as failed, and it stays until `LoadScene` clears it.
void UEScene::FailLoad(const std::string& what) {
    const std::string error = "load scene failed, missing or damaged: " + what;
    UELogMan::LogError(error);
    if (!IsLoadFailed())
        mLoadError = error;
}

void UEScene::OnLevelFailed(const std::string& path, const std::string& error) {
    const SCENE_LOAD_STATE state = mParam.LoadingState;
    // Only these two states await a level. A failure in another state, or after an earlier one, is
    // not this load's concern.
    if (IsLoadFailed() || (state != LOADING_SCENE && state != LOADING_TRANSITION))
        return;
    // The comparison puts a '/' before both names, so that only whole elements match:
    // "Levels/Transition" ends with "/Transition", and "Levels/OldTransition" does not.
    const std::string awaited =
        (state == LOADING_TRANSITION ? kTransitionLevel : Text::Replace(mParam.Path, '&', '/')) + Names::Kelvo3dExt;
    // The level may have been found by its bare name, in any folder.
    if (AssetPath::Key("/" + path).ends_with(AssetPath::Key("/" + AssetPath::Normalize(awaited))))
        FailLoad(error);
}

std::string UEScene::DescribeLoad(const std::string& path) const {
    return fmt::format("{} load state: {}", path, EnumName(mParam.LoadingState));
}

bool UEScene::IsLoadFailed() const {
    return !mLoadError.empty();
}

// Also true before the first request, since a new `ScnLoadParam` is in `LOADING_BEGIN`.
bool UEScene::IsInSceneLoading() const {
    return mParam.LoadingState != LOADING_FINISHED && !IsLoadFailed();
}

bool UEScene::IsDataLoaded() const {
    return (mLoadFlag & kAllParts) == kAllParts;
}

bool UEScene::TestFlag(int flag, SceneLoadFlag flagtype) {
    const auto bit = static_cast<uint32_t>(flagtype);
    // A shift by 32 or more is undefined, so such a value gives false; a negative one becomes a
    // large unsigned number and is caught as well. With `flag` 5, binary 101, bits 0 and 2 are set
    // and bit 1 is not.
    return bit < 32 && (static_cast<uint32_t>(flag) >> bit & 1);
}

bool UEScene::IsTheSameScenePath(const std::string& pathname) const {
    return Text::Replace(pathname, '&', '/') == ScenePath + mSceneName;
}

// Takes only the data set from the request; the map and its level stay as they are.
void UEScene::LoadScnDataAndCache(const ScnLoadParam& param) {
    ResetScnData(param.DataSet);
}

// Switches the data set without reading a file: the active store is emptied and filled again from
// the records kept in `mLstAllDataMap`. `UnLoadScnData` has cleared the five data flags, and the
// loop sets them again, so that `SendCallBack` can run whatever was registered for the switch.
void UEScene::ResetScnData(uint32_t datset) {
    UnLoadScnData();
    DatSet = datset;
    for (size_t index = 0; index < kRecordTypes; ++index) {
        const auto type = static_cast<ScnDataType>(index);
        for (const Ref<UEScnData>& record : mLstAllDataMap[index].Values())
            AddToDataSet(record);
        // The tree must follow the new area records, so it is reset right after their turn in the
        // loop.
        if (type == ScnDataType::SDT_AREA)
            mAreasMan->ResetAreaTree();
        if (const SceneLoadFlag flag = GetLoadFlagByScnDataType(type); flag != TLF_MAX)
            SetFlag(flag);
    }
    StopSoundsOutsideDataSet();
    SendCallBack();
}

void UEScene::OnLeave() {
    const Ref<UEScene> keepAlive = this;
    // Runs while the map is still whole, so a callback can still reach its objects and records.
    OnLeaveSceneCallBack();
    UnLoadScene(false, kLeaveFadeSeconds);
}

void UEScene::UnLoadScene(bool skiprelease, float fadeouttime) {
    if (!RUDavadoRoot::Root())
        return;
    // Comes first, while the area records and `mSoundingAreas` are still there.
    UnLoadAreaSound();
    UnLoadScnDataAndCache();
    UnLoadScnResource();
    // The five data bits are gone by now; this clears those of the level, navmesh, height map and
    // collision.
    mLoadFlag = 0;

    if (const Ref<UEAudioMan> audio = UEAudioMan::Current()) {
        audio->StopAllMusic(fadeouttime);
        audio->StopAllSound(fadeouttime);
        audio->OnLeaveScene();
    }
    if (const Ref<UEAttackActionMan> attacks = RUDavadoRoot::UEAttackActionMan())
        attacks->OnLeaveScene();
    RUDavadoRoot::UECamera()->OnLeaveScene();
    if (const Ref<UEEffectPool> effects = UEEffectPool::Current())
        effects->OnLeaveScene();
    RUDavadoRoot::EntityPool()->OnLeaveScene();
    // Follows the attacks, effects and entities, which may hold assets until their own turn.
    RUDavadoRoot::ResMgr()->OnLeaveScene(false, true);
    UIShaderFinder::ClearCache();
}

// The light way out: the active records go and the sky is partly unloaded, while terrain,
// collision, navmesh and object handles stay.
void UEScene::UnLoadSceneSimple(bool skiprelease) {
    UnLoadScnDataAndCache();
}

void UEScene::UnLoadCache() {}

void UEScene::UnLoadScnDataAndCache() {
    UnLoadScnData();
    if (mSky)
        mSky->UnLoadSkySimple();
}

// Empties the active store only. `mLstAllDataMap` is left alone, because `ResetScnData` calls this
// and then refills from it.
void UEScene::UnLoadScnData() {
    for (const DataFile& file : kDataFiles) {
        mLoadFlag &= ~BitOf(file.flag);
        // Without the withdrawal, a file still on its way could add records after the store was
        // emptied.
        Withdraw(this->*file.path, {this, &UEScene::OnSceneDataLoaded});
    }
    for (ScnDataDict& records : mLstDataMap) {
        for (const Ref<UEScnData>& record : records.Values())
            record->UnLoad();
        records.Clear();
    }
}

void UEScene::UnLoadScnResource() {
    // Only the handles are dropped; nothing is destroyed here.
    mStaticBuilding = mDynamicBuilding = mEffect = mRainSplash = nullptr;

    mTerrain->UnLoad();
    mCollisioinMan->UnLoad();
    if (const Ref<UESky> sky = std::exchange(mSky, {}))
        sky->UnLoadSky();
    mGrassMan->Unload();
    mDetourMan->UnLoadNavMesh();
    mAreasMan->UnLoad();
    mLightMan->UnLoad();
    mBezierEffectMan->UnLoad();

    // Object and method must be the same pair that `LoadScnResource` registered, or the callback
    // would not be found.
    Withdraw(mNavMeshPath, {this, &UEScene::OnNavmeshLoaded});
    Withdraw(mHeightMapPath, {this, &UEScene::OnHeightMapLoaded});
    Withdraw(mConvexPath, {this, &UEScene::OnConvexDataLoaded});

    EmptyStores();
    mSoundingAreas.Clear();
}

// Goes further than `UnLoadScene` with the scene's own data, as it also empties the record cache
// and the pool, but it does not tell audio, camera, effects or entities.
void UEScene::Destroy() {
    // Done first, so that no level failure is reported to a scene that is being taken down.
    LevelLoader::Failed.Remove({this, &UEScene::OnLevelFailed});
    UnLoadScnData();
    UnLoadScnResource();
    mLoadFlag = 0;
    UEScnData::Destroy();
    mCachedLstDataMap.Clear();
    mTerrData->EmptyPool();
    UELogMan::LogMsg("scene destroy: " + mParam.Path);
}

} // namespace RUDavado
