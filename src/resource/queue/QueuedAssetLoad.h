#pragma once

#include "resource/queue/AssetLoadFields.h"
#include "resource/queue/QueuedLoad.h"

namespace Host {
class AssetRequest;
class HostObject;
} // namespace Host

namespace RUDavado {

class UEAsset;

/// What the loads of one asset share, from a bundle or from the built-in store: further requests can join them, and
/// they poll one request of the host. Main thread only.
class QueuedAssetLoad : public QueuedLoad {
public:
    /// The real time at which the load last began.
    float LoadTime = 0;

    std::string Name() const override;
    LOADPRIORITY Priority() const override;
    float Progress() const override;
    void Release() override;
    Ref<AssetRequest> LoadRequest() const { return mLoadRequest; }

    /// Takes in another request's priority and callbacks, and with each callback its stay type.
    void ResetParamInfo(const AssetLoadFields& other);
    void ResetCallBackAndStayType(const AssetCallback& callback, ASSET_STAY_TYPE type);
    void ResetStayType(ASSET_STAY_TYPE type);
    /// Ignores an empty callback, and one that is registered.
    void RegisterCallBack(const AssetCallback& callback);
    bool ReleaseCallBack(const AssetCallback& callback);
    /// Raises the priority of the host's request to the load's own.
    void ResetPriority();

protected:
    /// Null while no request is bound.
    virtual AssetLoadFields* Fields() const = 0;

    /// Enters `Loading` with the request that `makeRequest` gives. False when it gives none, or throws.
    bool StartRequest(const std::function<Ref<AssetRequest>()>& makeRequest);
    /// False when there is nothing to poll. A load that has lost its request dies.
    bool ShouldPoll();
    /// Adds this frame's time, and counts a time-out when the request has taken `limitSeconds`.
    bool CountTimeOut(int limitSeconds);
    std::string DeadLinkText() const;
    /// What the host's request holds now.
    Ref<HostObject> RequestedObject() const;
    /// Files the object with the request's manager and stay type. Null for null.
    Ref<UEAsset> FileAsset(const Ref<HostObject>& obj);

    Ref<AssetRequest> mLoadRequest;
    /// The frame time since the host's request was made, in seconds.
    float mBeginLoadTime = 0;
    /// The time-outs so far.
    int mLoadCount = 0;
};

} // namespace RUDavado
