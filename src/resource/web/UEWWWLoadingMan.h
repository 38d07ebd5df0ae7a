#pragma once

#include "resource/queue/LoadQueue.h"
#include "resource/web/UEWWWLoading.h"

namespace RUDavado {

/// The queue of the web loads. In each frame at most one starts and one leaves. The resource manager owns it.
/// Main thread only.
class UEWWWLoadingMan : public Object, public LoadQueue<UEWWWLoading> {
public:
    /// False when the file has a load already. A more urgent request replaces one that is still waiting.
    bool AddLoader(const UEWWWLoadParam& param);
    void Update();
    /// A load for the request, not yet queued.
    Ref<UEWWWLoading> GetDownLoading(const UEWWWLoadParam& param);
    bool ReleaseAssetCallback(const std::string& assetname, const AssetCallback& func);
};

} // namespace RUDavado
