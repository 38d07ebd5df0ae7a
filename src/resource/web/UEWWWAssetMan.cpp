/*
 * Turns packaged files into asset records, with the web queue doing the reading. LoadAssetByWWW
 * answers from an existing record, joins a pending load or queues a new request that names
 * OnLoadWWW as its loading callback. When the load ends, OnLoadWWW makes an object from the data,
 * files it through AddAssetToDic and answers the asset callbacks.
 */
#include "resource/web/UEWWWAssetMan.h"

#include "client/RUDavadoRoot.h"
#include "core/UELogMan.h"
#include "host/render/Texture.h"
#include "host/stream/SharedBytes.h"
#include "host/system/WebRequest.h"
#include "resource/UEResourceMan.h"
#include "resource/bundle/UEBundleCoder.h"
#include "resource/web/UEWWWLoadingMan.h"

namespace RUDavado {
namespace {

Ref<UEWWWLoadingMan> WebQueue() {
    return RUDavadoRoot::ResMgrImp()->WWWLoadingMan();
}

/// Null when the data gives no object of that kind.
Ref<Object> MakeObject(const Bytes& data, WWWLOAD_TYPE type) {
    if (type == WWWLOAD_TYPE::BYTES)
        return New<SharedBytes>(data);
    // Kinds other than BYTES and TEXTURE are not built here, so their callbacks get null.
    if (type != WWWLOAD_TYPE::TEXTURE)
        return nullptr;
    const Ref<Texture> texture = New<Texture>();
    return texture->Decode(data) ? texture : nullptr;
}

} // namespace

UEWWWAssetMan::UEWWWAssetMan(const Ref<UEDLCMan>& parent) : UEAssetMan(parent) {}

bool UEWWWAssetMan::LoadAssetByWWW(const std::string& name, const AssetCallback& callback, WWWLOAD_TYPE type,
                                   bool hasencode) {
    if (name.empty())
        return false;
    if (HasAssetLoaded(name)) {
        // Answered from the record without going through the queue; type and hasencode play no
        // part.
        AnswerFromRecord(name, *GetLoadedAsset(name), callback, ASSET_STAY_TYPE::USE_LIFE);
        return true;
    }
    if (const Ref<UEWWWLoading> pending = GetWWWLoading(name)) {
        pending->AddAssetCallBack(callback);
        return true;
    }
    UEWWWLoadParam request;
    request.Name = name;
    // Only the file lookup uses this second name; the record and the pending load stay under the
    // plain one.
    if (hasencode)
        request.EncodeBundlePathName = UEBundleCoder::FileNameOf(name);
    request.AssetType = type;
    request.FromStreamingAssets = true;
    request.AddCallBack({this, &UEWWWAssetMan::OnLoadWWW});
    request.AddAssetCallBack(callback);
    return WebQueue()->AddLoader(request);
}

Ref<UEWWWLoading> UEWWWAssetMan::GetWWWLoading(const std::string& bundlename) const {
    return WebQueue()->GetLoadingInMan(bundlename);
}

void UEWWWAssetMan::OnLoadWWW(const std::string& name, const Ref<UEWWWLoading>& loading) {
    if (!loading) {
        UELogMan::LogMsg("OnLoadWWW Error loading == null : " + name);
        return;
    }
    const UEWWWLoadParam request = loading->Param();
    // A load that failed or timed out, or data that does not decode, gives null here. The
    // callbacks are still answered, so no caller is left waiting.
    const Ref<Object> obj = loading->IsValid() ? MakeObject(loading->WWWLoad()->Body(), request.AssetType) : nullptr;
    request.AssetCallBack(AddAssetToDic(name, obj));
}

Ref<UEAsset> UEWWWAssetMan::AddAssetToDic(const std::string& assetname, const Ref<Object>& obj) {
    if (!obj)
        return nullptr;
    // A record already filed under this name wins: the new object is dropped and the existing
    // record is returned.
    if (!HasAssetLoaded(assetname)) {
        const Ref<UEAsset> record = GetUEAssetFromCache(assetname);
        record->SetAssetUnparsed(obj);
        mDicAsset.Set(assetname, record);
    }
    return GetLoadedAsset(assetname);
}

bool UEWWWAssetMan::ReleaseAssetCallback(const std::string& assetname, const AssetCallback& func) {
    return WebQueue() && WebQueue()->ReleaseAssetCallback(assetname, func);
}

} // namespace RUDavado
