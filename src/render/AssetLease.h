#pragma once

#include "resource/UEResourceDef.h"

namespace RUDavado {

/// One holder's claim on one asset of the resource manager, with the stay type `USE_LIFE`. It gives back exactly the
/// reference that it received, and its callback never comes after `Release`. Main thread only.
class AssetLease {
public:
    AssetLease() = default;
    AssetLease(const AssetLease&) = delete;
    AssetLease& operator=(const AssetLease&) = delete;
    ~AssetLease();

    /// Ends the present claim and asks for `path`. `onLoaded` may run, and release the lease, before this returns.
    /// False when the request is refused, or there is no resource manager.
    bool Request(const std::string& path, const AssetCallback& onLoaded, LOAD_ASYNC async = LOAD_ASYNC::ASYNC);
    /// Ends the present claim and loads `path` at once. Null when it cannot.
    Ref<Object> Load(const std::string& path);
    void Release();

    /// Whether the content lists the asset.
    static bool IsListed(const std::string& path);

private:
    struct Claim;

    Ref<Claim> mClaim;
};

} // namespace RUDavado
