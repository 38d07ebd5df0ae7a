/*
 * Opens one bundle's file, at once or through a host request, and passes itself to the bundle
 * callbacks. BeginLoad finishes on the spot when nothing needs opening. Otherwise it opens the
 * file synchronously, starts a request that Update polls, or asks for a download and answers false
 * so that the queue tries again later. These paths all end in Finish, and Release then empties the
 * object for reuse.
 */
#include "resource/queue/UEBundleLoading.h"

#include "client/RUDavadoRoot.h"
#include "core/UELogMan.h"
#include "host/asset/Bundle.h"
#include "host/object/Time.h"
#include "resource/UEResourceMan.h"
#include "resource/bundle/UEDLCMan.h"
#include "resource/web/UEWWWUtil.h"

namespace RUDavado {

std::string UEBundleLoading::Name() const {
    return Param ? Param->BundlePathName : std::string();
}

LOADPRIORITY UEBundleLoading::Priority() const {
    return Param ? Param->BundleLoadPriority : LOADPRIORITY::LOW;
}

float UEBundleLoading::Progress() const {
    return mLoadRequest ? mLoadRequest->Progress() : 1;
}

bool UEBundleLoading::BeginLoad() {
    if (!CanStartLoad())
        return false;
    if (NeedsOpening()) {
        mBeginLoadTime = 0;
        State = LoadState::Loading;
        if (Param->BundleLoadAsyncType != LOAD_ASYNC::SYNC)
            return BeginAsynchronous();
        OpenNow();
    }
    Finish(LoadState::Delete);
    return true;
}

bool UEBundleLoading::NeedsOpening() const {
    if (Name().empty())
        return false;
    // A bundle that is unknown or already open needs no work; the callbacks still run, but find
    // IsBundleValid false.
    const Ref<UEBundle> bundle = RUDavadoRoot::ResMgrImp()->DLCMan()->GetBundleByBundleName(Name());
    return bundle && !bundle->IsLoaded();
}

std::string UEBundleLoading::FindFile() const {
    return UEWWWUtil::GetBundleFilePathForLoadFromFile(Param->EncodeBundlePathName, Param->FromStreamingAssets);
}

bool UEBundleLoading::BeginAsynchronous() {
    if (const std::string file = FindFile(); !file.empty()) {
        mLoadRequest = Bundle::OpenAsync(file);
        return true;
    }
    // The local reference keeps the request alive while the download call runs other code. On the
    // first try without a file the state is None, so the download starts and the load goes on
    // waiting, barred by CanStartLoad while the state is Loading. On the next try it is Done or
    // Dead: a file that has arrived is opened above, and otherwise the load ends below.
    if (const Ref<UEBundleLoadParam> param = Param; param->BundleLoadedFromURLState == LoadState::None) {
        param->StartLoadBundleFromURLASynchronous();
        return false;
    }
    // The download was refused, has failed or has left no file.
    Finish(LoadState::Delete);
    return true;
}

void UEBundleLoading::OpenNow() {
    if (FindFile().empty())
        Param->StartLoadBundleFromURLSynchronous();
    // Looked up again, since the download may have put the file there. Without one mAssetBundle
    // stays null, which tells the callbacks of the failure.
    if (const std::string file = FindFile(); !file.empty())
        mAssetBundle = Bundle::Open(file);
}

void UEBundleLoading::Update() {
    if (!mLoadRequest || State != LoadState::Loading)
        return;
    // Asked before the clock, so a request that is done in the very frame of the time-out still
    // counts.
    if (mLoadRequest->IsDone()) {
        mAssetBundle = mLoadRequest->Result();
        Finish(LoadState::Delete);
        return;
    }
    mBeginLoadTime += Time::Delta();
    if (mBeginLoadTime >= static_cast<float>(MaxLoadTime)) {
        UELogMan::LogMsg("dead link: " + Name());
        Finish(LoadState::Dead);
    }
}

void UEBundleLoading::SetBundleLoaded() {
    Finish(LoadState::Delete);
}

void UEBundleLoading::Finish(LoadState end) {
    // A callback may release this load, which empties Param; the two local references keep both
    // objects alive until the end.
    const Ref<UEBundleLoading> keep = this;
    const Ref<UEBundleLoadParam> param = Param;
    // IsBundleValid asks for a done load, so the state is Done while the callbacks run. The final
    // state follows even when one throws.
    State = LoadState::Done;
    try {
        param->CallBack(keep);
    } catch (const std::exception& error) {
        UELogMan::LogException(error);
    }
    State = end;
}

void UEBundleLoading::Release() {
    mAssetBundle.Reset();
    mLoadRequest.Reset();
    if (Param)
        std::exchange(Param, nullptr)->Release();
    State = LoadState::None;
}

bool UEBundleLoading::IsBundleValid() const {
    return IsDone() && mAssetBundle;
}

bool UEBundleLoading::CanStartLoad() const {
    return Param && Param->BundleLoadedFromURLState != LoadState::Loading;
}

bool UEBundleLoading::AddAssetCallBack(const Ref<UEAssetLoadParam>& loadparam) {
    if (!Param)
        return false;
    Param->AddAssetCallBack(loadparam);
    return true;
}

bool UEBundleLoading::ReleaseAssetCallBack(const std::string& assetname, const AssetCallback& func) {
    return Param && Param->ReleaseAssetCallBack(assetname, func);
}

} // namespace RUDavado
