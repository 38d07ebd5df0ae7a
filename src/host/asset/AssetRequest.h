#pragma once

#include "host/asset/LoadRequest.h"

namespace Host {

class Asset;
struct AssetLocation;

/// The load of one asset, with all that it refers to, from a bundle or the built-in store.
class UE_SCRIPT AssetRequest : public LoadRequest {
public:
    /// `location` is empty for an asset that does not exist.
    UE_HIDDEN explicit AssetRequest(const AssetLocation& location);

    /// Null until the request is done, and for an asset that is missing or bad.
    UE_PROPERTY Ref<Asset> Result() const;

protected:
    void Finish() override;

private:
    struct Loading;

    std::shared_ptr<Loading> mLoading;
    Ref<Asset> mResult;
};

} // namespace Host
