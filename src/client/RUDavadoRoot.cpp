/*
 * Keeps the one current root in `mSystem` and passes the host's frame and level events on to the
 * managers it owns. `InitRoot` publishes a new root and builds its managers, `Update` ticks them
 * in a fixed order, and `Destroy` retires them one by one while the rest can still be reached. The
 * static accessors go through `mSystem`, so after a `Reset` they lead to the new managers. Flags
 * held in static members, and the data path, survive a change of root and go back to their
 * defaults in `Shutdown`.
 */
#include "client/RUDavadoRoot.h"

#include "attack/UEAttackActionMan.h"
#include "attack/effect/UEEffectPool.h"
#include "audio/cutscene/UEKSequencerMan.h"
#include "audio/sound/UEAudioMan.h"
#include "audio/video/UEMovie.h"
#include "client/RUDavadoUtil.h"
#include "core/UEEntityPool.h"
#include "core/UEMonoHelperUtil.h"
#include "entity/aim/UEAimMan.h"
#include "files/RUDavadoFileUtil.h"
#include "host/object/FrameLoop.h"
#include "host/object/Log.h"
#include "host/object/Time.h"
#include "host/render/ShaderVariants.h"
#include "host/system/Application.h"
#include "model/animation/UEObjectAnimation.h"
#include "model/part/UEModelAttachImplement.h"
#include "render/camera/UECamera.h"
#include "render/shadow/UEShadowManager.h"
#include "resource/UEResourceMan.h"
#include "resource/bundle/UEBundleCoder.h"
#include "resource/queue/UEAssetLoadingMan.h"
#include "resource/queue/UEBundleLoadingMan.h"
#include "scene/UEScene.h"
#include "update/UECheckVersion.h"
#include "update/http/UEHttpAsyncDownLoadMan.h"
#include "update/manifest/UEInGameVersion.h"
#include "update/tools/UERecordeBundle.h"

#include <mutex>

namespace RUDavado {
namespace {

constexpr float kOutLogIntervalSeconds = 5;

// An empty `path` means that the host's data folder applies. `lock` guards each read and write of
// it, since the path may be used from any thread.
struct DataPathOverride {
    std::mutex lock;
    std::optional<std::string> path;
};

/// Never destroyed: worker threads may log while the process ends.
DataPathOverride& DataPath() {
    static auto* const shared = new DataPathOverride;
    return *shared;
}

/// Before the folders that the managers stand on drop their state.
const FrameHook destroyAtShutdown(FramePhase::Shutdown, &RUDavadoRoot::Shutdown, -100);

/// Runs one step of a manager and keeps it alive meanwhile. A script inside an earlier step may have destroyed the
/// root, so a manager that is gone is skipped.
template <class Manager, class Step, class... Arguments>
void Run(Ref<Manager> manager, Step step, Arguments... arguments) {
    if (manager)
        std::invoke(step, *manager, arguments...);
}

/// Runs a manager's last step, during which it can still be reached through the root, and then forgets it.
template <class Manager, class Step>
void Retire(Ref<Manager>& manager, Step lastStep) {
    Log::Guard("RUDavadoRoot::Destroy", [&] { Run(manager, lastStep); });
    manager.Reset();
}

} // namespace

Ref<RUDavadoRoot> RUDavadoRoot::mSystem;

void RUDavadoRoot::InitRoot(RES_LOAD_TYPE loadType, LOG_TYPE logType, bool isEditor) {
    const auto root = New<RUDavadoRoot>();
    // Published before `Init`, so that a manager under construction can already use the static
    // accessors. Those for managers not yet built return an empty reference.
    mSystem = root;
    root->mbEditor = isEditor;
    root->mResLoadType = loadType;
    root->Init();

    UELogMan::LogStackTrace(true);
    Log::Enabled(logType != LOG_TYPE::LOG_NO);
    // Only bundle mode sets this flag. In the other modes it keeps the value it had under an
    // earlier root.
    if (loadType == RES_LOAD_TYPE::RESLOAD_FROM_BUNDLE)
        HasBase64Coder(UEBundleCoder::Get()->HasCoder());
    IsSmallPackage(UE::Update::UEInGameVersion::IsSmallPackage());
}

// The resource manager is built and started first, so the later managers find it through `ResMgr`.
// `mAysnDownLoadMan` is not made here and stays empty until it is set from outside.
void RUDavadoRoot::Init() {
    mResMgr = New<UEResourceMan>();
    mResMgr->Start();
    if (RUDavadoUtil::IsAmericaChannel())
        mCheckVersion = New<UE::Update::UECheckVersionAmerica>();
    else
        mCheckVersion = New<UE::Update::UECheckVersion>();
    mScene = New<UEScene>();
    mSoundMan = New<UEAudioMan>();
    mSoundMan->Mute(false);
    mAttackActionModule = New<RUDavado::UEAttackActionMan>();
    mEffectPool = New<UEEffectPool>();
    mCamera = New<RUDavado::UECamera>();
    mAimMan = New<RUDavado::UEAimMan>();
    mEntityPool = New<UEEntityPool>();
}

void RUDavadoRoot::Reset() {
    if (!mSystem) {
        InitRoot(RES_LOAD_TYPE::RESLOAD_FROM_BUNDLE, LOG_TYPE::LOG_NO, false);
        return;
    }
    // Reached when a manager's last step asks for a reset. The destruction in progress goes on,
    // and this call builds no new root.
    if (mSystem->mDestroying)
        return;
    // Both values are read before the root goes, since `ResLoadType` needs one. Of the log type
    // only on or off survives: whatever kind was chosen at the start, enabled logging comes back
    // as `LOG_FILE_AND_CONSOLE`.
    const RES_LOAD_TYPE loadType = ResLoadType();
    const LOG_TYPE logType = Log::Enabled() ? LOG_TYPE::LOG_FILE_AND_CONSOLE : LOG_TYPE::LOG_NO;
    DestroyRoot();
    InitRoot(loadType, logType, false);
}

void RUDavadoRoot::DestroyRoot() {
    if (const Ref<RUDavadoRoot> root = mSystem)
        root->OnDestory();
}

void RUDavadoRoot::OnDestory() {
    // This reference keeps the root alive until the function ends, even after `mSystem` lets go of
    // it.
    const Ref<RUDavadoRoot> root = mSystem;
    // The exchange lets only the first call through, so a manager that calls this from its last
    // step does not start a second destruction.
    if (!root || std::exchange(root->mDestroying, true))
        return;
    root->Destroy();
    // Cleared only after `Destroy`, because the managers' last steps may still use the static
    // accessors.
    mSystem.Reset();
}

// The order matters. Each manager is forgotten right after its last step, so the later ones find
// an empty reference in its place. The resource manager goes after the scene, the camera and the
// pools, which can therefore still reach it through `ResMgr` while they finish.
void RUDavadoRoot::Destroy() {
    LogTime = 0;
    UEObjectAnimation::Destroy();
    Retire(mCheckVersion, &UE::Update::UECheckVersion::Release);
    Retire(mSoundMan, &UEAudioMan::Destroy);
    Retire(mAttackActionModule, &RUDavado::UEAttackActionMan::Destroy);
    Retire(mAimMan, &RUDavado::UEAimMan::Destroy);
    Retire(mEntityPool, &UEEntityPool::Destroy);
    Retire(mEffectPool, &UEEffectPool::Destroy);
    Retire(mCamera, &RUDavado::UECamera::OnDestroy);
    Retire(mScene, &UEScene::Destroy);
    UEMonoHelperUtil::Destroy();
    Retire(mResMgr, &UEResourceMan::Release);
    Retire(mAysnDownLoadMan, &UE::Update::UEHttpAsyncDownLoadMan::Release);
    UEShadowManager::GetInstance()->Destroy();
    UEBundleCoder::Destroy();
    UEModelAttachImplement::DestroyAttachHelper();
}

void RUDavadoRoot::Shutdown() {
    // Comes before the flags are put back, so the managers' last steps still see the values in
    // force.
    DestroyRoot();
    UELogMan::LogStackTrace(false);
    Log::Enabled(true);
    msMemoryLevel = {};
    msHasBase64Coder = msIsSmallPackage = msInPack = false;
    DebugAABBBox = AllShadersHaveWarmup = IsEnableGarCode = false;
    HostPlayerPos = {};
    const std::lock_guard lock(DataPath().lock);
    DataPath().path.reset();
}

// The managers do not share one time unit. For a frame of 20 ms the scene, camera, pools and
// attack module get 0.02 seconds, while sound gets 20 and aim gets 20.0, both in milliseconds.
void RUDavadoRoot::Update(uint32_t deltaMilliseconds) {
    // A script run by one of the steps may destroy or replace the root. Without this reference the
    // members read below could vanish in the middle of the frame.
    const Ref<RUDavadoRoot> keepAlive = this;
    Run(mResMgr, &UEResourceMan::Update);
    const float seconds = static_cast<float>(deltaMilliseconds) / 1000;
    Run(mScene, &UEScene::Update, seconds);
    Run(mCamera, &RUDavado::UECamera::Update, seconds);
    Run(mEffectPool, &UEEffectPool::Update, seconds);
    Run(mAttackActionModule, &RUDavado::UEAttackActionMan::Update, seconds);
    Run(mSoundMan, &UEAudioMan::Update, deltaMilliseconds);
    Run(mAimMan, &RUDavado::UEAimMan::Update, static_cast<float>(deltaMilliseconds));
    Run(mEntityPool, &UEEntityPool::Update, seconds);
    // Asks this root's own flag and not `mSystem`, which may already hold a successor after a
    // `Reset`. The objects below belong to the process and would otherwise be ticked for a root
    // that is gone.
    if (mDestroying)
        return;
    Run(UEShadowManager::GetInstance(), &UEShadowManager::Update);
    Run(UEKSequencerMan::Instance(), &UEKSequencerMan::Tick, seconds);
    Run(UEMovie::GetInstance(), &UEMovie::Update);
    UE::Update::UERecordeBundle::Get()->Update();
    Run(mAysnDownLoadMan, &UE::Update::UEHttpAsyncDownLoadMan::Tick);
}

void RUDavadoRoot::LateUpdate() {
    const Ref<RUDavadoRoot> keepAlive = this;
    Run(mScene, &UEScene::LateUpdate);
    Run(mEntityPool, &UEEntityPool::LateUpdate);
}

void RUDavadoRoot::OnLevelWasLoaded() {
    const Ref<RUDavadoRoot> keepAlive = this;
    Run(mResMgr, &UEResourceMan::OnEnterScene);
    Run(mCamera, &RUDavado::UECamera::OnEnterScene);
    Run(mScene, &UEScene::OnEnterScene);
}

void RUDavadoRoot::CleaningUpMemory(bool cleanAll) {
    const Ref<RUDavadoRoot> keepAlive = this;
    Run(mEffectPool, &UEEffectPool::CleaningUpMemory, cleanAll);
    Run(mEntityPool, &UEEntityPool::CleaningUpMemory, cleanAll);
    // `cleanAll` matters only to the two pools; the resource manager gets the same arguments
    // either way.
    Run(mResMgr, &UEResourceMan::OnLeaveScene, false, true);
}

void RUDavadoRoot::SetPlatformInfo(LOG_TYPE logType, int maxBundleLoadCount, int maxAssetLoadCount, bool soundMute) {
    // Applies even without a root. The mute and the loading limits belong to the current root's
    // managers, so they must be given again after a `Reset`.
    UELogMan::LogType(logType);
    if (!mSystem)
        return;
    Run(mSystem->mSoundMan, &UEAudioMan::Mute, soundMute);
    ResMgr()->BundleLoadingMan()->MaxLoadingNum = maxBundleLoadCount;
    ResMgr()->AssetLoadingMan()->MaxLoadingNum = maxAssetLoadCount;
}

void RUDavadoRoot::SetCacheLevelByMemory(MEMORY_LEVEL level) {
    // Also covers a missing root, for which `EffectPool` and `EntityPool` below would throw.
    if (!ResMgr())
        return;
    MemoryLevel(level);
    ResMgr()->SetLoadingLevelByMemory(level);
    Run(EffectPool(), &UEEffectPool::SetCachedLevelByMemory, level);
    Run(EntityPool(), &UEEntityPool::SetCachedLevelByMemory, level);
}

bool RUDavadoRoot::IsLowMemoryIphone() {
    return MemoryLevel() == MEMORY_LEVEL::MEMORY_LOW;
}

bool RUDavadoRoot::IsIosLowMemoryIphone() {
    UELogMan::LogMsg("IsIosLowMemoryIphone: False");
    return false;
}

void RUDavadoRoot::WarmupShadersNeeded() {
    const std::string path = RUDavadoFileUtil::SHADER_VARIANTS_PATH;
    if (AllShadersHaveWarmup || !ResMgr() || !ResMgr()->HasAsset(path))
        return;
    if (const auto variants = As<ShaderVariants>(ResMgr()->GetAsset(path, ASSET_STAY_TYPE::USE_LIFE))) {
        variants->WarmUp();
        // Set only after a real warm-up, so a call that finds no resource manager or no asset can
        // be repeated later. The flag is static, and a new root does not warm up again.
        AllShadersHaveWarmup = true;
    }
}

void RUDavadoRoot::UpdateLogTime() {
    if (mResLoadType != RES_LOAD_TYPE::RESLOAD_FROM_BUNDLE)
        return;
    const auto now = static_cast<float>(Time::RealSeconds());
    // Zero means that no time has been taken yet. The first call only starts the interval: if it
    // comes at 12 s, a call at 16 s writes nothing, and one at 17 s writes the log and counts from
    // there.
    if (LogTime == 0)
        LogTime = now;
    if (now - LogTime >= kOutLogIntervalSeconds) {
        UELogMan::CreateOutLog();
        LogTime = now;
    }
}

Ref<RUDavadoRoot> RUDavadoRoot::Root() {
    return mSystem;
}

bool RUDavadoRoot::IsRunning() {
    return static_cast<bool>(mSystem);
}

// Also empty during destruction once the resource manager has been retired, so a running root does
// not guarantee a result.
Ref<UEResourceMan> RUDavadoRoot::ResMgr() {
    return mSystem ? mSystem->mResMgr : nullptr;
}

Ref<UEResourceMan> RUDavadoRoot::ResMgrImp() {
    return ResMgr();
}

Ref<UEScene> RUDavadoRoot::Scene() {
    return mSystem ? mSystem->mScene : nullptr;
}

Ref<UE::Update::UEHttpAsyncDownLoadMan> RUDavadoRoot::AysnDownLoadMan() {
    return mSystem ? mSystem->mAysnDownLoadMan : nullptr;
}

bool RUDavadoRoot::IsEditor() {
    return !mSystem || mSystem->mbEditor;
}

Ref<UEScene> RUDavadoRoot::SceneImp() {
    return mSystem->mScene;
}

// Only swaps the reference. The former scene gets no last step here, and `Update` and `Destroy`
// deal with the new one from now on.
void RUDavadoRoot::SceneImp(const Ref<UEScene>& scene) {
    mSystem->mScene = scene;
}

Ref<UECamera> RUDavadoRoot::UECamera() {
    return mSystem->mCamera;
}

Ref<UEAudioMan> RUDavadoRoot::SoundMan() {
    return mSystem->mSoundMan;
}

Ref<UEAttackActionMan> RUDavadoRoot::UEAttackActionMan() {
    return mSystem->mAttackActionModule;
}

Ref<UEAimMan> RUDavadoRoot::UEAimMan() {
    return mSystem->mAimMan;
}

Ref<UEEffectPool> RUDavadoRoot::EffectPool() {
    return mSystem->mEffectPool;
}

Ref<UEEntityPool> RUDavadoRoot::EntityPool() {
    return mSystem->mEntityPool;
}

Ref<UE::Update::UECheckVersion> RUDavadoRoot::CheckVersion() {
    return mSystem->mCheckVersion;
}

// The root ticks this manager in `Update` and releases it in `Destroy`. A root made by `Reset`
// starts without one, so it has to be set again.
void RUDavadoRoot::AysnDownLoadMan(const Ref<UE::Update::UEHttpAsyncDownLoadMan>& manager) {
    mSystem->mAysnDownLoadMan = manager;
}

RES_LOAD_TYPE RUDavadoRoot::ResLoadType() {
    return mSystem->mResLoadType;
}

// `Reset` carries the changed type over to the next root. `HasBase64Coder` is worked out in
// `InitRoot` and does not follow a change made here.
void RUDavadoRoot::ResLoadType(RES_LOAD_TYPE loadType) {
    mSystem->mResLoadType = loadType;
}

// Compares for exactly this mode: with `RESLOAD_FROM_RESOURCES_AND_BUNDLE` it is false, as is
// `LoadFromResource`, and only `LoadFromBundleAndRes` is true.
bool RUDavadoRoot::LoadFromBundle() {
    return ResLoadType() == RES_LOAD_TYPE::RESLOAD_FROM_BUNDLE;
}

bool RUDavadoRoot::LoadFromResource() {
    return ResLoadType() == RES_LOAD_TYPE::RESLOAD_FROM_RESOURCES;
}

bool RUDavadoRoot::LoadFromBundleAndRes() {
    return ResLoadType() == RES_LOAD_TYPE::RESLOAD_FROM_RESOURCES_AND_BUNDLE;
}

// Returns a copy made under the lock, so the caller's string stays valid when another thread sets
// a new path.
std::string RUDavadoRoot::PersistentDataPath() {
    const std::lock_guard lock(DataPath().lock);
    return DataPath().path ? *DataPath().path : Application::DataFolder();
}

void RUDavadoRoot::PersistentDataPath(const std::string& path) {
    const std::lock_guard lock(DataPath().lock);
    DataPath().path = path;
}

} // namespace RUDavado
