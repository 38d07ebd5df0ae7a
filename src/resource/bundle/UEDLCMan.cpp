/*
 * Reads the bundle map, starts the pretreatment, and forwards asset and level calls to the manager
 * that fits the mode. InitDLCMan takes the map from the persistent copy or begins a load of the
 * packaged one. Either way the outcome is left in mState, and Update acts on it once, by starting
 * the pretreatment or recording the failure. InitDLCMan therefore has to be followed by regular
 * Update calls until InitialSuccess or InitialFailed answers true. After Release the managers and
 * the map are gone.
 */
#include "resource/bundle/UEDLCMan.h"

#include "client/RUDavadoRoot.h"
#include "core/UELogMan.h"
#include "files/UETextFile.h"
#include "host/system/WebRequest.h"
#include "resource/bundle/UEBundleCoder.h"
#include "resource/bundle/UEBundleInfoMap.h"
#include "resource/bundle/UEBundlePretreatment.h"
#include "resource/bundle/UECompressedAssetMan.h"
#include "resource/bundle/UECompressedSceneAssetMan.h"
#include "resource/bundle/UESceneAssetMan.h"
#include "resource/web/UEWWWLoading.h"

namespace RUDavado {

using MapState = BUNDLE_FILE_LOAD_STATE;

// Four of these helpers receive this while the object is still being built, so their constructors
// may keep it but must not call into it yet.
UEDLCMan::UEDLCMan()
    : mBundleMap(New<UEBundleInfoMap>()), mSceneMan(New<UESceneAssetMan>(this)),
      mCompressedAssetMan(New<UECompressedAssetMan>(this)),
      mCompressedSceneAssetMan(New<UECompressedSceneAssetMan>(this)), mPretreatment(New<UEBundlePretreatment>(this)) {}

// True says nothing about the outcome: it is returned even when the load could not begin.
// InitialSuccess and InitialFailed give the result.
bool UEDLCMan::InitDLCMan() {
    if (mState != MapState::BEGIN && mState != MapState::LOADING)
        return true;
    if (mBundleMap->LoadDLCFileFromPersist()) {
        mState = MapState::FINISHED;
        return true;
    }

    mState = MapState::LOADING;
    UEWWWLoadParam request;
    request.Name = UEBundleInfoMap::BUNDLE_INFO_NAME;
    request.EncodeBundlePathName = UEBundleCoder::FileNameOf(request.Name);
    // Otherwise the load would take the update folder's copy again, when that is there but damaged.
    request.FromStreamingAssets = true;
    request.AddCallBack({this, &UEDLCMan::OnLoadDLCFile});
    if (!mFileDownLoading)
        mFileDownLoading = New<UEWWWLoading>();
    mFileDownLoading->SetParam(request);
    // The first step runs at once instead of waiting for the next Update. A load that cannot begin
    // becomes FAILED, which StepMapLoad turns into mMapFailed.
    if (mFileDownLoading->BeginLoad())
        mFileDownLoading->Update();
    else
        mState = MapState::FAILED;
    return true;
}

void UEDLCMan::OnLoadDLCFile(const std::string& name, const Ref<UEWWWLoading>& loading) {
    // Failure is assumed first, so each path that does not read the map ends as FAILED. The
    // loading is not released here, inside its own callback; StepMapLoad does that afterwards.
    mState = MapState::FAILED;
    const Ref<WebRequest> request = loading ? loading->WWWLoad() : nullptr;
    if (!request)
        UELogMan::LogError("OnLoadDLCFile loading is error " + name);
    else if (!request->ErrorText().empty())
        UELogMan::LogError(fmt::format("load bundle {} error: {}", name, request->ErrorText()));
    else if (mBundleMap->LoadFromBytes(request->Body(), true))
        mState = MapState::FINISHED;
}

bool UEDLCMan::InitialSuccess() {
    // END alone is not enough, since a failed map and Release also lead there; the start-up assets
    // must have finished as well.
    return mState == MapState::END && !InitialFailed() && mPretreatment->IsAssetFinished();
}

bool UEDLCMan::InitialFailed() const {
    return mMapFailed || mPretreatment->IsError();
}

bool UEDLCMan::InitGameData() {
    InitBundleCount = 1;
    mPretreatment->BeginPretreatment();
    return true;
}

void UEDLCMan::Update() {
    StepMapLoad();
    if (CompressedLoad) {
        mCompressedAssetMan->Update();
        mCompressedSceneAssetMan->Update();
    } else {
        mSceneMan->Update();
    }
}

void UEDLCMan::StepMapLoad() {
    if (mFileDownLoading && mFileDownLoading->CanDestroy())
        DropMapLoad();
    else if (mFileDownLoading)
        mFileDownLoading->Update();
    if (mState != MapState::FINISHED && mState != MapState::FAILED)
        return;
    // Moving on to END makes this step run once per outcome, so later updates do not begin the
    // pretreatment again.
    mMapFailed = std::exchange(mState, MapState::END) == MapState::FAILED;
    DropMapLoad();
    if (!mMapFailed)
        InitGameData();
}

void UEDLCMan::DropMapLoad() {
    if (mFileDownLoading)
        std::exchange(mFileDownLoading, nullptr)->Release();
}

void UEDLCMan::Release() {
    if (!mBundleMap)
        return;
    // Goes first, while the managers and the map still exist for closing the start-up bundles. The
    // pretreatment itself is kept, so InitialSuccess and InitialFailed can still ask it.
    mPretreatment->Release();
    std::exchange(mSceneMan, nullptr)->Release();
    std::exchange(mCompressedAssetMan, nullptr)->Release();
    std::exchange(mCompressedSceneAssetMan, nullptr)->Release();
    std::exchange(mBundleMap, nullptr)->Release();
    mState = MapState::END;
}

Ref<UEAssetMan> UEDLCMan::GetAssetMan(const std::string& assetname) const {
    return assetname.empty() || !CompressedLoad ? nullptr : mCompressedAssetMan;
}

// Without a manager the result is false and the callback does not run. An asset that no bundle
// holds also gives false, but after a callback with null, so the result alone does not tell the
// two apart.
bool UEDLCMan::GetAsset(const std::string& assetname, const AssetCallback& callback, LOADPRIORITY priority,
                        ASSET_STAY_TYPE staytype, LOAD_ASYNC async) {
    const Ref<UEAssetMan> manager = GetAssetMan(assetname);
    return manager && manager->GetAsset(assetname, callback, staytype, priority, async);
}

Ref<Object> UEDLCMan::LoadAssetSynchronous(const std::string& assetname, ASSET_STAY_TYPE staytype) {
    return CompressedAssetMan()->LoadAssetSynchronous(assetname, staytype);
}

void UEDLCMan::ReleaseAsset(const std::string& assetname, bool removeindic) {
    if (const Ref<UEAssetMan> manager = GetAssetMan(assetname))
        manager->ReleaseAssetReference(assetname, removeindic);
}

bool UEDLCMan::ReleaseAssetCallback(const std::string& name, const AssetCallback& func) {
    const Ref<UEAssetMan> manager = GetAssetMan(name);
    return func && manager && manager->ReleaseAssetCallback(name, func);
}

bool UEDLCMan::GetScene(const std::string& name, const SceneCallback& callback) {
    return CompressedLoad ? CompressedSceneAssetMan()->GetScene(name, callback) : SceneMan()->GetScene(name, callback);
}

bool UEDLCMan::OnSceneLevelLoaded() {
    // Goes to the bundle-mode manager in either mode. If that one has started no level, its list
    // is empty and its state NONE, and it answers true, so a level loaded through UESceneAssetMan
    // is let in.
    return mCompressedSceneAssetMan->OnSceneLevelLoaded();
}

void UEDLCMan::OnLeaveScene(bool skip, bool UnloadAsset) {
    mCompressedAssetMan->OnLeaveScene(skip, UnloadAsset);
}

bool UEDLCMan::HasAsset(const std::string& assetname) const {
    return mBundleMap->HasAsset(assetname);
}

Ref<UEBundle> UEDLCMan::GetBundleByAssetName(const std::string& assetname) const {
    return mBundleMap->GetBundleByAssetName(assetname);
}

Ref<UEBundle> UEDLCMan::GetBundleByBundleName(const std::string& bundlename) const {
    return mBundleMap->GetBundle(bundlename);
}

Ref<Asset> UEDLCMan::LoadAssetByAssetName(const std::string& assetname) {
    const Ref<UEBundle> bundle = GetBundleByAssetName(assetname);
    return bundle ? bundle->LoadAsset(assetname) : nullptr;
}

bool UEDLCMan::HasAssetInLoadedDic(const std::string& assetname) const {
    return mCompressedAssetMan->HasAssetInLoadedDic(assetname) ||
           mCompressedSceneAssetMan->HasAssetInLoadedDic(assetname);
}

void UEDLCMan::AddLoadedBundle(const Ref<UEBundle>& bundle) {
    mCompressedAssetMan->AddLoadedBundle(bundle);
}

void UEDLCMan::ReleaseBundleReference(const std::string& assetname, int hashcode) {
    mCompressedAssetMan->ReleaseBundleReference(assetname, hashcode);
}

int UEDLCMan::GetLoadedAssetCount() const {
    return CompressedLoad ? mCompressedAssetMan->DicAsset().Count() : 0;
}

int UEDLCMan::GetLoadingAssetCount() const {
    return CompressedLoad ? mCompressedAssetMan->DicLoadingAsset().Count() : 0;
}

List<Ref<UEAsset>> UEDLCMan::GetRefAssetLst() const {
    return mCompressedAssetMan->GetRefAssetLst();
}

void UEDLCMan::SetLoadingLevel(RESOURCE_LOADING_LEVEL level, float maxtime) {
    mCompressedAssetMan->UnLoadBundleDelayTime = maxtime;
}

bool UEDLCMan::CanLoadBundleByCount(int maxCount) const {
    // Strictly below: with maxCount 10, nine loaded bundles allow one more and ten do not.
    return mCompressedAssetMan->GetLoadedBundleCount() < maxCount;
}

void UEDLCMan::PreloadBundle(const std::string& bundlename) {}

std::string UEDLCMan::GetDebugStayAssetInfo() const {
    static constexpr std::pair<const char*, const char*> kGroups[] = {
        {"Data:", "Data.bundle"},
        {"\nConfig:", "Config.bundle"},
        {"\nmale:", "Model&Player&base&male.bundle"},
        {"\nfemale:", "Model&Player&base&female.bundle"},
        {"\ninterface:", "Interface.bundle"},
    };
    const List<Ref<UEAsset>> staying = mCompressedAssetMan->GetStayAssetLst();
    std::string text;
    // Each heading is written even when no staying asset matches, so the text may read Data: a b
    // and then an empty Config: line. The whole bundle name has to match, and assets of other
    // bundles are left out.
    for (const auto& [heading, bundlename] : kGroups) {
        text += heading;
        for (const Ref<UEAsset>& record : staying) {
            const Ref<UEBundle> bundle = GetBundleByAssetName(record->AssetName);
            if (bundle && bundle->BundleName == bundlename)
                text += " " + record->AssetName;
        }
    }
    return text;
}

void UEDLCMan::SaveLoadedAssets() const {
    const Ref<UETextFile> file = New<UETextFile>();
    const std::string path = RUDavadoRoot::PersistentDataPath() + "/AssetInfo.txt";
    if (file->OpenWrite(path, OPEN_MODE::OPEN_WRITE_CREATE) && CompressedLoad)
        mCompressedAssetMan->SaveLoadedAssets(file);
    file->Close();
}

int UEDLCMan::SortDebugData(const Ref<ResDebugData>& left, const Ref<ResDebugData>& right) {
    if (!left || !right)
        return 0;
    // Brings the larger Time to the front: 5 on the left against 3 on the right gives -1.
    return left->Time > right->Time ? -1 : 1;
}

} // namespace RUDavado
