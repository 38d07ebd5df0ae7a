#pragma once

#include "resource/queue/QueuedLoad.h"
#include "resource/web/UEWWWLoadParam.h"

namespace Host {
class WebRequest;
}

namespace RUDavado {

/// The reading of one file through a web request. `UEWWWLoadingMan` owns and reuses it; the one for the bundle map
/// belongs to `UEDLCMan`. Main thread only.
class UEWWWLoading : public QueuedLoad {
public:
    /// The seconds of frame time after which a request is given up.
    static inline int MaxLoadTime = 15;

    void SetParam(const UEWWWLoadParam& param) { mParam = param; }
    UEWWWLoadParam Param() const { return mParam; }
    Ref<WebRequest> WWWLoad() const { return mLoad; }
    /// Whether the request has ended without an error.
    bool IsValid() const;

    std::string Name() const override { return mParam.Name; }
    LOADPRIORITY Priority() const override { return mParam.Priority; }
    float Progress() const override;

    bool BeginLoad() override;
    void Update() override;
    void Release() override;

    /// Ignores an empty callback, and one that is listed.
    void AddAssetCallBack(const AssetCallback& callback);
    bool ReleaseAssetCallBack(const AssetCallback& callback);

private:
    void Finish();

    UEWWWLoadParam mParam;
    /// The frame time since the request began, in seconds.
    float mBeginLoadTime = 0;
    Ref<WebRequest> mLoad;
};

} // namespace RUDavado
