#pragma once

#include "resource/queue/AssetLoadFields.h"

namespace Host {
class Asset;
class AssetRequest;
} // namespace Host

namespace RUDavado {

class UEAsset;
class UEBundle;

/// The request for one asset of a bundle. It waits with the bundle's load until the bundle is open, and then belongs
/// to a `UEAssetLoading`. Main thread only.
class UEAssetLoadParam : public Object, public AssetLoadFields {
public:
    Ref<UEBundle> Bundle;

    explicit UEAssetLoadParam(const Ref<UEAssetMan>& assetMan);

    /// A bundle serves one asynchronous load at a time.
    bool CanLoad() const;
    Ref<AssetRequest> LoadAssetASynchronousFromBundle();
    Ref<Asset> LoadAssetSynchronousFromBundle();
    /// Answers every callback, each with a reference of its own; with null when there is no record.
    void CallBack(const Ref<UEAsset>& asset);
    void Release();

    /// Absorbs another request for the same asset. A callback that both have is then answered twice.
    void CollectParam(const Ref<UEAssetLoadParam>& other);
    /// Appends the other's callbacks.
    void ResetParamInfo(const Ref<UEAssetLoadParam>& other);
    /// Withdraws one callback, when this is the request for `name`.
    bool ReleaseParam(const std::string& name, const AssetCallback& callback);
    bool IsAssetLoadParam(const std::string& name) const;
};

} // namespace RUDavado
