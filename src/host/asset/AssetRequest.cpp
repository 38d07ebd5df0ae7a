/*
 * Loads one asset in two stages around a shared `Loading`: the job given to `Begin` prepares the
 * files, and `Finish` builds the asset from them.
 */
#include "host/asset/AssetRequest.h"

#include "host/asset/AssetLibrary.h"
#include "host/asset/AssetLoader.h"

namespace Host {

struct AssetRequest::Loading {
    AssetLocation location;
    AssetLoader loader{AssetLibrary::Instance().Search()};
};

AssetRequest::AssetRequest(const AssetLocation& location) : mLoading(std::make_shared<Loading>()) {
    mLoading->location = location;
    // Captures the shared `Loading` rather than `this`, so the job's data outlives the request.
    Begin([loading = mLoading] { loading->loader.Prepare(loading->location); });
}

Ref<Asset> AssetRequest::Result() const {
    return IsDone() ? mResult : nullptr;
}

void AssetRequest::Finish() {
    const std::shared_ptr<Loading> loading = std::exchange(mLoading, nullptr);
    mResult = loading->loader.LoadAsset(loading->location);
}

} // namespace Host
