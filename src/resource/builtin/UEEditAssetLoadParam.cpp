/*
 * Gathers the callbacks that wait for one built-in asset and answers them together, each with the
 * asset's name and the same object.
 */
#include "resource/builtin/UEEditAssetLoadParam.h"

#include "core/UELogMan.h"

namespace RUDavado {

UEEditAssetLoadParam::UEEditAssetLoadParam(const Ref<UEAssetMan>& assetMan) {
    AssetMan = assetMan;
}

void UEEditAssetLoadParam::AddCallBackAction(const AssetCallback& callback) {
    // An empty callback is dropped here without a message.
    if (callback)
        CallAction->Add(callback);
}

void UEEditAssetLoadParam::CallBack(const Ref<Object>& obj) const {
    if (!CallAction) {
        UELogMan::LogError("UEEditAssetLoadParam.callback() callaction == null! name: " + Name);
        return;
    }
    CallAction->Answer("UEEditAssetLoadParam.callback() cb == null! name: " + Name,
                       [&](const AssetCallback& callback) { callback(Name, obj); });
}

} // namespace RUDavado
