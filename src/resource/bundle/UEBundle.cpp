/*
 * Keeps one bundle open for as long as it is needed. The host's bundle reaches `mPreLoad` as the
 * result of a queued load, by a synchronous open that may download the file first, or straight
 * from the data folder. References, kept by asset name, then drive the quote state: it is QUOTE
 * once a reference is added and becomes FREE when the last one goes, which starts the idle time.
 * Unloading asks for the FREE state, while `Release` closes the bundle in whatever state it is.
 */
#include "resource/bundle/UEBundle.h"

#include "client/RUDavadoRoot.h"
#include "client/RUDavadoUtil.h"
#include "core/UELogMan.h"
#include "files/RUDavadoFileUtil.h"
#include "host/asset/Assets.h"
#include "host/asset/Bundle.h"
#include "resource/ResourceSupport.h"
#include "resource/UEAssetMan.h"
#include "resource/web/UEWWWUtil.h"

namespace RUDavado {

UEBundle::UEBundle(const std::string& name) : BundleName(name), EncodeBundleName(name) {}

bool UEBundle::SetAssetBundle(const Ref<Host::Bundle>& bundle) {
    // A synchronous load may have opened the bundle while a queued one was still running. The
    // bundle that is open stays, the late result is ignored, and `LoadCount` does not rise.
    if (IsLoaded())
        return true;
    if (!bundle) {
        mQuoteState = BUNDLE_QUOTE_STATE::FREE;
        UELogMan::LogError(
            fmt::format("load bundle error: {} is missing, or its file may not match the client", BundleName));
        return false;
    }
    mPreLoad = bundle;
    ++LoadCount;
    mQuoteState = BUNDLE_QUOTE_STATE::LOADED;
    return true;
}

Ref<Asset> UEBundle::LoadAsset(const std::string& assetname) {
    try {
        // An exception while opening is logged and goes no further, so the caller gets null, as
        // for a file that cannot be found.
        if (!IsLoaded())
            OpenNow();
    } catch (const std::exception& error) {
        UELogMan::LogException(error);
    }
    Ref<Asset> asset;
    if (IsLoaded())
        asset = mPreLoad->Load(GetAssetPathNameForLoad(assetname));
    else
        UELogMan::LogMsg(fmt::format("LoadAsset assetbundle is null: {} asset: {}", BundleName, assetname));
    // Without references, each synchronous load starts the idle time anew, so the delay counts
    // from the latest one.
    FreeIfUnreferenced();
    return asset;
}

void UEBundle::OpenNow() {
    std::string file = UEWWWUtil::GetBundleFilePathForLoadFromFile(EncodeBundleName, false);
    // The download goes by the plain name but the file by the coded one, so the path is looked up
    // again afterwards. If it is still empty, the bundle stays closed.
    if (file.empty() && RUDavadoUtil::DownloadBundleInRunningSynchronous(BundleName))
        file = UEWWWUtil::GetBundleFilePathForLoadFromFile(EncodeBundleName, false);
    if (file.empty())
        return;
    mPreLoad = Bundle::Open(file);
    ++LoadCount;
}

Ref<AssetRequest> UEBundle::LoadAssetAsync(const std::string& assetname) {
    if (!IsLoaded()) {
        UELogMan::LogError("assetbundle is null: " + BundleName);
        return nullptr;
    }
    Assets::BackgroundPriority(LoadingPriority::Low);
    Request = mPreLoad->LoadAsync(GetAssetPathNameForLoad(assetname));
    return Request;
}

void UEBundle::LoadAllAssets(const Ref<UEAssetMan>& assetMan, const Ref<UEBundlePretreatment>& pretreatment) {
    if (!assetMan || !IsLoaded())
        return;
    // All are entered first, since an asset that is loaded already reports at once.
    IsAssetLoaded.Clear();
    for (const AssetPathNameInfo& entry : mAssetsLst)
        IsAssetLoaded[entry.AssetPathName] = false;
    // `IsAssetLoaded` is keyed by name, so an asset that is listed twice is requested once.
    for (const std::string& name : IsAssetLoaded.Keys())
        assetMan->PreloadBundleAssets(name, StayType, pretreatment, this);
}

bool UEBundle::IsOneBundleLoaded() const {
    // With three assets entered and two reported this is false. With none entered it is true.
    return std::ranges::all_of(IsAssetLoaded, [](const auto& entry) { return entry.second; });
}

Ref<Host::Bundle> UEBundle::LoadScene(const std::string& scenename) {
    PreLoadBundle();
    // The level holds no reference, so the bundle may close once the level is in, or else when it has been idle.
    if (IsLoaded() && mAssetReference.empty())
        FreeIfUnreferenced();
    return mPreLoad;
}

void UEBundle::PreLoadBundle() {
    // `GetBundlePathName` joins the name to the folder as it is, so the name has to be checked
    // before the path is used.
    if (IsLoaded() || !UEWWWUtil::StaysInFolder(EncodeBundleName))
        return;
    mPreLoad = Bundle::Open(GetBundlePathName());
    ++LoadCount;
}

std::string UEBundle::GetBundlePathName() const {
    return RUDavadoRoot::PersistentDataPath() + "/" + EncodeBundleName;
}

bool UEBundle::CheckBundle() const {
    return UEWWWUtil::StaysInFolder(EncodeBundleName) && RUDavadoFileUtil::FileExists(GetBundlePathName());
}

void UEBundle::AddAssetReference(const std::string& assetname, int holder) {
    mAssetReference[assetname].Add(holder);
    mQuoteState = BUNDLE_QUOTE_STATE::QUOTE;
}

void UEBundle::ReleaseAssetReference(const std::string& assetname, int holder) {
    if (List<int>* holders = mAssetReference.Find(assetname)) {
        holders->Remove(holder);
        if (holders->empty())
            mAssetReference.Remove(assetname);
    }
    // Only a bundle in use becomes free here. A further release while it is FREE does not restart
    // the idle time, and after `Release` the state stays NONE.
    if (mQuoteState == BUNDLE_QUOTE_STATE::QUOTE)
        FreeIfUnreferenced();
}

void UEBundle::FreeIfUnreferenced() {
    if (!mAssetReference.empty())
        return;
    mQuoteState = BUNDLE_QUOTE_STATE::FREE;
    FreeTime = RealTimeNow();
}

bool UEBundle::CanUnLoad() const {
    // With the delay at 180 seconds, a bundle that became free at 100 can be unloaded from 280 on.
    return mQuoteState == BUNDLE_QUOTE_STATE::FREE && !IsNotUnLoadPackage() &&
           RealTimeNow() - FreeTime >= MAX_RELEASE_DELAY_TIME;
}

bool UEBundle::UnloadBundle(bool allasset) {
    if (!IsLoaded()) {
        UELogMan::LogMsg(" unload bundle error no bundle exist: " + BundleName);
        return true;
    }
    // Only the state counts here, not the idle time, so a caller that wants the delay kept asks
    // `CanUnLoad` first.
    if (mQuoteState != BUNDLE_QUOTE_STATE::FREE)
        return false;
    Release(allasset);
    return true;
}

void UEBundle::Release(bool allasset) {
    mAssetReference.Clear();
    Request.Reset();
    mQuoteState = BUNDLE_QUOTE_STATE::NONE;
    // `mPreLoad` is emptied before the close, so `IsLoaded` is already false while the host closes
    // the bundle.
    if (const Ref<Host::Bundle> open = std::exchange(mPreLoad, nullptr))
        open->Close(allasset);
}

int UEBundle::SortByTime(const Ref<UEBundle>& left, const Ref<UEBundle>& right) {
    if (!left || !right || left->FreeTime == right->FreeTime)
        return 0;
    return left->FreeTime < right->FreeTime ? -1 : 1;
}

} // namespace RUDavado
