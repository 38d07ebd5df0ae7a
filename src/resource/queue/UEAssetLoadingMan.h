#pragma once

#include "resource/queue/LoadQueue.h"
#include "resource/queue/UEAssetLoading.h"

namespace RUDavado {

/// The queue of the asset loads from open bundles. It starts nothing while a bundle is due to be closed, and no bundle
/// is closed while it runs a load. The resource manager owns it. Main thread only.
class UEAssetLoadingMan : public Object, public LoadQueue<UEAssetLoading> {
public:
    /// True for a new load; false when the request has joined one, and is released.
    bool LoadAsset(const Ref<UEAssetLoadParam>& param);
    void Update();
    /// Starts every waiting load, whatever the limit.
    void BeginLoad();
    /// The load goes on.
    bool ReleaseAssetCallback(const std::string& name, const AssetCallback& func);

    Ref<UEAssetLoading> GetLoadAsset(const std::string& name) const;
    /// A load for the request, not yet queued.
    Ref<UEAssetLoading> GetAssetLoading(const Ref<UEAssetLoadParam>& param);
    bool HasAssetsLoading() const { return !mLstLoading.empty(); }

private:
    void StepRunningLoads();
    void StartWaitingLoads();
};

} // namespace RUDavado
