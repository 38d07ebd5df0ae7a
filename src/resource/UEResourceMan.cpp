/*
 * Fronts the loading managers and queues, and picks the built-in or the bundle side for asset and
 * level requests by the root's load mode. Start makes the parts and must come before loading;
 * InitResourceMan then readies one side, Update steps the parts, and Release drops them. The calls
 * that give back a reference or withdraw a callback check for null managers, so they do nothing
 * after Release, whereas the loading calls need the managers to exist.
 */
#include "resource/UEResourceMan.h"

#include "client/RUDavadoRoot.h"
#include "client/RUDavadoUtil.h"
#include "core/UELogMan.h"
#include "core/UEMonoHelperUtil.h"
#include "files/RUDavadoFileUtil.h"
#include "host/asset/Assets.h"
#include "host/system/Device.h"
#include "resource/builtin/UEEditAssetLoadingMan.h"
#include "resource/builtin/UEEditAssetMan.h"
#include "resource/bundle/UEBundleInfoMap.h"
#include "resource/bundle/UECompressedAssetMan.h"
#include "resource/bundle/UEDLCMan.h"
#include "resource/queue/UEAssetLoadingMan.h"
#include "resource/queue/UEBundleLoadingMan.h"
#include "resource/web/UEWWWAssetMan.h"
#include "resource/web/UEWWWLoadingMan.h"

namespace RUDavado {
namespace {

struct MemoryLimits {
    int assetIdleSeconds;
    float bundleIdleSeconds;
    int freeListCap;
};
constexpr MemoryLimits kAmpleMemory{180, 360, 300};
constexpr MemoryLimits kLowMemory{20, 120, 100};

/// Takes a reference of its own, since a callback of this step or of an earlier one may release the resource manager.
template <class Part>
void Step(Ref<Part> part) {
    if (part)
        part->Update();
}

// Takes the member itself by reference, so that it ends up null. The null checks elsewhere in this
// class rely on that, and a second Release finds nothing to do.
template <class Part>
void ReleaseAndForget(Ref<Part>& part) {
    if (part)
        part->Release();
    part.Reset();
}

} // namespace

UEResourceMan::UEResourceMan() = default;

void UEResourceMan::Start() {
    // Made first, because the packaged-file manager and the built-in asset manager are constructed
    // with it.
    mDLCMan = New<UEDLCMan>();
    mWWWMan = New<UEWWWAssetMan>(mDLCMan);
    mBundleLoadingMan = New<UEBundleLoadingMan>();
    mAssetLoadingMan = New<UEAssetLoadingMan>();
    mWWWLoadingMan = New<UEWWWLoadingMan>();
    mEditLoadingMan = New<UEEditAssetLoadingMan>();
    mEditAssetMan = New<UEEditAssetMan>(mDLCMan);
}

void UEResourceMan::SetLoadingLevelByMemory(MEMORY_LEVEL level) {
    // MEMORY_MIDDLE itself counts as ample. That level and those above it get 180 and 360 idle
    // seconds for assets and bundles and a cap of 300; a lower level gets 20, 120 and 100.
    const MemoryLimits& limits = level >= MEMORY_LEVEL::MEMORY_MIDDLE ? kAmpleMemory : kLowMemory;
    UEAsset::MAX_RELEASE_DELAY_TIME = limits.assetIdleSeconds;
    UEBundle::MAX_RELEASE_DELAY_TIME = limits.bundleIdleSeconds;
    UEMonoHelperUtil::MAX_ENTITY_CALSS_CACHED = limits.freeListCap;
}

bool UEResourceMan::InitResourceMan() {
    if (IsResReady)
        return true;
    // Set before the work starts, so a later call returns at once and does not start it again. A
    // bundle map error is logged but leaves the flag set: a true result means started, not
    // succeeded.
    IsResReady = true;
    if (!RUDavadoRoot::LoadFromBundle())
        mEditAssetMan->InitAssetMan();
    else if (!mDLCMan->InitDLCMan())
        UELogMan::LogError("init res man error load bundlemap error!");
    return IsResReady;
}

bool UEResourceMan::IsGameDataInit() {
    // Outside bundle mode there is no bundle map to wait for, so this is true at once.
    return !RUDavadoRoot::LoadFromBundle() || mDLCMan->InitialSuccess();
}

bool UEResourceMan::IsGameDataError() const {
    return RUDavadoRoot::LoadFromBundle() && mDLCMan->InitialFailed();
}

void UEResourceMan::Update() {
    // A callback may drop the last outside reference to this manager during a step. Holding one
    // here keeps the members valid to the end, and parts that Release has emptied meanwhile are
    // skipped by Step.
    const Ref<UEResourceMan> keep = this;
    Step(mEditLoadingMan);
    Step(mAssetLoadingMan);
    Step(mBundleLoadingMan);
    Step(mWWWLoadingMan);
    Step(mDLCMan);
    Step(mWWWMan);
}

void UEResourceMan::Release() {
    IsResReady = false;
    ReleaseAndForget(mBundleLoadingMan);
    ReleaseAndForget(mAssetLoadingMan);
    ReleaseAndForget(mWWWLoadingMan);
    ReleaseAndForget(mEditLoadingMan);
    ReleaseAndForget(mWWWMan);
    ReleaseAndForget(mEditAssetMan);
    // Goes last, since mWWWMan and mEditAssetMan were constructed with it.
    ReleaseAndForget(mDLCMan);
}

void UEResourceMan::OnEnterScene() {}

void UEResourceMan::OnLeaveScene(bool skip, bool unloadAssets) {
    mDLCMan->OnLeaveScene(skip, unloadAssets);
    mWWWMan->OnLeaveScene(skip, unloadAssets);
}

bool UEResourceMan::OnSceneLevelLoaded() {
    // Outside bundle mode whichever level has come in is accepted.
    return !RUDavadoRoot::LoadFromBundle() || mDLCMan->OnSceneLevelLoaded();
}

bool UEResourceMan::GetAsset(const std::string& assetname, const AssetCallback& callback, LOADPRIORITY priority,
                             ASSET_STAY_TYPE staytype, LOAD_ASYNC async) {
    // The caller's own text may change while the callback runs.
    const std::string name = assetname;
    if (RUDavadoRoot::LoadFromBundle())
        return DLCMan()->GetAsset(name, callback, priority, staytype, async);
    // The built-in manager takes the stay type before the priority, the reverse of the bundle
    // side.
    return EditAssetMan()->GetAsset(name, callback, staytype, priority, async);
}

bool UEResourceMan::GetAssetForLua(const std::string& assetname, const AssetCallback& callback, LOADPRIORITY priority,
                                   ASSET_STAY_TYPE staytype, LOAD_ASYNC async) {
    return GetAsset(assetname, callback, priority, staytype, async);
}

Ref<Object> UEResourceMan::GetAsset(const std::string& assetname, ASSET_STAY_TYPE staytype) {
    if (RUDavadoRoot::LoadFromBundle())
        return DLCMan()->LoadAssetSynchronous(assetname, staytype);
    // The requested stay type is ignored for built-in assets, which are asked for with USE_LIFE.
    return EditAssetMan()->LoadAssetSynchronous(assetname, ASSET_STAY_TYPE::USE_LIFE);
}

bool UEResourceMan::PreloadAsset(const std::string& assetname, const AssetCallback& callback, LOADPRIORITY priority,
                                 ASSET_STAY_TYPE staytype) {
    return RUDavadoRoot::LoadFromBundle() && GetAsset(assetname, callback, priority, staytype, LOAD_ASYNC::ASYNC);
}

bool UEResourceMan::HasAsset(const std::string& assetname) {
    // Built-in mode asks the built-in manager alone. Mixed mode asks it first and falls back to
    // the bundle side, so an asset found in either place counts. Any other mode asks the bundle
    // side alone.
    if (RUDavadoRoot::LoadFromResource())
        return mEditAssetMan->HasAsset(assetname);
    if (RUDavadoRoot::LoadFromBundleAndRes() && mEditAssetMan->HasAsset(assetname))
        return true;
    return mDLCMan->HasAsset(assetname);
}

std::string UEResourceMan::GetBundleName(const std::string& assetname) {
    const Ref<UEBundle> bundle = mDLCMan->GetBundleByAssetName(assetname);
    return bundle ? bundle->BundleName : std::string();
}

Ref<HostObject> UEResourceMan::GetObjectInResources(const std::string& name) {
    return RUDavadoRoot::IsEditor() ? mEditAssetMan->GetObjectInResources(name) : nullptr;
}

void UEResourceMan::ReleaseAsset(const std::string& name, bool removeindic) {
    // The empty name is a normal input: holders that have nothing to give back may pass it. The
    // manager is null before Start and after Release.
    if (!name.empty() && mDLCMan)
        mDLCMan->ReleaseAsset(name, removeindic);
}

bool UEResourceMan::ReleaseAssetCallback(const std::string& name, const AssetCallback& func) {
    if (name.empty() || !func || !mDLCMan)
        return false;
    // Uses the same test as the callback form of GetAsset, so the withdrawal reaches the manager
    // that took the request. Asking the other one would not find the callback.
    if (RUDavadoRoot::LoadFromBundle())
        return mDLCMan->ReleaseAssetCallback(name, func);
    return mEditAssetMan && mEditAssetMan->ReleaseAssetCallback(name, func);
}

bool UEResourceMan::GetScene(const std::string& name, const SceneCallback& callback) {
    if (RUDavadoRoot::LoadFromResource())
        return EditAssetMan()->GetScene(name, callback);
    // A built-in manager that refuses the level is no failure in mixed mode: the request then goes
    // to the bundle side.
    if (RUDavadoRoot::LoadFromBundleAndRes() && EditAssetMan()->GetScene(name, callback))
        return true;
    return DLCMan()->GetScene(name, callback);
}

bool UEResourceMan::GetAssetFromStreamingAssets(const std::string& assetname, const AssetCallback& callback,
                                                WWWLOAD_TYPE assettype, bool hasencode) {
    return WWWMan()->LoadAssetByWWW(assetname, callback, assettype, hasencode);
}

std::string UEResourceMan::GetAssetFromStreamingAssetsSynchronous(const std::string& filename) {
    return RUDavadoUtil::LoadFileFromStreamingAssets(filename);
}

void UEResourceMan::ReleaseAssetForWWW(const std::string& name, bool removeindic) {
    if (!name.empty() && mWWWMan)
        mWWWMan->ReleaseAssetReference(name, removeindic);
}

bool UEResourceMan::ReleaseAssetCallbackForWWW(const std::string& name, const AssetCallback& func) {
    // The checks run left to right, so the manager is asked only with a name, a callback and a
    // manager present. False covers all the other cases.
    return !name.empty() && func && mWWWMan && mWWWMan->ReleaseAssetCallback(name, func);
}

bool UEResourceMan::CanLoadBundleByCount(int maxCount) {
    return true;
}

void UEResourceMan::GCCollect() {
    Assets::UnloadUnused();
}

std::string UEResourceMan::GetDebugInfo() {
    // Reads through the queues and the bundle manager without null checks, so call it only between
    // Start and Release.
    return fmt::format("Resource: \n"
                       " bundle loading count: {} wait count: {}\n"
                       " asset loading count: {} wait count: {} stay bundle count: {}\n"
                       " stay asset count: {}\n",
                       mBundleLoadingMan->GetDownLoadingCount(), mBundleLoadingMan->GetWaitingCount(),
                       mAssetLoadingMan->GetDownLoadingCount(), mAssetLoadingMan->GetWaitingCount(),
                       mDLCMan->CompressedAssetMan()->GetLoadedBundleCount(), mDLCMan->GetLoadedAssetCount());
}

std::string UEResourceMan::GetDebugLoadLevelInfo() {
    // The Chinese text gives the device memory in MB and says whether the low-end or the high-end
    // loading settings are in use. That wording follows IsLowMemoryIphone, not the level last
    // passed to SetLoadingLevelByMemory.
    return fmt::format("内存：{} MB{}", Device::MemoryMegabytes(),
                       RUDavadoRoot::IsLowMemoryIphone() ? " 用的是低配机的加载配置！" : " 用的是高配机的加载配置！");
}

void UEResourceMan::SaveLoadedAssets() {
    if (mDLCMan)
        mDLCMan->SaveLoadedAssets();
}

void UEResourceMan::SaveBundleMap() {
    if (mDLCMan)
        mDLCMan->BundleMap()->SaveDLCFile();
}

bool UEResourceMan::IsReady() const {
    return IsResReady || !RUDavadoRoot::LoadFromBundle();
}

bool UEResourceMan::CompressedLoad() const {
    // This setting and LoadAsync live in the manager that Start makes. They can be used only while
    // it exists, and a value set before a Release does not carry over to the next Start.
    return mDLCMan->CompressedLoad;
}

void UEResourceMan::CompressedLoad(bool compressed) {
    mDLCMan->CompressedLoad = compressed;
}

bool UEResourceMan::LoadAsync() const {
    return mDLCMan->LoadAsync;
}

void UEResourceMan::LoadAsync(bool async) {
    mDLCMan->LoadAsync = async;
}

} // namespace RUDavado
