/*
 * Reads one file through a host web request. BeginLoad creates the request, and Update watches it
 * until it is done or its time has run out. Finish then runs the loading callbacks, which can tell
 * success from failure by IsValid.
 */
#include "resource/web/UEWWWLoading.h"

#include "core/UELogMan.h"
#include "host/object/Time.h"
#include "host/system/WebRequest.h"
#include "resource/web/UEWWWUtil.h"

namespace RUDavado {

bool UEWWWLoading::IsValid() const {
    return mLoad && mLoad->IsDone() && mLoad->ErrorText().empty();
}

float UEWWWLoading::Progress() const {
    return mLoad ? mLoad->Progress() : 0;
}

bool UEWWWLoading::BeginLoad() {
    if (mParam.Name.empty()) {
        UELogMan::LogMsg(fmt::format("load www BeginLoad {} name is null ", mParam.Name));
        // The loading callbacks run although no request was made, so the failure is still
        // reported.
        Finish();
        return false;
    }
    const std::string& file = mParam.EncodeBundlePathName.empty() ? mParam.Name : mParam.EncodeBundlePathName;
    mLoad = UEWWWUtil::CreateWWW(file, mParam.FromStreamingAssets);
    mBeginLoadTime = 0;
    State = LoadState::Loading;
    return true;
}

void UEWWWLoading::Update() {
    if (!mLoad || State != LoadState::Loading)
        return;
    if (mLoad->IsDone()) {
        Finish();
        return;
    }
    mBeginLoadTime += Time::Delta();
    if (mBeginLoadTime >= static_cast<float>(MaxLoadTime)) {
        Finish();
        // Set after Finish, because LoadingCallBack leaves the state at Delete. The request was
        // not done when the callbacks ran, so IsValid was false and they took the time-out as a
        // failure.
        State = LoadState::Dead;
        UELogMan::LogError("dead link: " + mParam.Name);
    }
}

void UEWWWLoading::Finish() {
    State = LoadState::Done;
    mParam.LoadingCallBack(this);
}

void UEWWWLoading::Release() {
    // Copies of the request share this list, so clearing it empties theirs as well.
    if (mParam.CallAction)
        mParam.CallAction->Clear();
    mLoad.Reset();
    mBeginLoadTime = 0;
    State = LoadState::None;
}

void UEWWWLoading::AddAssetCallBack(const AssetCallback& callback) {
    // A callback that asks again while the load is pending is listed, and so answered, once.
    if (mParam.CallAction)
        mParam.CallAction->AddOnce(callback);
    else
        mParam.AddAssetCallBack(callback);
}

bool UEWWWLoading::ReleaseAssetCallBack(const AssetCallback& callback) {
    return mParam.ReleaseAssetCallBack(mParam.Name, callback);
}

} // namespace RUDavado
