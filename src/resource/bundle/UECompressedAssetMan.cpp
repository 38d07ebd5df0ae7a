/*
 * Serves asset requests out of bundles. A request is answered at once from an existing record,
 * loaded on the spot when it is synchronous, joined to a pending load of the same asset, or
 * queued. If its bundle is closed, it travels inside the bundle's load parameter until
 * OnLoadBundle has settled the bundle tables and AsyncLoadAsset answers it or passes it to the
 * asset queue. Start-up preloads take the same path, with PreAssetCallback ticking the assets off
 * per bundle.
 */
#include "resource/bundle/UECompressedAssetMan.h"

#include "client/RUDavadoRoot.h"
#include "core/UELogMan.h"
#include "resource/UEResourceMan.h"
#include "resource/bundle/UEBundle.h"
#include "resource/bundle/UEBundlePretreatment.h"
#include "resource/queue/UEAssetLoadingMan.h"
#include "resource/queue/UEBundleLoadingMan.h"
#include "update/UEUpdate.h"

namespace RUDavado {
namespace {

Ref<UEAssetLoadingMan> AssetQueue() {
    return RUDavadoRoot::ResMgrImp()->AssetLoadingMan();
}

Ref<UEBundleLoadingMan> BundleQueue() {
    return RUDavadoRoot::ResMgrImp()->BundleLoadingMan();
}

} // namespace

UECompressedAssetMan::UECompressedAssetMan(const Ref<UEDLCMan>& parent) : UEAssetMan(parent) {}

// True means that the request was taken over, not that the asset exists: a synchronous load that
// fails still returns true, after a callback with null.
bool UECompressedAssetMan::GetAsset(const std::string& name, const AssetCallback& callback, ASSET_STAY_TYPE staytype,
                                    LOADPRIORITY priority, LOAD_ASYNC async) {
    if (name.empty())
        return false;
    // The record is reached without a reference of its own: nothing after the callback uses it.
    if (UEAsset* record = mDicAsset.Find(name)) {
        AnswerFromRecord(name, *record, callback, staytype);
        return true;
    }
    const Ref<UEBundle> bundle = GetBundle(name);
    if (!bundle) {
        callback(name, nullptr);
        return false;
    }
    // This comes before the look at pending loads, so a synchronous caller does not wait for a
    // queued load of the same asset.
    if (async == LOAD_ASYNC::SYNC) {
        GetAssetInTime(name, bundle, callback);
        return true;
    }
    if (const Ref<UEAssetLoading> pending = GetAssetLoading(name)) {
        pending->ResetCallBackAndStayType(callback, staytype);
        return true;
    }
    return LoadAsset(name, bundle, callback, staytype, priority, async);
}

void UECompressedAssetMan::GetAssetInTime(const std::string& name, const Ref<UEBundle>& bundle,
                                          const AssetCallback& callback) {
    // The answer uses the bundle's own stay type; the one passed to GetAsset does not reach this
    // path.
    if (const Ref<UEAsset> record = LoadRecordNow(name, bundle)) {
        AnswerFromRecord(name, *record, callback, bundle->StayType);
        return;
    }
    UELogMan::LogMsg(fmt::format("GetAssetInTime of get asset from bundle error! bundlename: {} assetname: {}",
                                 bundle->BundleName, name));
    callback(name, nullptr);
}

bool UECompressedAssetMan::LoadAsset(const std::string& name, const Ref<UEBundle>& bundle,
                                     const AssetCallback& callback, ASSET_STAY_TYPE staytype, LOADPRIORITY priority,
                                     LOAD_ASYNC async) {
    const auto request = New<UEAssetLoadParam>(this);
    request->Name = name;
    request->Bundle = bundle;
    request->CallAction->Add(callback);
    request->Priority = priority;
    request->StayType = staytype;
    request->AsyncType = async;

    if (InLoadedDic(bundle->BundleName)) {
        if (bundle->IsLoaded()) {
            AssetQueue()->LoadAsset(request);
            return true;
        }
        // Another manager has closed it.
        mDicBundle.Remove(bundle->BundleName);
    }

    // The queue merges this into a pending load of the bundle, also one made for a level or for start-up.
    const auto opening = New<UEBundleLoadParam>(bundle, BundleCallback(this, &UECompressedAssetMan::OnLoadBundle));
    opening->BundleLoadPriority = priority;
    opening->AddAssetCallBack(request);
    const bool isNewLoad = BundleQueue()->AddLoader(opening);
    // A merged opening may find the bundle in the table already, so a failed insert counts as an
    // error only when AddLoader reports a new load.
    if (!mDicLoadingBundle.TryAdd(bundle->BundleName, bundle) && isNewLoad) {
        UELogMan::LogError(fmt::format("load bundle error: {} has already add to loadingdic by load asset: {}",
                                       bundle->BundleName, name));
    }
    return true;
}

void UECompressedAssetMan::OnLoadBundle(const std::string& name, const Ref<UEBundleLoading>& loading) {
    const Ref<UEBundle> bundle = GetLoadingBundle(name);
    if (!bundle) {
        UELogMan::LogMsg("onloadbundle but not in loading map! " + name);
        return;
    }
    // The tables are settled before any callback runs, so that one can retry at once.
    const bool opened = bundle->SetAssetBundle(loading->GetAssetBundle());
    if (opened) {
        mDicLoadingBundle.Remove(name);
        if (!mDicBundle.TryAdd(name, bundle))
            UELogMan::LogMsg("uecompressedassetman.OnLoadBundle() add bundle error: " + name);
    } else {
        ReleaseInLoadBundleError(bundle);
    }
    AsyncLoadAsset(loading->Param, !opened);
}

bool UECompressedAssetMan::AsyncLoadAsset(const Ref<UEBundleLoadParam>& Param, bool bundleerror) {
    // The copy keeps the parameter alive while callbacks run, even if the loading drops its own
    // reference. The loop below reads the count anew on each pass, so a request appended by a
    // callback is still reached.
    const Ref<UEBundleLoadParam> opening = Param;
    if (!opening)
        return false;
    for (int i = 0; i < opening->AssetCallBacks.Count(); ++i) {
        const Ref<UEAssetLoadParam> request = opening->AssetCallBacks[i];
        if (!request)
            continue;
        // The asset may have come in while the bundle was opening, for example through a
        // synchronous load. Its record then wins even over a failed opening.
        if (const Ref<UEAsset> record = GetLoadedAsset(request->Name)) {
            record->SetStayType(request->StayType);
            request->CallBack(record);
        } else if (bundleerror) {
            request->CallBack(nullptr);
        } else {
            AssetQueue()->LoadAsset(request);
        }
    }
    opening->Release();
    return true;
}

bool UECompressedAssetMan::ReleaseAssetCallback(const std::string& assetname, const AssetCallback& func) {
    // A waiting callback sits in one of two places: in the asset queue once its bundle is open, or
    // in the bundle's load parameter before that. The second search goes by bundle name, hence the
    // lookup below.
    if (AssetQueue() && AssetQueue()->ReleaseAssetCallback(assetname, func))
        return true;
    const Ref<UEBundle> bundle = GetBundle(assetname);
    return bundle && BundleQueue() && BundleQueue()->ReleaseAssetCallback(bundle->BundleName, assetname, func);
}

bool UECompressedAssetMan::PreloadBundleAssets(const std::string& assetPathName, ASSET_STAY_TYPE staytype,
                                               const Ref<UEBundlePretreatment>& pretreatment,
                                               const Ref<UEBundle>& bundle) {
    // Registered before the request, because GetAsset can answer at once from a record and
    // PreAssetCallback finds the bundle only through this table. Later assets of the same bundle
    // overwrite the entry under the same name.
    if (bundle && pretreatment)
        mPreloads[bundle->BundleName] = {bundle, pretreatment};
    return GetAsset(assetPathName, {this, &UECompressedAssetMan::PreAssetCallback}, staytype, LOADPRIORITY::NORMAL,
                    LOAD_ASYNC::ASYNC);
}

void UECompressedAssetMan::PreAssetCallback(const std::string& assetpathname, const Ref<Object>& obj) {
    // Several bundles may list the asset, and their requests share this one answer.
    for (const auto& [bundle, pretreatment] : mPreloads.Values()) {
        // Skips bundles that do not list the asset, and those where it is marked as loaded, so a
        // second successful answer is not counted again.
        bool* loaded = bundle->IsAssetLoaded.Find(assetpathname);
        if (!loaded || *loaded || !pretreatment)
            continue;
        if (obj) {
            *loaded = true;
        } else {
            // The asset's flag stays false. The failed state set below is what
            // UEDLCMan::InitialFailed reads through IsError.
            UELogMan::LogError("no load asset  assetname path : " + assetpathname);
            pretreatment->State = BUNDLE_PRETREATMENT_STATE::LOADING_FAILED;
        }
        ReportPreloadProgress(bundle->IsAssetLoaded.Count());
        if (bundle->IsOneBundleLoaded()) {
            mPreloads.Remove(bundle->BundleName);
            pretreatment->LoadAllBundleAsset(bundle->BundleName, true);
        }
    }
}

void UECompressedAssetMan::ReportPreloadProgress(int assetsInBundle) {
    // With 3 assets per bundle, the first three calls report 1, 2 and 3 of 3 in pass 1. The fourth
    // finds the count full, starts pass 2 from 0 and reports nothing; the fifth reports 1 of 3.
    // The count is shared by the bundles.
    if (mAssetCount >= assetsInBundle) {
        mAssetCount = 0;
        mLoadCount = 2;
        return;
    }
    ++mAssetCount;
    if (!UE::Update::UEUpdate::IsEndUpdate())
        UE::Update::UEUpdate::Get()->LoadAssetProcessCallback(mAssetCount, assetsInBundle, mLoadCount);
}

Ref<UEAssetLoading> UECompressedAssetMan::GetAssetLoading(const std::string& assetname) const {
    return AssetQueue()->GetLoadAsset(assetname);
}

Ref<UEBundleLoading> UECompressedAssetMan::GetBundleLoading(const std::string& bundlename) const {
    return BundleQueue()->GetLoadingInMan(bundlename);
}

} // namespace RUDavado
