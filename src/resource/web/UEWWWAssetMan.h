#pragma once

#include "resource/UEAssetMan.h"

namespace RUDavado {

class UEWWWLoading;

/// Keeps files of the packaged folder as counted assets. The resource manager owns it. Main thread only.
class UEWWWAssetMan : public UEAssetMan {
public:
    explicit UEWWWAssetMan(const Ref<UEDLCMan>& parent);

    /// A file that is loaded or loading keeps the kind first asked for.
    bool LoadAssetByWWW(const std::string& name, const AssetCallback& callback, WWWLOAD_TYPE type, bool hasencode);
    Ref<UEWWWLoading> GetWWWLoading(const std::string& bundlename) const;
    void OnLoadWWW(const std::string& name, const Ref<UEWWWLoading>& loading);
    /// Like `AddAsset`, for any kind of object.
    Ref<UEAsset> AddAssetToDic(const std::string& assetname, const Ref<Object>& obj);
    bool ReleaseAssetCallback(const std::string& assetname, const AssetCallback& func) override;
};

} // namespace RUDavado
