#pragma once

#include "resource/queue/LoadQueue.h"
#include "resource/queue/UEBundleLoading.h"

namespace RUDavado {

/// The queue that opens bundles, the most urgent first. In each frame at most one load starts and one leaves.
/// The resource manager owns it. Main thread only.
class UEBundleLoadingMan : public Object, public LoadQueue<UEBundleLoading> {
public:
    /// True for a new load; false when the request has been merged into the bundle's pending one.
    bool AddLoader(const Ref<UEBundleLoadParam>& param);
    void Update();
    /// Finishes the pending load of a bundle that has been opened by other means.
    void SetBundleLoaded(const std::string& bundlename);
    /// Begins the first waiting load that can begin, and answers it. Those before it may start their downloads.
    Ref<UEBundleLoading> StartLoadBundle();
    /// Withdraws the callback of an asset request that waits for the bundle.
    bool ReleaseAssetCallback(const std::string& bundlename, const std::string& assetname, const AssetCallback& func);
};

} // namespace RUDavado
