#pragma once

#include "collision/brush/TerrDataStore.h"
#include "host/math/Vector3.h"
#include "host/object/OrderedMap.h"
#include "resource/precache/UEScnPreCacheMan.h"
#include "scene/ScnLoadParam.h"
#include "scene/objects/UEScnObject.h"
#include "scenedata/UEScnData.h"
#include "scenedata/areas/AreaTraceInfo.h"
#include "scenedata/records/UEScnDataRegion.h"

#include <array>
#include <deque>

namespace RUDavado {

class IDetourSender;
class UEAreasMan;
class UECollisioinMan;
class UEDebugRender;
class UEDebugScnDataMd5;
class UEDetourMan;
class UELightMan;
class UEMaterialProperty;
class UERayTrace;
class UESAEAudio;
class UEScnBezierEffectMan;
class UEScnDataArea;
class UEScnDynBuilding;
class UEScnGrassMan;
class UEScnSkillAffectedObjParam;
class UEEffect;
struct UEEffectParam;
class UESky;
class UETerrain;
enum class DEBUG_FLAG : int32_t;

using ScnObjDict = OrderedMap<uint32_t, Ref<UEScnObject>>;
using ScnDataDict = OrderedMap<uint32_t, Ref<UEScnData>>;

/// The one live map: it loads a level and eight files, keeps their records, and answers questions about them.
/// The engine root owns it, and it outlasts every map: see `RUDavadoRoot::Scene`. Main thread only.
class UE_SCRIPT UEScene : public Object {
public:
    /// Ticks the debug drawing of the terrain and of the collision records.
    static inline bool IsDebug = false;

    /// Runs once when the map is complete, and is emptied. A map does not count as finished while it is empty.
    Event<void()> OnEnterSceneCallBack;
    Event<void()> OnLeaveSceneCallBack;
    /// The map's folder, in "&" form with an "&" at its end.
    std::string ScenePath;
    uint32_t DatSet = 0;
    /// Ticked while set.
    Ref<UEDebugRender> DebugRect;
    /// While set, it gets every file that is read.
    Ref<UEDebugScnDataMd5> ScnDataMd5;
    /// A slot for the game's own use: the scene neither fills it nor reads it.
    Ref<UEScnPreCacheMan> PreCacheMan;

    UE_PROPERTY Ref<UETerrain> Terrain() const { return mTerrain; }
    UE_PROPERTY Ref<UEScnGrassMan> GrassMan() const { return mGrassMan; }
    UE_PROPERTY Ref<UECollisioinMan> CollisioinMan() const { return mCollisioinMan; }
    UE_PROPERTY Ref<UEDetourMan> DetourMan() const { return mDetourMan; }
    UE_PROPERTY Ref<UEAreasMan> AreasMan() const { return mAreasMan; }
    UE_PROPERTY Ref<UELightMan> LightMan() const { return mLightMan; }
    UE_PROPERTY Ref<UEScnBezierEffectMan> BezierEffectMan() const { return mBezierEffectMan; }
    /// Empty between an unload and the next level.
    UE_PROPERTY Ref<UESky> Sky() const { return mSky; }

    /// For every level that comes in, also when no map is loading.
    virtual void OnEnterScene();
    /// Runs the leave callback and unloads the map.
    virtual void OnLeave();
    /// `deltime` is in seconds.
    virtual void Update(float deltime);
    virtual void LateUpdate();

    // Loading. Unload the former map first.

    void LoadScene(const ScnLoadParam& param);
    /// Requests the level, the navigation mesh, the height map and the collision file.
    void LoadScnResource();
    void LoadScnData(uint32_t datset, LOAD_ASYNC loadsync);
    /// Switches to the request's data set without reading a file.
    void LoadScnDataAndCache(const ScnLoadParam& param);
    void ResetScnData(uint32_t datset);
    /// Finishes the load when all parts are in and there is an enter callback.
    void SendCallBack();

    UE_PROPERTY SCENE_LOAD_STATE LoadingState() const { return mParam.LoadingState; }
    /// Why the latest load will never finish, or empty text.
    UE_PROPERTY const std::string& LoadError() const { return mLoadError; }
    bool IsLoadFailed() const;
    /// True until a load has finished or failed.
    bool IsInSceneLoading() const;
    bool IsDataLoaded() const;
    static bool TestFlag(int flag, SceneLoadFlag flagtype);
    /// Compares a "/" path with the "&" folder, so it is false for every map that lies in a folder.
    bool IsTheSameScenePath(const std::string& pathname) const;

    // Unloading. `skiprelease` has no effect.

    /// `fadeouttime` is for music and sounds, in seconds.
    void UnLoadScene(bool skiprelease, float fadeouttime);
    /// Drops only the current data set and the sky override.
    void UnLoadSceneSimple(bool skiprelease);
    /// Has no effect.
    void UnLoadCache();
    /// No map can be loaded afterwards.
    void Destroy();

    // The stores, each walked in the order added. An id that is taken is logged, and the first entry stays.
    // A dictionary is null for a value that is no type.

    UE_HIDDEN const ScnObjDict* GetScnObjDict(ScnObjType type) const;
    void AddScnObject(const Ref<UEScnObject>& obj);
    Ref<UEScnObject> GetScnObject(ScnObjType type, uint32_t id) const;
    /// Also unloads it.
    void RemoveScnObject(ScnObjType type, uint32_t id);

    /// With `alldata` every record of the map's files, otherwise those of the current data set.
    UE_HIDDEN const ScnDataDict* GetScnDataDict(ScnDataType type, bool alldata = false) const;
    void AddScnData(const Ref<UEScnData>& dat, bool addall);
    // These three work on the current data set.
    Ref<UEScnData> GetScnData(ScnDataType type, uint32_t id) const;
    void RemoveScnData(ScnDataType type, uint32_t id);
    UE_HIDDEN const ScnDataDict& GetCreatureDic() const;

    UE_HIDDEN const TerrDataDict* GetTerrDataDict(TERRAINDATA_TYPE type) const;
    void AddTerrData(const Ref<UETerrData>& dat);
    Ref<UETerrData> GetTerrData(uint32_t key, TERRAINDATA_TYPE type) const;
    /// Also unloads it.
    void RemoveTerrData(TERRAINDATA_TYPE type, uint32_t id);

    // The readers. False when the file cannot be read, which is logged.

    UE_HIDDEN bool LoadConvexData(const Ref<UEBinaryFile>& fs, TERRAINDATA_TYPE datType);
    /// `pathname` is the asset name of one of this map's data files. A record that is refused ends the reading,
    /// keeps those before it and still gives true.
    UE_HIDDEN bool LoadSceneData(const Ref<UEBinaryFile>& fs, const std::string& pathname);

    // Queries

    /// Scripts call the form below, whose first result is this one: with the same arguments, the first declared wins.
    UE_HIDDEN float GetGroundHeight(const Vector3& pos) const;
    /// The normal is straight up where there is no ground.
    float GetGroundHeight(const Vector3& pos, Out<Vector3> normal) const;
    bool RayTraceTerrain(UERayTrace& trace);
    bool RayTraceSceneObj(UERayTrace& trace);
    bool IsPointInBrush(const Vector3& p, float offset) const;
    /// The outlines of the navigation polygons, or with `flag` of those that have flags.
    void GetNavPoints(List<List<Vector3>>& points, bool flag) const;
    bool FindStraightPath(const Ref<IDetourSender>& sender, const Vector3& start, const Vector3& end,
                          Out<List<Vector3>> path);
    bool CheckPass(const Ref<IDetourSender>& sender, const Vector3& start, const Vector3& end);

    // A region with a controller counts only while it is valid. That outlasts the map.
    void ResetValidDynRegion();
    UE_HIDDEN bool IsDynRegionValid(uint32_t id) const;
    void SetDynRegionValid(uint32_t id, bool valid);
    /// Refills `lstregions` with the ids of the regions that hold `pos` and pass `eventreq`, which may be empty.
    void BuildPosInRegions(const Vector3& pos, List<uint32_t>& lstregions,
                           const UEScnDataRegion::RegionEventReqCheck& eventreq);

    /// Also starts, repeats and stops the area sounds, so ask it for one point only, once a frame.
    /// `deltime` is in milliseconds.
    AreaTraceInfo GetAreaTraceInfo(const Vector3& pos, uint32_t deltime);
    void GetAreaTraceInfoByPos(const Vector3& pos, uint32_t deltime, Out<bool> inshadow, Out<bool> inwater,
                               Out<std::optional<std::string>> effectpath, Out<float> coolofmovetime,
                               Out<float> coolofstandtime, Out<bool> playonstand, Out<bool> usepersonheight,
                               Out<float> waterheight);
    /// Only areas that list this id are heard. It outlasts the map.
    void SetEnvSoundID(int id);

    // Effects

    // These spawn a copy of the request, and answer null or 0 when no effect was made.
    UE_HIDDEN static Ref<UEEffect> AddSceneEffect(const UEEffectParam& param);
    UE_HIDDEN static uint32_t AddSceneEffectReturnID(const UEEffectParam& param);
    /// False when the request's effect has ended already.
    UE_HIDDEN static bool RemoveSceneEffect(const UEEffectParam& param);
    static void RemoveSceneEffect(const Ref<UEEffect>& effect);

    // Buildings, named in any letter case. An unknown name is logged.

    Ref<UEScnDynBuilding> GetDynamicBuildingByName(const std::string& name) const;
    bool DissolveDynBuilding(const std::string& buildname, const std::string& dissolveMaterialPathName,
                             const std::string& dissolveTexPathName, float dissolveTime);
    /// Always fades in; with `hide` the building is hidden when the fade is over.
    bool FadeDynBuilding(const std::string& buildname, bool hide, float fadeTime);
    bool PlayDynamicBuildAnim(const std::string& buildname, const std::string& animname);
    void SetDynamicBuildVisible(const std::string& buildname, bool bVisible);
    bool ChangeMatPropDynBuilding(const std::string& buildname, const List<Ref<UEMaterialProperty>>& propertys,
                                  float matPropTransTime);

    /// Hands a skill hit to the grass and to every building.
    void OnSkillAffectedEvent(const Ref<UEScnSkillAffectedObjParam>& param);
    void ChangeSceneColorFadeInOut(bool isUseSceneColor, float time, float timeScale);
    void SetRainSplashVisible(bool bvisible);

    // Debug drawing. Each `Debug` operation switches its view on or off.

    /// Answers whether the lines are shown now.
    bool DebugTerrainColliderLine(float size);
    void UpdateDebugColliderLine(const Vector3& pos);
    void DebugConvexCollision();
    void DebugAreasCollision();

protected:
    void OnConstructed() override;

private:
    static constexpr size_t kObjectTypes = static_cast<size_t>(ScnObjType::SOT_NUMBER);
    static constexpr size_t kRecordTypes = static_cast<size_t>(ScnDataType::SDT_NUMBER);

    struct DataFile {
        const char* name;
        std::string UEScene::*path;
        ScnDataType type;
        SceneLoadFlag flag;
    };
    /// In the order in which they are requested.
    static const std::array<DataFile, 5> kDataFiles;

    void LoadTransitionScene();
    void SceneCollect();
    void CollectGarbage() const;
    void RequestLevel();
    void RequestFile(const std::string& path, SceneLoadFlag flag, const AssetCallback& callback, LOAD_ASYNC async);
    void SetFlag(SceneLoadFlag flag);
    /// `what` is the path of the part that is missing or damaged, and may go on to say what is wrong with it.
    void FailLoad(const std::string& what);
    void OnLevelFailed(const std::string& path, const std::string& error);
    /// The end of the load's log lines.
    std::string DescribeLoad(const std::string& path) const;

    void InitSky();
    void InitScnObject();
    void ProcessScnObject();
    void InitDynamicBuilding();
    void AddDynamicBuilding(const Handle<SceneObject>& object);

    void UnLoadAreaSound();
    void UnLoadScnDataAndCache();
    void UnLoadScnData();
    void UnLoadScnResource();
    void EmptyStores();

    void OnNavmeshLoaded(const std::string& path, const Ref<Object>& obj);
    void OnHeightMapLoaded(const std::string& path, const Ref<Object>& res);
    void OnConvexDataLoaded(const std::string& path, const Ref<Object>& res);
    void OnSceneDataLoaded(const std::string& path, const Ref<Object>& res);
    void NoteChecksum(const Bytes& bytes, const std::string& path);
    bool LoadDataInner(const Ref<UEBinaryFile>& fs, ScnDataType type, const std::string& pathname);
    /// The oldest pooled record, or a new one. Throws for a value that is no type.
    Ref<UEScnData> GetCachedScnDataByType(ScnDataType scntype);
    void AddToDataSet(const Ref<UEScnData>& record);
    static bool SkipSceneData(const Ref<UEScnData>& scndata);
    const DataFile* FindDataFile(const std::string& pathname) const;
    SceneLoadFlag GetLoadFlagByPathName(const std::string& pathname) const;
    ScnDataType GetScnDataTypeByPathName(const std::string& pathname) const;
    static SceneLoadFlag GetLoadFlagByScnDataType(ScnDataType type);

    void OnLeaveArea(const Ref<UEScnDataArea>& area);
    void StepAreaSound(const Ref<UESAEAudio>& audio, uint32_t deltime);
    void PlayAreaSounds(const Ref<UESAEAudio>& audio, uint32_t deltime);
    void StopAreaSound(const Ref<UESAEAudio>& audio);
    void StopSoundsNotAt(const List<AreaTraceInfo>& audios);
    void StopSoundsOutsideDataSet();
    /// Those of the current data set.
    List<Ref<UESAEAudio>> AudioAreas() const;
    static void PlayAreaClip(const UESAEAudio& audio);
    static void StopAreaClip(const UESAEAudio& audio);

    Ref<UEScnDynBuilding> RequireBuilding(const std::string& name) const;
    /// Answers the bit's new state.
    bool ToggleDebug(DEBUG_FLAG flag);

    ScnLoadParam mParam;
    std::string mSceneName;
    std::string mNavMeshPath;
    std::string mHeightMapPath;
    std::string mConvexPath;
    std::string mBezierDataPath;
    std::string mRegionDataPath;
    std::string mDynDataPath;
    std::string mAreaDataPath;
    std::string mCreatureDataPath;
    int32_t mLoadFlag = 0;
    std::string mLoadError;
    /// In game seconds.
    double mLevelLoadedAt = 0;

    Handle<SceneObject> mStaticBuilding;
    Handle<SceneObject> mDynamicBuilding;
    Handle<SceneObject> mEffect;
    Handle<SceneObject> mRainSplash;

    std::array<ScnObjDict, kObjectTypes> mLstObjMap;
    std::array<ScnDataDict, kRecordTypes> mLstAllDataMap;
    /// Shares its records with `mLstAllDataMap`.
    std::array<ScnDataDict, kRecordTypes> mLstDataMap;
    List<std::deque<Ref<UEScnData>>> mCachedLstDataMap;
    Ref<TerrDataStore> mTerrData;

    Ref<UETerrain> mTerrain;
    Ref<UEScnGrassMan> mGrassMan;
    Ref<UECollisioinMan> mCollisioinMan;
    Ref<UEDetourMan> mDetourMan;
    Ref<UEAreasMan> mAreasMan;
    Ref<UELightMan> mLightMan;
    Ref<UEScnBezierEffectMan> mBezierEffectMan;
    Ref<UESky> mSky;

    OrderedMap<uint32_t, bool> mDictValidDynRegion;
    int32_t mCurSoundDataID = 0;
    /// The areas that are sounding, each with the seconds since its clip last started.
    OrderedMap<Ref<UESAEAudio>, float> mSoundingAreas;
    /// `DEBUG_FLAG` bits.
    int32_t mIsDebug = 0;
};

} // namespace RUDavado
