/*
 * Carries one request for an asset in a bundle, from loading to answering. The load methods fetch
 * from `Bundle` and give null without one, and `CallBack` then answers the collected callbacks.
 * Requests for the same name can be folded in with `CollectParam`, and single callbacks withdrawn
 * with `ReleaseParam`.
 */
#include "resource/queue/UEAssetLoadParam.h"

#include "core/UELogMan.h"
#include "host/asset/AssetRequest.h"
#include "resource/UEAssetMan.h"
#include "resource/bundle/UEBundle.h"

namespace RUDavado {

UEAssetLoadParam::UEAssetLoadParam(const Ref<UEAssetMan>& assetMan) {
    AssetMan = assetMan;
}

// False without a bundle, and as long as the bundle holds a `Request`.
bool UEAssetLoadParam::CanLoad() const {
    return Bundle && !Bundle->Request;
}

Ref<AssetRequest> UEAssetLoadParam::LoadAssetASynchronousFromBundle() {
    return Bundle ? Bundle->LoadAssetAsync(Name) : nullptr;
}

Ref<Asset> UEAssetLoadParam::LoadAssetSynchronousFromBundle() {
    return Bundle ? Bundle->LoadAsset(Name) : nullptr;
}

void UEAssetLoadParam::CallBack(const Ref<UEAsset>& asset) {
    // A callback may drop the last other reference to this object, whose fields are still read for
    // later callbacks.
    const Ref<UEAssetLoadParam> keep = this;
    // Copied because `Release` clears `Name`, and a callback may lead there.
    const std::string name = Name;
    if (!CallAction) {
        UELogMan::LogError("UEAssetLoadParam.callback() callaction == null! name: " + name);
        return;
    }
    // A null asset is passed on as null, so callers learn of the failure. The record's name is
    // compared anew for each callback, as the one before may have released it.
    CallAction->Answer("UEAssetLoadParam.callback() cb == null! name: " + name, [&](const AssetCallback& callback) {
        if (!asset)
            callback(name, nullptr);
        else if (asset->AssetName == name)
            callback(name, asset->GetAsset(true));
        else // An earlier callback has dropped the record, so this one needs a new load.
            AssetMan.Lock()->GetAsset(name, callback, StayType, Priority, AsyncType);
    });
}

void UEAssetLoadParam::Release() {
    CallAction->Clear();
    Bundle.Reset();
    AssetMan.Reset();
    Name.clear();
}

void UEAssetLoadParam::CollectParam(const Ref<UEAssetLoadParam>& other) {
    if (!other || other->Name != Name)
        return;
    Priority = std::max(Priority, other->Priority);
    ResetStayType(other->StayType);
    ResetParamInfo(other);
}

void UEAssetLoadParam::ResetParamInfo(const Ref<UEAssetLoadParam>& other) {
    // The copy keeps the loop valid when both requests share one list.
    for (const AssetCallback& callback : List(other->CallAction->Items()))
        CallAction->Add(callback);
}

bool UEAssetLoadParam::ReleaseParam(const std::string& name, const AssetCallback& callback) {
    return IsAssetLoadParam(name) && CallAction->Remove(callback);
}

bool UEAssetLoadParam::IsAssetLoadParam(const std::string& name) const {
    // `Release` leaves `Name` empty, so without the first test an empty name would match a
    // released request.
    return !name.empty() && name == Name;
}

} // namespace RUDavado
