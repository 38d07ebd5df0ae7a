#pragma once

#include "resource/builtin/UEEditAssetLoading.h"
#include "resource/queue/LoadQueue.h"

namespace RUDavado {

/// The queue of the loads from the built-in store. In each frame at most one leaves. The resource manager owns it.
/// Main thread only.
class UEEditAssetLoadingMan : public Object, public LoadQueue<UEEditAssetLoading> {
public:
    /// True for a new load; false when the request has joined one.
    bool LoadAsset(const UEEditAssetLoadParam& param);
    void Update();
    /// Starts every waiting load, whatever the limit.
    void BeginLoad();
    /// The load goes on.
    bool ReleaseAssetCallback(const std::string& name, const AssetCallback& func);

    Ref<UEEditAssetLoading> GetLoadAsset(const std::string& name) const;
    /// A load for the request, not yet queued.
    Ref<UEEditAssetLoading> GetAssetLoading(const UEEditAssetLoadParam& param);
    bool HasAssetsLoading() const { return !mLstLoading.empty(); }
};

} // namespace RUDavado
