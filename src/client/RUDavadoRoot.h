#pragma once

#include "client/RootModes.h"
#include "core/UELogMan.h"
#include "host/math/Vector3.h"
#include "host/object/Ref.h"

namespace UE::Update {
class UECheckVersion;
class UEHttpAsyncDownLoadMan;
} // namespace UE::Update

namespace RUDavado {

class UEAimMan;
class UEAttackActionMan;
class UEAudioMan;
class UECamera;
class UEEffectPool;
class UEEntityPool;
class UEResourceMan;
class UEScene;

/// Builds, owns, ticks and destroys the engine's managers, and keeps the process-wide flags. There is at most one root.
/// Every return to the update screen replaces it, so fetch a manager when it is needed instead of keeping it.
/// Main thread only, except for `PersistentDataPath`.
///
/// Only declare the managers here: most of the engine includes this header.
class UE_SCRIPT RUDavadoRoot : public Object {
public:
    /// Entities draw their bounding boxes.
    static inline bool DebugAABBBox = false;
    static inline bool AllShadersHaveWarmup = false;
    /// Written by the host player's actor in every frame.
    static inline Vector3 HostPlayerPos;
    /// For scripts.
    static inline bool IsEnableGarCode = false;

    /// When `UpdateLogTime` last wrote the out-log, in real seconds.
    float LogTime = 0;

    /// Does not destroy an existing root.
    static void InitRoot(RES_LOAD_TYPE loadType, LOG_TYPE logType, bool isEditor);
    /// Replaces the root by a new one with the same load type, default limits and unmuted sound.
    static void Reset();
    static void DestroyRoot();
    /// Destroys the current root, whichever it is called on.
    void OnDestory();

    static void SetPlatformInfo(LOG_TYPE logType, int maxBundleLoadCount, int maxAssetLoadCount, bool soundMute);
    /// Without a resource manager it does not even store the level.
    UE_HIDDEN static void SetCacheLevelByMemory(MEMORY_LEVEL level);
    static bool IsLowMemoryIphone();
    static bool IsIosLowMemoryIphone();
    /// Compiles the listed shader variants, once in a run.
    UE_HIDDEN static void WarmupShadersNeeded();

    void Update(uint32_t deltaMilliseconds);
    void LateUpdate();
    void OnLevelWasLoaded();
    void CleaningUpMemory(bool cleanAll);
    /// In bundle mode, rewrites the out-log every five seconds.
    UE_HIDDEN void UpdateLogTime();

    // These are empty, or false, without a root.
    UE_PROPERTY static Ref<RUDavadoRoot> Root();
    UE_PROPERTY static bool IsRunning();
    UE_PROPERTY static Ref<UEResourceMan> ResMgr();
    UE_HIDDEN static Ref<UEResourceMan> ResMgrImp();
    UE_PROPERTY static Ref<UEScene> Scene();
    UE_PROPERTY static Ref<UE::Update::UEHttpAsyncDownLoadMan> AysnDownLoadMan();
    /// True without a root.
    UE_PROPERTY static bool IsEditor();

    // These throw without a root.
    UE_HIDDEN static Ref<UEScene> SceneImp();
    UE_HIDDEN static void SceneImp(const Ref<UEScene>& scene);
    UE_PROPERTY static Ref<RUDavado::UECamera> UECamera();
    UE_PROPERTY static Ref<UEAudioMan> SoundMan();
    UE_PROPERTY static Ref<RUDavado::UEAttackActionMan> UEAttackActionMan();
    UE_PROPERTY static Ref<RUDavado::UEAimMan> UEAimMan();
    UE_PROPERTY static Ref<UEEffectPool> EffectPool();
    UE_PROPERTY static Ref<UEEntityPool> EntityPool();
    UE_PROPERTY static Ref<UE::Update::UECheckVersion> CheckVersion();
    UE_PROPERTY static void AysnDownLoadMan(const Ref<UE::Update::UEHttpAsyncDownLoadMan>& manager);
    UE_PROPERTY static RES_LOAD_TYPE ResLoadType();
    UE_PROPERTY static void ResLoadType(RES_LOAD_TYPE loadType);
    UE_PROPERTY static bool LoadFromBundle();
    UE_PROPERTY static bool LoadFromResource();
    UE_PROPERTY static bool LoadFromBundleAndRes();

    // These outlive every root.
    UE_PROPERTY static MEMORY_LEVEL MemoryLevel() { return msMemoryLevel; }
    UE_PROPERTY static void MemoryLevel(MEMORY_LEVEL level) { msMemoryLevel = level; }
    /// Bundle file names are coded.
    UE_PROPERTY static bool HasBase64Coder() { return msHasBase64Coder; }
    UE_PROPERTY static void HasBase64Coder(bool hasCoder) { msHasBase64Coder = hasCoder; }
    /// The installed package fills in its bundles during play.
    UE_PROPERTY static bool IsSmallPackage() { return msIsSmallPackage; }
    UE_PROPERTY static void IsSmallPackage(bool isSmall) { msIsSmallPackage = isSmall; }
    /// For scripts.
    UE_PROPERTY static bool InPack() { return msInPack; }
    UE_PROPERTY static void InPack(bool inPack) { msInPack = inPack; }
    /// The host's data folder, unless another was set. Any thread.
    UE_PROPERTY UE_NO_HOOK static std::string PersistentDataPath();
    UE_PROPERTY UE_NO_HOOK static void PersistentDataPath(const std::string& path);

    /// Destroys the root and puts the flags back, when the host shuts down.
    UE_HIDDEN static void Shutdown();

private:
    void Init();
    void Destroy();

    static Ref<RUDavadoRoot> mSystem;
    static inline MEMORY_LEVEL msMemoryLevel{};
    static inline bool msHasBase64Coder = false;
    static inline bool msIsSmallPackage = false;
    static inline bool msInPack = false;

    Ref<UEResourceMan> mResMgr;
    Ref<UE::Update::UECheckVersion> mCheckVersion;
    Ref<UEScene> mScene;
    Ref<UEAudioMan> mSoundMan;
    Ref<RUDavado::UEAttackActionMan> mAttackActionModule;
    Ref<UEEffectPool> mEffectPool;
    Ref<RUDavado::UECamera> mCamera;
    Ref<RUDavado::UEAimMan> mAimMan;
    Ref<UEEntityPool> mEntityPool;
    Ref<UE::Update::UEHttpAsyncDownLoadMan> mAysnDownLoadMan;
    RES_LOAD_TYPE mResLoadType = RES_LOAD_TYPE::RESLOAD_FROM_RESOURCES_AND_BUNDLE;
    bool mbEditor = false;
    /// From the start of `Destroy` on.
    bool mDestroying = false;
};

} // namespace RUDavado
