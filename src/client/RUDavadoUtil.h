#pragma once

#include "core/Prelude.h"
#include "entity/UEEntityParam.h"
#include "host/object/Delegate.h"
#include "host/object/Markers.h"
#include "host/object/Ref.h"
#include "host/script/LuaTable.h"

#include <string>

namespace Host {
class RenderTexture;
struct Color;
struct Quaternion;
class Transform;
struct Vector2;
struct Vector3;
} // namespace Host

namespace RUDavado {

class UEActorEntity;
class UEAim;
class UEDynCollideData;
class UEEffect;
class UEEntity;
class UEMaterialProperty;
class UEScnDataRegion;
struct UEAimParam;

/// The scripts' one entry to the engine. It keeps no state: each operation forwards a request or answers a question.
/// Its sources are in "client/facade/", one for each section below. Main thread only, except for the name hash.
///
/// Only declare other classes here, and take records by reference: most of the engine includes this header.
class UE_SCRIPT RUDavadoUtil {
public:
    // The name hash and the build

    /// The key of an action, an animation state or an asset. Data files hold it, so it must never change.
    static uint32_t GetStringHashCode(std::string_view text);
    static int GetCurGameID();
    /// -1 stands for the configured game id.
    static bool IsAmericaChannel(int gameid = -1);
    static bool IsUseChannelSDK();
    /// The client runs without the publisher's SDK.
    static bool IsAmericaEditorOrPC();
    static bool IsMultiPackage();
    static bool IsIOSMultiPackageInReview();
    static bool IsInReview();
    static bool IsShowReviewBackground();
    /// The update's configuration file supplied a game id.
    static bool IsChangeGameID();
    static bool IsDiffGameID();
    static bool Is64BitMachine();

    // Entities and effects

    /// Null for an empty path. `actioncallback` gets each load result in a later update, never inside this call.
    static Ref<UEActorEntity> LoadActorEntity(const std::string& pathname, LOADPRIORITY priority,
                                              ASSET_STAY_TYPE staytype, UEENTITY_LOAD_TYPE loadtype,
                                              const Delegate<void(UEEntityMessageParam)>& actioncallback, bool visible,
                                              bool nonreusable, int layer, bool hanginpool);
    static Ref<UEEntity> LoadEntity(const std::string& pathname, LOADPRIORITY priority, ASSET_STAY_TYPE staytype,
                                    UEENTITY_LOAD_TYPE loadtype,
                                    const Delegate<void(UEEntityMessageParam)>& actioncallback, bool visible,
                                    bool nonreusable, int layer, bool hanginpool);
    static void CacheEntity(const Ref<UEEntity>& entity);
    /// Lists the entity pool in "entity.txt".
    static void SaveEntity();
    /// `type` is a `SkinModelType`. Dropped while the actor is loading.
    static void FashionDyeing(const Ref<UEActorEntity>& entity, int count, const Color& color1, const Color& color2,
                              int type = 0);
    /// Indexed from 1; nil when there are none.
    static LuaTable GetSkinInstanceMaterials(const Ref<UEActorEntity>& entity, int type);

    // With `canrelease` an effect goes back to the pool by itself, and a template without a lifetime is refused.

    /// Answers the effect's handle, or 0.
    UE_NO_HOOK static uint32_t AddEntityEffect(const Ref<UEActorEntity>& entity, const std::string& pathname,
                                               ASSET_STAY_TYPE staytype, const Handle<Transform>& bindtransform,
                                               bool followbindpoint, bool canrelease, EffectLV effectlv,
                                               UEMODEL_TYPE relativemodeltype, const std::string& bindpoint = "",
                                               const std::string& subattacher = "", bool hanginpool = false);
    static Ref<UEEffect> AddSceneEffect(const std::string& pathname, ASSET_STAY_TYPE staytype, const Vector3& position,
                                        const Quaternion& rotation, bool canrelease, bool hanginpool);
    /// It hangs on the camera's root, and ends by itself.
    static Ref<UEEffect> AddCameraEffect(const std::string& pathname, ASSET_STAY_TYPE staytype);
    /// The caller places and shows it.
    static Ref<UEEffect> LoadEffect(const std::string& pathname, ASSET_STAY_TYPE staytype, bool canrelease,
                                    bool hanginpool);
    static void CacheEffect(const Ref<UEEffect>& effect);
    static void ReleaseEffectPool();
    /// Lists the effect pool in "effect.txt".
    static void SaveEffect();

    // Actions, attacks and animations

    /// The arguments are the fields of a `UEActionParam`. With `queue`, the action waits for those of its layer.
    UE_NO_HOOK static bool PlayOrQueueAction(const Ref<UEActorEntity>& actor, uint32_t actnamehashcode,
                                             uint32_t specactnamehashcode, uint32_t lastactnamehashcode,
                                             int playtotaltime, float cliptime, float speedratio, bool restart,
                                             uint32_t targetid, const Vector3& targetpos, bool shakecamera,
                                             float shakedistance, const std::optional<std::string>& attaudiopath,
                                             float sounddistance, EffectLV effectlv, bool showeffect,
                                             bool hidehiteffect, bool hideroleeffect, float hitlimittime, bool queue);
    /// Queues the attack, and answers its handle; -1 without an entity or `showeffect`. `attname` ends in ".att.bytes".
    static int PlayAttackActionByName(const Ref<UEActorEntity>& entity, const std::string& attname,
                                      const Vector3& targetpos, uint32_t targetid, EffectLV effectlv,
                                      const std::string& audiopathname, bool showeffect, float sounddistance);
    static void RemoveAttackAction(int guid);
    /// For scene objects that are no actors.
    static bool PlayAnimByPathName(const std::string& clippath, const Handle<SceneObject>& obj, bool restart = false);
    /// True only when it cancelled a load.
    static bool StopAnimByPathName(const std::string& clippath, const Handle<SceneObject>& obj);
    /// An empty path asks about any clip.
    static bool IsAnimationPlay(const Handle<SceneObject>& obj, const std::string& clippath = "");
    static Ref<UEAim> GetAim(const UEAimParam& param);

    // The scene

    /// With `resetdata` it only switches the loaded map to the data set.
    static void LoadScene(const std::string& scenepathname, uint32_t dataset, bool resetdata, bool skipgc);
    static void ResetCollisionMap();
    /// The collision of the dynamic object record with that id, or null.
    static Ref<UEDynCollideData> GetCollideDataByID(uint32_t id);
    /// Reads a loaded file of one collision object, and releases the asset whatever comes of it.
    static Ref<UEDynCollideData> LoadCollideFromConvexObj(const std::string& name, const Ref<Object>& obj);
    /// `propertys` is a table of `UEMaterialProperty`.
    static bool ChangeMatPropDynBuilding(const std::string& buildname, const LuaTable& propertys,
                                         float matPropTransTime);
    static std::optional<List<Ref<UEMaterialProperty>>> GetMatChangePropertyLst(const LuaTable& propertys);
    /// The ids of the regions that hold `pos` and pass `eventreq`; nil when there are none.
    static LuaTable BuildPosInRegions(const Vector3& pos,
                                      const Delegate<bool(const Ref<UEScnDataRegion>&)>& eventreq = nullptr);
    /// The corners after `start`; nil when there is no path.
    static LuaTable FindStraightPath(const Ref<UEActorEntity>& sender, const Vector3& start, const Vector3& end);
    /// The current data set's creature records by id.
    static LuaTable GetCreatureDic();
    static void SetSceneColorFadeInOut(bool isUseSceneColor, float time, float timeScale);

    // Quality and culling

    /// `type` is an entity type. For monsters, `LESS` means no effects at all.
    static void SetEffectLvBySetting(int type, EffectLV level);
    /// A `ShadowLv`; any other value is ignored. It also sets the shaders' level of detail.
    static void SetShadowLvBySetting(int level);
    static void SetBloomBySetting(bool bloom);
    static void SetMSAABySetting(bool msaa);
    /// Only the two ornament distances have an effect; 0 hides that layer.
    static void SetCullBySetting(bool cameraCull, int cullDistance, float ornamentDistance,
                                 float secondOrnamentDistance, float effectDistance);
    static void SetScnEffectCull(bool open);
    static void SetCullLayer(int layer, bool open);
    /// With `cull`, geometry fades into the sky at `distance`; without, the far plane is 3000.
    static void SetCameraCullAndDistance(bool cull, float distance);

    // The device, media and debugging

    /// The battery's charge, as the SDK reports it.
    static double GetBatterLevel();
    static void StopOrResumeJPush(bool stop);
    /// The screen's pixel count, not a density.
    static int GetPPI();
    static int GetMaxCpuFreq();
    static int GetIphoneDeviceGeneration();
    /// 1 to 4.
    static int GetMemoryLv();
    static std::string GetGpuType();
    /// The device's name with "_" for its commas or, when it has none, for its blanks.
    static std::string GetDeviceModel();
    static bool GetHasDeviceSimulator();
    static void CopyTextToSystemClipboard(const std::string& text);
    /// Has no effect.
    static void SetHelpIntPoint(const Vector2& point);
    static void ReloadDebugConf();
    /// 1 starts the automatic test of the dialogs, and anything else stops it.
    static void OpenConsole(int isTest);
    /// Full screen, with the game muted. `playstate` runs at its end.
    static bool PlayMovie(const std::string& videoname, const Delegate<void()>& playstate, bool isSkipCG);
    /// Loops into the texture.
    static bool PlayTextureMovie(const std::string& videoname, const Ref<RenderTexture>& renderTexture);
    static std::string GetStreamingAssetsPath();
    /// The installed content as "generation.branch.version"; empty when there is none.
    static std::string GetVersionFromLocal();
    static std::string LoadFileFromStreamingAssets(const std::string& filename);

    // Updates and downloads

    /// True: the in-game updater fills up a small package. A script that overrides it to false hands the operations
    /// below to the platform's background download.
    static bool UseCustomDownloadInGame();
    static bool IsLBDownloadFinished();
    /// In bytes.
    UE_NO_HOOK static float GetLBCurrentDLSize();
    UE_NO_HOOK static float GetTotalDLSize();
    static bool IsLBSmallPackage();
    static void OpenLBDownload();
    static void CloseLBDownload();
    /// Asks the platform for its progress, which `DownloadProportionCallBack` answers later.
    static void GetLBCurrentDLProporty();
    /// In percent.
    static int DownloadProportionCallBack();
    static bool SignatureVerifyFile(const std::string& path);
    /// Blocks for one download. The callback gets whether an update is needed, and whether the server insists on it.
    static void CheckUpdate(const Delegate<void(bool, bool)>& callback = {});
    static bool DownloadBundleInRunningSynchronous(const std::string& bundlePath);
    static void StartRecordBundle();
    static void StopRecordBundle();
    static std::string GetRecordBundleStr();

    // Analytics

    /// Sends an event, but only on the overseas channel with the SDK in use. `key` is not used.
    static void SubmitAdData(const std::string& eventName, bool useNormalData = false,
                             const std::string& channels = "1|0|0", const std::string& eventLog = "dc_activation_log",
                             const std::string& key = "vey_reserved_trigger");
    /// With the SDK's description of the device and the channel.
    static void SubmitAdNormalData(const std::string& eventName, const std::string& channels = "1|0|0",
                                   const std::string& eventLog = "dc_activation_log");
    static void SubmitAdGeneralData(const std::string& eventName, const std::string& channels = "1|0|0",
                                    const std::string& eventLog = "dc_activation_log");
    /// Posts a break point to the data server, but only in store review. `value` is not sent.
    static void SubmitBIData(const std::string& key, const std::string& value, const std::string& serverId = "",
                             const std::string& roleId = "", const std::string& level = "",
                             const std::string& vipLevel = "", const std::string& timestamp = "");
};

} // namespace RUDavado
